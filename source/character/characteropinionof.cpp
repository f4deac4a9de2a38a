// CCharacter: the opinion of one character of another, computed afresh term by term in a fixed order, with
// an optional explanation of one line per term.
#include <algorithm>
#include <string>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/opinionlines.h"
#include "source/character/opinionquery.h"
#include "source/character/opinionrecord.h"
#include "source/culture/culture.h"
#include "source/culture/culturegroup.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynasty.h"
#include "source/government/government.h"
#include "source/localizationhelpers.h"
#include "source/map/map.h"
#include "source/modifier/modifier.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"

namespace {

constexpr int32_t OpinionOfKindCultureFlex = 97;
constexpr int32_t OpinionOfKindShortReignLength = 119;
constexpr int32_t OpinionOfKindVassalOpinion = 111;
constexpr int32_t OpinionOfKindLiegeOpinion = 112;
constexpr int32_t OpinionOfKindDynastyOpinion = 182;
constexpr int32_t OpinionOfKindMaleDynastyOpinion = 183;
constexpr int32_t OpinionOfKindFemaleDynastyOpinion = 184;
constexpr int32_t OpinionOfKindChildOpinion = 185;
constexpr int32_t OpinionOfKindRelHeadOpinion = 186;

// The capital province's total of the kind, thousandths; 0 without a capital or a map.
int64_t OpinionOfCapitalRaw(const CCharacter& character, int32_t kind)
{
    const uint16_t capital = character.GetCapital();
    if (capital == 0 || CMap::AccessInstance() == nullptr)
        return 0;
    return CMap::Instance().GetProvince(capital).GetModifier().GetValue(kind).GetRaw();
}

// The court form's diplomacy of one character: base value, modifier (or trait) diplomacy and the negative
// part of the penalty, never below 0.
int32_t OpinionOfCourtDiplomacy(const CCharacter& character)
{
    return character.GetNaturalAttribute(0);
}

bool OpinionOfSiblings(const CCharacter& a, const CCharacter& b, bool& full)
{
    const bool father = a.GetFather().IsValid() && &a.GetFather() == &b.GetFather();
    const bool mother = a.GetMother().IsValid() && &a.GetMother() == &b.GetMother();
    if (!father && !mother)
        return false;
    full = &a.GetFather() == &b.GetFather() && &a.GetMother() == &b.GetMother();
    return true;
}

// Shares a valid parent with the person without being that person's parent.
bool OpinionOfSharesParentWith(const CCharacter& character, const CCharacter& person)
{
    if (!person.IsValid() || &character == &person)
        return false;
    return (character.GetFather().IsValid() && &character.GetFather() == &person.GetFather()) ||
           (character.GetMother().IsValid() && &character.GetMother() == &person.GetMother());
}

// The relation kinds for which the culture term applies besides none and lover.
bool OpinionOfCultureRelationApplies(int32_t kind)
{
    return (kind >= 14 && kind <= 17) || (kind >= 22 && kind <= 30) || (kind >= 33 && kind <= 39) ||
           (kind >= 43 && kind <= 45) || (kind >= 51 && kind <= 53) || kind > 55;
}

const COpinionModifier& OpinionOfFixed(EFixedOpinionModifier slot)
{
    return COpinionModifierDatabase::Instance().GetFixed(slot);
}

}  // namespace

int32_t CCharacter::GetLongReignOpinion(const CCharacter& liege) const
{
    const int32_t years = GetOpinionRecord(liege).GetRuledYears();
    const CFixedPoint span = CFixedPoint::FromRaw((years - NDefines::NDiplomacy::LONG_REIGN_YEARS_START) * 1000);
    return CFixedPoint::Multiply(NDefines::NDiplomacy::LONG_REIGN_OPINION_MULT, span).GetRaw() / 1000;
}

bool CCharacter::HasFullLongReignOpinion(const CCharacter& liege) const
{
    return GetLongReignOpinion(liege) >= NDefines::NDiplomacy::MAX_LONG_REIGN_BONUS;
}

int32_t CCharacter::GetOpinionOf(const CCharacter& toward) const
{
    return GetOpinionOf(COpinionQuery(*this, toward));
}

