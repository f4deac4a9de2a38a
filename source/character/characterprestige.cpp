// CCharacter: the monthly prestige of a ruler with its explanation, what holdings and kinship pass up to
// the liege, what the own provinces give, the prestige and piety of tributary bonds, and the monthly gain.
#include <algorithm>
#include <vector>

#include "korvathlib/base/valueformat.h"
#include "korvathlib/localizationscopecontext.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/characterprestigeterms.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/character_action/characteraction.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/localizationhelpers.h"
#include "source/map/map.h"
#include "source/modifier/modifier.h"
#include "source/modifier/modifiertypes.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/script/modifiedvalue.h"
#include "source/script/scope.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/titledatabase.h"
#include "source/tributary/tributarytype.h"

namespace characterprestige {

CFixedPoint Times(CFixedPoint a, CFixedPoint b)
{
    return CFixedPoint::Multiply(a, b);
}

CFixedPoint CountTimes(int32_t n, CFixedPoint value)
{
    return Times(CFixedPoint::FromRaw(n * CFixedPoint::Scale), value);
}

void AppendLine(CString* explanation, const CString& line)
{
    if (explanation == nullptr || line.empty())
        return;
    if (!explanation->empty() && (*explanation)[explanation->size() - 1] != '\n')
        *explanation += "\n";
    *explanation += line;
}

CString TitleValueLine(const CTitle& title, const CCharacter& holder, CFixedPoint value)
{
    return LocalizeWith3Vars("TITLE_MONTHLY_VALUE", "TITLE", title.GetNameFor(holder), "COLOR",
                             value.GetRaw() < 0 ? "\xA7R" : "\xA7G+", "VALUE", ToString(value, 3));
}

int32_t LiegeTier(const CCharacter& character)
{
    return character.GetLiege().GetFirstActiveTitle().GetTier();
}

bool RealmAtWar(const CCharacter& character)
{
    const CCharRealmBlock* block = character.GetRealmBlock();
    return block != nullptr && (block->m_Flags & REALM_AT_WAR) != 0;
}

CFixedPoint JobActionTerm(const CCharacter& character, int32_t kind, CString* explanation)
{
    CFixedPoint sum;
    for (const CDemesne::SCouncilSeat& seat : character.GetDemesne().GetCouncilSeats()) {
        const CCharacter& holder = *seat.holder;
        if (!holder.IsValid())
            continue;
        const CCharacterAction& action = holder.GetJobAction();
        if (!action.IsValid())
            continue;
        const int32_t level = holder.GetNaturalAttribute(action.GetAttribute());
        const CFixedPoint value = CountTimes(level, action.GetModifier().GetValue(kind));
        if (value.GetRaw() == 0)
            continue;
        sum += value;
        AppendLine(explanation, action.GetModifier().GetName() + ": " + FormatSignedFixedPoint(value, 2));
    }
    return sum;
}

CFixedPoint CapitalMultiplier(const CCharacter& character, int32_t kind, CFixedPoint total, CString* explanation)
{
    const uint16_t capital = character.GetCapital();
    const CMap* map = CMap::AccessInstance();
    if (capital == 0 || map == nullptr || capital >= map->GetProvinces().size() || total.GetRaw() <= 0)
        return total;
    const CModifier& modifier = map->GetProvince(capital).GetModifier();
    const CFixedPoint factor = modifier.GetValue(kind);
    if (factor.GetRaw() <= 0)
        return total;
    AppendLine(explanation, BuildModifierSourcesTooltip(modifier, kind));
    return Times(total, CFixedPoint::FromRaw(CFixedPoint::Scale) + factor);
}

}  // namespace characterprestige

