// CCharacter: the liege a character serves, how it is made the vassal of another or independent, and what
// a change of liege does to its titles, court, wars, tributary bonds and alliances.
#include <algorithm>
#include <memory>
#include <vector>

#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/localizationhelpers.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagevariables.h"
#include "source/title/landedtitle.h"
#include "source/title/titlechangebatch.h"
#include "source/title/titletypes.h"
#include "source/tributary/tributaryrelation.h"
#include "source/tributary/tributarytype.h"
#include "source/war/war.h"

namespace {

// Liege chains rise in tier, so no honest walk is longer than the tiers; the bound guards a broken chain.
constexpr int32_t LiegeChangeWalkLimit = 16;
// How many lieges up the chain lose their tributary bond with a character that changes liege.
constexpr int32_t LiegeChangeBondLieges = 7;

bool IsLiegeChangeGameRunning()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr && state->IsGameRunning();
}

int32_t LiegeChangeTier(const CCharacter& character)
{
    return character.GetPrimaryTitle().GetTier();
}

bool IsLiegeChangeFlaggedDead(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags1 & RULER1_DEAD) != 0;
}

void ClearLiegeChangeTopCache(CCharacter& character)
{
    if (CCharRulerData* ruler = character.GetRulerData())
        ruler->m_CachedTopLiege = nullptr;
}

// The first title up the title's de jure chain that the character holds; null when none.
CLandedTitle* FindLiegeChangeDeJureTitle(const CLandedTitle& title, const CCharacter& holder)
{
    int32_t steps = 0;
    for (CLandedTitle* above = &title.GetDeJureLiege(); above->IsValid() && steps < LiegeChangeWalkLimit;
         above = &above->GetDeJureLiege(), ++steps) {
        if (&above->GetHolder() == &holder)
            return above;
    }
    return nullptr;
}

// The de facto liege title one title of a demesne takes under the new liege's title: none for a title of
// that tier; the given title searches its de jure chain for a title of the new liege, else takes the new
// liege's title, unless it is its province's main barony. Others keep theirs.
void SetLiegeChangeTitleLiege(CLandedTitle& title, CLandedTitle& linked, CLandedTitle& liegeTitle,
                              const CCharacter& newLiege)
{
    if (title.GetTier() == liegeTitle.GetTier()) {
        title.SetLiege(GetNullTitle(), true);
        return;
    }
    if (&title != &linked)
        return;
    if (CLandedTitle* held = FindLiegeChangeDeJureTitle(title, newLiege)) {
        title.SetLiege(*held, true);
        return;
    }
    if (!(title.GetTier() == TITLE_TIER_BARONY && title.IsPrimaryBarony()))
        title.SetLiege(liegeTitle, true);
}

bool IsLiegeChangeListed(const std::vector<CCharacter*>& side, const CCharacter& character)
{
    return std::find(side.begin(), side.end(), &character) != side.end();
}

bool TakesPartInLiegeChangeWar(const CWar& war, const CCharacter& character)
{
    return IsLiegeChangeListed(war.GetAttackers(), character) || IsLiegeChangeListed(war.GetDefenders(), character);
}

// The side's place of the character goes to the receiver, who leads when the character led; a receiver
// already in the war takes over nothing.
void HandOverLiegeChangeWarPlace(CWar& war, CCharacter& character, CCharacter& receiver, bool attacker)
{
    if (TakesPartInLiegeChangeWar(war, receiver))
        return;
    const std::vector<CCharacter*>& side = attacker ? war.GetAttackers() : war.GetDefenders();
    const bool leads = !side.empty() && side.front() == &character;
    war.ReplaceInCasusBelli(character, receiver);
    if (attacker) {
        war.RemoveAttacker(character);
        war.JoinAttackers(receiver, leads);
    } else {
        war.RemoveDefender(character);
        war.JoinDefenders(receiver, leads);
    }
}

