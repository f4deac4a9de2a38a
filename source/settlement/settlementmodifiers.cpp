// CSettlement: the sum of a holding's modifiers and the troop maxima that follow it, its timed modifiers
// and the occupation and conquest modifiers that follow a change of holder.
#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/culture/culturegroup.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlement.h"
#include "source/terrain/terraintype.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"
#include "source/unit/subunit.h"

namespace {

const CKeyedModifier* HoldingTypeModifier(int32_t type, const CProvince* province)
{
    if (type < 0 || type >= CULTURE_HOLDING_MODIFIER_COUNT)
        return nullptr;
    if (province != nullptr) {
        const CCulture& culture = province->GetCulture();
        if (culture.IsValid()) {
            if (const CKeyedModifier* own = culture.GetHoldingModifier(type))
                return own;
            if (const CKeyedModifier* group = culture.GetGroup().GetHoldingModifier(type))
                return group;
        }
    }
    return CStaticModifierDatabase::Instance().Find(HoldingTypeName(type));
}

// The capital-distance modifier of a barony under a holder whose primary title has the tier.
const char* CapitalDistanceModifier(const CLandedTitle& barony, const CCharacter& holder, int32_t tier)
{
    // Until characters keep a capital, a ruler's capital is the province of its first valid holding.
    const CProvince* capital = holder.GetDemesne().GetFirstValidHolding().GetProvince();
    const bool independent = &holder.GetLiege() == &holder || !holder.GetLiege().IsValid();
    const CLandedTitle& county = barony.GetDeJureLiege();
    const CLandedTitle& capitalCounty = capital != nullptr ? capital->GetCountyTitle() : GetNullTitle();
    const auto same = [](const CLandedTitle& a, const CLandedTitle& b) { return a.IsValid() && &a == &b; };
    if (same(county, capitalCounty))
        return independent               ? "capital_county_independent_holder"
               : tier < TITLE_TIER_DUCHY ? "capital_county_vassal_count"
                                         : "capital_county_vassal";
    const CLandedTitle& duchy = county.IsValid() ? county.GetDeJureLiege() : GetNullTitle();
    const CLandedTitle& capitalDuchy = capitalCounty.IsValid() ? capitalCounty.GetDeJureLiege() : GetNullTitle();
    if (tier >= TITLE_TIER_DUCHY && same(duchy, capitalDuchy))
        return independent ? "capital_duchy_independent_holder" : "capital_duchy_vassal";
    const CLandedTitle& kingdom = duchy.IsValid() ? duchy.GetDeJureLiege() : GetNullTitle();
    const CLandedTitle& capitalKingdom = capitalDuchy.IsValid() ? capitalDuchy.GetDeJureLiege() : GetNullTitle();
    if (tier >= TITLE_TIER_KINGDOM && same(kingdom, capitalKingdom))
        return "capital_kingdom";
    const CLandedTitle& empire = kingdom.IsValid() ? kingdom.GetDeJureLiege() : GetNullTitle();
    const CLandedTitle& capitalEmpire = capitalKingdom.IsValid() ? capitalKingdom.GetDeJureLiege() : GetNullTitle();
    if (tier >= TITLE_TIER_EMPIRE && same(empire, capitalEmpire))
        return "capital_empire";
    return "outside_capital_empire";
}

// The levy part of the home troops: the home troops minus the garrison, per type, each at least 0 and
// the current at most the maximum.
CMilitaryComposition LevyPartOf(const CMilitaryComposition& home, const CMilitaryComposition& garrison)
{
    CMilitaryComposition levy;
    for (int32_t type = 0; type < UNIT_TYPE_COUNT; ++type) {
        levy.m_Current[type] = home.m_Current[type] - garrison.m_Current[type];
        levy.m_Max[type] = home.m_Max[type] - garrison.m_Max[type];
    }
    levy.Clamp();
    return levy;
}

// Troops follow a rebuild while the game is shown and while the history builds the world.
bool TroopsFollowRebuild()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state == nullptr || state->IsInGame() || !state->IsWorldSetUp();
}

}  // namespace

