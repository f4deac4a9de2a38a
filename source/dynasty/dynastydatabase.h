// CDynastyDatabase: the dynasties of common/dynasties.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "source/directorysettings/folderdatabase.h"

class CDynasty;

// Each entry is known by its key, the dynasty's id; its other keys come with the dynasties' own reader.
class CDynastyDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CDynastyDatabase& Instance();

    CDynastyDatabase();
    ~CDynastyDatabase() override;

    // The dynasty defined under the id; the null dynasty when none.
    CDynasty& GetDynasty(int32_t id) const;

private:
    // The dynasty records of the ids asked for, made on first request.
    mutable std::map<int32_t, std::unique_ptr<CDynasty>> m_Dynasties;
};
