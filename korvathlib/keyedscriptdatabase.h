// CKeyedScriptDatabase: the databases that hold one entry per top-level key of their script files
// (artifact types, feats, wonders, ...); a key defined again resets its entry in place.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"

// A database loaded from the files of its content folder.
class CLoadableDatabase
{
public:
    virtual ~CLoadableDatabase();
    virtual void LoadAll() = 0;
    // Runs after every database has loaded.
    virtual void PostLoadAll();
};

class CScriptFileReader
{
public:
    virtual ~CScriptFileReader();
    // Reads one script file of the virtual file system into the object.
    virtual void ReadScriptFile(const CString& path) = 0;
};

// The base of every entry; an entry type also derives from CPersistent and is constructed from
// (index, name).
class CKeyedScriptEntry
{
public:
    CKeyedScriptEntry(int32_t index, const CString& name) : m_Index(index), m_Name(name) {}
    virtual ~CKeyedScriptEntry();
    virtual bool IsValid() const;
    // Runs once the entry's block has been read: right after a redefinition, otherwise in PostLoadAll.
    virtual void PostLoad();

    int32_t GetIndex() const { return m_Index; }
    const CString& GetName() const { return m_Name; }

private:
    int32_t m_Index;
    CString m_Name;
};

// The base of entries keyed by token id instead of name (the tributary types): the key's text becomes
// a token id, and entries are matched by it. Such entry types are constructed from (index, id).
class CTokenKeyedScriptEntry : public CKeyedScriptEntry
{
public:
    CTokenKeyedScriptEntry(int32_t index, int32_t tokenId)
        : CKeyedScriptEntry(index, GetKeywordText(tokenId)), m_TokenId(tokenId)
    {
    }

    int32_t GetTokenId() const { return m_TokenId; }

private:
    int32_t m_TokenId;
};

template <class Entry>
class CKeyedScriptDatabase : public CLoadableDatabase, public CScriptFileReader
{
public:
    explicit CKeyedScriptDatabase(int32_t contentFolder) : m_ContentFolder(contentFolder) {}

    void PostLoadAll() override
    {
        for (const auto& entry : m_Entries)
            entry->PostLoad();
    }

    // Throws CFileException, as the text lexer does, when the file cannot be read.
    void ReadScriptFile(const CString& path) override
    {
        CParser parser(new CTextLexer(path), "UNNAMED_SESSION", true);
        ReadEntries(parser);
    }

    // Every top-level statement key={ ... } defines the entry named by the key, or redefines it: the entry
    // keeps its address and index but nothing else of its earlier definition. A statement of any other
    // form is reported and dropped.
    void ReadEntries(CParser& parser)
    {
        CLexer& lexer = parser.GetLexer();
        while (lexer.Peek().GetKind() != TOKEN_END) {
            parser.ReadAssignment();
            const CString key = parser.GetTokenText();
            int32_t tokenId = 0;
            if constexpr (KeyedByToken) {
                try {
                    tokenId = int32_t(GetOrAddTokenId(key));
                } catch (const std::runtime_error& error) {
                    parser.AddError(error.what(), key);
                    continue;
                }
            }
            if (parser.GetOperator().GetKind() != TOKEN_EQUALS || parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
                parser.ReportMalformed("Expected format is \"key={\"");
                continue;
            }
            if (Entry* entry = Find(key, tokenId)) {
                const int32_t index = entry->GetIndex();
                entry->~Entry();
                if constexpr (KeyedByToken)
                    new (entry) Entry(index, tokenId);
                else
                    new (entry) Entry(index, key);
                entry->Read(parser);
                entry->PostLoad();
            } else {
                const int32_t index = int32_t(m_Entries.size());
                std::unique_ptr<Entry> created;
                if constexpr (KeyedByToken)
                    created = std::make_unique<Entry>(index, tokenId);
                else
                    created = std::make_unique<Entry>(index, key);
                created->Read(parser);
                m_Entries.push_back(std::move(created));
            }
        }
    }

    // Entries in index order: the entry at position i has index i.
    const std::vector<std::unique_ptr<Entry>>& GetEntries() const { return m_Entries; }
    int32_t GetContentFolder() const { return m_ContentFolder; }

protected:
    static constexpr bool KeyedByToken = std::is_base_of_v<CTokenKeyedScriptEntry, Entry>;

    Entry* Find(const CString& name, int32_t tokenId) const
    {
        for (const auto& entry : m_Entries) {
            if constexpr (KeyedByToken) {
                if (entry->GetTokenId() == tokenId)
                    return entry.get();
            } else if (entry->GetName() == name) {
                return entry.get();
            }
        }
        return nullptr;
    }

    int32_t m_ContentFolder;
    std::vector<std::unique_ptr<Entry>> m_Entries;
};
