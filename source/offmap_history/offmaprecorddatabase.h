// COffmapRecordDatabase: the shape shared by the offmap policy and status databases: the records of one
// folder in reading order and a name table of 511 buckets over them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/namehashtable.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "source/directorysettings/scriptfolder.h"

// Record: a keyed modifier built from its name (its key), with SetTrailingValue. Read on the main thread;
// read-only afterwards.
template <class Record>
class COffmapRecordDatabase
{
public:
    static constexpr uint32_t BucketCount = 511;

    explicit COffmapRecordDatabase(int32_t folder) : m_Folder(folder) {}

    // Forgets every record, then reads the folder's files.
    void Load()
    {
        Clear();
        ReadScriptFolder(m_Folder, [this](CParser& parser) { Read(parser); });
    }

    // Every top-level entry of the input is a record named by its key, its trailing value set to 1 before
    // its block is read. A name read again is a record of its own, in the list and in the table, where
    // Find then meets the later one first. An entry that is no block is reported "Malformed" and dropped.
    void Read(CParser& parser)
    {
        while (parser.GetLexer().Peek().GetKind() != TOKEN_END) {
            parser.ReadAssignment();
            if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
                parser.ReportMalformed();
                continue;
            }
            auto record = std::make_unique<Record>(parser.GetTokenText());
            record->SetTrailingValue(1);
            record->Read(parser);
            m_Names.push_back(std::make_unique<SName>(SName{record->GetKey(), record.get()}));
            m_Table.Insert(m_Names.back().get());
            m_Records.push_back(std::move(record));
        }
    }

    void Clear()
    {
        m_Table.Clear();
        m_Names.clear();
        m_Records.clear();
    }

    // The record of the name read last; null when there is none.
    Record* Find(const CString& name) const
    {
        const SName* found = m_Table.Find(name);
        return found != nullptr ? found->record : nullptr;
    }
    const std::vector<std::unique_ptr<Record>>& GetRecords() const { return m_Records; }
    int32_t GetTableCount() const { return m_Table.GetCount(); }

private:
    // A record's entry of the table: the table reads names through GetName, which a modifier answers with
    // its localised name, not its key.
    struct SName
    {
        CString name;
        Record* record;
        const CString& GetName() const { return name; }
    };

    int32_t m_Folder;
    std::vector<std::unique_ptr<Record>> m_Records;
    std::vector<std::unique_ptr<SName>> m_Names;
    NameHashTable<SName> m_Table{BucketCount};
};
