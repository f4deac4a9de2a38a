// CTextDatabase: the key table, adding rows and texts, choosing variants, and the installed instance.
#include "korvathlib/internationalizedtext/textdatabase.h"

#include <ostream>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/table.h"
#include "platform/stoprequest.h"

namespace {

std::recursive_mutex& TextDatabaseMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// Guarded by TextDatabaseMutex.
CTextDatabase* InstalledTextDatabase = nullptr;

// Rows added between two looks at the stop request.
constexpr int32_t StopCheckRows = 4096;

// Tags between '$' and form blocks between 0x80 bytes hide the separators of variants and form names;
// either marker byte switches between inside and outside.
constexpr const char* VariantMarkers = "$\x80";

// A backslash followed by n becomes a line feed; every other byte is kept. The text itself when it
// holds no such pair (the usual case), so a large text is not copied for nothing.
const CString& UnescapeNewlines(const CString& text, CString& copy)
{
    size_t pair = text.find("\\n");
    if (pair == CString::npos)
        return text;
    copy.clear();
    copy.reserve(text.size());
    size_t from = 0;
    for (; pair != CString::npos; pair = text.find("\\n", from)) {
        copy.append(text, from, pair - from);
        copy += '\n';
        from = pair + 2;
    }
    copy.append(text, from, CString::npos);
    return copy;
}

int32_t VariantScore(const CTextForm& variant, const CTextForm& wanted)
{
    int32_t score = wanted.m_Language == 0 || variant.m_Language == 0 ? 999 : 0;
    if (variant.m_Language == wanted.m_Language)
        score += 1000;
    if (variant.m_Number == wanted.m_Number)
        score += 100;
    if (variant.m_Case == wanted.m_Case)
        score += 10;
    if (variant.m_Gender == wanted.m_Gender)
        score += 2;
    return score;
}

}  // namespace

CTextDatabaseLock::CTextDatabaseLock() : m_Lock(TextDatabaseMutex())
{
}

void CTextEntry::AddText(const CString& text, int32_t language, bool replace)
{
    if (text.empty())
        return;
    const auto addPiece = [&](const CString& piece) {
        const int32_t separator = piece.FindOutsideMarkers(FORM_NAMES_MARKER, 0, VariantMarkers, VariantMarkers);
        CTextForm form;
        if (separator >= 0)
            form = ParseTextForm(piece.SubString(separator + 1, piece.GetLength()));
        form.m_Language = language;
        if (separator >= 0)
            AddVariant(piece.SubString(0, separator), form, replace);
        else
            AddVariant(piece, form, replace);
    };
    // A text of one variant (the usual case) is not split into a copy of itself.
    if (text.FindOutsideMarkers('~', 0, VariantMarkers, VariantMarkers) < 0) {
        addPiece(text);
        return;
    }
    for (const CString& piece : text.SplitOutsideMarkers(VariantMarkers, VariantMarkers))
        addPiece(piece);
}

void CTextEntry::AddVariant(const CString& text, const CTextForm& form, bool replace)
{
    if (replace) {
        for (CTextVariant& variant : m_Variants) {
            if (variant.m_Form.m_Language == form.m_Language) {
                variant.m_Text = ParseText(m_Database, text);
                break;
            }
        }
    }
    m_Variants.emplace_back(form, ParseText(m_Database, text));
}

const CParsedText& CTextEntry::ChooseVariant(const CTextForm& wanted) const
{
    if (m_Variants.empty())
        return m_Database->GetEmptyText();
    const CTextVariant* best = &m_Variants.front();
    int32_t bestScore = 0;
    if (m_Variants.size() > 1) {
        for (const CTextVariant& variant : m_Variants) {
            const int32_t score = VariantScore(variant.m_Form, wanted);
            // The earliest of equal scores wins.
            if (score > bestScore) {
                best = &variant;
                bestScore = score;
            }
        }
    }
    return best->m_Text;
}

CString CTextEntry::Render(const CLocalizedText::VariableList& variables, const CTextForm& wanted) const
{
    return ChooseVariant(wanted).Render(variables, wanted);
}

CTextDatabase::CTextDatabase() : m_DefaultEntry(this), m_Keys(KeyBucketCount)
{
}

CTextDatabase::CTextDatabase(const CTable& table, int32_t language) : CTextDatabase()
{
    // Nobody else can see the database yet: no lock.
    AddRows(table, language, false);
}