void CSettlement::RecalcModifiers()
{
    const CCharacter& holder = GetOwner();
    const CProvince* province = m_Province;
    const bool troops = m_Levy->IsValid() && TroopsFollowRebuild();
    const CMilitaryComposition oldLevyPart =
        troops ? LevyPartOf(GetLevy(), GetLevyComposition()) : CMilitaryComposition();
    m_Modifier.Reset();
    const CGovernment& government = holder.GetGovernment();
    const bool wrongGovernment = government.IsValid() && !government.CanHoldHoldingType(m_Type, holder, province);
    m_LevySizeBonus = m_GarrisonSizeBonus =
        wrongGovernment ? NDefines::NCharacter::WRONG_GOV_FORM_LEVY_MOD : CFixedPoint();
    const CKeyedModifier* typeModifier = HoldingTypeModifier(m_Type, province);
    // Jizya and maintained mercenaries come with their own parts of the game.
    if (m_Type != HOLDING_HOSPITAL && province != nullptr)
        m_Modifier.Add(province->GetModifier());
    if (holder.IsValid()) {
        const CCharacter& regent = holder.GetRegent().IsValid() ? holder.GetRegent() : holder;
        const int32_t martial = regent.GetNaturalAttribute(ATTRIBUTE_MARTIAL);
        const CFixedPoint value =
            CFixedPoint::FromRaw(NDefines::NMilitary::HOLDING_LEVY_SIZE_OWNER_MARTIAL_BASE.GetRaw() +
                                 NDefines::NMilitary::HOLDING_LEVY_SIZE_OWNER_MARTIAL_MULT.GetRaw() * martial - 1000);
        if (value.GetRaw() != 0) {
            m_OwnerMartial.Reset();
            m_OwnerMartial.SetValue(MODIFIER_KIND_LEVY_SIZE, value);
            m_Modifier.Add(m_OwnerMartial);
        }
        if (const CCharRulerData* ruler = holder.GetRulerData()) {
            const CFixedPoint levy = ruler->m_ModifierTotals.GetValue(MODIFIER_KIND_GLOBAL_LEVY_SIZE);
            const CFixedPoint garrison = ruler->m_ModifierTotals.GetValue(MODIFIER_KIND_GLOBAL_GARRISON_SIZE);
            if (levy.GetRaw() != 0 || garrison.GetRaw() != 0) {
                CModifier owner("OWNER_MODIFIERS");
                owner.SetValue(MODIFIER_KIND_LEVY_SIZE, levy);
                owner.SetValue(MODIFIER_KIND_GARRISON_SIZE, garrison);
                m_Modifier.SetRecordsNoSources(true);
                m_Modifier.Add(owner);
                m_Modifier.SetRecordsNoSources(false);
            }
        }
        const int32_t tier = holder.GetPrimaryTitle().GetTier();
        if (tier >= TITLE_TIER_COUNTY)
            CStaticModifierDatabase::AddNamed(m_Modifier, CapitalDistanceModifier(GetBaronyTitle(), holder, tier));
    }
    if (typeModifier != nullptr)
        m_Modifier.Add(*typeModifier);
    // Buildings add their modifier once holdings have buildings.
    AddUnexpiredTimedModifiers(m_TimedModifiers, m_Modifier, CCurrentGameState::GetWorldDate());
    m_TribalLevyBonus = m_TribalGarrisonBonus = m_TribalTaxBonus = CFixedPoint();
    if (m_Type == HOLDING_TRIBAL && province != nullptr) {
        const CReligion& own = holder.GetReligion();
        const CReligion& local = province->GetReligion();
        if (&own.GetGroup() != &local.GetGroup()) {
            CStaticModifierDatabase::AddNamed(m_Modifier, "tribal_wrong_religion_group_modifier");
        } else if (!IsSameReligion(own, local)) {
            const bool reformed = (own.GetParent().IsValid() && own.GetParent().GetIndex() == local.GetIndex()) ||
                                  (local.GetParent().IsValid() && local.GetParent().GetIndex() == own.GetIndex());
            CStaticModifierDatabase::AddNamed(m_Modifier, reformed ? "tribal_wrong_religion_reformed_modifier"
                                                                   : "tribal_wrong_religion_modifier");
        }
        const CCulture& ownCulture = holder.GetCulture();
        const CCulture& localCulture = province->GetCulture();
        if (&ownCulture.GetGroup() != &localCulture.GetGroup())
            CStaticModifierDatabase::AddNamed(m_Modifier, "tribal_wrong_culture_group_modifier");
        else if (&ownCulture != &localCulture)
            CStaticModifierDatabase::AddNamed(m_Modifier, "tribal_wrong_culture_modifier");
        const int32_t empty = province->GetMaxSettlements() - int32_t(province->GetSettlementHandles().size());
        if (empty > 0) {
            m_TribalLevyBonus =
                CFixedPoint::FromRaw(empty * NDefines::NCharacter::TRIBAL_EMPTY_HOLDING_LEVY_MULTIPLIER.GetRaw());
            m_TribalGarrisonBonus =
                CFixedPoint::FromRaw(empty * NDefines::NCharacter::TRIBAL_EMPTY_HOLDING_GARRISON_MULTIPLIER.GetRaw());
            m_TribalTaxBonus =
                CFixedPoint::FromRaw(empty * NDefines::NCharacter::TRIBAL_EMPTY_HOLDING_TAX_MULTIPLIER.GetRaw());
        }
    }
    if (m_Type == HOLDING_NOMAD && province != nullptr && province->GetTerrain() != nullptr) {
        const CString& terrain = province->GetTerrain()->GetKey();
        if (terrain == "steppe" || terrain == "desert" || terrain == "plains")
            CStaticModifierDatabase::AddNamed(m_Modifier, "nomad_horse_offensive_modifier");
        else if (terrain == "mountain" || terrain == "hills" || terrain == "arctic")
            CStaticModifierDatabase::AddNamed(m_Modifier, "nomad_horse_defensive_modifier");
    }
    if (troops)
        RebuildTroopMaxima(oldLevyPart);
}

