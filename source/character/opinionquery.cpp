// COpinionQuery: the opinion terms that follow from who the two characters are: their traits, dynasty,
// faiths, and the opinion kinds the judged character's modifiers carry.
#include "source/character/opinionquery.h"

#include <algorithm>
#include <string>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/opinionlines.h"
#include "source/culture/culture.h"
#include "source/culture/culturegroup.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynasty.h"
#include "source/government/government.h"
#include "source/localizationhelpers.h"
#include "source/map/map.h"
#include "source/modifier/modifiertypes.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religioninstance.h"
#include "source/title/minortitle.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

constexpr int32_t IdentityKindReligionFlex = 98;
constexpr int32_t IdentityKindGeneralOpinion = 105;
constexpr int32_t IdentityKindChurchOpinion = 106;
constexpr int32_t IdentityKindSexAppeal = 113;
constexpr int32_t IdentityKindSameReligion = 114;
constexpr int32_t IdentityKindMaleOpinion = 115;
constexpr int32_t IdentityKindFemaleOpinion = 116;

const CModifier* IdentityTotals(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr ? &ruler->m_ModifierTotals : nullptr;
}

int64_t IdentityKindRaw(const CCharacter& character, int32_t kind)
{
    const CModifier* totals = IdentityTotals(character);
    return totals != nullptr ? totals->GetValue(kind).GetRaw() : 0;
}

// The value of a dynamic opinion kind (a key's token) in the character's totals, thousandths.
int64_t IdentityDynamicRaw(const CCharacter& character, int32_t keyId)
{
    const CModifier* totals = IdentityTotals(character);
    if (totals == nullptr || keyId == 0)
        return 0;
    int64_t sum = 0;
    for (const CModifier::DefinedValue& value : totals->GetDefinedValues()) {
        if (value.first == keyId)
            sum += value.second;
    }
    return sum;
}

// One line per source of the totals that carries the dynamic kind.
void AppendDynamicSources(CString* text, const CCharacter& character, int32_t keyId)
{
    const CModifier* totals = IdentityTotals(character);
    if (text == nullptr || totals == nullptr)
        return;
    for (const CModifier* source : totals->GetSources()) {
        for (const CModifier::DefinedValue& value : source->GetDefinedValues()) {
            if (value.first == keyId && value.second != 0)
                AppendOpinionLine(text, source->GetName(), value.second / 1000, nullptr, "\xA7W");
        }
    }
}

bool IsTraitVisibleTo(const CTrait& trait, const CCharacter& holder, const CCharacter& observer)
{
    switch (trait.GetVisibility()) {
    case TRAIT_NEVER_VISIBLE:
        return false;
    case TRAIT_VISIBLE_TO_HOLDER:
        return &observer == &holder;
    case TRAIT_VISIBLE_TO_SAME:
        return &observer == &holder || observer.HasTrait(trait.GetIndex());
    default:
        return true;
    }
}

bool SameReligionHead(const CCharacter& a, const CCharacter& b)
{
    return &a.GetReligion().GetReligiousHead() == &b.GetReligion().GetReligiousHead();
}

bool IsOwnReligiousHead(const CCharacter& character)
{
    return &character.GetReligion().GetReligiousHead() == &character;
}

// The other is the observer's liege, or is met above it while each step's first title rises in tier.
bool IsInLiegeChain(const CCharacter& observer, const CCharacter& other)
{
    return observer.IsVassalOf(other, false);
}

// Blood ties that do not bar attraction by themselves (uncles to in-laws), or none at all.
bool PassesKinAttraction(const CCharacter& observer, const CCharacter& other)
{
    const int32_t kind = observer.GetRelationKind(other, true);
    const bool distant = (kind >= 14 && kind <= 17) || (kind >= 22 && kind <= 30) || (kind >= 33 && kind <= 39) ||
                         (kind >= 43 && kind <= 45) || (kind >= 51 && kind <= 53) || kind > 55;
    if (distant)
        return true;
    return observer.GetDynasty().HasDivineBlood() || observer.IsSpouse(other) || observer.IsConsort(other) ||
           other.IsConsort(observer) || observer.IsLover(other) ||
           observer.GetReligion().GetSetting(RELIGION_SETTING_pc_marriage);
}

bool PassesAttractionAge(const CCharacter& observer, const CCharacter& other)
{
    if (observer.GetAge() < CCharacter::GetMarriageAge(observer.IsFemale()) ||
        other.GetAge() < CCharacter::GetMarriageAge(other.IsFemale()))
        return false;
    const int32_t age = other.IsImmortal() ? other.GetImmortalAge() : other.GetAge();
    const int32_t cutoff = other.IsFemale() ? NDefines::NCharacter::FEMALE_ATTRACTION_CUTOFF
                                            : NDefines::NCharacter::MALE_ATTRACTION_CUTOFF;
    return age < cutoff;
}

}  // namespace

