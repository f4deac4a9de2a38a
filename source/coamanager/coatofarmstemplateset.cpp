// CCoatOfArmsTemplateSet: reading a set, its derived colour lists and checks, and the pickers.
#include "source/coamanager/coatofarmstemplateset.h"

#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religiongroup.h"

namespace {
// A data list holds at most 256 values, so no saved coat of arms has more layers than this.
constexpr int32_t MaxTemplateLayers = (int32_t(CCoatOfArms::MaxDataValues) - 1) / int32_t(CCoatOfArms::ValuesPerLayer);

// Reads one texture entry's keys into the texture it points at.
class CTextureReader : public CPersistent
{
public:
    explicit CTextureReader(CCoatOfArmsTexture& texture) : m_Texture(texture) {}

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        switch (key) {
        case KW_file:
            return parser.ReadString(m_Texture.file);
        case KW_noOfFrames:
            return parser.ReadInt(m_Texture.noOfFrames);
        case KW_size:
            return parser.ReadPoint(m_Texture.sizeX, m_Texture.sizeY);
        case KW_color:
            return parser.ReadInt(m_Texture.color);
        case KW_random:
            return parser.ReadBool(m_Texture.random);
        case KW_emblem:
            return parser.ReadBool(m_Texture.emblem);
        case KW_max_emblems:
            return parser.ReadInt(m_Texture.maxEmblems);
        case KW_emblem_chance:
            return parser.ReadInt(m_Texture.emblemChance);
        default:
            return parser.ReportUnexpected();
        }
    }

private:
    CCoatOfArmsTexture& m_Texture;
};

// The textures block: every entry, whatever its key, appends a texture with the defaults and reads it.
class CTextureListReader : public CPersistent
{
public:
    explicit CTextureListReader(std::vector<CCoatOfArmsTexture>& textures) : m_Textures(textures) {}

    int32_t ReadMember(CParser& parser, int32_t) override
    {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected();
        m_Textures.emplace_back();
        CTextureReader reader(m_Textures.back());
        return reader.Read(parser);
    }

private:
    std::vector<CCoatOfArmsTexture>& m_Textures;
};

// Every block of a braced list handed to the reader after its '{' was taken; the statement's value is
// still the outer '{', so the parser's list readers take the inner block. A word that is no block is
// reported and ends the statement (the rest of the list is skipped).
template <class OnBlock>
void ReadBlockList(CParser& parser, OnBlock&& onBlock)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        return;
    }
    CLexer& lexer = parser.GetLexer();
    for (;;) {
        const int32_t kind = lexer.Peek().GetKind();
        if (kind == TOKEN_END)
            return;
        lexer.Next();
        if (kind == TOKEN_CLOSE_BRACE)
            return;
        if (kind != TOKEN_OPEN_BRACE) {
            parser.AddError("Unexpected", lexer.GetToken().GetString());
            // The rest of the outer list, nested blocks included.
            int32_t depth = 1;
            while (depth > 0 && lexer.Next() != 0) {
                const int32_t next = lexer.GetToken().GetKind();
                if (next == TOKEN_OPEN_BRACE)
                    ++depth;
                else if (next == TOKEN_CLOSE_BRACE)
                    --depth;
            }
            return;
        }
        onBlock();
    }
}
}  // namespace

int32_t CCoatOfArmsEmblem::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_file:
        return parser.ReadString(m_File);
    case KW_random:
        return parser.ReadBool(m_Random);
    case KW_noOfFrames:
        return parser.ReadInt(m_NoOfFrames);
    default:
        return parser.ReportUnexpected();
    }
}

CCoatOfArmsTemplateSet::CCoatOfArmsTemplateSet() : m_ReligionGroup(&GetNullReligionGroup())
{
}

CCoatOfArmsTemplateSet::~CCoatOfArmsTemplateSet() = default;