void CSettlement::RebuildTroopMaxima(const CMilitaryComposition& oldLevyPart)
{
    CMilitaryComposition garrison = GetLevyComposition();
    for (CFixedPoint& current : garrison.m_Current)
        current = CFixedPoint();
    CMilitaryComposition& home = AccessLevy();
    CalcLevyMaximum(home, false);
    for (int32_t type = 0; type < UNIT_TYPE_COUNT; ++type)
        garrison.m_Current[type] = std::min(home.m_Current[type], garrison.m_Max[type]);
    for (int32_t type = 0; type < UNIT_TYPE_COUNT; ++type)
        home.m_Max[type] += garrison.m_Max[type];
    home.Clamp();
    // A raised maximum makes no men: the levy part keeps at most the men it had; reinforcement brings more.
    const CMilitaryComposition newLevyPart = LevyPartOf(home, garrison);
    for (int32_t type = 0; type < UNIT_TYPE_COUNT; ++type) {
        if (newLevyPart.m_Current[type] > oldLevyPart.m_Current[type])
            home.m_Current[type] = garrison.m_Current[type] + oldLevyPart.m_Current[type];
    }
}

void CSettlement::AddTimedModifier(const CKeyedModifier* modifier, int32_t days, uint8_t flag, bool refresh,
                                   bool notify)
{
    if (modifier == nullptr) {
        LOG_LINE(LOG_ERROR) << "Trying to add non-existent modifier to settlement " << GetBaronyTitle().GetKey()
                            << std::endl;
        return;
    }
    const CDate expiry =
        days < 0 ? Date_1_1_1 : CDate::FromHours(CCurrentGameState::GetWorldDate().GetHours() + days * 24);
    if (refresh) {
        if (STimedModifier* existing = FirstTimedModifierOf(m_TimedModifiers, modifier->GetKey().c_str())) {
            existing->expiry = expiry;
            return;
        }
    }
    auto* record = new STimedModifier;
    record->modifier = modifier;
    record->expiry = expiry;
    record->flag = flag;
    m_TimedModifiers.PushBack(record);
    // The owner's demesne refreshes its modifiers once realms keep that mark.
    (void)notify;
}

void CSettlement::RemoveTimedModifier(const CKeyedModifier* modifier)
{
    RemoveTimedModifiers(modifier, INT32_MAX);
}

void CSettlement::RemoveTimedModifiers(const CKeyedModifier* modifier, int32_t count)
{
    if (modifier == nullptr)
        return;
    int32_t removed = 0;
    for (auto* node = m_TimedModifiers.GetHead(); node != nullptr && removed < count;) {
        // Taking the record out may unlink this node.
        auto* next = node->next;
        if (!node->removed && node->value->modifier == modifier) {
            DeleteTimedModifierRecord(m_TimedModifiers, node->value);
            ++removed;
        }
        node = next;
    }
    if (removed > 0)
        RecalcModifiers();
}