CTextDatabase::~CTextDatabase() = default;

CTextDatabase* CTextDatabase::GetInstance()
{
    const CTextDatabaseLock lock;
    if (InstalledTextDatabase == nullptr)
        SetInstance(new CTextDatabase);
    return InstalledTextDatabase;
}

void CTextDatabase::SetInstance(CTextDatabase* database)
{
    const CTextDatabaseLock lock;
    CTextDatabase* previous = InstalledTextDatabase;
    InstalledTextDatabase = database;
    if (previous != database)
        delete previous;
}

void CTextDatabase::AddEntries(const CTable& table, int32_t language, bool replace)
{
    const CTextDatabaseLock lock;
    AddRows(table, language, replace);
}

void CTextDatabase::AddRows(const CTable& table, int32_t language, bool replace)
{
    m_Reporting = false;
    CString unescaped;
    for (int32_t row = 0; row < table.GetRowCount(); ++row) {
        // A large table takes seconds: asked to end, the program does not wait for the rest.
        if (row % StopCheckRows == 0 && IsStopRequested())
            break;
        const CString& key = table.GetKey(row);
        const CString& text = table.GetText(row);
        CTextEntry* entry = FindOrAddEntryUnlocked(key);
        if (!replace) {
            bool defined = false;
            for (const CTextVariant& variant : entry->GetVariants())
                defined = defined || variant.m_Form.m_Language > 0;
            if (defined) {
                LOG_LINE(LOG_TEXT_WARNINGS) << "Duplicate text-key \"" << key << "\".\n";
                continue;
            }
        }
        const CString& copy = UnescapeNewlines(text, unescaped);
        if (copy.empty()) {
            LOG_LINE(LOG_TEXT_WARNINGS) << "Empty key \"" << key << "\" found.\n";
            entry->AddText(key, language, replace);
        } else {
            entry->AddText(copy, language, replace);
        }
    }
    m_Reporting = true;
}

CTextEntry* CTextDatabase::FindOrAddEntry(const CString& key)
{
    const CTextDatabaseLock lock;
    return FindOrAddEntryUnlocked(key);
}

CTextEntry* CTextDatabase::FindOrAddEntryUnlocked(const CString& key)
{
    if (key.empty())
        return &m_DefaultEntry;
    if (SKeyRecord* record = m_Keys.Find(key))
        return &record->m_Entry;
    if (m_Reporting)
        LOG_LINE(LOG_TEXT_WARNINGS) << "'" << key << "' not defined!\n";
    m_Records.push_back(std::make_unique<SKeyRecord>(SKeyRecord{key, CTextEntry(this)}));
    m_Keys.Insert(m_Records.back().get());
    return &m_Records.back()->m_Entry;
}

CTextEntry* CTextDatabase::FindEntry(const CString& key) const
{
    const CTextDatabaseLock lock;
    SKeyRecord* record = key.empty() ? nullptr : m_Keys.Find(key);
    return record != nullptr ? &record->m_Entry : nullptr;
}

CLocalizedText CTextDatabase::GetLocalizedText(const CString& key)
{
    return CLocalizedText(FindOrAddEntry(key));
}

CLocalizedText CTextDatabase::CreateText(const CString& key)
{
    const CTextDatabaseLock lock;
    if (CTextEntry* entry = FindEntry(key))
        return CLocalizedText(entry);
    CTextEntry* entry = FindOrAddEntryUnlocked(key);
    entry->AddVariant(key, CTextForm(), false);
    return CLocalizedText(entry);
}

const char* CTextDatabase::FindKeyText(const char* key) const
{
    const CTextDatabaseLock lock;
    const SKeyRecord* record = key != nullptr ? m_Keys.Find(key, std::strlen(key)) : nullptr;
    return record != nullptr ? record->m_Key.c_str() : nullptr;
}

void CreateTextDatabase(CString text, int32_t language)
{
    LOG_LINE(LOG_KERNEL_RELEASE) << "Create table" << std::endl;
    const CTable table(text, language);
    // The table holds its own copies: the text's memory is given back before the database is built.
    CString().swap(text);
    LOG_LINE(LOG_KERNEL_RELEASE) << "Create text database" << std::endl;
    CTextDatabase::SetInstance(new CTextDatabase(table, language));
}