namespace characterprestigeliege {

using characterprestige::AppendLine;

// "Holding: +1.00" and a newline.
CString HoldingLine(const CSettlement& holding, CFixedPoint value)
{
    const CLandedTitle& barony = holding.GetBaronyTitle();
    const CString name = barony.IsValid()                   ? barony.GetName()
                         : holding.GetProvince() != nullptr ? holding.GetProvince()->GetName()
                                                            : CString();
    return name + ": " + FormatSignedFixedPoint(value, 2) + "\n";
}

void AddHoldingsOf(const std::vector<uint32_t>& holdings, CFixedPoint& accumulator, CString* explanation, bool piety)
{
    for (auto it = holdings.rbegin(); it != holdings.rend(); ++it) {
        const CSettlement& holding = SettlementByIndex(*it);
        if (!holding.IsValid())
            continue;
        const CFixedPoint value = piety ? holding.GetLiegePiety() : holding.GetLiegePrestige();
        accumulator += value;
        if (value.GetRaw() != 0 && explanation != nullptr)
            *explanation += HoldingLine(holding, value);
    }
}

// Steps 1 to 3 of both liege values: the baronies at the end of the title list, then the hospitals, trade
// posts and forts.
CFixedPoint HoldingsShare(const CCharacter& character, CString* explanation, bool piety)
{
    CFixedPoint out;
    const CDemesne& demesne = character.GetDemesne();
    const std::vector<CLandedTitle*>& titles = demesne.GetTitles();
    for (auto it = titles.rbegin(); it != titles.rend() && (*it)->GetTier() == TITLE_TIER_BARONY; ++it) {
        const CSettlement& holding = (*it)->GetHolding();
        const CFixedPoint value = piety ? holding.GetLiegePiety() : holding.GetLiegePrestige();
        out += value;
        if (value.GetRaw() != 0 && explanation != nullptr)
            *explanation += HoldingLine(holding, value);
    }
    AddHoldingsOf(demesne.GetHospitals(), out, explanation, piety);
    AddHoldingsOf(demesne.GetTradePosts(), out, explanation, piety);
    AddHoldingsOf(demesne.GetForts(), out, explanation, piety);
    return out;
}

struct SKinBonus
{
    const char* keyPart;
    const CFixedPoint* constant;
};

// The kin bonus row of a relation kind of the liege toward the vassal; a null constant for none.
SKinBonus KinBonusOf(int32_t kind)
{
    using namespace NDefines::NDiplomacy;
    if (kind == 0 || kind == 1)
        return {"PARENT", &LANDED_PARENT_PRESTIGE_BONUS};
    if (kind == 2 || kind == 3)
        return {"CHILD", &LANDED_CHILD_PRESTIGE_BONUS};
    if (kind >= 4 && kind <= 7)
        return {"SIBLING", &LANDED_SIBLING_PRESTIGE_BONUS};
    if (kind == 8 || kind == 9)
        return {"HALF_SIBLING", &LANDED_HALF_SIBLING_PRESTIGE_BONUS};
    if (kind >= 10 && kind <= 13)
        return {"GRAND_PARENT", &LANDED_GRAND_PARENT_PRESTIGE_BONUS};
    if (kind >= 14 && kind <= 17)
        return {"UNCLE_AUNT", &LANDED_UNCLE_AUNT_PRESTIGE_BONUS};
    if (kind >= 18 && kind <= 21)
        return {"GRAND_CHILD", &LANDED_GRAND_CHILD_PRESTIGE_BONUS};
    if (kind >= 22 && kind <= 25)
        return {"NIECE", &LANDED_NIECE_PRESTIGE_BONUS};
    if (kind == 26)
        return {"COUSIN", &LANDED_COUSIN_PRESTIGE_BONUS};
    if (kind >= 27 && kind <= 30)
        return {"GREAT_GRAND_PARENT", &LANDED_GREAT_GRAND_PARENT_PRESTIGE_BONUS};
    return {nullptr, nullptr};
}

CFixedPoint KinBonus(const CCharacter& character, CString* explanation)
{
    const CCharacter& liege = character.GetLiege();
    if (&liege == &character || !liege.IsValid() || &liege.GetReligion() != &character.GetReligion() ||
        !character.GetReligion().GetSetting(RELIGION_SETTING_landed_kin_prestige_bonus))
        return CFixedPoint();
    const SKinBonus row = KinBonusOf(liege.GetRelationKind(character, false));
    if (row.constant == nullptr || row.constant->GetRaw() == 0)
        return CFixedPoint();
    const int64_t size = character.GetDemesne().GetDemesneSize(nullptr, 0, true);
    const int64_t liegeSize = liege.GetDemesne().GetDemesneSize(nullptr, 0, true);
    CFixedPoint ratio;
    if (size > 0)
        ratio = liegeSize == 0 ? CFixedPoint::FromRaw(-1) : CFixedPoint::FromRaw(int32_t(size * 1000 / liegeSize));
    const CFixedPoint bonus = characterprestige::Times(ratio, *row.constant);
    if (explanation != nullptr) {
        const CString key = CString("LANDED_") + row.keyPart + "_BONUS";
        CLocalizationScopeContext context;
        context.SetCharacter(const_cast<CCharacter*>(&character));
        *explanation += context.Expand(Localize(key) + ": " + FormatSignedFixedPoint(bonus, 2) + "\n");
    }
    return bonus;
}

// Step 5: the share the opinion of the liege lets through, 0 .. 1.
CFixedPoint OpinionFactor(const CCharacter& character, CString* explanation)
{
    const int32_t opinion = std::clamp(character.GetOpinionOf(character.GetLiege()), 0, 50);
    const CFixedPoint factor = CFixedPoint::FromRaw(opinion * 20);
    if (explanation != nullptr)
        *explanation += Localize("OPINION") + ": " + FormatPercent(factor, 0, true);
    return factor;
}

}  // namespace characterprestigeliege

