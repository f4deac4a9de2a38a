// CCoatOfArmsManager: loading the template sets, finding a religion's set, generation and the registry.
#include "source/coamanager/coatofarmsmanager.h"

#include <algorithm>

#include "korvathlib/base/instanceholder.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/graphics/texturehandler.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/random.h"
#include "source/coamanager/coatofarmstemplateset.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"

namespace {
CInstanceHolder<CCoatOfArmsManager> CoatOfArmsManagerHolder;

// draw mod m for a positive m; the draws are below 2^30, so the remainder is never negative.
int32_t Draw(uint32_t& seed, int32_t m)
{
    return GameRandom(seed) % m;
}

const CReligionGroup& GroupOf(const CReligion& religion)
{
    const CReligionGroup* group = religion.GetGroup();
    return group != nullptr ? *group : GetNullReligionGroup();
}

}  // namespace

CCoatOfArmsManager& CCoatOfArmsManager::Instance()
{
    return CoatOfArmsManagerHolder.GetOrCreate([] { return new CCoatOfArmsManager(); });
}

CCoatOfArmsManager::CCoatOfArmsManager() = default;

CCoatOfArmsManager::~CCoatOfArmsManager() = default;

void CCoatOfArmsManager::LoadTemplates()
{
    ReadScriptFolder(FOLDER_INTERFACE_COAT_OF_ARMS, [this](CParser& parser) { ReadTemplateFile(parser); });
    if (m_TemplateSets.empty())
        LOG_LINE(LOG_ERROR) << "No coat of arms template sets: every coat of arms stays empty" << std::endl;
}

void CCoatOfArmsManager::ReadTemplateFile(CParser& parser)
{
    ReadTopLevelBlocks(parser, [this](CParser& parser) { ReadMember(parser, parser.GetToklhs().GetKind()); });
}

