// CCoatOfArms: reading the record and its layers.
#include "source/dynasty/coatofarms.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"

int32_t CCoatOfArmsLayer::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_texture:
        return parser.ReadInt(m_Texture);
    case KW_emblem:
        return parser.ReadInt(m_Emblem);
    case KW_texture_internal:
        return parser.ReadInt(m_TextureInternal);
    case KW_color:
        for (int32_t& color : m_Colors) {
            if (color < 0) {
                int32_t value = 0;
                parser.ReadInt(value);
                color = value;
                break;
            }
        }
        return 1;
    default:
        return parser.ReportUnexpected();
    }
}

CCoatOfArms::CCoatOfArms() : m_Religion(&GetNullReligion())
{
}

CCoatOfArms::~CCoatOfArms() = default;

int32_t CCoatOfArms::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_data: {
        m_Layers.clear();
        std::vector<int32_t> values;
        parser.ReadIntList(values);
        if (values.empty() || values.size() > MaxDataValues)
            return 1;
        m_Template = values[0];
        for (size_t at = 1; at + 6 <= values.size(); at += 6) {
            CCoatOfArmsLayer layer;
            layer.m_Texture = values[at];
            layer.m_Emblem = values[at + 1];
            layer.m_TextureInternal = values[at + 2];
            for (size_t color = 0; color < 3; ++color)
                layer.m_Colors[color] = values[at + 3 + color];
            m_Layers.push_back(layer);
        }
        return 1;
    }
    case KW_religion: {
        CString name;
        parser.ReadString(name);
        const CReligion* religion = ReligionDatabase::Instance().GetReligion(name);
        m_Religion = religion != nullptr ? religion : &GetNullReligion();
        return 1;
    }
    case KW_religion_group:
        parser.SkipValue();
        return 1;
    case KW_template:
        return parser.ReadInt(m_Template);
    case KW_layer: {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        // The layer's statements report their own errors; the layer is kept with what it read.
        CCoatOfArmsLayer layer;
        layer.Read(parser);
        m_Layers.push_back(layer);
        return 1;
    }
    default:
        return parser.ReportUnexpected();
    }
}