COpinionQuery::COpinionQuery(const CCharacter& observer, const CCharacter& judged)
    : from(&observer), toward(&judged), viewer(&GetNullCharacter())
{
}

int32_t COpinionQuery::GetTraitOpinion(uint8_t& ambition, bool church) const
{
    const CCharacter& observer = *from;
    const CCharacter& other = *toward;
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    const CTrait& homosexual = traits.FindByKey("homosexual");
    const bool observerHomosexual = homosexual.IsValid() && observer.HasTrait(homosexual.GetIndex());
    const bool otherHomosexual = homosexual.IsValid() && other.HasTrait(homosexual.GetIndex());
    const bool spouses = observer.IsSpouse(other);
    const bool otherIsLiege = &observer.GetLiege() == &other;
    const CGovernment& government = observer.GetGovernment();
    const bool attraction = PassesAttractionAge(observer, other);
    int32_t sum = 0;
    auto add = [&](const CTrait& trait, ETraitOpinion kind) {
        const int32_t value = trait.GetOpinion(kind);
        sum += value;
        AppendOpinionLine(explanation, trait.GetName(), value, nullptr, "\xA7W");
    };

    for (uint16_t index : other.GetTraits()) {
        const CTrait& trait = traits.GetTrait(index);
        if (!trait.IsValid())
            continue;
        if (const int32_t of = RoundThousandths(IdentityDynamicRaw(observer, trait.GetOpinionOfToken())); of != 0) {
            sum += of;
            AppendDynamicSources(explanation, observer, trait.GetOpinionOfToken());
        }
        if (church && trait.GetOpinion(TRAIT_OPINION_CHURCH) != 0)
            add(trait, TRAIT_OPINION_CHURCH);
        if (spouses && trait.GetOpinion(TRAIT_OPINION_SPOUSE) != 0)
            add(trait, TRAIT_OPINION_SPOUSE);
        if (trait.GetOpinion(TRAIT_OPINION_TWIN) != 0 && trait.GetKey() == "twin" &&
            &observer.GetMother() == &other.GetMother() && observer.HasTrait(index) &&
            observer.GetBirthDate() == other.GetBirthDate())
            add(trait, TRAIT_OPINION_TWIN);
        if (trait.GetOpinion(TRAIT_OPINION_SEX_APPEAL) != 0 && attraction) {
            const bool sameGender = observer.IsFemale() == other.IsFemale();
            const bool counts =
                &trait == &homosexual ? sameGender && observerHomosexual : !sameGender || observerHomosexual;
            if (counts && PassesKinAttraction(observer, other))
                add(trait, TRAIT_OPINION_SEX_APPEAL);
        }
        if (trait.GetOpinion(TRAIT_OPINION_SAME_RELIGION) != 0 && &observer.GetReligion() == &other.GetReligion() &&
            (observer.GetReligion().GetSetting(RELIGION_SETTING_autocephaly) || SameReligionHead(observer, other)) &&
            !IsOwnReligiousHead(observer))
            add(trait, TRAIT_OPINION_SAME_RELIGION);
        if (trait.GetOpinion(TRAIT_OPINION_VASSAL) != 0 && (otherIsLiege || asLiege) && !spouses)
            add(trait, TRAIT_OPINION_VASSAL);
        if (trait.GetOpinion(TRAIT_OPINION_TRIBAL) != 0 && government.IsTribal())
            add(trait, TRAIT_OPINION_TRIBAL);
        if (trait.GetOpinion(TRAIT_OPINION_UNREFORMED_TRIBAL) != 0 && government.IsTribal() &&
            observer.GetReligion().GetSetting(RELIGION_SETTING_dislike_tribal_organization))
            add(trait, TRAIT_OPINION_UNREFORMED_TRIBAL);
    }

    const bool otherIsConsortPartner = observer.IsConsort(other) || other.IsConsort(observer);
    const bool observerIsParent = &other.GetMother() == &observer || &other.GetFather() == &observer;
    for (uint16_t index : observer.GetTraits()) {
        const CTrait& trait = traits.GetTrait(index);
        if (!trait.IsValid())
            continue;
        if (const int32_t own = RoundThousandths(IdentityDynamicRaw(other, trait.GetOpinionToken())); own != 0) {
            sum += own;
            AppendDynamicSources(explanation, other, trait.GetOpinionToken());
        }
        if (trait.GetOpinion(TRAIT_OPINION_LIEGE) != 0) {
            bool counts =
                (otherIsLiege && !asLiege && !spouses && !otherIsConsortPartner && !observerIsParent) || asLiege;
            if (counts && &trait == &homosexual && observer.IsFemale() == other.IsFemale())
                counts = otherHomosexual;
            if (counts)
                add(trait, TRAIT_OPINION_LIEGE);
        }
        if (trait.GetOpinion(TRAIT_OPINION_INFIDEL) != 0 && &observer.GetReligion() != &other.GetReligion())
            add(trait, TRAIT_OPINION_INFIDEL);
        if (trait.GetOpinion(TRAIT_OPINION_SAME) != 0 && other.HasTrait(index) &&
            IsTraitVisibleTo(trait, other, observer)) {
            const int32_t value = trait.GetOpinion(TRAIT_OPINION_SAME);
            sum += value;
            if (explanation != nullptr) {
                if (viewer->IsValid() && !IsTraitVisibleTo(trait, other, *viewer)) {
                    BeginOpinionLine(*explanation);
                    *explanation += LocalizeHiddenValue(CString(OpinionValueColour(value)) +
                                                        CString(std::to_string(value).c_str()) + "\xA7W");
                } else {
                    AppendOpinionLine(explanation, trait.GetName(), value, nullptr, "\xA7W");
                }
            }
        }
        if (trait.GetOpinion(TRAIT_OPINION_SAME_IF_SAME_RELIGION) != 0 && other.HasTrait(index) &&
            &observer.GetReligion() == &other.GetReligion())
            add(trait, TRAIT_OPINION_SAME_IF_SAME_RELIGION);
        if (trait.GetOpinion(TRAIT_OPINION_OPPOSITE) != 0) {
            for (uint16_t otherIndex : other.GetTraits()) {
                if (!trait.IsOppositeOf(otherIndex))
                    continue;
                sum += trait.GetOpinion(TRAIT_OPINION_OPPOSITE);
                AppendOpinionLine(explanation, traits.GetTrait(otherIndex).GetName(),
                                  trait.GetOpinion(TRAIT_OPINION_OPPOSITE), nullptr, "\xA7W");
            }
        }
        if (trait.GetOpinion(TRAIT_OPINION_AMBITION) != 0 && ambition != 0)
            add(trait, TRAIT_OPINION_AMBITION);
    }
    return sum;
}

