// CCustomizableLocalisationDatabase: the customizable localisation sets of
// localisation/customizable_localisation, in load order.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "korvathlib/keyedscriptdatabase.h"
#include "source/customizablelocalisation/definedtext.h"

// Every top-level block of every file is one set, whatever its key; a set is found by its name, the first
// loaded of a name winning.
class CCustomizableLocalisationDatabase : public CLoadableDatabase, public CScriptFileReader
{
public:
    // The program's database, created empty on first use.
    static CCustomizableLocalisationDatabase& Instance();

    CCustomizableLocalisationDatabase();

    // Empties the list, then reads every file of the folder.
    void Load();
    void LoadAll() override;
    // Throws CFileException when the file cannot be read.
    void ReadScriptFile(const CString& path) override;
    void ReadSets(CParser& parser);
    void Clear() { m_Sets.clear(); }

    // Null when no set has that name.
    const CDefinedText* Find(std::string_view name) const;
    int32_t GetCount() const { return int32_t(m_Sets.size()); }

private:
    std::vector<std::unique_ptr<CDefinedText>> m_Sets;
};
