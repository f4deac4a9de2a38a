// CTextDatabase: every text shown to the player by key, each with variants per language and form.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/namehashtable.h"
#include "korvathlib/internationalizedtext/localizedtext.h"
#include "korvathlib/internationalizedtext/parsedtext.h"
#include "korvathlib/internationalizedtext/textform.h"

class CTable;
class CTextDatabase;

// Held while the installed database is used or replaced: look-ups may insert keys and render texts
// that name other keys, and a new database is published whole under it, so no look-up ever meets a
// database half built or already deleted. The lock is recursive, since rendering looks keys up again.
class CTextDatabaseLock
{
public:
    CTextDatabaseLock();
    CTextDatabaseLock(const CTextDatabaseLock&) = delete;
    CTextDatabaseLock& operator=(const CTextDatabaseLock&) = delete;

private:
    std::unique_lock<std::recursive_mutex> m_Lock;
};

class CTextVariant
{
public:
    CTextVariant(const CTextForm& form, CParsedText text) : m_Form(form), m_Text(std::move(text)) {}

    CTextForm m_Form;
    CParsedText m_Text;
};

class CTextEntry
{
public:
    explicit CTextEntry(CTextDatabase* database) : m_Database(database) {}

    // Cuts the text at every '~' outside tags and form blocks into variants; in each piece, the first
    // 0xBD outside them separates the text from its form names.
    void AddText(const CString& text, int32_t language, bool replace);
    // With replace, the first variant of the form's language takes the new text too; a new variant is
    // appended in every case.
    void AddVariant(const CString& text, const CTextForm& form, bool replace);
    // The variant that fits the wanted form best; the database's empty text without variants.
    const CParsedText& ChooseVariant(const CTextForm& wanted) const;
    CString Render(const CLocalizedText::VariableList& variables, const CTextForm& wanted) const;

    const std::vector<CTextVariant>& GetVariants() const { return m_Variants; }
    CTextDatabase* GetDatabase() const { return m_Database; }

private:
    CTextDatabase* m_Database;
    std::vector<CTextVariant> m_Variants;
};

class CTextDatabase
{
public:
    static constexpr uint32_t KeyBucketCount = 20011;

    CTextDatabase();
    // Built from the rows of the table in start-up mode: the first definition of a key wins.
    CTextDatabase(const CTable& table, int32_t language);
    CTextDatabase(const CTextDatabase&) = delete;
    CTextDatabase& operator=(const CTextDatabase&) = delete;
    ~CTextDatabase();

    // The installed database; an empty one is created and installed when there is none. Callers hold
    // a CTextDatabaseLock while they use it.
    static CTextDatabase* GetInstance();
    // Installs the database (null: none) and deletes the previous one when it is a different object.
    static void SetInstance(CTextDatabase* database);

    // Every row's key and text. Without replace a key defined before is reported and keeps its text;
    // with replace the new text wins. Afterwards look-ups of undefined keys are reported.
    void AddEntries(const CTable& table, int32_t language, bool replace);
    // The entry of the key, created without variants (and reported once rows were added) when the
    // key is undefined. The empty key is the default entry.
    CTextEntry* FindOrAddEntry(const CString& key);
    // The entry of a key in the key table, or null; never adds.
    CTextEntry* FindEntry(const CString& key) const;
    CLocalizedText GetLocalizedText(const CString& key);
    // As GetLocalizedText, but an undefined key gets a variant holding the key itself, so it shows as
    // itself from then on.
    CLocalizedText CreateText(const CString& key);
    // The key's characters as stored in the key table (valid as long as the database), or null.
    const char* FindKeyText(const char* key) const;

    const CParsedText& GetEmptyText() const { return m_EmptyText; }
    CTextEntry* GetDefaultEntry() { return &m_DefaultEntry; }
    int32_t GetKeyCount() const { return m_Keys.GetCount(); }

private:
    struct SKeyRecord
    {
        CString m_Key;
        CTextEntry m_Entry;

        const CString& GetName() const { return m_Key; }
    };

    void AddRows(const CTable& table, int32_t language, bool replace);
    CTextEntry* FindOrAddEntryUnlocked(const CString& key);

    CParsedText m_EmptyText;
    CTextEntry m_DefaultEntry;
    NameHashTable<SKeyRecord> m_Keys;
    std::vector<std::unique_ptr<SKeyRecord>> m_Records;
    // Set once rows have been added: from then on a look-up of an undefined key is logged.
    bool m_Reporting = false;
};

// The start-up build: cuts the joined localisation files into a table for the language, builds the
// database privately and then installs it whole, deleting the previous one. The text is taken by value
// so a caller can move it in: its memory is freed once the table holds the rows.
void CreateTextDatabase(CString text, int32_t language);
