// CCharacter: how a vassal judges its liege beyond personal terms: a foreign conqueror, a pacifist faith,
// divine-blood marriages, the realm's defence, too much land or too many duchies, vice-royalties and women.
#include <string>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/opinionlines.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamerules.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titletypes.h"
#include "source/war/war.h"

namespace {

constexpr int32_t LiegeHoldingSettledHours = 60 * 24;

// Dead flag clear and, with a death date, alive today.
bool IsLivingSpouseForLiege(const CCharacter& spouse)
{
    const CCharRulerData* ruler = spouse.GetRulerData();
    if (ruler != nullptr && (ruler->m_Flags1 & RULER1_DEAD) != 0)
        return false;
    return spouse.GetDeathDate() <= Date_1_1_1 || spouse.IsAliveNow();
}

bool IsCloseKinMarriageKind(int32_t kind)
{
    return kind <= 55 && !(kind >= 26 && kind <= 39) && kind != 45 && kind != 53;
}

// The holdings of the demesne's titles; with settledOnly those held longer than 60 days.
int32_t CountLiegeHoldings(const CDemesne& demesne, bool settledOnly)
{
    const int32_t now = CCharacter::Today().GetHours();
    int32_t count = 0;
    for (const CLandedTitle* title : demesne.GetTitles()) {
        if (title->GetTier() != TITLE_TIER_BARONY || !title->GetHolding().IsValid())
            continue;
        if (settledOnly && now - title->GetLastChange().GetHours() <= LiegeHoldingSettledHours)
            continue;
        ++count;
    }
    return count;
}

// The kingdom above the title by de jure links; the null title when none.
const CLandedTitle& LiegeDeJureKingdom(const CLandedTitle& title)
{
    const CLandedTitle* current = &title;
    for (int32_t step = 0; step < 8 && current->IsValid(); ++step) {
        if (current->GetTier() == TITLE_TIER_KINGDOM)
            return *current;
        current = &current->GetDeJureLiege();
    }
    return GetNullTitle();
}

const char* LiegeRankKey(int32_t tier)
{
    switch (tier) {
    case TITLE_TIER_BARONY:
        return "baron";
    case TITLE_TIER_COUNTY:
        return "count";
    case TITLE_TIER_DUCHY:
        return "duke";
    case TITLE_TIER_KINGDOM:
        return "king";
    default:
        return "emperor";
    }
}

}  // namespace

int32_t CCharacter::CountExcessDuchies() const
{
    const CLandedTitle& primary = GetPrimaryTitle();
    if (primary.GetTier() < TITLE_TIER_KINGDOM || GetGovernment().IsNomadic())
        return 0 - NDefines::NDiplomacy::MAX_DUCHIES_LEGALLY_HELD;
    int32_t count = 0;
    for (const CLandedTitle* title : GetDemesne().GetTitles()) {
        if (title->GetTier() < TITLE_TIER_DUCHY)
            break;
        if (title->GetTier() != TITLE_TIER_DUCHY || title->GetControlledReligion().IsValid())
            continue;
        if (!title->GetDeJureVassals().empty() || NDefines::NDiplomacy::TITULAR_TITLES_COUNT_TOWARDS_DUCHY_LIMIT != 0)
            ++count;
    }
    return count - NDefines::NDiplomacy::MAX_DUCHIES_LEGALLY_HELD;
}

bool CCharacter::CanWomenSitOnCouncil() const
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->GetGameRules().IsGenderAll())
        return true;
    return GetReligion().GetSetting(RELIGION_SETTING_feminist);
}

