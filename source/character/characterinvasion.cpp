// CCharacter: prepared invasions kept consistent as time passes: expiry, abort, the monthly on-action, the
// AI hurried before the time runs out, re-aiming at a dead target's heir, and who prepares to invade whom.
#include <algorithm>
#include <memory>

#include "source/ai/characterai.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/opinionrecord.h"
#include "source/demesne/demesne.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/modifier/opinionmodifier.h"
#include "source/war/war.h"

namespace invasionrules {

// The invader may still carry the invasion out: the target rules in its own right, fights for nobody
// else, the invader lives, and a war between them is one the invader defends (its days do not count).
bool StillPossible(CCharacter& invader, CCharacter& target, CDate& expiry)
{
    if (&target.GetLiege() != &target)
        return false;
    const CCharacter& fightsFor = target.GetFightsFor();
    if (fightsFor.IsValid() && &fightsFor != &target)
        return false;
    const CCharRulerData* ruler = invader.GetRulerData();
    if (ruler != nullptr && (ruler->m_Flags1 & RULER1_DEAD) != 0)
        return false;
    bool hostile = false;
    bool direct = false;
    int32_t kind = 0;
    const CCharacter& link = invader.GetWarLink(target, hostile, direct, kind);
    if (!link.IsValid() && !hostile)
        return true;
    const CWar* war = invader.GetWarWith(target);
    if (war == nullptr ||
        std::find(war->GetDefenders().begin(), war->GetDefenders().end(), &invader) == war->GetDefenders().end())
        return false;
    expiry = CDate::FromHours(expiry.GetHours() + CDate::HoursPerDay);
    invader.SetPreparedInvasionExpiry(expiry);
    return true;
}

void ForgetTarget(CCharacter& invader)
{
    if (CCharRealmBlock* block = invader.GetRealmBlock(); block != nullptr && block->m_Demesne->IsValid())
        block->m_Demesne->SetInvasionTarget(GetNullCharacter());
}

// The AI decides on the invasion before the preparation runs out.
void HurryAI(const CCharacter& invader, CDate expiry, CDate today)
{
    CCharacterAI* ai = invader.GetAI();
    if (ai == nullptr)
        return;
    const int64_t daysLeft = CCurrentGameState::GetDayNumber(expiry) - CCurrentGameState::GetDayNumber(today) - 1;
    if (daysLeft >= 0 && daysLeft < ai->GetForeignMinisterCountdown())
        ai->SetForeignMinisterCountdown(uint8_t(daysLeft));
}

}  // namespace invasionrules

void CCharacter::UpdatePreparedInvasion(CCharacter& invader, bool monthly, CCharacter& notified)
{
    CDate expiry = Date_1_1_1;
    CCharacter& target = invader.GetPreparedInvasionTarget(expiry);
    CCharacter& remembered = invader.GetDemesne().GetInvasionTarget();
    if (!target.IsValid() && !remembered.IsValid())
        return;
    if (!target.IsValid() || !invasionrules::StillPossible(invader, target, expiry)) {
        CCharacter& from = target.IsValid() ? target : remembered;
        OnAction::Fire("on_prepared_invasion_aborts", notified, nullptr, &from);
        invasionrules::ForgetTarget(invader);
        return;
    }
    const CDate today = Today();
    if (CCurrentGameState::GetDayNumber(expiry) < CCurrentGameState::GetDayNumber(today)) {
        // The opinion modifier itself runs out through the opinion upkeep.
        OnAction::Fire("on_prepared_invasion_expires", invader, nullptr, &target);
        invasionrules::ForgetTarget(invader);
        return;
    }
    if (CCharRealmBlock* block = invader.GetRealmBlock(); block != nullptr)
        block->m_Demesne->SetInvasionTarget(target);
    if (monthly)
        OnAction::Fire("on_prepared_invasion_monthly", invader, nullptr, &target);
    invasionrules::HurryAI(invader, expiry, today);
}

CCharacter& CCharacter::GetPreparingInvader(const CCharacter& excluded) const
{
    if (m_RulerData == nullptr)
        return GetNullCharacter();
    for (const SOpinionEntry& entry : m_RulerData->m_OpinionRecords) {
        if (entry.other == &excluded)
            continue;
        for (const auto& instance : entry.record->GetInstances()) {
            if (instance->GetModifier().Has(OPINION_PREPARING_TO_INVADE_ME))
                return *entry.other;
        }
    }
    return GetNullCharacter();
}

void CCharacter::RetargetPreparedInvasion(CCharacter& invader, CCharacter& newTarget)
{
    const CCharRulerData* ruler = invader.GetRulerData();
    if (ruler == nullptr)
        return;
    for (const SOpinionEntry& entry : ruler->m_OpinionRecords) {
        for (const auto& instance : entry.record->GetInstances()) {
            if (!instance->GetModifier().Has(OPINION_PREPARING_INVASION))
                continue;
            const COpinionModifier& modifier = instance->GetModifier();
            const CDate expiry = instance->m_Date;
            invader.AddOpinionModifierCount(newTarget, modifier, expiry, CString(), 1);
            UpdatePreparedInvasion(invader, false, invader);
            return;
        }
    }
}