// The wars of a character that was independent and now serves the new liege.
void SettleLiegeChangeWars(CCharacter& vassal, CCharacter& newLiege)
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    std::vector<CWar*> wars;
    for (const std::unique_ptr<CWar>& war : state->GetActiveWars()) {
        if (!war->IsEnding() && !war->IsInvalid() && TakesPartInLiegeChangeWar(*war, vassal))
            wars.push_back(war.get());
    }
    const CString reason = LocalizeWithVar("WAR_INVALID_LIEGE_HIERARCHY", "CHARACTER",
                                           vassal.GetTitledName(vassal.GetPrimaryTitle(), false));
    CCharacter& fightsFor = vassal.GetFightsFor();
    for (CWar* war : wars) {
        if (IsLiegeChangeListed(war->GetAttackers(), vassal)) {
            const bool leads = war->GetAttackers().front() == &vassal;
            CCharacter& defenderLeader = war->GetFirstDefender();
            if (fightsFor.IsValid()) {
                if (!leads)
                    war->RemoveAttacker(vassal);
                else if (!defenderLeader.IsVassalOf(newLiege, false))
                    war->SetInvalid(reason);
                continue;
            }
            if (defenderLeader.IsValid() && &defenderLeader.GetFightsFor() == &vassal)
                continue;
            HandOverLiegeChangeWarPlace(*war, vassal, newLiege, true);
            if (!war->GetAttackers().empty() && war->GetAttackers().front() == &vassal)
                war->SetInvalid(reason);
            else
                war->RemoveAttacker(vassal);
            continue;
        }
        if (!fightsFor.IsValid())
            continue;
        const std::vector<CCharacter*>& defenders = war->GetDefenders();
        if (defenders.size() == 1) {
            war->SetInvalid(reason);
            continue;
        }
        if (defenders.front() == &vassal) {
            CCharacter* successor = nullptr;
            for (CCharacter* other : defenders) {
                if (other != &vassal && other->GetFightsFor().IsValid() && &other->GetFightsFor() == &fightsFor) {
                    successor = other;
                    break;
                }
            }
            if (successor == nullptr) {
                war->SetInvalid(reason);
                continue;
            }
            war->ReplaceInCasusBelli(vassal, *successor);
            war->RemoveDefender(*successor);
            war->JoinDefenders(*successor, true);
        }
        war->RemoveDefender(vassal);
    }
}

}  // namespace

CCharacter& CCharacter::ComputeLiege() const
{
    // A landed character serves the holder of the title above its primary title; so does a character
    // holding titles before the game runs. Anyone else serves its employer.
    const bool landed = m_RulerData != nullptr && (m_RulerData->m_Flags2 & RULER2_HOLDS_TITLES) != 0;
    if (!landed && (IsLiegeChangeGameRunning() || GetDemesne().GetTitles().empty()))
        return *m_Employer;
    CCharacter& holder = GetPrimaryTitle().GetLiege().GetHolder();
    return holder.IsValid() ? holder : const_cast<CCharacter&>(*this);
}

namespace {

void UpdateLiegeOf(CCharacter& character, bool apply, bool councilJobs)
{
    CCharacter& oldLiege = character.GetLiege();
    CCharacter& newLiege = character.ComputeLiege();
    if (&oldLiege != &newLiege) {
        // A councillor whose seat now lies at another court does what its seat still allows.
        if (councilJobs && IsLiegeChangeGameRunning() && character.HasValidJob() && !character.IsJobActionAllowed())
            character.SetDefaultJobAction();
        character.SetLiege(newLiege);
        ClearLiegeChangeTopCache(character);
    }
    character.ApplyLiegeChange(oldLiege, newLiege, apply);
}

}  // namespace

void CCharacter::UpdateLiege(bool apply)
{
    UpdateLiegeOf(*this, apply, true);
}

void CCharacter::RecomputeLiege()
{
    UpdateLiegeOf(*this, true, false);
}

