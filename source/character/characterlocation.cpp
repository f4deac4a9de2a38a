// CCharacter: where a character is and why, and the adult who brings a child up.
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_action/characteraction.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/localizationhelpers.h"
#include "source/map/map.h"
#include "source/messagehandler/messagehandler.h"
#include "source/orvelidler/orvelidler.h"
#include "source/province/province.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/unit/subunit.h"
#include "source/unit/unit.h"

namespace {

bool IsAdult(const CCharacter& character)
{
    return character.GetAge() >= CCharacter::GetAdulthoodAge(character.IsFemale());
}

CString ProvinceName(uint16_t id)
{
    const CMap* map = CMap::AccessInstance();
    return map != nullptr && id != 0 && id < map->GetProvinces().size() ? map->GetProvince(id).GetName() : CString();
}

}  // namespace

uint16_t CCharacter::GetCapital() const
{
    const CCharRealmBlock* block = GetRealmBlock();
    return block != nullptr ? block->m_Capital : 0;
}

CCharacter& CCharacter::GetEducator() const
{
    if (IsAdult(*this))
        return GetNullCharacter();
    if (m_RulerData != nullptr && m_RulerData->m_Guardian->IsValid() && IsAdult(*m_RulerData->m_Guardian))
        return *m_RulerData->m_Guardian;
    if (IsImprisoned())
        return *m_Host;
    const auto qualifies = [this](const CCharacter& parent) {
        return parent.IsLivingNotDying() && &parent.GetHost() == m_Host;
    };
    const bool father = qualifies(*m_Father);
    const bool mother = qualifies(*m_Mother);
    if (father && mother) {
        const int32_t fatherTier = m_Father->GetHighestTitleTier(false, false, nullptr);
        return fatherTier >= m_Mother->GetHighestTitleTier(false, false, nullptr) ? *m_Father : *m_Mother;
    }
    if (father)
        return *m_Father;
    if (mother)
        return *m_Mother;
    return m_Host->GetRegent().IsValid() ? m_Host->GetRegent() : *m_Host;
}