int32_t CCoatOfArmsTemplateSet::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_religion: {
        std::vector<CString> names;
        parser.ReadStringList(names);
        m_ReligionNames.insert(m_ReligionNames.end(), names.begin(), names.end());
        return 1;
    }
    case KW_religion_group:
        return parser.ReadString(m_ReligionGroupName);
    case KW_color:
        ReadColors(parser);
        return 1;
    case KW_banned_colors:
        ReadBannedColors(parser);
        return 1;
    case KW_rebel_colors:
        return parser.ReadIntList(m_RebelColors);
    case KW_textures: {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        CTextureListReader reader(m_Textures);
        return reader.Read(parser);
    }
    case KW_templates:
        ReadTemplates(parser);
        return 1;
    case KW_emblem: {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        m_Emblems.emplace_back();
        return m_Emblems.back().Read(parser);
    }
    default:
        return parser.ReportUnexpected();
    }
}

void CCoatOfArmsTemplateSet::ReadColors(CParser& parser)
{
    ReadBlockList(parser, [&] {
        CColor color;
        // The inner block's '{' is taken; CColor reads its words up to the '}'.
        if (color.Read(parser))
            m_Colors.push_back(color);
    });
}

void CCoatOfArmsTemplateSet::ReadBannedColors(CParser& parser)
{
    ReadBlockList(parser, [&] {
        std::vector<int32_t> banned;
        parser.ReadIntList(banned);
        m_BannedColors.push_back(std::move(banned));
    });
}

void CCoatOfArmsTemplateSet::ReadTemplates(CParser& parser)
{
    std::vector<CString> entries;
    parser.ReadStringList(entries);
    for (const CString& entry : entries) {
        const size_t colon = entry.find(':');
        CString name;
        const char* count = entry.c_str();
        if (colon != CString::npos) {
            name = CString(entry.substr(0, colon));
            count = entry.c_str() + colon + 1;
        }
        m_TemplateNames.push_back(name);
        m_TemplateLayerCounts.push_back(ScanDecimal(count));
    }
}

int32_t CCoatOfArmsTemplateSet::AfterRead()
{
    const size_t n = m_Colors.size();
    m_BannedColors.resize(n);
    m_AllowedColors.assign(n, {});
    int64_t bannedEntries = 0;
    for (size_t j = 0; j < n; ++j) {
        const std::vector<int32_t>& banned = m_BannedColors[j];
        bannedEntries += int64_t(banned.size());
        for (size_t k = 0; k < n; ++k) {
            if (k != j && std::find(banned.begin(), banned.end(), int32_t(k)) == banned.end())
                m_AllowedColors[j].push_back(int32_t(k));
        }
    }
    if (n > 0) {
        // Thousandths; 128-bit so that no colour table, however large, overflows the products.
        const __int128 total = __int128(n) * 1000;
        const __int128 banned = __int128(bannedEntries) * 1000;
        const __int128 average = banned * 1000 / total;
        const __int128 pairs = (total - average) * total / 1000;
        const __int128 triples = (total - 2 * average) * pairs / 1000;
        m_PairCount = int32_t(int64_t(pairs));
        m_TripleCount = int32_t(int64_t(triples));
    }
    m_Usable = CheckUsable();
    return 1;
}

bool CCoatOfArmsTemplateSet::CheckUsable() const
{
    // Generation draws modulo these sizes and repeats colour draws until the lightness differs: content that
    // lacks what they need would divide by zero or never end.
    const auto fail = [](const char* reason) {
        LOG_LINE(LOG_ERROR) << "Coat of arms template set can not generate coats of arms: " << reason << std::endl;
        return false;
    };
    if (m_Colors.empty())
        return fail("no colors");
    if (m_TemplateNames.empty())
        return fail("no templates");
    for (int32_t count : m_TemplateLayerCounts) {
        if (count > MaxTemplateLayers)
            return fail("a template with too many layers");
    }
    bool weighted = false;
    for (size_t i = 0; i < m_Textures.size(); ++i)
        weighted = weighted || GetTextureWeight(i) > 0;
    if (!weighted)
        return fail("no random texture with a weight");
    bool light = false;
    bool dark = false;
    for (size_t i = 0; i < m_Colors.size(); ++i)
        (IsLightColor(int32_t(i)) ? light : dark) = true;
    if (!light || !dark)
        return fail("no light and dark colors");
    for (size_t j = 0; j < m_AllowedColors.size(); ++j) {
        const std::vector<int32_t>& allowed = m_AllowedColors[j];
        const bool other = std::any_of(allowed.begin(), allowed.end(),
                                       [&](int32_t k) { return IsLightColor(k) != IsLightColor(int32_t(j)); });
        if (!allowed.empty() && !other)
            return fail("a color whose allowed colors are all of its own lightness");
    }
    if (!m_RebelColors.empty() && m_RebelColors.size() < 3)
        LOG_LINE(LOG_ERROR) << "Coat of arms template set has fewer than three rebel colors" << std::endl;
    return true;
}