int32_t COpinionQuery::GetIdentityOpinion(uint8_t& ambition) const
{
    const CCharacter& observer = *from;
    const CCharacter& other = *toward;
    const CReligion& ownFaith = observer.GetReligion();
    const CReligion& otherFaith = other.GetReligion();
    const bool church = observer.IsRuler() && &ownFaith == &otherFaith && observer.GetGovernment().IsTheocracy();
    int32_t sum = GetTraitOpinion(ambition, church);
    const COpinionModifierDatabase& modifiers = COpinionModifierDatabase::Instance();

    if (&observer.GetDynasty() == &other.GetDynasty() && observer.GetDynasty().IsValid()) {
        const COpinionModifier& dynasty = modifiers.GetFixed(FIXED_same_dynasty);
        sum += dynasty.GetOpinion();
        AppendOpinionModifierLine(explanation, dynasty, dynasty.GetOpinion());
    }

    if (&ownFaith != &otherFaith &&
        observer.GetGovernment().GetSetting(GOVERNMENT_SETTING_gives_religion_opinion_penalties) &&
        other.GetGovernment().GetSetting(GOVERNMENT_SETTING_gets_religion_opinion_penalties)) {
        EFixedOpinionModifier slot = FIXED_OPINION_MODIFIER_COUNT;
        if (&ownFaith.GetGroup() == &otherFaith.GetGroup()) {
            const bool heresy = &ownFaith.GetParent() == &otherFaith || &otherFaith.GetParent() == &ownFaith;
            slot = heresy ? FIXED_opinion_heretic : FIXED_opinion_related_religion;
        } else {
            auto tolerates = [](const CCharacter& holder, const CReligion& faith) {
                const CTraitDatabase& traits = CTraitDatabase::Instance();
                for (uint16_t index : holder.GetTraits()) {
                    for (const CReligion* tolerated : traits.GetTrait(index).GetToleratedReligions()) {
                        if (tolerated != nullptr && &tolerated->GetGroup() == &faith.GetGroup())
                            return true;
                    }
                }
                return false;
            };
            if (!tolerates(observer, otherFaith) && !tolerates(other, ownFaith))
                slot = FIXED_opinion_infidel;
        }
        if (slot != FIXED_OPINION_MODIFIER_COUNT) {
            if (observer.GetGovernment().IsTribal() && IsInLiegeChain(observer, other))
                slot = slot == FIXED_opinion_heretic   ? FIXED_opinion_heretic_tribal_liege
                       : slot == FIXED_opinion_infidel ? FIXED_opinion_infidel_tribal_liege
                                                       : FIXED_opinion_related_religion_tribal_liege;
            const COpinionModifier& penalty = modifiers.GetFixed(slot);
            int64_t flex = 0;
            if (const uint16_t capital = other.GetCapital(); capital != 0 && CMap::AccessInstance() != nullptr)
                flex = CMap::Instance().GetProvince(capital).GetModifier().GetValue(IdentityKindReligionFlex).GetRaw();
            if (flex == 0) {
                sum += penalty.GetOpinion();
                AppendOpinionModifierLine(explanation, penalty, penalty.GetOpinion());
            } else {
                const int32_t value = RoundThousandths((1000 + flex) * penalty.GetOpinion());
                sum += value;
                if (explanation != nullptr)
                    AppendOpinionLine(explanation, penalty.GetLocalizedName(), value, nullptr, "\xA7!");
            }
        }
    }

    auto addKind = [&](int32_t kind, bool alwaysLine) {
        const int32_t value = int32_t(IdentityKindRaw(other, kind) / 1000);
        sum += value;
        if ((value != 0 || alwaysLine) && IdentityTotals(other) != nullptr)
            AppendOpinionSourcesLine(explanation, *IdentityTotals(other), kind);
    };
    addKind(IdentityKindGeneralOpinion, false);
    addKind(observer.IsFemale() ? IdentityKindFemaleOpinion : IdentityKindMaleOpinion, true);
    if (PassesAttractionAge(observer, other) && IdentityKindRaw(other, IdentityKindSexAppeal) != 0) {
        const CTrait& homosexual = CTraitDatabase::Instance().FindByKey("homosexual");
        const bool observerHomosexual = homosexual.IsValid() && observer.HasTrait(homosexual.GetIndex());
        const bool sameGender = observer.IsFemale() == other.IsFemale();
        if ((sameGender ? observerHomosexual : !observerHomosexual) && PassesKinAttraction(observer, other))
            addKind(IdentityKindSexAppeal, false);
    }
    if (&ownFaith == &otherFaith &&
        (ownFaith.GetSetting(RELIGION_SETTING_autocephaly) || SameReligionHead(observer, other)) &&
        !IsOwnReligiousHead(observer))
        addKind(IdentityKindSameReligion, false);

    for (const int32_t keyId :
         {ownFaith.GetOpinionKeyword(), ownFaith.GetGroup().GetOpinionKeyword(),
          observer.GetCulture().GetOpinionToken(), observer.GetCulture().GetGroup().GetOpinionToken()}) {
        if (const int32_t value = int32_t(IdentityDynamicRaw(other, keyId) / 1000); value != 0) {
            sum += value;
            AppendDynamicSources(explanation, other, keyId);
        }
    }

    const bool close = closeKin || (!asLiege && (observer.IsSpouse(other) || observer.IsConsort(other)));
    if (church && !close) {
        if (&ownFaith.GetReligiousHead() == &other) {
            const COpinionModifier& rightful = modifiers.GetFixed(FIXED_opinion_rightful_rel_head);
            sum += rightful.GetOpinion();
            AppendOpinionModifierLine(explanation, rightful, rightful.GetOpinion());
            if (const CCharRulerData* ruler = observer.GetRulerData()) {
                for (const CMinorTitle* title : ruler->m_MinorTitles) {
                    if (title == nullptr || !title->IsReligiousTitle() || title->GetOpinionEffect() == 0)
                        continue;
                    sum += title->GetOpinionEffect();
                    if (explanation != nullptr)
                        AppendOpinionLine(explanation, title->GetName(), title->GetOpinionEffect(), nullptr, "\xA7W");
                }
            }
        }
        addKind(IdentityKindChurchOpinion, false);
        if (const int32_t value =
                int32_t(IdentityDynamicRaw(other, ownFaith.GetGroup().GetChurchOpinionKeyword()) / 1000);
            value != 0) {
            sum += value;
            AppendDynamicSources(explanation, other, ownFaith.GetGroup().GetChurchOpinionKeyword());
        }
    }
    return sum;
}

CString LocalizeHiddenValue(const CString& value)
{
    return LocalizeWithVar("HIDDEN_COLON_VALUE", "VALUE", value);
}
