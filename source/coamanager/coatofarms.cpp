// CCoatOfArms: reading, writing and checking the record and its layers, its key and its order.
#include "source/coamanager/coatofarms.h"

#include <utility>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/coamanager/coatofarmsmanager.h"
#include "source/coamanager/coatofarmstemplateset.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"

void CCoatOfArmsLayer::WriteMembers(CScriptWriter&) const
{
}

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
                // A malformed colour is reported and stored as 0, so the next statement fills the next one.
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

const CReligion& GetDefaultCoatOfArmsReligion()
{
    const CReligion* religion = CReligionDatabase::Instance().GetReligion("catholic");
    return religion != nullptr ? *religion : GetNullReligion();
}

CCoatOfArms::CCoatOfArms() : m_Religion(&GetDefaultCoatOfArmsReligion())
{
}

CCoatOfArms::CCoatOfArms(CCoatOfArms&& other) noexcept
    : CPersistent(other), m_Template(other.m_Template), m_Key(other.m_Key), m_Layers(std::move(other.m_Layers)),
      m_Religion(other.m_Religion)
{
    other.m_Layers.clear();
}

CCoatOfArms& CCoatOfArms::operator=(CCoatOfArms&& other) noexcept
{
    m_Template = other.m_Template;
    m_Key = other.m_Key;
    m_Layers = std::move(other.m_Layers);
    other.m_Layers.clear();
    m_Religion = other.m_Religion;
    return *this;
}

CCoatOfArms::~CCoatOfArms() = default;

void CCoatOfArms::WriteMembers(CScriptWriter& writer) const
{
    if (!m_Layers.empty()) {
        std::vector<int32_t> values;
        values.reserve(1 + m_Layers.size() * ValuesPerLayer);
        values.push_back(m_Template);
        for (const CCoatOfArmsLayer& layer : m_Layers) {
            values.insert(values.end(), {layer.m_Texture, layer.m_Emblem, layer.m_TextureInternal, layer.m_Colors[0],
                                         layer.m_Colors[1], layer.m_Colors[2]});
        }
        writer.WriteIntList(KW_data, values);
    }
    writer.WriteKey(KW_religion);
    writer.WriteQuoted(m_Religion->GetKey());
}

int32_t CCoatOfArms::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_data: {
        m_Layers.clear();
        // The whole list is read, so a long one leaves the parser after its closing brace.
        std::vector<int32_t> values;
        parser.ReadIntList(values);
        if (values.empty() || values.size() > MaxDataValues)
            return 1;
        m_Template = values[0];
        for (size_t at = 1; at + ValuesPerLayer <= values.size(); at += ValuesPerLayer) {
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
        const CReligion* religion = CReligionDatabase::Instance().GetReligion(name);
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
        // The statements report and clear their own errors; a layer whose block ends on an error is dropped.
        CCoatOfArmsLayer layer;
        layer.Read(parser);
        if (!parser.HasErrors())
            m_Layers.push_back(layer);
        return 1;
    }
    default:
        return parser.ReportUnexpected();
    }
}

int32_t CCoatOfArms::AfterRead()
{
    const CCoatOfArmsTemplateSet* set = CCoatOfArmsManager::Instance().FindTemplateSet(*m_Religion);
    if (set == nullptr)
        return 1;
    const int32_t highest = int32_t(set->GetColors().size()) - 1;
    for (const CCoatOfArmsLayer& layer : m_Layers) {
        for (int32_t color : layer.m_Colors) {
            if (color > highest)
                LOG_LINE(LOG_ERROR) << "Too high color index in CoA. Color index: " << color << std::endl;
        }
    }
    return 1;
}

int32_t CCoatOfArms::GetKey() const
{
    if (m_Key != -1)
        return m_Key;
    // Unsigned arithmetic wraps as the signed 32-bit checksum does.
    uint32_t sum = 0;
    uint32_t position = 1;
    for (const CCoatOfArmsLayer& layer : m_Layers) {
        uint32_t term = position++;
        for (int32_t value : {layer.m_Texture, layer.m_Emblem, layer.m_TextureInternal, layer.m_Colors[0],
                              layer.m_Colors[1], layer.m_Colors[2]})
            term *= uint32_t(value) + 1u;
        sum += term;
    }
    return int32_t((uint32_t(m_Template) + 1u) * sum);
}

bool CCoatOfArmsLess::operator()(const CCoatOfArms& a, const CCoatOfArms& b) const
{
    if (a.GetTemplate() != b.GetTemplate())
        return a.GetTemplate() < b.GetTemplate();
    const auto& left = a.GetLayers();
    const auto& right = b.GetLayers();
    if (left.size() != right.size())
        return int32_t(left.size()) < int32_t(right.size());
    for (size_t i = 0; i < left.size(); ++i) {
        const int32_t l[6] = {left[i].m_Texture,   left[i].m_TextureInternal, left[i].m_Emblem,
                              left[i].m_Colors[0], left[i].m_Colors[1],       left[i].m_Colors[2]};
        const int32_t r[6] = {right[i].m_Texture,   right[i].m_TextureInternal, right[i].m_Emblem,
                              right[i].m_Colors[0], right[i].m_Colors[1],       right[i].m_Colors[2]};
        for (size_t k = 0; k < 6; ++k) {
            if (l[k] != r[k])
                return l[k] < r[k];
        }
    }
    return false;
}