void AddLiegePrestigeOfHoldings(const std::vector<uint32_t>& holdings, CFixedPoint& accumulator, CString* explanation)
{
    characterprestigeliege::AddHoldingsOf(holdings, accumulator, explanation, false);
}

void AddLiegePietyOfHoldings(const std::vector<uint32_t>& holdings, CFixedPoint& accumulator, CString* explanation)
{
    characterprestigeliege::AddHoldingsOf(holdings, accumulator, explanation, true);
}

CFixedPoint CCharacter::GetPrestigeToLiege(CFixedPoint& out, CString* explanation, bool self) const
{
    CString lines;
    CString* text = explanation != nullptr ? &lines : nullptr;
    out = characterprestigeliege::HoldingsShare(*this, text, false);
    out += characterprestigeliege::KinBonus(*this, text);
    if (out.GetRaw() != 0 && !self)
        out = characterprestige::Times(out, characterprestigeliege::OpinionFactor(*this, text));
    if (explanation != nullptr) {
        if (out.GetRaw() == 0)
            *explanation = Localize("NO_LIEGEPRESTIGE");
        else
            *explanation = LocalizeWithVar("MONTHLY_PRESTIGE_TO_LIEGE", "VALUE", ToString(out, 2)) + "\n" + lines;
    }
    return out;
}

CFixedPoint CCharacter::GetPietyToLiege(CFixedPoint& out, CString* explanation, bool self) const
{
    CString lines;
    CString* text = explanation != nullptr ? &lines : nullptr;
    out = characterprestigeliege::HoldingsShare(*this, text, true);
    if (out.GetRaw() != 0 && !self)
        out = characterprestige::Times(out, characterprestigeliege::OpinionFactor(*this, text));
    if (explanation != nullptr) {
        const CString pietyName = GetLiege().GetReligion().GetPietyName();
        if (out.GetRaw() == 0)
            *explanation = LocalizeWithVar("NO_LIEGEPIETY", "PIETYNAME", pietyName);
        else
            *explanation =
                LocalizeWith2Vars("MONTHLY_PIETY_TO_LIEGE", "PIETYNAME", pietyName, "VALUE", ToString(out, 2)) + "\n" +
                lines;
    }
    return out;
}

