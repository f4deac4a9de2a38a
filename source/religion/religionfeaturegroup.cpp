// CReligionFeatureGroup: its reader and the pick of a feature for a slot.
#include "source/religion/religionfeaturegroup.h"

#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/weightedpick.h"
#include "source/religion/religionfeature.h"
#include "source/religion/religionscript.h"

CReligionFeatureGroup::CReligionFeatureGroup(int32_t key) : m_Key(key)
{
}

CReligionFeatureGroup::~CReligionFeatureGroup() = default;

int32_t CReligionFeatureGroup::ReadMember(CParser& parser, int32_t key)
{
    if (key == KW_buttons) {
        NReligionScript::ReadWordList(parser, m_Buttons);
        return 1;
    }
    if (!NReligionScript::ExpectBlock(parser))
        return 0;
    // Throws when the token space is full; the reader of the block reports it.
    const int32_t id = int32_t(GetOrAddTokenId(parser.GetTokenText()));
    m_Features.push_back(std::make_unique<CReligionFeature>(id));
    m_Features.back()->Read(parser);
    return 1;
}

std::vector<CReligionFeature*> CReligionFeatureGroup::GetFeatures() const
{
    std::vector<CReligionFeature*> features;
    for (const std::unique_ptr<CReligionFeature>& feature : m_Features)
        features.push_back(feature.get());
    return features;
}

const CReligionFeature* CReligionFeatureGroup::PickFeature(const CReligion& religion, const CCharacter& character,
                                                           int32_t seed,
                                                           const std::vector<const CReligionFeature*>& chosen,
                                                           bool weighted) const
{
    std::vector<const CReligionFeature*> candidates;
    std::vector<int32_t> weights;
    for (const std::unique_ptr<CReligionFeature>& feature : m_Features) {
        if (!feature->IsAllowed(religion, character, nullptr))
            continue;
        if (std::find(chosen.begin(), chosen.end(), feature.get()) != chosen.end())
            continue;
        candidates.push_back(feature.get());
        weights.push_back(weighted ? feature->ComputeWeight(religion, character) : 1000);
    }
    if (candidates.empty())
        return nullptr;
    const int32_t count = int32_t(candidates.size());
    // A negative seed still names a candidate.
    const int32_t atSeed = (seed % count + count) % count;
    return candidates[size_t(PickWeightedIndex(count, weights.data(), seed, atSeed))];
}
