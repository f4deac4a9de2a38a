// CTitleDatabase: the landed titles of the world in id order, found by key or id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "korvathlib/base/cstring.h"

class CCharacter;
class CLandedTitle;

class CTitleDatabase
{
public:
    // Created empty on first use.
    static CTitleDatabase& Instance();
    // The database, or null before Instance made one.
    static CTitleDatabase* AccessInstance();
    // Deletes the titles; the next Instance makes a new database.
    static void Destroy();

    CTitleDatabase();
    CTitleDatabase(const CTitleDatabase&) = delete;
    CTitleDatabase& operator=(const CTitleDatabase&) = delete;
    ~CTitleDatabase();

    // A new title with the next id; a tier outside 1 .. 5 is taken from the key. A created title is marked
    // dynamic. The title of a key already present is returned as it is; the null title once the 16-bit
    // ids are used up.
    CLandedTitle& CreateLandedTitle(const CString& key, int32_t tier, bool created);
    // The title of the key, else the null title.
    CLandedTitle& FindByKey(const CString& key) const;
    // The title of the id, else the null title.
    CLandedTitle& FindById(int32_t id) const;
    // In id order; entry 0 is the null title.
    const std::vector<CLandedTitle*>& GetTitles() const { return m_Titles; }
    // Every title the character holds gets the null character instead.
    void ReplaceCharacter(const CCharacter& character);

    // The titles of common/landed_titles: every key "b_", "c_", "d_", "k_" or "e_" with a block is a title
    // of its tier, de jure below the title whose block holds it. The titles' other keys come with the
    // titles' own reader and are passed over.
    void LoadLandedTitles();
    // For every county, each title above it in its de jure chain counts it once (the counts start again
    // from 0). A chain that comes back to a title it passed is followed no further.
    void CountDeJureCounties();

private:
    std::vector<CLandedTitle*> m_Titles;
    std::vector<std::unique_ptr<CLandedTitle>> m_Owned;
    std::unordered_map<std::string, CLandedTitle*> m_ByKey;
};