namespace characterprestigeprovince {

CFixedPoint ProvinceTerm(const CCharacter& character, int32_t kind)
{
    CFixedPoint out;
    const CDemesne& demesne = character.GetDemesne();
    const std::vector<CProvince*> provinces = demesne.GetProvinces();
    for (const CProvince* province : provinces) {
        if (&province->GetCountyTitle().GetHolder() != &character || &province->GetOwner() != &character)
            continue;
        out += province->GetModifier().GetValue(kind);
        const CSettlement& hospital = SettlementByIndex(province->GetHospital());
        if (hospital.IsValid())
            out += hospital.GetModifier().GetValue(kind);
    }
    for (const std::vector<uint32_t>& list : {demesne.GetTradePosts(), demesne.GetForts()}) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const CSettlement& holding = SettlementByIndex(*it);
            if (holding.IsValid())
                out += holding.GetModifier().GetValue(kind);
        }
    }
    return out;
}

}  // namespace characterprestigeprovince

CFixedPoint CCharacter::GetProvincePrestige(CFixedPoint& out) const
{
    out = characterprestigeprovince::ProvinceTerm(*this, MODIFIER_KIND_MONTHLY_CHARACTER_PRESTIGE);
    return out;
}

CFixedPoint CCharacter::GetProvincePiety(CFixedPoint& out) const
{
    out = characterprestigeprovince::ProvinceTerm(*this, MODIFIER_KIND_MONTHLY_CHARACTER_PIETY);
    return out;
}

namespace characterprestigetributary {

struct STributaryRow
{
    const CTributaryType* type;
    CFixedPoint sum;
    int32_t count;
};

void AddToRows(std::vector<STributaryRow>& rows, const CTributaryType& type, CFixedPoint value)
{
    for (STributaryRow& row : rows) {
        if (row.type == &type) {
            row.sum += value;
            ++row.count;
            return;
        }
    }
    rows.push_back({&type, value, 1});
}

CFixedPoint TributaryTerm(const CCharacter& character, CString* explanation, bool piety)
{
    CFixedPoint out;
    const CCharRulerData* ruler = character.GetRulerData();
    if (ruler == nullptr)
        return out;
    std::vector<STributaryRow> suzerainRows;
    std::vector<STributaryRow> tributaryRows;
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    const uint32_t seed = (state != nullptr ? state->AccessGameRandomSeed() : 0u) + character.GetId();
    for (const SRelationEntry& entry : ruler->m_Relations) {
        const CDiplomaticRelation& relation = *entry.relation;
        if (!relation.GetTributary().IsActive())
            continue;
        const CCharacter& tributary = relation.GetTributary().GetTributary();
        const CTributaryType& type = FindTributaryType(relation.GetTributary().m_Type);
        if (&tributary != &relation.GetFirst() && &tributary != &relation.GetSecond())
            continue;
        const bool suzerain = &tributary != &character;
        const int32_t which = piety ? (suzerain ? BOND_PIETY_TO_SUZERAIN : BOND_PIETY_TO_TRIBUTARY)
                                    : (suzerain ? BOND_PRESTIGE_TO_SUZERAIN : BOND_PRESTIGE_TO_TRIBUTARY);
        const CModifiedValue* weighted = type.GetBondValue(which);
        if (weighted == nullptr)
            continue;
        CScope scope(const_cast<CCharacter&>(character), GetNullTitle());
        scope.SetSeeds(seed);
        const CFixedPoint value = FixedFromFloat(weighted->Compute(scope));
        if (value.GetRaw() == 0)
            continue;
        AddToRows(suzerain ? suzerainRows : tributaryRows, type, value);
        out += value;
    }
    if (explanation != nullptr) {
        const char* amount = piety ? "PIETY" : "PRESTIGE";
        for (const STributaryRow& row : suzerainRows)
            characterprestige::AppendLine(
                explanation,
                LocalizeWith3Vars(piety ? "PIETY_FROM_TRIBUTARIES" : "PRESTIGE_FROM_TRIBUTARIES", "TRIBUTARIES",
                                  Localize(row.type->GetTributaryPluralKey()), "NUM_TRIBUTARIES", ToString(row.count),
                                  amount, FormatSignedFixedPoint(row.sum, 2)));
        for (const STributaryRow& row : tributaryRows)
            characterprestige::AppendLine(explanation,
                                          LocalizeWith2Vars(piety ? "PIETY_AS_TRIBUTARY" : "PRESTIGE_AS_TRIBUTARY",
                                                            "TRIBUTE", Localize(row.type->GetTributeNameKey()), amount,
                                                            FormatSignedFixedPoint(row.sum, 2)));
    }
    return out;
}

}  // namespace characterprestigetributary