uint16_t CCharacter::GetActionLocationDesc(CString* text) const
{
    const bool dead = m_RulerData == nullptr || IsMarkedToDie() ||
                      (m_DeathDate > Date_1_1_1 && (Today() < m_BirthDate || Today() >= m_DeathDate));
    if (dead) {
        if (text != nullptr)
            *text = LocalizeStringKeyWithVars("DEAD_SINCE_DESC", {{"DATE", m_DeathDate.ToLocalizedString(false)}});
        return 0;
    }
    const CCharacterAction& action = GetJobAction();
    const bool secluded = IsInSeclusion();
    if (action.IsValid() && !secluded) {
        if (action.IsOffmap()) {
            if (m_Liege != this && m_Liege->IsLivingNotDying()) {
                const uint16_t capital = m_Liege->GetCapital();
                if (text != nullptr) {
                    *text = LocalizeStringKeyWithVars("ACTION_DESC_OFF_MAP", {{"WHERE", ProvinceName(capital)},
                                                                              {"ACTION", action.GetLocalizedName()},
                                                                              {"LIEGE", m_Liege->GetDisplayName()}});
                }
                return capital;
            }
        } else if (m_RulerData->m_ActionLocation != 0) {
            if (text != nullptr) {
                *text =
                    LocalizeStringKeyWithVars("ACTION_DESC", {{"LOCATION", ProvinceName(m_RulerData->m_ActionLocation)},
                                                              {"ACTION", action.GetLocalizedName()}});
            }
            return m_RulerData->m_ActionLocation;
        }
        if (text != nullptr)
            *text = "INVALID ACTION LOCATION";
        return 0;
    }
    // Leading the regiment a besieged holding records as its own: shut in that holding.
    if (const SubUnit* regiment = m_RulerData->m_Regiment; regiment != nullptr && regiment->IsValid()) {
        const CSettlement& holding = SettlementByIndex(regiment->GetHomeHolding());
        if (holding.IsValid() && &holding.GetOwnRegiment() == regiment && holding.GetProvince() != nullptr) {
            const uint16_t where = holding.GetProvince()->GetId();
            if (text != nullptr) {
                *text =
                    LocalizeStringKeyWithVars("BESIEGED_LEADER_DESC", {{"BARONY", holding.GetBaronyTitle().GetName()},
                                                                       {"LOCATION", ProvinceName(where)}});
            }
            return where;
        }
    }
    // Leading troops: where the army stands.
    if (m_RulerData->m_Unit != nullptr && m_RulerData->m_Unit->GetLocation() != 0) {
        const uint16_t where = m_RulerData->m_Unit->GetLocation();
        if (text != nullptr)
            *text = LocalizeStringKeyWithVars("GENERAL_LEADER_DESC", {{"LOCATION", ProvinceName(where)}});
        return where;
    }
    // Brought up elsewhere: by a guardian, else by an adult educator, living at another court.
    const CCharacter& guardian = *m_RulerData->m_Guardian;
    const CCharacter& educator = GetEducator();
    const CCharacter* teacher = nullptr;
    if (guardian.IsLivingNotDying() && &guardian.GetHost() != m_Employer)
        teacher = &guardian;
    else if (educator.IsLivingNotDying() && &educator != this && IsAdult(educator) && &educator.GetHost() != m_Employer)
        teacher = &educator;
    if (teacher != nullptr) {
        const uint16_t where = teacher->GetActionLocationDesc(nullptr);
        if (text != nullptr) {
            *text = LocalizeStringKeyWithVars(
                "CHAR_STATUS_EDUCATED",
                {{"NAME", GetDisplayName()}, {"OTHER", teacher->GetDisplayName()}, {"LOCATION", ProvinceName(where)}});
        }
        return where;
    }
    if (secluded) {
        const bool withHost = m_Host == m_Employer && m_Host->IsInSeclusion();
        const CCharacter& owner = withHost ? *m_Host : *this;
        const CSettlement& holding = owner.GetDemesne().GetFirstValidHolding();
        if (holding.IsValid() && holding.GetProvince() != nullptr) {
            const uint16_t where = holding.GetProvince()->GetId();
            if (text != nullptr) {
                *text = LocalizeStringKeyWithVars(withHost ? "SECLUDED_WITH_DESC" : "SECLUDED_AT_HOME_DESC",
                                                  {{"COURT_OWNER", holding.GetOwner().GetDisplayName()},
                                                   {"BARONY", holding.GetBaronyTitle().GetName()},
                                                   {"PROVINCE", ProvinceName(where)}});
            }
            return where;
        }
    }
    if (text != nullptr && IsImprisoned()) {
        const uint16_t capital = m_Host->GetCapital();
        const CString location = capital != 0 ? ProvinceName(capital) : Localize("AN_UNKNOWN_LOCATION");
        const CString jailor =
            m_Host->GetPrimaryTitle().GetRankNameFor(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), m_Host, false) +
            " " + m_Host->GetFirstName();
        *text = LocalizeStringKeyWithVars("IMPRISONED_BY_DESC", {{"LOCATION", location}, {"JAILOR", jailor}});
        return capital;
    }
    if (m_Employer == m_Host) {
        if (m_Employer == this) {
            const CLandedTitle& barony = GetFirstBarony();
            if (barony.IsValid()) {
                if (text != nullptr) {
                    *text = LocalizeStringKeyWithVars(
                        "HOLDING_COURT_DESC", {{"BARONY", barony.GetName()}, {"LOCATION", ProvinceName(GetCapital())}});
                }
                return GetCapital();
            }
            const CLandedTitle& primary = GetPrimaryTitle();
            if (primary.GetCapital() != 0) {
                if (text != nullptr)
                    *text = LocalizeStringKeyWithVars("LANDLESS_COURT_DESC",
                                                      {{"LOCATION", ProvinceName(primary.GetCapital())}});
                return primary.GetCapital();
            }
            return GetCapital();
        }
        const uint16_t capital = m_Employer->GetCapital();
        if (text != nullptr) {
            const CLandedTitle& barony = m_Employer->GetFirstBarony();
            if (barony.IsValid()) {
                *text = LocalizeStringKeyWithVars("AT_COURT_DESC",
                                                  {{"BARONY", barony.GetName()}, {"PROVINCE", ProvinceName(capital)}});
                return capital;
            }
            const uint16_t where = m_Employer->GetActionLocationDesc(nullptr);
            if (where != 0) {
                *text = LocalizeStringKeyWithVars("AT_COURT_DESC",
                                                  {{"BARONY", ProvinceName(where)}, {"PROVINCE", ProvinceName(where)}});
                return where;
            }
            *text = Localize("UNKNOWN_LOCATION");
        }
        return capital;
    }
    const uint16_t capital = m_Host->GetCapital();
    if (text != nullptr && (GetJob().IsValid() || IsSpouse(*m_Host) || &m_Host->GetRegent() == this)) {
        *text = LocalizeStringKeyWithVars(
            "AT_COURT_DESC", {{"BARONY", m_Host->GetFirstBarony().GetName()}, {"PROVINCE", ProvinceName(capital)}});
    }
    return capital;
}

