// CCultureDatabase: the culture groups and cultures of common/cultures.
#pragma once

#include <memory>
#include <vector>

#include "source/directorysettings/folderdatabase.h"

class CCulture;

// Each entry is known by its key; its other keys come with the cultures' own reader.
class CCultureDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CCultureDatabase& Instance();

    CCultureDatabase();
    ~CCultureDatabase() override;

    // The cultures by key, as the cultures' reader enters them; each gets the next id from 1. A key entered
    // again hides the earlier culture from the look-up.
    CCulture& AddCulture(const CString& key);
    // The null culture when no culture has the key.
    const CCulture& FindCulture(const CString& key) const;
    const std::vector<std::unique_ptr<CCulture>>& GetCultures() const { return m_Cultures; }
    // Forgets every culture.
    void ClearCultures();

private:
    std::vector<std::unique_ptr<CCulture>> m_Cultures;
};