CFixedPoint CCharacter::GetTributaryPrestige(CFixedPoint& out, CString* explanation) const
{
    out = characterprestigetributary::TributaryTerm(*this, explanation, false);
    return out;
}

CFixedPoint CCharacter::GetTributaryPiety(CFixedPoint& out, CString* explanation) const
{
    out = characterprestigetributary::TributaryTerm(*this, explanation, true);
    return out;
}

namespace characterprestigemonthly {

using characterprestige::AppendLine;
using characterprestige::CountTimes;
using characterprestige::Times;

bool HasRulerFlag4(const CCharacter& character, uint8_t flag)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags4 & flag) != 0;
}

// The prestige of a held or vassal title: the tier's constant, halved for a title above barony tier
// without de jure vassals.
CFixedPoint TitleWorth(const CLandedTitle& title)
{
    const int32_t tier = title.GetTier();
    if (tier < TITLE_TIER_BARONY || tier > TITLE_TIER_EMPIRE)
        return CFixedPoint();
    CFixedPoint value = NDefines::TitleTierDefines[NDefines::TIER_TITLE_PRESTIGE][tier - 1];
    if (tier > TITLE_TIER_BARONY && title.GetDeJureVassals().empty())
        value = Times(value, CFixedPoint::FromRaw(500));
    return value;
}

struct STierSums
{
    CFixedPoint sums[TITLE_RANK_COUNT];
    int32_t counts[TITLE_RANK_COUNT] = {};

    void Add(const CLandedTitle& title)
    {
        const int32_t tier = title.GetTier();
        if (tier < TITLE_TIER_BARONY || tier > TITLE_TIER_EMPIRE)
            return;
        sums[tier - 1] += TitleWorth(title);
        ++counts[tier - 1];
    }
    CFixedPoint Total() const
    {
        CFixedPoint total;
        for (const CFixedPoint& sum : sums)
            total += sum;
        return total;
    }
    void Explain(CString* explanation, const char* key) const
    {
        if (explanation == nullptr || Total().GetRaw() == 0)
            return;
        static const char* const plurals[TITLE_RANK_COUNT] = {"baronies", "counties", "duchies", "kingdoms", "empires"};
        for (int32_t tier = 0; tier < TITLE_RANK_COUNT; ++tier) {
            if (counts[tier] == 0)
                continue;
            AppendLine(explanation, LocalizeWith3Vars(key, "PLURAL", Localize(plurals[tier]), "PRESTIGE",
                                                      ToString(sums[tier], 3), "NUM", ToString(counts[tier])));
        }
    }
};

bool FirstTitleIsMercenary(const CCharacter& character)
{
    const std::vector<CLandedTitle*>& titles = character.GetDemesne().GetTitles();
    return !titles.empty() && titles.front()->HasFlag(TITLE_FLAG_MERCENARY);
}

