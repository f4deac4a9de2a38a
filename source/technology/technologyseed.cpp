// CTechnologySeed and CTechnologySeedGroup: reading, interpolating and applying the seeds.
#include "source/technology/technologyseed.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/parser/parser.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/technology/provincetechnology.h"
#include "source/technology/technologydatabase.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"

namespace {

// a × b / 1000 in 64 bits, truncated toward zero.
int32_t Thousandths(int64_t a, int64_t b)
{
    return int32_t(a * b / 1000);
}

void SeedProvince(int32_t id, const CTechnologySeed& seed)
{
    CMap* map = CMap::AccessInstance();
    if (map == nullptr || id <= 0 || id >= map->GetProvinceCount())
        return;
    map->GetProvince(id).GetTechnology().ApplySeed(seed);
}

}  // namespace

CFixedPoint CTechnologySeed::GetGroupLevel(int32_t group) const
{
    return group >= 0 && group < 3 ? m_GroupLevels[group] : CFixedPoint();
}

void CTechnologySeed::SetGroupLevel(int32_t group, CFixedPoint level)
{
    if (group >= 0 && group < 3)
        m_GroupLevels[group] = level;
}

CFixedPoint CTechnologySeed::GetLevelOf(int32_t technology) const
{
    for (auto level = m_Levels.rbegin(); level != m_Levels.rend(); ++level) {
        if (level->first == technology)
            return level->second;
    }
    const CTechnology* known = CTechnologyDatabase::Instance().GetTechnology(technology);
    return GetGroupLevel(known != nullptr ? known->GetGroup() : 0);
}

CTechnologySeed CTechnologySeed::Interpolate(const CTechnologySeed& earlier, const CTechnologySeed& later, int32_t year)
{
    CTechnologySeed result(year);
    const int64_t span = (int64_t(later.m_Year) - earlier.m_Year) * 1000;
    // BuildSeed always passes seeds on both sides of the year; any other pair has no span to share.
    if (span <= 0) {
        result = later;
        result.m_Year = year;
        return result;
    }
    const int64_t weight = (int64_t(year) - earlier.m_Year) * 1000 * 1000 / span;
    const int64_t rest = 1000 - weight;
    for (int32_t group = 0; group < 3; ++group) {
        result.m_GroupLevels[group] = CFixedPoint::FromRaw(Thousandths(earlier.m_GroupLevels[group].GetRaw(), rest) +
                                                           Thousandths(later.m_GroupLevels[group].GetRaw(), weight));
    }
    for (const Level& level : earlier.m_Levels) {
        const CFixedPoint target = later.GetLevelOf(level.first);
        result.m_Levels.emplace_back(level.first, CFixedPoint::FromRaw(Thousandths(weight, target.GetRaw()) +
                                                                       Thousandths(level.second.GetRaw(), rest)));
    }
    return result;
}

int32_t CTechnologySeed::ReadMember(CParser& parser, int32_t key)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected();
    switch (key) {
    case KW_military:
        parser.ReadFixedPoint(m_GroupLevels[0]);
        return 1;
    case KW_economy:
        parser.ReadFixedPoint(m_GroupLevels[1]);
        return 1;
    case KW_culture:
        parser.ReadFixedPoint(m_GroupLevels[2]);
        return 1;
    default:
        break;
    }
    const int32_t technology = CTechnologyDatabase::Instance().FindTechnology(parser.GetTokenText());
    if (technology < 0)
        return parser.ReportUnexpected();
    CFixedPoint level;
    parser.ReadFixedPoint(level);
    m_Levels.emplace_back(technology, level);
    return 1;
}

bool CTechnologySeedGroup::NamesTitle(const CString& key) const
{
    for (const CString& title : m_Titles) {
        if (title == key)
            return true;
    }
    return false;
}

CTechnologySeed CTechnologySeedGroup::BuildSeed(int32_t year) const
{
    for (size_t index = 0; index < m_Seeds.size(); ++index) {
        const CTechnologySeed& seed = *m_Seeds[index];
        if (seed.GetYear() == year)
            return seed;
        if (seed.GetYear() > year)
            return index == 0 ? seed : CTechnologySeed::Interpolate(*m_Seeds[index - 1], seed, year);
    }
    return CTechnologySeed(year);
}

void CTechnologySeedGroup::Apply(int32_t year) const
{
    CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    if (titles == nullptr)
        return;
    for (const CString& key : m_Titles) {
        const CLandedTitle& title = key.empty() ? GetNullTitle() : titles->FindLandedTitle(key);
        if (title.GetTier() != TITLE_TIER_COUNTY && title.GetTier() != TITLE_TIER_DUCHY)
            return;
        const CTechnologySeed seed = BuildSeed(year);
        if (title.GetTier() == TITLE_TIER_COUNTY) {
            SeedProvince(title.GetProvince(), seed);
            continue;
        }
        for (const CLandedTitle* county : title.GetDeJureVassals()) {
            if (county->GetTier() == TITLE_TIER_COUNTY)
                SeedProvince(county->GetProvince(), seed);
        }
    }
}

int32_t CTechnologySeedGroup::Read(CParser& parser)
{
    if (!parser.EnterObject())
        return 0;
    while (parser.ReadStatement()) {
        ReadMember(parser, parser.GetToklhs().GetKind());
        if (parser.HasErrors()) {
            LOG_LINE(LOG_KORVATH_ERROR) << "Error: \"" << parser.GetErrorText() << "\" in file: \""
                                        << parser.GetFileName() << "\" near line: " << parser.GetLexer().GetLine()
                                        << std::endl;
            parser.ClearErrors();
        }
    }
    parser.LeaveObject();
    return parser.GetLexer().Next();
}

int32_t CTechnologySeedGroup::ReadMember(CParser& parser, int32_t key)
{
    const bool block = parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
    if (key == KW_titles) {
        if (!block)
            return parser.ReportMalformed(), parser.SkipValue();
        std::vector<CString> titles;
        parser.ReadStringList(titles);
        m_Titles.insert(m_Titles.end(), titles.begin(), titles.end());
        return 1;
    }
    if (!block)
        return parser.ReportUnexpected();
    int32_t year = 0;
    ScanInt(parser.GetTokenText().c_str(), year);
    auto seed = std::make_unique<CTechnologySeed>(year);
    const int32_t result = seed->Read(parser);
    m_Seeds.push_back(std::move(seed));
    return result;
}