int32_t CCoatOfArmsTemplateSet::GetTextureWeight(size_t index) const
{
    const CCoatOfArmsTexture& texture = m_Textures[index];
    // A texture without frames has no frame to draw: it is never chosen.
    if (!texture.random || texture.noOfFrames < 1)
        return 0;
    if (texture.color != 2 && texture.color != 3)
        return texture.noOfFrames;
    // The pair or triple count, in thousandths, times the frames, rounded half away from zero.
    const int64_t t = int64_t(texture.color == 2 ? m_PairCount : m_TripleCount) * texture.noOfFrames;
    const int64_t weight = t >= 0 ? (t + 500) / 1000 : (t - 500) / 1000;
    return int32_t(std::clamp<int64_t>(weight, INT32_MIN, INT32_MAX));
}

bool CCoatOfArmsTemplateSet::IsLightColor(int32_t index) const
{
    const CColor& color = m_Colors[size_t(index)];
    const float luminance =
        float(0.2126 * double(color.GetRed()) + 0.7152 * double(color.GetGreen()) + 0.0722 * double(color.GetBlue()));
    return luminance > 0.6f;
}

int32_t CCoatOfArmsTemplateSet::CountEmblemFrames(bool includeAll, bool checkFiles) const
{
    int32_t count = 0;
    for (const CCoatOfArmsEmblem& emblem : m_Emblems) {
        if (!includeAll && !emblem.m_Random)
            continue;
        bool exists = false;
        if (checkFiles) {
            CString file = emblem.m_File;
            std::replace(file.begin(), file.end(), '\\', '/');
            exists = CVirtualFileSystem::Exists(file);
            if (!exists) {
                file.ReplaceAll(".tga", ".dds");
                exists = CVirtualFileSystem::Exists(file);
            }
        } else {
            exists = emblem.m_TextureHandle > 0;
        }
        if (exists)
            count += emblem.m_NoOfFrames;
    }
    return count;
}

int32_t CCoatOfArmsTemplateSet::MapRandomEmblemFrame(int32_t position) const
{
    int32_t result = position;
    int32_t sum = 0;
    for (const CCoatOfArmsEmblem& emblem : m_Emblems) {
        if (!emblem.m_Random) {
            result += emblem.m_NoOfFrames;
            continue;
        }
        sum += emblem.m_NoOfFrames;
        if (sum > position)
            break;
    }
    return result;
}

int32_t CCoatOfArmsTemplateSet::CountRandomTextureFrames() const
{
    int32_t count = 0;
    for (const CCoatOfArmsTexture& texture : m_Textures) {
        if (texture.random)
            count += texture.noOfFrames;
    }
    return count;
}

int32_t CCoatOfArmsTemplateSet::GetRandomTextureIndex(int32_t position) const
{
    for (size_t i = 0; i < m_Textures.size(); ++i) {
        if (!m_Textures[i].random)
            continue;
        if (position <= m_Textures[i].noOfFrames)
            return int32_t(i);
        position -= m_Textures[i].noOfFrames;
    }
    return 0;
}

int32_t CCoatOfArmsTemplateSet::GetRandomTextureFrame(int32_t position) const
{
    for (const CCoatOfArmsTexture& texture : m_Textures) {
        if (!texture.random)
            continue;
        if (position <= texture.noOfFrames)
            return position;
        position -= texture.noOfFrames;
    }
    return 1;
}

void CCoatOfArmsTemplateSet::ResolveReligions()
{
    const CReligionDatabase& religions = CReligionDatabase::Instance();
    m_ReligionGroup =
        m_ReligionGroupName.empty() ? &GetNullReligionGroup() : &religions.GetReligionGroup(m_ReligionGroupName);
    m_Religions.clear();
    for (const CString& name : m_ReligionNames) {
        const CReligion* religion = religions.GetReligion(name);
        m_Religions.push_back(religion != nullptr ? religion : &GetNullReligion());
    }
}
