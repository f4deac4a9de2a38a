// CTerrainColorGroup: the type and palette indices of a colour group.
#include "source/terrain/terraincolorgroup.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/parser/parser.h"
#include "source/main/gamelogchannel.h"

CTerrainColorGroup::CTerrainColorGroup(const CString& name, int32_t index) : m_Index(index), m_Name(name)
{
}

int32_t CTerrainColorGroup::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_type:
        parser.ReadString(m_TypeKey);
        break;
    case KW_color: {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportMalformed();
        // A token that is no number counts as 0, without a message.
        std::vector<CString> values;
        parser.ReadStringList(values);
        for (const CString& value : values)
            m_ColorIndices.push_back(ScanDecimal(value.c_str()));
        return 1;
    }
    case KW_altitude:
    case KW_has_texture:
    case KW_tree:
    case KW_priority:
    case KW_tree_density:
    case KW_objects:
        break;
    default:
        LOG_LINE(LOG_ERROR) << "Bad terrain" << std::endl;
        break;
    }
    return parser.SkipValue();
}