int32_t CCoatOfArmsManager::ReadMember(CParser& parser, int32_t key)
{
    if (key != KW_culture || parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected();
    m_TemplateSets.push_back(std::make_unique<CCoatOfArmsTemplateSet>());
    return m_TemplateSets.back()->Read(parser);
}

void CCoatOfArmsManager::Clear()
{
    m_TemplateSets.clear();
    m_Generated = 0;
    m_Failed = 0;
}

void CCoatOfArmsManager::ResolveReligions()
{
    for (const auto& set : m_TemplateSets)
        set->ResolveReligions();
}

void CCoatOfArmsManager::LoadTextures(CTextureHandler& textures)
{
    for (const auto& set : m_TemplateSets) {
        for (CCoatOfArmsTexture& texture : set->AccessTextures()) {
            if (!texture.file.empty())
                texture.textureHandle = textures.LoadTexture(texture.file);
        }
        for (CCoatOfArmsEmblem& emblem : set->AccessEmblems())
            emblem.m_TextureHandle = textures.LoadTexture(emblem.m_File);
    }
}

CCoatOfArmsTemplateSet* CCoatOfArmsManager::FindTemplateSet(const CReligion& religion) const
{
    const CReligionGroup& group = GroupOf(religion);
    for (const auto& set : m_TemplateSets) {
        const std::vector<const CReligion*>& religions = set->GetReligions();
        if (religions.empty() ? &set->GetReligionGroup() == &group
                              : std::find(religions.begin(), religions.end(), &religion) != religions.end())
            return set.get();
    }
    return m_TemplateSets.empty() ? nullptr : m_TemplateSets.front().get();
}

void CCoatOfArmsManager::PickColors(const CCoatOfArmsTemplateSet& set, uint32_t seed, int32_t colors[3])
{
    const int32_t n = int32_t(set.GetColors().size());
    colors[0] = Draw(seed, n);
    const std::vector<int32_t>& allowed = set.GetAllowedColors()[size_t(colors[0])];
    const bool light = set.IsLightColor(colors[0]);
    // A usable set has both lightnesses, and an allowed colour of the other one wherever any is allowed.
    do {
        colors[1] = allowed.empty() ? Draw(seed, n) : allowed[size_t(Draw(seed, int32_t(allowed.size())))];
    } while (set.IsLightColor(colors[1]) == light);
    std::vector<int32_t> other;
    for (int32_t k : allowed) {
        if (set.IsLightColor(k) != light)
            other.push_back(k);
    }
    if (!other.empty()) {
        colors[2] = other[size_t(Draw(seed, int32_t(other.size())))];
        return;
    }
    do {
        colors[2] = Draw(seed, n);
    } while (set.IsLightColor(colors[2]) == light);
}

CCoatOfArms CCoatOfArmsManager::GenerateCoatOfArms(uint32_t seed, const CReligion& religion, bool skipRegistry,
                                                   bool rebelColors)
{
    CCoatOfArms empty;
    empty.SetReligion(religion);
    CCoatOfArmsTemplateSet* set = FindTemplateSet(religion);
    if (set == nullptr || !set->IsUsable())
        return empty;
    const std::vector<int32_t>& rebels = set->GetRebelColors();
    const bool useRebels = rebelColors && !rebels.empty();
    if (useRebels && !set->HasRebelColors())
        return empty;

    const std::vector<CCoatOfArmsTexture>& textures = set->GetTextures();
    std::vector<int32_t> weights(textures.size(), 0);
    int64_t totalWeight = 0;
    for (size_t i = 0; i < textures.size(); ++i) {
        weights[i] = set->GetTextureWeight(i);
        if (weights[i] > 0)
            totalWeight += weights[i];
    }
    if (totalWeight <= 0 || totalWeight > INT32_MAX)
        return empty;

    const std::vector<int32_t>& layerCounts = set->GetTemplateLayerCounts();
    uint32_t running = seed;
    int32_t attempts = MaxAttempts;
    for (;;) {
        CCoatOfArms coatOfArms;
        coatOfArms.SetReligion(religion);
        int32_t pick = Draw(running, int32_t(totalWeight));
        size_t chosen = 0;
        for (size_t i = 0; i < textures.size(); ++i) {
            if (weights[i] <= 0)
                continue;
            if (pick < weights[i]) {
                chosen = i;
                break;
            }
            pick -= weights[i];
        }
        const CCoatOfArmsTexture& texture = textures[chosen];
        const int32_t maxLayers = texture.emblem ? texture.maxEmblems : INT32_MAX;
        std::vector<int32_t> candidates;
        for (size_t i = 0; i < layerCounts.size(); ++i) {
            if (layerCounts[i] <= maxLayers)
                candidates.push_back(int32_t(i));
        }
        if (candidates.empty())
            candidates.push_back(0);
        const int32_t templateIndex = candidates[size_t(Draw(running, int32_t(candidates.size())))];
        const int32_t layers = layerCounts[size_t(templateIndex)];
        const int32_t frame = Draw(running, texture.noOfFrames);

        int32_t colors[3] = {0, 0, 0};
        if (!useRebels) {
            PickColors(*set, seed, colors);
        } else {
            uint32_t colorSeed = seed;
            std::vector<int32_t> left = rebels;
            for (int32_t c = 0; c < 3; ++c) {
                const size_t at = size_t(Draw(colorSeed, int32_t(left.size())));
                colors[c] = left[at];
                left.erase(left.begin() + std::ptrdiff_t(at));
            }
        }

        int32_t emblem = 0;
        if (!rebelColors && texture.emblem && maxLayers <= layers) {
            if (Draw(running, 100) < texture.emblemChance) {
                const int32_t frames = set->CountEmblemFrames(false, false);
                const int32_t position = frames >= 1 ? Draw(running, frames) : 0;
                emblem = set->MapRandomEmblemFrame(position);
            }
        }

        for (int32_t i = 0; i < layers; ++i) {
            CCoatOfArmsLayer layer;
            layer.m_Texture = int32_t(chosen);
            layer.m_Emblem = emblem;
            layer.m_TextureInternal = frame;
            std::copy(std::begin(colors), std::end(colors), layer.m_Colors);
            coatOfArms.AccessLayers().push_back(layer);
        }
        coatOfArms.SetTemplate(templateIndex);
        if (skipRegistry)
            return coatOfArms;
        --attempts;
        if (RegisterCoatOfArms(coatOfArms, int32_t(seed), religion))
            return coatOfArms;
        if (attempts < 0) {
            ++m_Failed;
            return coatOfArms;
        }
    }
}

bool CCoatOfArmsManager::RegisterCoatOfArms(const CCoatOfArms& coatOfArms, int32_t value, const CReligion& religion)
{
    CCoatOfArmsTemplateSet* set = FindTemplateSet(religion);
    if (set == nullptr)
        return false;
    auto [entry, added] = set->AccessRegistry().emplace(coatOfArms, value);
    (void)entry;
    if (added)
        ++m_Generated;
    return added;
}

void CCoatOfArmsManager::UnregisterCoatOfArms(const CCoatOfArms& coatOfArms, const CReligion& religion)
{
    if (CCoatOfArmsTemplateSet* set = FindTemplateSet(religion)) {
        auto found = set->AccessRegistry().find(coatOfArms);
        if (found != set->AccessRegistry().end())
            found->second = 0;
    }
    --m_Generated;
}
