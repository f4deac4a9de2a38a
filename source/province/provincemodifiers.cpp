// CProvince: the sum of a province's modifiers, its timed modifiers with the messages and yearly on-action
// of major ones, and its revolt risk.
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/culture/culturegroup.h"
#include "source/demesne/demesne.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagevariables.h"
#include "source/modifier/modifierkind.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlementtable.h"
#include "source/technology/provincetechnology.h"
#include "source/title/landedtitle.h"

namespace {

// One of the two religions is the valid parent (heresy origin) of the other.
bool IsHeresyPair(const CReligion& a, const CReligion& b)
{
    const CReligion& parentA = a.GetParent();
    const CReligion& parentB = b.GetParent();
    return (parentA.IsValid() && parentA.GetIndex() == b.GetIndex()) ||
           (parentB.IsValid() && parentB.GetIndex() == a.GetIndex());
}

const CProvince* ProvinceOfTemplateId(int32_t id)
{
    const CMap* map = CMap::AccessInstance();
    const CProvinceTemplate* other = map != nullptr ? map->GetTemplate(id) : nullptr;
    return other != nullptr ? other->GetProvince() : nullptr;
}

// Until characters keep a capital, a ruler's capital is the province of its first valid holding.
const CProvince* CapitalOf(const CCharacter& character)
{
    return character.GetDemesne().GetFirstValidHolding().GetProvince();
}

// The characters whose realm-wide revolt risk reaches a province: its county holder and the lieges up the
// chain, at most four, ending at an invalid character, one without ruler data, or the top.
template <class Function>
void ForRevoltRiskCharacters(const CCharacter& holder, Function&& function)
{
    const CCharacter* character = &holder;
    for (int32_t count = 0; count < 4 && character->IsValid(); ++count) {
        const CCharRulerData* ruler = character->GetRulerData();
        if (ruler == nullptr)
            return;
        function(*character, *ruler);
        const CCharacter& liege = character->GetLiege();
        if (&liege == character)
            return;
        character = &liege;
    }
}

}  // namespace

