// CProvinceTechnology: level changes, seeds, the technology modifier and the save block.
#include "source/technology/provincetechnology.h"

#include "korvathlib/base/numberscan.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/rangeset.h"
#include "source/technology/technologydatabase.h"
#include "source/technology/technologyseed.h"

CProvinceTechnology::CTechnologyModifier::CTechnologyModifier() : CModifier(CString("PROVINCE_TECHNOLOGY"))
{
    SetNameAndKey(LocalizeKnownKey("TECHNOLOGY"), CString("PROVINCE_TECHNOLOGY"));
}

CProvinceTechnology::CProvinceTechnology()
    : m_Levels(size_t(CTechnologyDatabase::Instance().CountTechnologies())),
      m_Growth(size_t(CTechnologyDatabase::Instance().CountTechnologies()), 0)
{
    RecalcModifier();
}

CFixedPoint CProvinceTechnology::GetLevel(int32_t technology) const
{
    if (technology < 0 || technology >= CountLevels())
        return CFixedPoint();
    return m_Levels[size_t(technology)];
}

int32_t CProvinceTechnology::GetGrowth(int32_t technology) const
{
    return technology >= 0 && size_t(technology) < m_Growth.size() ? m_Growth[size_t(technology)] : 0;
}

bool CProvinceTechnology::AddToLevel(int32_t technology, CFixedPoint amount)
{
    if (technology < 0 || technology >= CountLevels() || size_t(technology) >= m_Growth.size())
        return false;
    CFixedPoint& level = m_Levels[size_t(technology)];
    const int64_t result = int64_t(level.GetRaw()) + amount.GetRaw();
    if (result < 0 || result > MaxLevel)
        return false;
    const int32_t before = level.GetRaw() / 1000;
    m_Growth[size_t(technology)] += amount.GetRaw();
    level = CFixedPoint::FromRaw(int32_t(result));
    m_Dirty = true;
    return level.GetRaw() / 1000 != before;
}

void CProvinceTechnology::Reset()
{
    std::fill(m_Levels.begin(), m_Levels.end(), CFixedPoint());
    std::fill(m_Growth.begin(), m_Growth.end(), 0);
    m_Dirty = true;
}

void CProvinceTechnology::CopyFrom(const CProvinceTechnology& other)
{
    for (size_t index = 0; index < m_Levels.size() && index < other.m_Levels.size(); ++index)
        m_Levels[index] = other.m_Levels[index];
    for (size_t index = 0; index < m_Growth.size() && index < other.m_Growth.size(); ++index)
        m_Growth[index] = other.m_Growth[index];
    m_Dirty = true;
}

void CProvinceTechnology::ApplySeed(const CTechnologySeed& seed)
{
    const int32_t count = CTechnologyDatabase::Instance().CountTechnologies();
    for (int32_t technology = 0; technology < count && technology < CountLevels(); ++technology) {
        const CFixedPoint value = seed.GetLevelOf(technology);
        if (value.GetRaw() < 0 || value.GetRaw() > MaxLevel)
            continue;
        m_Levels[size_t(technology)] = value;
        m_Dirty = true;
    }
}

void CProvinceTechnology::RecalcModifier()
{
    m_Modifier.Reset();
    const CTechnologyDatabase& database = CTechnologyDatabase::Instance();
    if (CountLevels() != database.CountTechnologies())
        return;
    for (int32_t index = 0; index < CountLevels(); ++index) {
        const int32_t level = m_Levels[size_t(index)].GetRaw();
        const CTechnology* technology = database.GetTechnology(index);
        if (level <= 0 || technology == nullptr)
            continue;
        // The level as a share of level 8, in thousandths.
        CModifier share(technology->GetModifier());
        share.Scale(CFixedPoint::FromRaw(level * 1000 / MaxLevel));
        m_Modifier.Add(share);
    }
    m_Dirty = false;
}

uint32_t CProvinceTechnology::GetChecksum(uint32_t seed) const
{
    uint32_t hash = SuperFastHash(m_Levels.data(), int32_t(m_Levels.size() * sizeof(CFixedPoint)), seed);
    return SuperFastHash(m_Growth.data(), int32_t(m_Growth.size() * sizeof(int32_t)), hash);
}

void CProvinceTechnology::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteFixedPointList(KW_tech_levels, m_Levels);
}

int32_t CProvinceTechnology::ReadMember(CParser& parser, int32_t key)
{
    if ((key != KW_tech_levels && key != KW_level && key != KW_progress) ||
        parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected();
    std::vector<CString> values;
    parser.ReadStringList(values);
    if (key == KW_tech_levels) {
        // A token that is no number gives 0.
        m_Levels.clear();
        for (const CString& value : values)
            m_Levels.push_back(ScanFixedPoint(value.c_str()));
        if (m_Growth.size() < m_Levels.size())
            m_Growth.resize(m_Levels.size(), 0);
    } else {
        // One value per technology; technologies beyond the list keep their levels.
        for (size_t index = 0; index < values.size() && index < m_Levels.size(); ++index) {
            const int32_t value = ScanDecimal(values[index].c_str());
            const int32_t raw = m_Levels[index].GetRaw();
            const int32_t whole = raw / 1000 * 1000;
            const int64_t level =
                key == KW_level ? int64_t(raw) - whole + int64_t(value) * 1000 : int64_t(whole) + int64_t(value) * 100;
            m_Levels[index] = CFixedPoint::FromRaw(int32_t(level));
        }
    }
    m_Dirty = true;
    RecalcModifier();
    return 1;
}
