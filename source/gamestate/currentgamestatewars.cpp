// CCurrentGameState: the daily check of the wars.
#include <algorithm>
#include <memory>
#include <vector>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/demesne/demesne.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestateparts.h"
#include "source/gamestate/workrecord.h"

namespace {

// Lieges above the attacker that the enforced-peace test looks at.
constexpr int32_t WarCheckPeaceLieges = 6;
// A liege who stopped more wars than this in one check hears of it.
constexpr int32_t WarCheckTyrantThreshold = 5;

bool WarCheckEnforcedPeaceFeature = true;

bool WarCheckUnder(const CCharacter& vassal, const CCharacter& liege)
{
    return vassal.IsVassalOf(liege, false);
}

CCharacter& WarCheckOverlord(const CCharacter& character)
{
    const CCharRealmBlock* block = character.GetRealmBlock();
    return block != nullptr && block->m_Overlord != nullptr ? *block->m_Overlord : GetNullCharacter();
}

bool WarCheckHas(const std::vector<CCharacter*>& side, const CCharacter* character)
{
    return std::find(side.begin(), side.end(), character) != side.end();
}

struct SWarCheckTyrant
{
    CPersistentId id;
    int32_t count;
};

// The result of the checks of one war.
struct SWarCheckVerdict
{
    bool valid;
    bool enforced;
    CCharacter* tyrant;
};

// The first liege above the attacker whose demesne keeps an enforced peace, or null.
CCharacter* WarCheckPeaceKeeper(const CCharacter& attacker)
{
    const CCharacter* current = &attacker;
    for (int32_t step = 0; step < WarCheckPeaceLieges; ++step) {
        CCharacter& liege = current->GetLiege();
        if (&liege == current)
            return nullptr;
        if (liege.GetDemesne().IsInEnforcedPeaceWindow())
            return &liege;
        current = &liege;
    }
    return nullptr;
}

SWarCheckVerdict WarCheckJudge(CWar& war)
{
    SWarCheckVerdict verdict{!war.IsInvalid(), false, &GetNullCharacter()};
    if (!verdict.valid)
        return verdict;
    const std::vector<CCharacter*> attackers = war.GetAttackers();
    const std::vector<CCharacter*> defenders = war.GetDefenders();
    for (size_t ia = 0; ia < attackers.size(); ++ia) {
        CCharacter& a = *attackers[ia];
        for (size_t id = 0; id < defenders.size(); ++id) {
            CCharacter& d = *defenders[id];
            if (&a != &d) {
                if (WarCheckUnder(a, d)) {
                    if (ia == 0)
                        verdict.valid = false;
                    else if (WarCheckHas(war.GetAttackers(), &a) && verdict.valid)
                        war.RemoveAttacker(a);
                }
                if (WarCheckUnder(d, a)) {
                    if (id == 0)
                        verdict.valid = false;
                    else if (WarCheckHas(war.GetDefenders(), &d) && verdict.valid)
                        war.RemoveDefender(d);
                }
            }
            CCharacter& leaderLiege = d.GetLiege();
            if (id == 0 && &leaderLiege != &d) {
                bool mutualTest = true;
                if (!(&leaderLiege != &a && WarCheckUnder(a, leaderLiege)) && ia == 0) {
                    const CCharacter& overlord = WarCheckOverlord(a.GetTopLiege(false));
                    if (!(overlord.IsValid() && &overlord != &leaderLiege && WarCheckUnder(overlord, leaderLiege))) {
                        verdict.valid = false;
                        mutualTest = false;
                    }
                }
                if (mutualTest && &a != &d && (WarCheckUnder(a, d) || WarCheckUnder(d, a)))
                    verdict.valid = false;
            }
            if (ia == 0 && id == 0 && WarCheckEnforcedPeaceFeature && &a.GetTopLiege(false) == &d.GetTopLiege(false)) {
                verdict.enforced = false;
                if (CCharacter* keeper = WarCheckPeaceKeeper(a)) {
                    verdict.enforced = true;
                    verdict.tyrant = keeper;
                    if (!war.IsTyrannyCasusBelli())
                        verdict.valid = false;
                }
            }
        }
    }
    return verdict;
}

}  // namespace

void CCurrentGameState::SetEnforcedPeaceFeature(bool on)
{
    WarCheckEnforcedPeaceFeature = on;
}

void CCurrentGameState::CheckWars()
{
    if (m_CheckingWars)
        return;
    m_CheckingWars = true;
    std::vector<SWarCheckTyrant> tyrants;
    std::vector<CWar*> ended;
    // Wars declared during the check wait for the next one.
    std::vector<CWar*> wars;
    for (const std::unique_ptr<CWar>& war : m_Registers->activeWars)
        wars.push_back(war.get());
    for (CWar* war : wars) {
        if (war->IsEnding())
            continue;
        if (war->HasAttackers() && war->HasDefenders()) {
            const SWarCheckVerdict verdict = WarCheckJudge(*war);
            CString failure;
            if (!verdict.valid || !war->CheckValidity(failure)) {
                const CString reason = war->IsInvalid()   ? war->GetInvalidReason()
                                       : verdict.enforced ? LocalizeKnownKey("WAR_ENFORCED_PEACE")
                                                          : LocalizeKnownKey("WAR_INVALID_CB_TRIGGER");
                if (verdict.enforced && war->HasAttackers()) {
                    // The attacker's grudge against the tyrant joins the opinion records when they exist.
                    WorkRecord::Note("opinion_tyrant", war->GetFirstAttacker().GetId());
                    if (verdict.tyrant->IsValid()) {
                        const CPersistentId id = verdict.tyrant->GetPersistentId();
                        auto entry = std::find_if(tyrants.begin(), tyrants.end(),
                                                  [&id](const SWarCheckTyrant& t) { return t.id == id; });
                        if (entry == tyrants.end())
                            tyrants.push_back({id, 1});
                        else
                            ++entry->count;
                    }
                }
                war->EndAsInvalid(reason);
            }
        }
        if (!war->HasAttackers() || !war->HasDefenders()) {
            war->WindUp();
            ended.push_back(war);
        }
    }
    for (const SWarCheckTyrant& tyrant : tyrants) {
        if (tyrant.count <= WarCheckTyrantThreshold)
            continue;
        // A tyrant who is gone by now has no one to hear it.
        CCharacter& character = CCharacter::Find(tyrant.id);
        if (character.IsValid())
            OnAction::Fire("on_enforce_peace_six_vassals", character, nullptr, nullptr);
    }
    for (CWar* war : ended) {
        std::unique_ptr<CWar> owned = RemoveActiveWar(*war);
        RememberEndedWarName(war->GetName());
        // Crusades fought through the war end with it once religions hold their crusades.
    }
    m_CheckingWars = false;
}