void CCharacter::ApplyLiegeChange(CCharacter& oldLiege, CCharacter& newLiege, bool apply)
{
    if (!IsLiegeChangeGameRunning() || &oldLiege == &newLiege)
        return;
    // A landed vassal moves from the old liege's list of direct vassals to the new one's.
    if (GetRealmBlock() != nullptr) {
        if (CCharRealmBlock* oldBlock = oldLiege.GetRealmBlock(); oldBlock != nullptr && &oldLiege != this)
            oldBlock->m_Demesne->RemoveDirectVassal(*this);
        if (&newLiege != this && newLiege.IsValid()) {
            std::vector<CCharacter*>& vassals = newLiege.EnsureDemesne().AccessDirectVassals();
            if (std::find(vassals.begin(), vassals.end(), this) == vassals.end())
                vassals.push_back(this);
        }
    }
    if (GetRealmBlock() != nullptr && newLiege.GetRealmBlock() != nullptr) {
        CLandedTitle& liegeTitle = newLiege.GetPrimaryTitle();
        CLandedTitle& primary = GetPrimaryTitle();
        const std::vector<CLandedTitle*> titles = GetDemesne().GetTitles();
        for (CLandedTitle* title : titles)
            SetLiegeChangeTitleLiege(*title, primary, liegeTitle, newLiege);
        for (CLandedTitle* title : titles)
            title->RefreshLiege(true);
    }
    if (apply) {
        // A character that was its own liege keeps its own court: only a courtier follows its liege.
        if (&oldLiege == m_Employer && &oldLiege != this)
            SetEmployer(IsLiegeChangeFlaggedDead(*this) ? *this : newLiege);
        if (&oldLiege == m_Host && m_Host != m_Employer)
            ReturnToEmployerCourt();
    }
    // A vassal leaving a major revolt for a liege it does not fight for leaves the revolt's wars its new
    // liege stays out of.
    const CCharRealmBlock* oldBlock = oldLiege.GetRealmBlock();
    if (&GetFightsFor() != &newLiege && oldLiege.GetPrimaryTitle().HasFlag(TITLE_FLAG_MAJOR_REVOLT) &&
        oldBlock != nullptr) {
        const std::vector<CCharacter*> enemies = oldBlock->m_Enemies;
        for (const CCharacter* enemy : enemies) {
            CWar* war = oldLiege.GetWarWith(*enemy);
            if (war == nullptr || war->IsEnding() || !TakesPartInLiegeChangeWar(*war, *this) ||
                TakesPartInLiegeChangeWar(*war, newLiege))
                continue;
            war->RemoveAttacker(*this);
            war->RemoveDefender(*this);
        }
    }
}

CCharacter& CCharacter::GetTopLiegeByTier() const
{
    CCharacter* reached = m_Liege;
    CCharacter* next = &reached->GetLiege();
    int32_t tier = LiegeChangeTier(*reached);
    for (int32_t step = 0; next != reached && step < LiegeChangeWalkLimit; ++step) {
        const int32_t nextTier = LiegeChangeTier(*next);
        if (nextTier <= tier)
            break;
        tier = nextTier;
        reached = next;
        next = &reached->GetLiege();
    }
    return *reached;
}

// Plots and ambitions against the liege, which the abort flag ends, and claims left behind come with their
// own rules.
void CCharacter::SetLiege(CCharacter& vassal, CCharacter* newLiege, int32_t, bool keep, bool /*abort*/,
                          CLandedTitle& title, bool claim, bool bare)
{
    if (newLiege == nullptr || !vassal.IsValid())
        return;
    ClearLiegeChangeTopCache(vassal);
    CCharacter* liege = newLiege;
    if (liege == &vassal.GetLiege() || (&vassal.GetLiege() == &vassal && liege == &vassal))
        return;
    if (liege != &vassal) {
        // The new liege must not stand below the vassal in its own chain.
        const CCharacter* current = &liege->ComputeLiege();
        if (current == &vassal)
            return;
        int32_t tier = LiegeChangeTier(*current);
        for (int32_t step = 0; step < LiegeChangeWalkLimit; ++step) {
            const CCharacter& next = current->ComputeLiege();
            if (&next == current || LiegeChangeTier(next) <= tier)
                break;
            if (&next == &vassal)
                return;
            tier = LiegeChangeTier(next);
            current = &next;
        }
    }
    if (!vassal.IsLivingNotDying() || IsLiegeChangeFlaggedDead(vassal))
        return;
    const int32_t vassalTier = LiegeChangeTier(vassal);
    if (liege != &vassal && vassalTier >= LiegeChangeTier(*liege)) {
        // A vassal always serves a liege of higher rank: one of equal rank hands it to its own liege.
        CCharacter* above = &liege->GetLiege();
        if (above == liege || vassalTier >= LiegeChangeTier(*above) || above == &vassal.GetLiege())
            return;
        liege = above;
    }

    if (!bare) {
        if (CCharRealmBlock* block = vassal.GetRealmBlock())
            block->m_Flags |= REALM_STRENGTH_STALE;
        // A bond that breaks on leaving the realm ends when the vassal's top realm changes.
        if (liege != &vassal && &vassal.GetLiege().GetTopLiege(true) != &liege->GetTopLiege(true)) {
            CString type;
            CCharacter& suzerain = vassal.GetSuzerain(&type);
            if (suzerain.IsValid() && FindTributaryType(type).BreaksOnRealmChange()) {
                CMessageVariables variables;
                variables.Add("TRIBUTARY", vassal.GetDisplayName());
                variables.Add("SUZERAIN", suzerain.GetDisplayName());
                variables.Add("DEAD_CHAR", vassal.GetDisplayName());
                variables.Add("NEW_TOP_LIEGE", liege->GetTopLiege(true).GetDisplayName());
                CMessageHandler::Instance().PostCharacterMessage("TRIBUTARY_LOST_OUT_OF_REALM", variables, &suzerain,
                                                                 &vassal, &vassal, nullptr, 0, nullptr);
                if (CDiplomaticRelation& bond = vassal.GetRelationWith(suzerain); bond.IsValid())
                    bond.AccessTributary().Clear();
            }
        }
    }
    InvalidateWarsOnLiegeChange(vassal, *liege, vassalTier, keep, title, claim);
    vassal.UpdateLiege(true);

    if (!bare) {
        vassal.UpdateGovernment();
        // Allies who now share the vassal's top liege stay allies only while the alliance test allows it.
        if (const CCharRulerData* ruler = vassal.GetRulerData()) {
            CCharacter& top = vassal.GetTopLiege(true);
            const std::vector<SRelationEntry> relations = ruler->m_Relations;
            for (const SRelationEntry& entry : relations) {
                CDiplomaticRelation& relation = *entry.relation;
                if (!relation.Has(DIPLO_ALLIANCE))
                    continue;
                CCharacter& other = relation.GetOther(vassal);
                if (&other == &vassal || &other.GetTopLiege(true) != &top)
                    continue;
                if (!vassal.CanFormAllianceWith(other, nullptr, false))
                    relation.SetFlag(DIPLO_ALLIANCE, false);
            }
        }
    }
    if (liege != &vassal) {
        CDiplomaticRelation& relation = vassal.GetRelationWith(*liege);
        if (relation.IsValid() && relation.GetTributary().IsActive())
            relation.AccessTributary().Clear();
    }
}