CFixedPoint FamilyTerms(const CCharacter& character, CString* explanation)
{
    CFixedPoint total;
    const int32_t tier = character.GetFirstActiveTitle().GetTier();
    const int32_t sons = character.CountUnlandedSons();
    if (sons >= 1 && tier >= TITLE_TIER_BARONY && tier <= TITLE_TIER_EMPIRE) {
        const CFixedPoint loss =
            CountTimes(std::min(sons, 4), NDefines::TitleTierDefines[NDefines::TIER_LANDLESS_SON_PRESTIGE][tier - 1]);
        total -= loss;
        AppendLine(explanation,
                   LocalizeWith2Vars("UNLANDED_SONS_PRESTIGE", "NUM", ToString(sons), "PRESTIGE", ToString(loss, 3)));
    }
    const int32_t maxWives = character.GetMaxWives();
    const int32_t marriageAge = character.IsFemale() ? NDefines::NCharacter::AGE_OF_MARRIAGE_FEMALE
                                                     : NDefines::NCharacter::AGE_OF_MARRIAGE_MALE;
    if (maxWives >= 2 && character.GetAge() >= marriageAge && !FirstTitleIsMercenary(character)) {
        const int32_t expected = std::min(maxWives, tier);
        const int32_t spouses = int32_t(character.GetSpouses().size());
        const int32_t missing = expected - spouses;
        if (missing != 0) {
            const CFixedPoint value = CountTimes(
                spouses - expected, missing < 0 ? NDefines::NCharacter::MUSLIM_NUM_WIVES_MONTHLY_PRESTIGE_BONUS
                                                : NDefines::NCharacter::MUSLIM_NUM_WIVES_MONTHLY_PRESTIGE_PENALTY);
            total += value;
            AppendLine(explanation,
                       LocalizeWith2Vars(missing > 0 ? "EXPECTED_TO_HAVE_MORE_WIVES" : "EXPECTED_TO_HAVE_FEWER_WIVES",
                                         "NUM", ToString(expected), "PRESTIGE", ToString(value, 3)));
        }
    }
    if (character.GetMarriageDemand(true) >= 1) {
        int32_t nubile = 0;
        for (const CCharacter* consort : character.GetRulerData()->m_Consorts) {
            if (consort->GetAge() <= NDefines::NCharacter::MAX_CHILD_BIRTH_AGE)
                ++nubile;
        }
        if (nubile >= 1) {
            const CFixedPoint value = CountTimes(nubile, NDefines::NCharacter::PAGAN_NUM_CONSORTS_MONTHLY_PRESTIGE);
            total += value;
            AppendLine(explanation,
                       LocalizeWith2Vars("NUBILE_CONSORTS", "NUM", ToString(nubile), "PRESTIGE", ToString(value, 3)));
        }
    }
    return total;
}

CFixedPoint PeaceTerm(const CCharacter& character, CString* explanation)
{
    if (FirstTitleIsMercenary(character) || !character.GetReligion().GetSetting(RELIGION_SETTING_peace_prestige_loss))
        return CFixedPoint();
    const CCharacter* link = &character;
    for (int32_t step = 0; step < 4; ++step) {
        if (characterprestige::RealmAtWar(*link))
            return CFixedPoint();
        link = &link->GetLiege();
    }
    const int32_t months = character.GetDemesne().GetPeaceMonths();
    if (months <= NDefines::NDiplomacy::PAGAN_PEACE_MONTHS ||
        !character.GetTopLiege(false).GetReligion().GetSetting(RELIGION_SETTING_peace_prestige_loss))
        return CFixedPoint();
    const CFixedPoint loss = NDefines::NDiplomacy::PAGAN_PEACE_MONTHLY_PRESTIGE_LOSS;
    AppendLine(explanation,
               LocalizeWith2Vars("AT_PEACE_PRESTIGE_LOSS", "MONTHS", ToString(months), "PRESTIGE", ToString(-loss, 3)));
    return -loss;
}

}  // namespace characterprestigemonthly