void CProvince::RecalcModifiers()
{
    if (!IsLand())
        return;
    if (m_Technology->IsDirty())
        m_Technology->RecalcModifier();
    m_Modifier.Reset();
    const CCharacter& holder = GetCountyTitle().GetHolder();
    const CCharacter& top = holder.IsValid() ? holder.GetTopLiege(false) : GetNullCharacter();
    const CReligion& religion = GetReligion();
    const CCulture& culture = GetCulture();

    CStaticModifierDatabase::AddNamed(m_Modifier, "province_base_values");
    if (religion.IsValid())
        m_Modifier.Add(religion.GetProvinceModifier());
    if (culture.IsValid()) {
        if (const CKeyedModifier* own = culture.GetStaticModifier())
            m_Modifier.Add(*own);
        if (top.IsValid() && &culture != &top.GetCulture() && &culture != &holder.GetCulture())
            CStaticModifierDatabase::AddNamed(m_Modifier, &culture.GetGroup() == &top.GetCulture().GetGroup()
                                                              ? "same_culture_group"
                                                              : "non_accepted_culture");
    }
    // Wonders give their modifier once they have one.
    const CReligion& topReligion = top.GetReligion();
    if (religion.IsValid() && top.IsValid() && !topReligion.GetSetting(RELIGION_SETTING_pacifist) &&
        !IsSameReligion(religion, topReligion) && !IsSameReligion(religion, holder.GetReligion())) {
        if (&religion.GetGroup() == &topReligion.GetGroup()) {
            if (religion.GetGroup().GetKey() != "indian_group")
                CStaticModifierDatabase::AddNamed(
                    m_Modifier, IsHeresyPair(religion, topReligion) ? "county_heresy" : "same_religion_group");
        } else {
            CStaticModifierDatabase::AddNamed(m_Modifier, "different_religion");
        }
    }
    if (holder.IsValid() && &holder.GetLiege() == &holder && holder.GetGovernment().IsNomadic()) {
        const int32_t rising = holder.GetDemesne().CountClanRisingProvinces();
        const CKeyedModifier* clan = CStaticModifierDatabase::Instance().Find("nomad_ruling_clan_too_powerful");
        if (rising > 0 && CapitalOf(holder) != this && clan != nullptr) {
            if (m_ExtraModifier == nullptr)
                m_ExtraModifier = std::make_unique<CModifier>();
            m_ExtraModifier->Reset();
            m_ExtraModifier->CopyValues(*clan);
            m_ExtraModifier->MultiplyBy(rising);
            m_Modifier.Add(*m_ExtraModifier);
        }
    }
    if (holder.IsValid() && CapitalOf(holder) != this && m_Template->GetPortSeaZone() == 0) {
        // Wars between members of one realm come with wars; until then no war lifts the isolation.
        int32_t landNeighbours = 0;
        bool connected = false;
        for (const CProvinceAdjacency& adjacency : m_Template->GetAdjacencies()) {
            const CProvince* neighbour = ProvinceOfTemplateId(adjacency.neighbour);
            if (neighbour == nullptr || !neighbour->IsLand())
                continue;
            ++landNeighbours;
            const CCharacter& neighbourHolder = neighbour->GetCountyTitle().GetHolder();
            if (neighbourHolder.IsValid() && &neighbourHolder.GetTopLiege(false) == &top) {
                connected = true;
                break;
            }
        }
        if (!connected && landNeighbours > 0)
            CStaticModifierDatabase::AddNamed(m_Modifier, "county_isolated");
    }
    // Councillors' job actions come with councils; the councillor modifier stays empty until then.
    m_CouncillorModifier.Reset();
    m_Modifier.Add(m_CouncillorModifier);
    // Terrains give their modifier once they carry one.
    CStaticModifierDatabase::AddNamed(m_Modifier, m_Template->IsCoastal() ? "coastal" : "non_coastal");
    m_SupplyModifier = nullptr;
    if (m_Winter >= 1 && m_Winter <= 3) {
        static constexpr const char* Winters[] = {"mild_winter", "normal_winter", "severe_winter"};
        m_SupplyModifier = CStaticModifierDatabase::Instance().Find(Winters[m_Winter - 1]);
        if (m_SupplyModifier != nullptr)
            m_Modifier.Add(*m_SupplyModifier);
    }
    CStaticModifierDatabase::AddNamed(m_Modifier, "land_province");
    AddUnexpiredTimedModifiers(m_TimedModifiers, m_Modifier, CCurrentGameState::GetWorldDate());
    // Diseases and nomad technology come with their own parts of the game.
    m_Modifier.Add(m_Technology->GetModifier());

    for (const uint32_t handle : m_Holdings) {
        CSettlement& holding = SettlementByIndex(handle);
        if (holding.IsValid())
            holding.RecalcModifiers();
    }
    for (const uint32_t handle : {m_TradePost, m_Fort, m_Hospital}) {
        CSettlement& holding = SettlementByIndex(handle);
        if (holding.IsValid())
            holding.RecalcModifiers();
    }
}

void CProvince::AddModifier(const CString& name, int32_t days, uint8_t flag, bool recalc)
{
    const CKeyedModifier* modifier = CStaticModifierDatabase::Instance().Find(name);
    if (modifier == nullptr) {
        LOG_LINE(LOG_ERROR) << "Trying to add non-existent modifier " << name << " to province (ID: " << m_Id << " )"
                            << std::endl;
        return;
    }
    AddModifierRecord(*modifier, days, flag, recalc);
}

void CProvince::AddModifierRecord(const CKeyedModifier& modifier, int32_t days, uint8_t flag, bool recalc)
{
    auto* record = new STimedModifier;
    record->modifier = &modifier;
    record->expiry = days < 0 ? Date_1_1_1 : CDate::FromHours(CCurrentGameState::GetWorldDate().GetHours() + days * 24);
    record->flag = flag;
    if (modifier.IsMajor())
        PostMajorModifierMessage(modifier, "MAJOR_PROVINCE_MODIFIER_GAINED");
    m_TimedModifiers.PushBack(record);
    if (recalc)
        RecalcModifiers();
    else
        ApplyTimedModifierValues(modifier, true);
}

void CProvince::PostMajorModifierMessage(const CKeyedModifier& modifier, const char* messageType) const
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    CCharacter& holder = GetCountyTitle().GetHolder();
    if (state == nullptr || !holder.IsValid() || &state->GetLocalPlayer().GetCharacter() != &holder)
        return;
    CMessageVariables variables;
    variables.Add("OWNER", holder.GetTitledName(holder.GetPrimaryTitle(), false))
        .Add("PROVINCE", GetName())
        .Add("MODIFIER", modifier.GetName());
    CMessageHandler::Instance().PostCharacterMessage(messageType, variables, &holder, &holder, nullptr, nullptr, 0,
                                                     nullptr);
}

