// CTechnologyDatabase: the technologies of common/technology.txt in their categories, and the technology
// seeds of history/technology.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "source/technology/technologycategory.h"

class CParser;
class CTechnologySeedGroup;

// The global indices of the technologies other parts of the game name; -1 when the file has none.
extern int32_t g_TechRecruitment;
extern int32_t g_TechTradePractices;
extern int32_t g_TechNaval;

// Every technology has a global index: its position over all categories in file order. Read once at
// start-up, read-only afterwards; saves do not hold it.
class CTechnologyDatabase
{
public:
    static constexpr const char* TechnologyFile = "common/technology.txt";

    // The program's database, created empty on first use.
    static CTechnologyDatabase& Instance();

    CTechnologyDatabase();
    CTechnologyDatabase(const CTechnologyDatabase&) = delete;
    CTechnologyDatabase& operator=(const CTechnologyDatabase&) = delete;
    ~CTechnologyDatabase();

    // Reads the file, replacing any earlier content; a missing file is logged and leaves it empty.
    void Load();
    // The categories and technologies of one parser's input, replacing any earlier content.
    void Read(CParser& parser);
    // The seed files of history/technology; then the duchies that no seed group names are logged.
    void LoadHistory();
    // The seed groups of one parser's input, appended to those read before.
    void ReadSeedFile(CParser& parser);
    // Logs every duchy with de jure vassals that no seed group names.
    void CheckMissingSeeds() const;
    // Every seed group, in load order, applied for the year.
    void ApplySeeds(int32_t year) const;
    void ClearSeeds();

    int32_t CountTechnologies() const { return m_TechnologyCount; }
    int32_t CountCategories() const { return int32_t(m_Categories.size()); }
    // Null for an index outside 0 to the count - 1.
    const CTechnology* GetTechnology(int32_t index) const;
    // The first category for an index outside the list (an empty category while nothing is loaded).
    const CTechnologyCategory& GetCategory(int32_t index) const;
    // 0 for an index outside the technologies.
    int32_t GetCategoryOfTechnology(int32_t index) const;
    // Empty for an index outside the technologies.
    CString GetTechnologyName(int32_t index) const;
    // The global index of the technology whose key is the text exactly; -1 when none.
    int32_t FindTechnology(const CString& key) const;
    void AddCategory(std::unique_ptr<CTechnologyCategory> category);
    const std::vector<std::unique_ptr<CTechnologySeedGroup>>& GetSeedGroups() const { return m_SeedGroups; }
    // IDEAL_YEAR_LEVEL_0 and the span to IDEAL_YEAR_LEVEL_8, in thousandths of a year.
    int64_t GetIdealYearStart() const { return m_IdealYearStart; }
    int64_t GetIdealYearSpan() const { return m_IdealYearSpan; }

private:
    void Clear();

    std::vector<std::unique_ptr<CTechnologyCategory>> m_Categories;
    std::vector<std::unique_ptr<CTechnologySeedGroup>> m_SeedGroups;
    int32_t m_TechnologyCount = 0;
    int64_t m_IdealYearStart = 0;
    int64_t m_IdealYearSpan = 0;
};