CFixedPoint CCharacter::GetMonthlyPrestigeBreakdown(CFixedPoint& total, CString* explanation, bool) const
{
    using namespace characterprestigemonthly;
    total = CFixedPoint();
    if (m_RulerData == nullptr)
        return total;
    const CModifier& modifiers = m_RulerData->m_ModifierTotals;
    total = modifiers.GetValue(MODIFIER_KIND_MONTHLY_CHARACTER_PRESTIGE);
    if (explanation != nullptr && total.GetRaw() > 0)
        *explanation = BuildModifierSourcesTooltip(modifiers, MODIFIER_KIND_MONTHLY_CHARACTER_PRESTIGE) + "\n";

    const CDemesne& demesne = GetDemesne();
    STierSums held;
    for (const CLandedTitle* title : demesne.GetTitles()) {
        if (title->IsTemporary() || (title->GetTier() == TITLE_TIER_BARONY && !title->IsSecondaryBarony()))
            continue;
        held.Add(*title);
    }
    total += held.Total();
    held.Explain(explanation, "HELD_TITLE_PRESTIGE");

    STierSums vassals;
    for (const CCharacter* vassal : demesne.GetDirectVassals()) {
        if (vassal != this)
            vassals.Add(vassal->GetFirstActiveTitle());
    }
    total += vassals.Total();
    vassals.Explain(explanation, "VASSAL_TITLE_PRESTIGE");

    const int32_t liegeTier = characterprestige::LiegeTier(*this);
    const CJobTitle& job = GetJob();
    if (job.IsValid() && job.GetMonthlyPrestige().GetRaw() != 0) {
        const CFixedPoint value = CountTimes(liegeTier - 1, job.GetMonthlyPrestige());
        total += value;
        AppendLine(explanation, characterprestige::TitleValueLine(job, *this, value));
    }
    for (const CMinorTitle* minor : m_RulerData->m_MinorTitles) {
        if (minor->GetMonthlyPrestige().GetRaw() == 0)
            continue;
        const int32_t tier =
            minor->HasSpouseContext() ? GetLatestSpouse(false).GetFirstActiveTitle().GetTier() + 1 : liegeTier;
        const CFixedPoint value = CountTimes(tier - 1, minor->GetMonthlyPrestige());
        total += value;
        AppendLine(explanation, characterprestige::TitleValueLine(*minor, *this, value));
    }

    const bool playable = HasRulerFlag4(*this, RULER4_PLAYABLE);
    const bool palace = GetFamilyPalaceTitle().IsValid();
    if (palace) {
        CFixedPoint64 gold =
            m_RulerData->m_Money[MONEY_WEALTH] * NDefines::NEconomy::PATRICIAN_GOLD_TO_MONTHLY_PRESTIGE;
        if (gold > CFixedPoint64(3.0f))
            gold = CFixedPoint64(3.0f);
        if (gold.GetRaw() != 0) {
            total += FixedFromFloat(gold.ToFloat());
            AppendLine(explanation,
                       LocalizeWithVar("PATRICIAN_WEALTH_PRESTIGE", "GOLD",
                                       CString(gold.GetRaw() < 0 ? "\xA7R" : "\xA7G+") + ToString(gold, 3) + "\xA7!"));
        }
    }
    if (playable && !palace)
        total += FamilyTerms(*this, explanation);
    if (playable)
        total += PeaceTerm(*this, explanation);

    CFixedPoint value;
    if (GetPrestigeToLiege(value, nullptr, true).GetRaw() > 0) {
        total += value;
        AppendLine(explanation, LocalizeWithVar("LIEGE_PRESTIGE_SELF", "VALUE", ToString(value)));
    }
    if (demesne.IsValid() && !demesne.GetDirectVassals().empty()) {
        CFixedPoint sum;
        for (const CCharacter* vassal : demesne.GetDirectVassals()) {
            if (vassal != this && &vassal->GetReligion() == m_Religion)
                sum += vassal->GetPrestigeToLiege(value, nullptr, false);
        }
        if (sum.GetRaw() > 0) {
            total += sum;
            AppendLine(explanation, LocalizeWithVar("LIEGE_PRESTIGE", "VALUE", ToString(sum)));
        }
    }
    if (GetProvincePrestige(value).GetRaw() != 0) {
        total += value;
        AppendLine(explanation, LocalizeWithVar("PROVINCE_PRESTIGE", "VALUE", FormatSignedFixedPoint(value, 3)));
    }
    if ((m_RulerData->m_Flags2 & RULER2_HOLDS_TITLES) != 0) {
        CString lines;
        total += GetTributaryPrestige(value, explanation != nullptr ? &lines : nullptr);
        AppendLine(explanation, lines);
    }
    if (playable) {
        total += characterprestige::DynastyControlTerm(*this, explanation, false);
        total += characterprestige::JobActionTerm(*this, MODIFIER_KIND_MONTHLY_CHARACTER_PRESTIGE, explanation);
    }
    total = characterprestige::CapitalMultiplier(*this, MODIFIER_KIND_ADD_PRESTIGE, total, explanation);
    return total;
}

