// CTerrainType: the keys of a terrain that the map and the movement read.
#include "source/terrain/terraintype.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/parser/parser.h"
#include "source/main/gamelogchannel.h"

CTerrainType::CTerrainType(const CString& key, int32_t index) : m_Key(key), m_Index(index)
{
}

int32_t CTerrainType::ReadMember(CParser& parser, int32_t key)
{
    if (key == KW_movement_cost) {
        CFixedPoint cost;
        if (parser.ReadFixedPoint(cost)) {
            // Movement divides by the cost: a file must not bring it down to nothing.
            if (cost.GetRaw() <= 10) {
                LOG_LINE(LOG_ERROR) << "WARNING: Terrain with movement_cost < 0.01 " << std::endl;
                cost = CFixedPoint::FromRaw(10);
            }
            m_MovementCost = cost;
        }
    } else if (key == KW_is_water) {
        parser.ReadBool(m_IsWater);
    }
    return parser.SkipValue();
}
