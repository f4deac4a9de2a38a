// CSocietyDatabase: the society types of common/societies.
#pragma once

#include <cstdint>

#include "source/directorysettings/folderdatabase.h"
#include "source/society_object/societytype.h"

// Each type is known by its key; its other keys come with the societies' own reader.
class CSocietyDatabase : public CFolderDatabase<CSocietyType>
{
public:
    // The program's database, created empty on first use.
    static CSocietyDatabase& Instance();

    CSocietyDatabase();

    // The type whose key is the keyword's text; the null society type for 0, an id without text or a
    // key no type has.
    const CSocietyType& FindSocietyType(int32_t keyword) const;
    // Every type forgotten, for tests.
    void Clear() { m_Entries.clear(); }
};