void CProvince::ApplyTimedModifierValues(const CModifier& modifier, bool add)
{
    const auto apply = [&modifier, add](CModifier& sum) {
        for (int32_t kind = 0; kind < MODIFIER_KIND_COUNT; ++kind) {
            const CFixedPoint value = modifier.GetValue(kind);
            if (value.GetRaw() != 0)
                sum.SetValue(kind, add ? sum.GetValue(kind) + value : sum.GetValue(kind) - value);
        }
    };
    apply(m_Modifier);
    for (const uint32_t handle : m_Holdings) {
        CSettlement& holding = SettlementByIndex(handle);
        if (holding.IsValid())
            apply(holding.AccessModifier());
    }
    for (const uint32_t handle : {m_TradePost, m_Fort}) {
        CSettlement& holding = SettlementByIndex(handle);
        if (holding.IsValid())
            apply(holding.AccessModifier());
    }
}

void CProvince::RemoveModifier(const CString& name, bool recalc)
{
    STimedModifier* record = FirstTimedModifierOf(m_TimedModifiers, name.c_str());
    if (record == nullptr)
        return;
    const CKeyedModifier* modifier = record->modifier;
    if (modifier->IsMajor())
        PostMajorModifierMessage(*modifier, "MAJOR_PROVINCE_MODIFIER_LOST");
    DeleteTimedModifierRecord(m_TimedModifiers, record);
    if (recalc)
        RecalcModifiers();
    else
        ApplyTimedModifierValues(*modifier, false);
}

const STimedModifier* CProvince::FindModifier(const CString& name)
{
    return FirstTimedModifierOf(m_TimedModifiers, name.c_str());
}

bool CProvince::HasModifier(const CKeyedModifier& modifier) const
{
    for (const auto* node = m_TimedModifiers.GetHead(); node != nullptr; node = node->next) {
        if (!node->removed && node->value->modifier == &modifier)
            return true;
    }
    return false;
}

void CProvince::YearlyMajorModifierPulse()
{
    std::vector<STimedModifier*> major;
    m_TimedModifiers.ForEach([&major](STimedModifier* record) {
        if (record->modifier != nullptr && record->modifier->IsMajor())
            major.push_back(record);
    });
    // An on-action may remove later records; each is fired only while it is still in the list.
    for (auto it = major.rbegin(); it != major.rend(); ++it) {
        if (!m_TimedModifiers.Contains(*it))
            continue;
        SProvinceOnActionScope scope;
        scope.province = this;
        scope.nameToken = int32_t(GetOrAddTokenId((*it)->modifier->GetKey()));
        OnAction::Fire("on_province_major_modifier", scope);
    }
}

CFixedPoint CProvince::GetRevoltRisk() const
{
    CFixedPoint risk = m_Modifier.GetValue(MODIFIER_KIND_LOCAL_REVOLT_RISK);
    ForRevoltRiskCharacters(GetCountyTitle().GetHolder(), [&risk](const CCharacter&, const CCharRulerData& ruler) {
        risk += ruler.m_ModifierTotals.GetValue(MODIFIER_KIND_GLOBAL_REVOLT_RISK);
    });
    return risk;
}

void CProvince::GetRevoltRiskTooltip(CString& text) const
{
    text = BuildModifierSourcesTooltip(m_Modifier, MODIFIER_KIND_LOCAL_REVOLT_RISK);
    ForRevoltRiskCharacters(GetCountyTitle().GetHolder(), [&text](const CCharacter& character,
                                                                  const CCharRulerData& ruler) {
        CString lines = BuildModifierSourcesTooltip(ruler.m_ModifierTotals, MODIFIER_KIND_GLOBAL_REVOLT_RISK);
        lines.Trim();
        if (lines.empty())
            return;
        if (!text.empty() && text.back() != '\n')
            text += "\n";
        text += "\xA7Y" + character.GetTitledFirstName(character.GetPrimaryTitle(), true, false) + ":\xA7!\n" + lines;
    });
    text += "\n" + Localize(GetModifierKind(MODIFIER_KIND_MINIMUM_REVOLT_RISK).GetLocalisationKey()) + ": \xA7Y" +
            ToString(m_Modifier.GetValue(MODIFIER_KIND_MINIMUM_REVOLT_RISK), 2) + "%\xA7W\n";
    text.Trim();
}