int32_t CCharacter::GetOpinionOf(const COpinionQuery& query)
{
    const CCharacter& from = *query.from;
    const CCharacter& toward = *query.toward;
    CString* text = query.explanation;
    if (&from == &toward)
        return 100;
    if (!from.IsValid() || !toward.IsValid() || from.GetRulerData() == nullptr || toward.GetRulerData() == nullptr)
        return 0;

    const bool towardIsLiege = from.IsVassalOf(toward, false);
    bool closeKin = query.closeKin;
    if (!query.asLiege && !query.closeKin)
        closeKin = from.IsSpouse(toward) || from.IsConsort(toward) || toward.IsConsort(from) ||
                   &toward.GetMother() == &from || &toward.GetFather() == &from;
    const bool isRegent = &toward.GetRegent() == &from;
    const bool directLiege = &from.GetLiege() == &toward;
    uint8_t ambition = 0;
    int32_t total = 0;

    // The diplomacy skill of the judged character.
    {
        int32_t value = 0;
        const char* key = nullptr;
        if (toward.GetFirstTitleTier() < 1 || &toward.GetHost() == &from || closeKin) {
            const bool adult = !toward.IsChild();
            const CCharacter* acting = &toward;
            if (!adult) {
                const CCharRulerData* ruler = toward.GetRulerData();
                acting = ruler->m_Guardian != nullptr && ruler->m_Guardian->IsValid() ? ruler->m_Guardian
                                                                                      : &toward.GetEmployer();
            }
            const int32_t base =
                OpinionOfCourtDiplomacy(*acting) - (adult ? NDefines::NCharacter::ADULT_DIPLOMACY_OPINION_SUB_FACTOR
                                                          : NDefines::NCharacter::CHILD_DIPLOMACY_OPINION_SUB_FACTOR);
            const CFixedPoint factor = adult ? NDefines::NCharacter::ADULT_DIPLOMACY_OPINION_MUL_FACTOR
                                             : NDefines::NCharacter::CHILD_DIPLOMACY_OPINION_MUL_FACTOR;
            value = RoundThousandths(int64_t(factor.GetRaw()) * base);
            key = "DIPLOMATIC_COURT_SKILL";
        } else {
            value = RoundThousandths(int64_t(NDefines::NDiplomacy::REALM_DIPLOMACY_OPINION_MUL_FACTOR.GetRaw()) *
                                     toward.GetAttribute(0));
            key = "DIPLOMATIC_SKILL";
        }
        if (value != 0 && !(value < 0 && isRegent)) {
            total += value;
            AppendOpinionKeyLine(text, key, value, "\xA7W");
        }
    }

    if ((towardIsLiege || query.asLiege) && !closeKin)
        total += from.GetLiegeOpinion(toward, towardIsLiege, text);

    const COpinionRecord& record = from.GetOpinionRecord(toward);
    if (record.GetOpinionSum() != 0) {
        total += record.GetOpinionSum();
        if (text != nullptr) {
            for (const auto& instance : record.GetInstances()) {
                if (instance->GetValue() != 0)
                    AppendOpinionModifierLine(text, instance->GetModifier(), instance->GetValue());
            }
        }
    }

    if (!closeKin && record.GetRaisedDays() > 0 && !isRegent &&
        NDefines::NCharacter::RAISED_TROOPS_VASSAL_OPINION_DAYS > 0) {
        const int32_t levy = record.GetRaisedDays() / NDefines::NCharacter::RAISED_TROOPS_VASSAL_OPINION_DAYS;
        if (levy > 0) {
            total -= levy;
            AppendOpinionLine(text, LocalizeKnownKey("opinion_yearly_raised_levies"), -levy, "\xA7R", "\xA7W");
        }
    }

    if (towardIsLiege && !closeKin) {
        const int32_t years = record.GetRuledYears();
        const int32_t shortLength = int32_t(OpinionOfCapitalRaw(toward, OpinionOfKindShortReignLength) / 1000);
        int32_t reign = 0;
        if (years < shortLength + NDefines::NDiplomacy::SHORT_REIGN_YEARS_END) {
            const CFixedPoint own = from.GetReligion().GetShortReignOpinionYearMult();
            const int64_t mult =
                own.GetRaw() > -1000000 ? own.GetRaw() : NDefines::NDiplomacy::SHORT_REIGN_OPINION_MULT.GetRaw();
            reign = int32_t(
                ((int64_t(years - shortLength - NDefines::NDiplomacy::SHORT_REIGN_YEARS_END) * 1000 * mult) / 1000) /
                1000);
        } else if (years >= NDefines::NDiplomacy::LONG_REIGN_YEARS_START) {
            reign = from.GetLongReignOpinion(toward);
        }
        reign = std::min(reign, NDefines::NDiplomacy::MAX_LONG_REIGN_BONUS);
        // A penalty of 0 neither counts nor shows.
        if (NDefines::NDiplomacy::LONG_REIGN_PENALTY != 0 &&
            record.GetLongReignPenaltyYears() >= NDefines::NDiplomacy::LONG_REIGN_PENALTY_START) {
            reign += NDefines::NDiplomacy::LONG_REIGN_PENALTY;
            if (text != nullptr) {
                BeginOpinionLine(*text);
                *text += LocalizeWithVar("RULED_TOO_LONG_PENALTY", "VAL",
                                         CString(std::to_string(NDefines::NDiplomacy::LONG_REIGN_PENALTY).c_str()));
            }
        }
        if (reign != 0 && !(reign <= 0 && isRegent)) {
            total += reign;
            AppendOpinionKeyLine(text, reign > 0 ? "LIEGE_LONG_REIGN" : "LIEGE_SHORT_REIGN", reign, "\xA7W");
        }
    }

    if (!closeKin && toward.IsLanded())
        total += from.GetLawsOpinion(toward, text);

    if (directLiege) {
        if (const CCharRulerData* ruler = from.GetRulerData()) {
            for (const CMinorTitle* title : ruler->m_MinorTitles) {
                if (title == nullptr || title->GetOpinionEffect() == 0)
                    continue;
                total += title->GetOpinionEffect();
                if (text != nullptr)
                    AppendOpinionLine(text, title->GetName(), title->GetOpinionEffect(), nullptr, "\xA7W");
            }
        }
        if (!closeKin)
            total += from.GetLiegeGovernmentOpinion(toward, ambition, text);
    }

    if (!closeKin) {
        if (const CCharRealmBlock* realm = from.GetRealmBlock();
            realm != nullptr &&
            std::find(realm->m_Enemies.begin(), realm->m_Enemies.end(), &toward) != realm->m_Enemies.end()) {
            const COpinionModifier& war = OpinionOfFixed(FIXED_opinion_at_war);
            total += war.GetOpinion();
            AppendOpinionModifierLine(text, war, war.GetOpinion());
        }
    }

    auto addKin = [&](EFixedOpinionModifier slot, bool evenZero) {
        const COpinionModifier& modifier = OpinionOfFixed(slot);
        if (modifier.GetOpinion() == 0 && !evenZero)
            return;
        total += modifier.GetOpinion();
        AppendOpinionModifierLine(text, modifier, modifier.GetOpinion());
    };
    if (&from.GetFather() == &toward)
        addKin(FIXED_opinion_father_child, false);
    else if (&from.GetMother() == &toward)
        addKin(FIXED_opinion_mother_child, false);
    if (&toward.GetFather() == &from)
        addKin(FIXED_opinion_father_of_child, false);
    else if (&toward.GetMother() == &from)
        addKin(FIXED_opinion_mother_of_child, false);
    bool fullSiblings = false;
    const bool siblings = OpinionOfSiblings(from, toward, fullSiblings);
    if (siblings) {
        if (fullSiblings)
            addKin(toward.IsFemale() ? FIXED_opinion_sister : FIXED_opinion_brother, false);
        else
            addKin(toward.IsFemale() ? FIXED_opinion_half_sister : FIXED_opinion_half_brother, false);
    }
    auto isParentOf = [](const CCharacter& parent, const CCharacter& child) {
        return child.IsValid() && (&child.GetFather() == &parent || &child.GetMother() == &parent);
    };
    if (isParentOf(toward, from.GetFather()) || isParentOf(toward, from.GetMother()))
        addKin(toward.IsFemale() ? FIXED_opinion_grandmother : FIXED_opinion_grandfather, false);
    if (isParentOf(from, toward.GetFather()) || isParentOf(from, toward.GetMother()))
        addKin(FIXED_opinion_grandchild, false);
    if ((&from.GetFather() != &toward && OpinionOfSharesParentWith(toward, from.GetFather())) ||
        (&from.GetMother() != &toward && OpinionOfSharesParentWith(toward, from.GetMother())))
        addKin(toward.IsFemale() ? FIXED_opinion_aunt : FIXED_opinion_uncle, false);
    if ((&toward.GetFather() != &from && OpinionOfSharesParentWith(from, toward.GetFather())) ||
        (&toward.GetMother() != &from && OpinionOfSharesParentWith(from, toward.GetMother())))
        addKin(toward.IsFemale() ? FIXED_opinion_niece : FIXED_opinion_nephew, false);
    if (from.GetReligion().GetGroup().GetKey() == "muslim" && !from.IsFemale() && !toward.IsFemale() &&
        from.GetFather().IsValid() && &from.GetFather() == &toward.GetFather()) {
        const bool sameMother = from.GetMother().IsValid() && &from.GetMother() == &toward.GetMother();
        addKin(sameMother ? FIXED_opinion_brother_muslim : FIXED_opinion_half_brother_muslim, true);
    }
    if (from.IsImprisoned() && &from.GetHost() == &toward)
        addKin(FIXED_opinion_imprisoned, true);

    if (!closeKin && &from.GetCulture() != &toward.GetCulture() &&
        &from.GetCulture().GetParent() != &toward.GetCulture() &&
        &toward.GetCulture().GetParent() != &from.GetCulture() &&
        &from.GetTopLiege(false).GetPrimaryTitle() == &toward.GetTopLiege(false).GetPrimaryTitle() &&
        from.GetTopLiege(false).GetPrimaryTitle().IsValid() &&
        OpinionOfCultureRelationApplies(from.GetRelationKind(toward, true))) {
        const COpinionModifier& culture = OpinionOfFixed(
            &from.GetCulture().GetGroup() == &toward.GetCulture().GetGroup() ? FIXED_opinion_realm_related_culture
                                                                             : FIXED_opinion_realm_foreign_culture);
        const int64_t flex = OpinionOfCapitalRaw(toward, OpinionOfKindCultureFlex);
        if (flex == 0) {
            total += culture.GetOpinion();
            AppendOpinionModifierLine(text, culture, culture.GetOpinion());
        } else {
            const int32_t value = RoundThousandths(int64_t(culture.GetOpinion()) * (1000 + flex));
            total += value;
            if (text != nullptr)
                AppendOpinionLine(text, culture.GetLocalizedName(), value, nullptr, "\xA7!");
        }
    }

    // The terms of claims, desired titles, pretenders, clans, nominees and factions come with the claim
    // and title rules; until then they add nothing.
    total += query.GetIdentityOpinion(ambition);

    const CCharRulerData& towardRuler = *toward.GetRulerData();
    if (!from.GetGovernment().IsTheocracy()) {
        int64_t prestige = towardRuler.m_Prestige.GetRaw();
        if (prestige < 0)
            prestige *= 5;
        const int64_t divisor = int64_t(NDefines::NDiplomacy::PRESTIGE_OPINION_DIV) * 1000;
        int32_t value = divisor != 0 ? int32_t(prestige / divisor) : 0;
        value =
            std::clamp(value, -NDefines::NDiplomacy::PRESTIGE_OPINION_MAX, NDefines::NDiplomacy::PRESTIGE_OPINION_MAX);
        if (value != 0 && !(value < 0 && isRegent)) {
            total += value;
            AppendOpinionKeyLine(text, "STAT_PRESTIGE", value, "\xA7!");
        }
    } else if (&toward.GetReligion() == &from.GetReligion()) {
        const int64_t divisor = int64_t(NDefines::NDiplomacy::PIETY_OPINION_DIV) * 1000;
        int32_t value = divisor != 0 ? int32_t(towardRuler.m_Piety.GetRaw() / divisor) : 0;
        value = std::clamp(value, -NDefines::NDiplomacy::PIETY_OPINION_MAX, NDefines::NDiplomacy::PIETY_OPINION_MAX);
        if (value != 0) {
            total += value;
            AppendOpinionKeyLine(text, "STAT_PIETY", value, "\xA7!");
        }
    }

    // The clergy, caste, rival-republic, royal-marriage and society terms come with their rules; until
    // then they add nothing.
    auto addCarried = [&](int32_t kind) {
        const int32_t value = towardRuler.m_ModifierTotals.GetValue(kind).GetRaw() / 1000;
        if (value == 0)
            return;
        total += value;
        AppendOpinionSourcesLine(text, towardRuler.m_ModifierTotals, kind);
    };
    if (from.IsVassalOf(toward, false))
        addCarried(OpinionOfKindVassalOpinion);
    else if (toward.IsVassalOf(from, false))
        addCarried(OpinionOfKindLiegeOpinion);
    if (&from.GetDynasty() == &toward.GetDynasty() && from.GetDynasty().IsValid()) {
        addCarried(OpinionOfKindDynastyOpinion);
        addCarried(from.IsFemale() ? OpinionOfKindFemaleDynastyOpinion : OpinionOfKindMaleDynastyOpinion);
    }
    if (&from.GetFather() == &toward || &from.GetMother() == &toward)
        addCarried(OpinionOfKindChildOpinion);
    if (&toward.GetReligion().GetReligiousHead() == &from)
        addCarried(OpinionOfKindRelHeadOpinion);
    return std::clamp(total, -100, 100);
}