void CCharacter::InvalidateWarsOnLiegeChange(CCharacter& vassal, CCharacter& newLiege, int32_t /*tier*/, bool keep,
                                             CLandedTitle& title, bool /*claim*/)
{
    // The title changes of the whole step are queued and refreshed once at its end.
    CTitleChangeBatch batch;
    ClearLiegeChangeTopCache(vassal);
    const bool wasIndependent = &vassal.GetLiege() == &vassal;
    CLandedTitle* linked = title.IsValid() ? &title : &vassal.GetPrimaryTitle();
    CLandedTitle* liegeTitle = &newLiege.GetPrimaryTitle();
    if (liegeTitle->HasFlag(TITLE_FLAG_MAJOR_REVOLT) && &newLiege.GetFightsFor() != &vassal.GetFightsFor() &&
        newLiege.GetDemesne().GetTitles().size() >= 2)
        liegeTitle = newLiege.GetDemesne().GetTitles()[1];

    if (linked->GetTier() < liegeTitle->GetTier() || &vassal == &newLiege) {
        const std::vector<CLandedTitle*> titles = vassal.GetDemesne().GetTitles();
        for (CLandedTitle* held : titles) {
            QueueTitleChange(*held, false);
            SetLiegeChangeTitleLiege(*held, *linked, *liegeTitle, newLiege);
        }
        for (CLandedTitle* held : titles)
            held->RefreshLiege(true);
        const CCurrentGameState* state = CCurrentGameState::AccessInstance();
        if (state != nullptr && state->AreRealmUpdatesEnabled() && !keep && wasIndependent &&
            vassal.GetRealmBlock() != nullptr && (vassal.GetRealmBlock()->m_Flags & REALM_AT_WAR) != 0)
            SettleLiegeChangeWars(vassal, newLiege);
    }

    // Tributary bonds with the lieges up the old chain end.
    CCharacter* above = &vassal;
    for (int32_t step = 0; step < LiegeChangeBondLieges; ++step) {
        CCharacter* next = &above->GetLiege();
        if (next == above)
            break;
        CDiplomaticRelation& relation = vassal.GetRelationWith(*next);
        if (relation.IsValid() && relation.GetTributary().IsActive())
            relation.AccessTributary().Clear();
        above = next;
    }
}
