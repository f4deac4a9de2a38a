// CTerrainColorGroup: its reader.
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
    const bool block = parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
    switch (key) {
    case KW_color: {
        if (!block)
            return parser.ReportMalformed(), parser.SkipValue();
        // A token that is no number counts as 0, without a message.
        std::vector<CString> values;
        parser.ReadStringList(values);
        for (const CString& value : values)
            m_ColorIndices.push_back(ScanDecimal(value.c_str()));
        return 1;
    }
    case KW_objects: {
        if (!block)
            return parser.ReportMalformed(), parser.SkipValue();
        while (parser.ReadStatement()) {
            if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
                parser.ReportMalformed();
                parser.SkipValue();
                continue;
            }
            float value = 0.0f;
            parser.ReadFloat(value);
            m_Objects.emplace_back(parser.GetTokenText(), value);
        }
        // The closing brace of the block.
        return parser.GetLexer().Next();
    }
    case KW_type:
    case KW_priority:
    case KW_altitude:
    case KW_has_texture:
    case KW_tree:
    case KW_tree_density:
        if (block)
            return parser.ReportMalformed(), parser.SkipValue();
        break;
    default:
        LOG_LINE(LOG_ERROR) << "Bad terrain" << std::endl;
        return parser.SkipValue();
    }
    switch (key) {
    case KW_type:
        parser.ReadString(m_TypeKey);
        break;
    case KW_priority:
        if (parser.ReadInt(m_Priority))
            m_WorkingPriority = m_Priority;
        break;
    case KW_altitude:
        parser.ReadFloat(m_Altitude);
        break;
    case KW_has_texture:
        parser.ReadBool(m_HasTexture);
        break;
    case KW_tree:
        parser.ReadString(m_Tree);
        break;
    default:
        parser.ReadInt(m_TreeDensity);
        break;
    }
    return 1;
}