const STimedModifier* CSettlement::FindTimedModifier(const char* name)
{
    return FirstTimedModifierOf(m_TimedModifiers, name);
}

void CSettlement::OnHolderChanged(bool recentlyConquered, bool newAdministration)
{
    for (const char* name : {"occupied_different_culturegroup", "occupied_different_culture",
                             "occupied_different_religiongroup", "occupied_different_religion", "occupied"})
        RemoveTimedModifier(CStaticModifierDatabase::Instance().Find(name));
    if (newAdministration)
        RemoveTimedModifier(CStaticModifierDatabase::Instance().Find("new_administration"));
    if (recentlyConquered)
        RemoveTimedModifier(CStaticModifierDatabase::Instance().Find("recently_conquered"));
    const CCharacter& owner = GetOwner();
    int32_t months = 18;
    if (m_Province != nullptr) {
        const CCulture& culture = m_Province->GetCulture();
        const CReligion& religion = m_Province->GetReligion();
        if (&owner.GetCulture().GetGroup() != &culture.GetGroup())
            months += NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS_DIFFERENT_CULTUREGROUP;
        else if (&owner.GetCulture() != &culture)
            months += NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS_DIFFERENT_CULTURE;
        if (&owner.GetReligion().GetGroup() != &religion.GetGroup())
            months += NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS_DIFFERENT_RELIGIONGROUP;
        else if (!IsSameReligion(owner.GetReligion(), religion))
            months += NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS_DIFFERENT_RELIGION;
    }
    if (m_Type != HOLDING_NOMAD) {
        if (newAdministration)
            AddTimedModifier(CStaticModifierDatabase::Instance().Find("new_administration"), months * 30, 0, true,
                             false);
        if (recentlyConquered)
            AddTimedModifier(CStaticModifierDatabase::Instance().Find("recently_conquered"),
                             NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS * 30, 0, true, false);
    }
}

void CSettlement::UpdateOccupationModifiers()
{
    if (m_Province == nullptr)
        return;
    const CCharacter& owner = GetOwner();
    const int32_t today = CCurrentGameState::GetWorldDate().GetHours() / 24;
    const auto ease = [this, today](const char* group, const char* single, int32_t groupMonths, int32_t singleMonths) {
        const STimedModifier* record = FirstTimedModifierOf(m_TimedModifiers, group);
        if (record == nullptr)
            return;
        const int32_t difference = groupMonths - singleMonths;
        const int32_t remaining = record->expiry.GetHours() / 24 - today;
        if (difference > 0 && remaining > difference * 30)
            AddTimedModifier(CStaticModifierDatabase::Instance().Find(single), remaining - difference * 30, 0, true,
                             false);
        RemoveTimedModifier(CStaticModifierDatabase::Instance().Find(group));
    };
    const CCulture& culture = m_Province->GetCulture();
    if (&owner.GetCulture() == &culture) {
        RemoveTimedModifier(CStaticModifierDatabase::Instance().Find("occupied_different_culturegroup"));
        RemoveTimedModifier(CStaticModifierDatabase::Instance().Find("occupied_different_culture"));
    } else if (&owner.GetCulture().GetGroup() == &culture.GetGroup()) {
        ease("occupied_different_culturegroup", "occupied_different_culture",
             NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS_DIFFERENT_CULTUREGROUP,
             NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS_DIFFERENT_CULTURE);
    }
    const CReligion& religion = m_Province->GetReligion();
    if (IsSameReligion(owner.GetReligion(), religion)) {
        RemoveTimedModifier(CStaticModifierDatabase::Instance().Find("occupied_different_religiongroup"));
        RemoveTimedModifier(CStaticModifierDatabase::Instance().Find("occupied_different_religion"));
    } else if (&owner.GetReligion().GetGroup() == &religion.GetGroup()) {
        ease("occupied_different_religiongroup", "occupied_different_religion",
             NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS_DIFFERENT_RELIGIONGROUP,
             NDefines::NMilitary::OCCUPATION_PENALTY_MONTHS_DIFFERENT_RELIGION);
    }
}
