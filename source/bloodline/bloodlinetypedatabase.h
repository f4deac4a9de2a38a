// CBloodlineTypeDatabase: the bloodline types of common/bloodlines, in file order, found by key.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "source/bloodline/bloodlinetype.h"

class CParser;

class CBloodlineTypeDatabase
{
public:
    // The program's database, created empty on first use.
    static CBloodlineTypeDatabase& Instance();

    // Forgets every type, then reads every ".txt" file of the folder in listing order. A file that cannot
    // be read is logged and skipped.
    void Load();
    // Every top-level key = { ... } of the file is a new type; a key read again makes another type, and
    // the later one is found by its key.
    void ReadFile(CParser& parser);
    void Clear();

    // The null bloodline type when no type has the key.
    CBloodlineType& FindByKey(const CString& key) const;
    const std::vector<std::unique_ptr<CBloodlineType>>& GetTypes() const { return m_Types; }

private:
    std::vector<std::unique_ptr<CBloodlineType>> m_Types;
    std::unordered_map<std::string, CBloodlineType*> m_ByKey;
};
