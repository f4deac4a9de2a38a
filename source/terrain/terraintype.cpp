// CTerrainType: its defaults, kind flags and reader.
#include "source/terrain/terraintype.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "source/main/gamelogchannel.h"

CTerrainType::CTerrainType(const CString& key, int32_t index)
    : m_Key(key), m_Index(index), m_Name(HasLocalization(key) ? LocalizeKnownKey(key) : key), m_Modifier(key),
      m_IsPlains(key == "plains"), m_IsMountain(key == "mountain"), m_IsUrban(key == "urban"),
      m_IsDesert(key == "desert"), m_IsArctic(key == "arctic"), m_IsHills(key == "hills"), m_IsJungle(key == "jungle")
{
}

int32_t CTerrainType::ReadMember(CParser& parser, int32_t key)
{
    const bool block = parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
    switch (key) {
    case KW_color:
        return m_Color.Read(parser);
    case KW_movement_cost:
    case KW_is_water:
    case KW_defence:
    case KW_defender:
    case KW_bottleneck_chance:
        break;
    default:
        return m_Modifier.ReadMember(parser, key);
    }
    if (block) {
        parser.ReportMalformed();
        return parser.SkipValue();
    }
    switch (key) {
    case KW_movement_cost: {
        CFixedPoint cost;
        if (parser.ReadFixedPoint(cost)) {
            // Movement divides by the cost: a file must not bring it down to nothing.
            if (cost.GetRaw() <= 10) {
                LOG_LINE(LOG_ERROR) << "WARNING: Terrain with movement_cost < 0.01 " << std::endl;
                cost = CFixedPoint::FromRaw(10);
            }
            m_MovementCost = cost;
        }
        break;
    }
    case KW_is_water:
        parser.ReadBool(m_IsWater);
        break;
    case KW_bottleneck_chance:
        parser.ReadInt(m_BottleneckChance);
        break;
    default:
        parser.ReadInt(m_Defence);
        break;
    }
    return 1;
}
