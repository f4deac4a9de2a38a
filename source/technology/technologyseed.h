// CTechnologySeed and CTechnologySeedGroup: the dated technology levels of history/technology and the
// titles whose provinces they seed.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/persistent/persistent.h"

// The levels of one year: one per group, and explicit levels of single technologies.
class CTechnologySeed : public CPersistent
{
public:
    // {global technology index, level}.
    using Level = std::pair<int32_t, CFixedPoint>;

    explicit CTechnologySeed(int32_t year = 0) : m_Year(year) {}

    int32_t GetYear() const { return m_Year; }
    // The level of the group (0 military, 1 economy, 2 culture); 0 for any other group.
    CFixedPoint GetGroupLevel(int32_t group) const;
    void SetGroupLevel(int32_t group, CFixedPoint level);
    const std::vector<Level>& GetLevels() const { return m_Levels; }
    void AddLevel(int32_t technology, CFixedPoint level) { m_Levels.emplace_back(technology, level); }
    // The level the seed gives the technology: its last explicit pair, else the level of its group.
    CFixedPoint GetLevelOf(int32_t technology) const;

    // The seed between earlier and later for the year. Technologies only the later seed lists take the
    // interpolated group level.
    static CTechnologySeed Interpolate(const CTechnologySeed& earlier, const CTechnologySeed& later, int32_t year);

    // `military`, `economy`, `culture`, and technology keys with their levels.
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    int32_t m_Year;
    CFixedPoint m_GroupLevels[3] = {};
    std::vector<Level> m_Levels;
};

// One `technology` block of a seed file: the counties and duchies it seeds and its seeds in ascending
// year order.
class CTechnologySeedGroup : public CPersistent
{
public:
    const std::vector<CString>& GetTitles() const { return m_Titles; }
    const std::vector<std::unique_ptr<CTechnologySeed>>& GetSeeds() const { return m_Seeds; }
    bool NamesTitle(const CString& key) const;

    // The seed the group stands for in the year: an equal year's seed, else one interpolated towards the
    // first later seed (the first seed as it stands when none comes before it), else all levels 0.
    CTechnologySeed BuildSeed(int32_t year) const;
    // Seeds the provinces of the listed titles, in order, for the year: a county its own province, a duchy
    // those of its de jure counties. A title that is neither ends the list.
    void Apply(int32_t year) const;

    // Statement by statement, each statement's errors logged with the file and line.
    int32_t Read(CParser& parser) override;
    // `titles`, else a seed for the year the key gives.
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    std::vector<CString> m_Titles;
    std::vector<std::unique_ptr<CTechnologySeed>> m_Seeds;
};