const CCharacterAction& CCharacter::GetJobAction() const
{
    return m_RulerData != nullptr && m_RulerData->m_JobAction != nullptr ? *m_RulerData->m_JobAction
                                                                         : GetNullCharacterAction();
}

uint16_t CCharacter::GetJobActionLocation() const
{
    return m_RulerData != nullptr ? m_RulerData->m_ActionLocation : 0;
}

void CCharacter::SetJobAction(const CCharacterAction* action, uint16_t province, bool notify)
{
    if (m_RulerData == nullptr)
        return;
    const CCharacterAction& next = action != nullptr ? *action : GetNullCharacterAction();
    const bool refresh = !GetJobAction().GetModifier().IsEmpty() || !next.GetModifier().IsEmpty();
    const uint16_t oldLocation = m_RulerData->m_ActionLocation;
    m_RulerData->m_JobAction = next.IsValid() ? &next : nullptr;
    m_RulerData->m_ActionLocation = next.IsOffmap() ? 0 : province;
    m_RulerData->m_ActionDate = next.IsValid() && notify ? Today() : Date_1_1_1;
    if (refresh) {
        m_RulerData->m_Flags2 |= RULER2_MODIFIERS_DIRTY;
        if (m_Liege->m_RulerData != nullptr)
            m_Liege->m_RulerData->m_Flags2 |= RULER2_MODIFIERS_DIRTY;
    }
    // The provinces the action left and entered rebuild their modifiers when it moves what they feed on.
    if (m_RulerData->m_ActionLocation != oldLocation) {
        for (const uint16_t where : {oldLocation, m_RulerData->m_ActionLocation}) {
            CMap* map = CMap::AccessInstance();
            if (where == 0 || map == nullptr || where >= map->GetProvinces().size())
                continue;
            const CModifier& sum = m_RulerData->m_ModifierTotals;
            const bool feeds = sum.GetValue(MODIFIER_KIND_LOCAL_REVOLT_RISK).GetRaw() != 0 ||
                               sum.GetValue(MODIFIER_KIND_MANPOWER_GROWTH).GetRaw() != 0 ||
                               sum.GetValue(MODIFIER_KIND_POPULATION_GROWTH).GetRaw() != 0;
            if (feeds && IsJobActionInProvince(where))
                map->GetProvince(where).RecalcModifiers();
        }
    }
    CCharacter& player = CCurrentGameState::GetLocalCharacter();
    if (m_Liege == &player) {
        if (const CCurrentGameState* state = CCurrentGameState::AccessInstance();
            state != nullptr && state->GetInterface() != nullptr)
            state->GetInterface()->RefreshInterface();
    }
    if (next.IsValid() && (next.IsOffmap() || m_RulerData->m_ActionLocation != 0) && IsOfMessageInterest() && notify) {
        CMessageVariables variables;
        variables.Add("CHAR", GetDisplayName()).Add("JOB", next.GetLocalizedName());
        if (!next.IsOffmap())
            variables.Add("COUNTY", ProvinceName(m_RulerData->m_ActionLocation));
        CMessageHandler::Instance().PostCharacterMessage(next.IsOffmap() ? "ASSIGNED_JOB_ACTION_OFFMAP"
                                                                         : "ASSIGNED_JOB_ACTION",
                                                         variables, this, this, m_Liege, nullptr, 0, nullptr);
    }
}

bool CCharacter::IsJobActionInProvince(uint16_t province) const
{
    const CCharacterAction& action = GetJobAction();
    if (IsInSeclusion() || !action.IsValid())
        return false;
    return action.IsOffmap() || m_RulerData->m_ActionLocation == province;
}