namespace characterprestige {

CFixedPoint DynastyControlTerm(const CCharacter& character, CString* explanation, bool piety)
{
    CFixedPoint total;
    const CDynasty& dynasty = character.GetDynasty();
    if (!dynasty.IsValid())
        return total;
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    const CLandedTitle& head =
        titles != nullptr ? titles->GetReligiousHeadTitle(character.GetReligion()) : GetNullTitle();
    const CFixedPoint orderValue = piety ? NDefines::NCharacter::DYNASTY_CONTROLS_HOLY_ORDER_PIETY
                                         : NDefines::NCharacter::DYNASTY_CONTROLS_HOLY_ORDER_PRESTIGE;
    const CFixedPoint headValue = piety ? NDefines::NCharacter::DYNASTY_CONTROLS_RELIGIOUS_HEAD_PIETY
                                        : NDefines::NCharacter::DYNASTY_CONTROLS_RELIGIOUS_HEAD_PRESTIGE;
    for (const CCharacter* member : dynasty.GetMembers()) {
        if (!member->IsValid() || !member->IsAliveNow() ||
            !characterprestigemonthly::HasRulerFlag4(*member, RULER4_PLAYABLE) ||
            &member->GetReligion() != &character.GetReligion())
            continue;
        const std::vector<CLandedTitle*>& held = member->GetDemesne().GetTitles();
        if (!held.empty() && held.front()->IsHolyOrder()) {
            total += orderValue;
            characterprestige::AppendLine(explanation,
                                          LocalizeWith2Vars("DYNASTY_CONTROLS_HOLY_ORDER", "ORDER",
                                                            held.front()->GetName(), "VALUE", ToString(orderValue, 1)));
        }
        if (head.IsValid() && &head.GetHolder() == member) {
            total += headValue;
            characterprestige::AppendLine(explanation, LocalizeWith2Vars("DYNASTY_CONTROLS_RELIGIOUS_HEAD", "RELIGION",
                                                                         character.GetReligion().GetName(), "VALUE",
                                                                         ToString(headValue, 1)));
        }
    }
    return total;
}

}  // namespace characterprestige

void CCharacter::ApplyMonthlyPrestigeAndPiety()
{
    if (m_RulerData == nullptr || (m_RulerData->m_Flags1 & (RULER1_DEAD | RULER1_DEATH_PENDING)) != 0 || !IsAliveNow())
        return;
    CFixedPoint prestige;
    CFixedPoint piety;
    GetMonthlyPrestigeBreakdown(prestige, nullptr, false);
    GetMonthlyPietyBreakdown(piety, nullptr);
    AddPrestige(prestige);
    AddPiety(piety);
}
