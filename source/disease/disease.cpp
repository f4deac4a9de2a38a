// CDisease: reading a disease type and its outbreak scenarios, and a character catching it.
#include "source/disease/disease.h"

#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

int32_t CDiseaseScenario::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_chance:
        return parser.ReadFixedPoint(m_Chance) ? 1 : 0;
    case KW_start_provinces: {
        std::vector<int32_t> provinces;
        const bool read = parser.ReadIntList(provinces);
        for (const int32_t province : provinces) {
            if (std::find(m_StartProvinces.begin(), m_StartProvinces.end(), province) == m_StartProvinces.end())
                m_StartProvinces.push_back(province);
        }
        return read ? 1 : 0;
    }
    case KW_excluded_regions: {
        // Regions are known by name once the map's regions are read; until then none is.
        std::vector<CString> regions;
        parser.ReadStringList(regions);
        for (const CString& region : regions)
            parser.AddError("Invalid Region in CDiseaseScenario at " + parser.GetLocation(), region);
        return 1;
    }
    default:
        return parser.ReportUnexpected();
    }
}

int32_t CDisease::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_outbreak_chance:
        return parser.ReadFixedPoint(m_OutbreakChance) ? 1 : 0;
    case KW_contagiousness:
        return parser.ReadFixedPoint(m_Contagiousness) ? 1 : 0;
    case KW_icon:
        return parser.ReadInt(m_Icon) ? 1 : 0;
    case KW_months:
        return parser.ReadInt(m_Months) ? 1 : 0;
    case KW_always_get_message:
        return parser.ReadBool(m_AlwaysGetMessage) ? 1 : 0;
    case KW_min_nb_province:
        return parser.ReadInt(m_MinProvinces) ? 1 : 0;
    case KW_max_nb_province:
        return parser.ReadInt(m_MaxProvinces) ? 1 : 0;
    case KW_max_total_provinces:
        return parser.ReadInt(m_MaxTotalProvinces) ? 1 : 0;
    case KW_spread_through_water:
        return parser.ReadBool(m_SpreadThroughWater) ? 1 : 0;
    case KW_one_only:
        return parser.ReadBool(m_OneOnly) ? 1 : 0;
    case KW_can_outbreak:
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportMalformed() ? 1 : 0;
        m_HasCanOutbreak = true;
        return parser.SkipBlock() ? 1 : 0;
    case KW_outbreak_scenario:
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportMalformed() ? 1 : 0;
        m_OutbreakScenarios.emplace_back();
        return m_OutbreakScenarios.back().Read(parser);
    default:
        // The disease's other keys (symptoms, effects, timing) come with the epidemics.
        parser.SkipValue();
        return 1;
    }
}

int32_t CDisease::GetCharacterChance(const CCharacter&) const
{
    return -1;
}

void CDisease::Infect(CCharacter& character) const
{
    const CTrait& trait = CTraitDatabase::Instance().FindByKey(GetName());
    if (trait.IsValid() && !character.HasTrait(trait.GetIndex()))
        character.AddTrait(trait.GetIndex());
}