int32_t CCharacter::GetLiegeOpinion(const CCharacter& other, bool inChain, CString* explanation) const
{
    const COpinionModifierDatabase& modifiers = COpinionModifierDatabase::Instance();
    int32_t sum = 0;
    auto addFixed = [&](EFixedOpinionModifier slot) {
        const COpinionModifier& modifier = modifiers.GetFixed(slot);
        sum += modifier.GetOpinion();
        AppendOpinionModifierLine(explanation, modifier, modifier.GetOpinion());
    };
    const CCulture& ownCulture = GetCulture();
    const CCulture& otherCulture = other.GetCulture();

    if (inChain && IsRuler() && &ownCulture != &otherCulture && &ownCulture.GetParent() != &otherCulture &&
        &otherCulture.GetParent() != &ownCulture) {
        const CLandedTitle* top = &GetNullTitle();
        const CLandedTitle* current = &GetPrimaryTitle();
        for (int32_t step = 0; step < 8 && current->IsValid(); ++step) {
            if (current->GetHolder().IsValid())
                top = current;
            if (&current->GetLiege() == current)
                break;
            current = &current->GetLiege();
        }
        if (top->IsValid() && &top->GetConquestCulture() == &otherCulture &&
            (&ownCulture == &top->GetCulture() ||
             (top->GetTier() < TITLE_TIER_KINGDOM && &ownCulture == &LiegeDeJureKingdom(*top).GetCulture())) &&
            (&top->GetHolder() == &other || other.IsVassalOf(top->GetHolder(), false)))
            addFixed(FIXED_opinion_foreign_conqueror);
    }

    if (inChain && other.GetReligion().GetSetting(RELIGION_SETTING_pacifist)) {
        const int32_t bonus = NDefines::NDiplomacy::JAIN_LIEGE_OPINION_BONUS;
        sum += bonus;
        if (bonus != 0)
            AppendOpinionKeyLine(explanation, "LIEGE_IS_JAIN", bonus, "\xA7W");
    }

    if (other.GetDynasty().HasDivineBlood()) {
        bool closeKinMarriage = false;
        bool outsideBlood = false;
        for (const CCharacter* spouse : other.GetSpouses()) {
            if (!IsLivingSpouseForLiege(*spouse))
                continue;
            const int32_t kind = spouse->GetRelationKind(other, true);
            if (IsCloseKinMarriageKind(kind))
                closeKinMarriage = true;
            else if (&spouse->GetDynasty() != &GetDynasty() &&
                     (kind > 55 || (kind >= 27 && kind <= 30) || (kind >= 33 && kind <= 39)))
                outsideBlood = true;
        }
        if (closeKinMarriage)
            addFixed(FIXED_opinion_divine_blood_marriage);
        else if (outsideBlood)
            addFixed(FIXED_opinion_non_divine_marriage);
    }

    if (other.GetReligion().GetSetting(RELIGION_SETTING_divine_blood) && &GetReligion() == &other.GetReligion()) {
        for (const CCharacter* spouse : other.GetSpouses()) {
            if (IsLivingSpouseForLiege(*spouse) && IsCloseKinMarriageKind(spouse->GetRelationKind(other, true)))
                addFixed(GetGovernment().IsTheocracy() ? FIXED_opinion_priest_religious_divine_blood_marriage
                                                       : FIXED_opinion_religious_divine_blood_marriage);
        }
    }

    if (IsRuler() && inChain) {
        const bool regent = &other.GetRegent() == this;
        // The realm's defence: a war the other fights as the first defender against another realm.
        if (const CCharRealmBlock* realm = other.GetRealmBlock(); realm != nullptr && !realm->m_Enemies.empty()) {
            bool foreigners = false;
            for (const CCharacter* enemy : realm->m_Enemies) {
                const CWar* war = other.GetWarWith(*enemy);
                if (war == nullptr || war->GetDefenders().empty() || war->GetDefenders().front() != &other)
                    continue;
                const CCharacter& attacker = war->GetFirstAttacker();
                if (attacker.IsValid() && &attacker != &other)
                    foreigners = true;
            }
            if (foreigners)
                addFixed(FIXED_opinion_defending_vs_foreigners);
        }

        const CDemesne& demesne = other.GetDemesne();
        const int32_t held = CountLiegeHoldings(demesne, false);
        const int32_t limit = demesne.GetDemesneLimit();
        if (held > 0 && !regent && limit >= 0 && !other.GetGovernment().IsNomadic() && held - limit > 0) {
            const int32_t settled = CountLiegeHoldings(demesne, true);
            if (settled - limit > 0) {
                const COpinionModifier& big = modifiers.GetFixed(FIXED_opinion_demesne_too_big);
                const int32_t value = (settled - limit) * big.GetOpinion();
                sum += value;
                if (explanation != nullptr)
                    AppendOpinionLine(explanation, big.GetLocalizedName(), value, "\xA7R", "\xA7W");
            }
        }

        if (!regent) {
            if (const int32_t duchies = other.CountExcessDuchies(); duchies > 0) {
                sum -= 10 * duchies;
                if (explanation != nullptr)
                    AppendOpinionLine(explanation, LocalizeKnownKey("TOO_MANY_HELD_DUCHIES"), -10 * duchies, "\xA7R",
                                      "\xA7!");
            }
        }

        const CLandedTitle& ownPrimary = GetPrimaryTitle();
        if (GetHighestTitleTier(false, false, nullptr) > 2 && GetGovernment().IsFeudal() &&
            !ownPrimary.HasFlag(TITLE_FLAG_VICE_ROYALTY) && !ownPrimary.HasFlag(TITLE_FLAG_HOLY_ORDER) &&
            !ownPrimary.HasFlag(TITLE_FLAG_MERCENARY)) {
            int32_t granted = 0;
            for (const CCharacter* vassal : demesne.GetDirectVassals()) {
                if (!vassal->GetPrimaryTitle().HasFlag(TITLE_FLAG_VICE_ROYALTY))
                    continue;
                const std::string key = std::string("opinion_granted_other_") +
                                        LiegeRankKey(vassal->GetHighestTitleTier(false, false, nullptr)) +
                                        "_vice_royalty";
                granted += modifiers.FindOpinionModifier(CString(key.c_str())).GetOpinion();
            }
            if (granted != 0) {
                sum += granted;
                if (explanation != nullptr)
                    AppendOpinionLine(explanation, LocalizeKnownKey("opinion_granted_other_vice_royalty"), granted,
                                      "\xA7R", "\xA7W");
            }
        }
    }

    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    const bool genderAll = state != nullptr && state->GetGameRules().IsGenderAll();
    if (IsFemale() || CanWomenSitOnCouncil() || genderAll)
        return sum;
    if (other.IsFemale()) {
        const COpinionModifier& female = modifiers.GetFixed(FIXED_opinion_female_ruler);
        sum += female.GetOpinion();
        if (explanation != nullptr)
            AppendOpinionLine(explanation, female.GetLocalizedName(), female.GetOpinion(), "\xA7R", "\xA7W");
    }
    const CLandedTitle* title = &other.GetPrimaryTitle();
    if (title->HasFlag(TITLE_FLAG_VICE_ROYALTY)) {
        for (const CLandedTitle* held : other.GetDemesne().GetTitles()) {
            if (!held->HasFlag(TITLE_FLAG_VICE_ROYALTY)) {
                title = held;
                break;
            }
        }
    }
    const auto& line = title->GetLineOfSuccession();
    const int32_t succession = title->GetSuccessionLaw();
    if (!line.empty() && line.front()->IsFemale() && succession != SUCCESSION_FEUDAL_ELECTIVE &&
        succession != SUCCESSION_TANISTRY && succession != SUCCESSION_ELECTIVE_GAVELKIND) {
        const COpinionModifier& heir = modifiers.GetFixed(FIXED_opinion_female_heir);
        sum += heir.GetOpinion();
        if (explanation != nullptr)
            AppendOpinionLine(explanation, heir.GetLocalizedName(), heir.GetOpinion(), "\xA7R", "\xA7W");
    }
    return sum;
}
