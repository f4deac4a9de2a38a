// CCharacter: a ruler who lost its last holding becomes a courtier: its player, higher titles, court,
// household, wars and remaining counties are handed on, and when even those cannot go, it dies.
#include <algorithm>
#include <memory>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/character_manager/charactermanager.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/localizationhelpers.h"
#include "source/messagehandler/messagehandler.h"
#include "source/nomad/nomad.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/religioustitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"
#include "source/tributary/tributaryrelation.h"
#include "source/unit/unit.h"
#include "source/war/war.h"

namespace {

// How much a relation kind (of the unlanded character toward another) weighs when the player is handed on,
// and whether a courtier of that kind follows the character to its new court.
struct SUnlandedRelationWeight
{
    int32_t first;
    int32_t last;
    int32_t weight;
    bool follows;
};

constexpr SUnlandedRelationWeight UnlandedRelationWeights[] = {
    {0, 7, 50, true},   {8, 25, 25, true},  {26, 26, 13, true}, {27, 30, 0, false}, {31, 32, 50, true},
    {33, 39, 0, false}, {40, 42, 50, true}, {43, 44, 25, true}, {45, 45, 13, true}, {46, 47, 25, true},
    {48, 50, 50, true}, {51, 52, 25, true}, {53, 53, 13, true}, {54, 55, 25, true}, {56, 59, 0, false},
};

const SUnlandedRelationWeight& FindUnlandedRelationWeight(int32_t kind)
{
    static constexpr SUnlandedRelationWeight none{0, 0, 0, false};
    for (const SUnlandedRelationWeight& entry : UnlandedRelationWeights) {
        if (kind >= entry.first && kind <= entry.last)
            return entry;
    }
    return none;
}

CLandedTitle& UnlandedDemesneTitle(const CCharacter& character, size_t index)
{
    const std::vector<CLandedTitle*>& titles = character.GetDemesne().GetTitles();
    return index < titles.size() ? *titles[index] : GetNullTitle();
}

bool UnlandedIsRebelTitle(const CLandedTitle& title)
{
    return title.HasFlag(TITLE_FLAG_REBELS) || title.HasFlag(TITLE_FLAG_MAJOR_REVOLT);
}

bool UnlandedWarIsLive(const CCurrentGameState& state, const CWar* war)
{
    return std::any_of(state.GetActiveWars().begin(), state.GetActiveWars().end(),
                       [war](const std::unique_ptr<CWar>& running) { return running.get() == war; });
}

// A revolt leader who fights its liege: the first war between the two ends, and nothing else happens.
void EndRevoltLeaderWar(CCharacter& leader, CCurrentGameState& state)
{
    CCharacter& fightsFor = leader.GetFightsFor();
    std::vector<CWar*> wars;
    for (const std::unique_ptr<CWar>& war : state.GetActiveWars())
        wars.push_back(war.get());
    for (CWar* war : wars) {
        if (!UnlandedWarIsLive(state, war))
            continue;
        CCharacter& attacker = war->GetFirstAttacker();
        CCharacter& defender = war->GetFirstDefender();
        if ((&attacker == &leader && &defender == &fightsFor) || (&defender == &leader && &attacker == &fightsFor)) {
            war->EndAsInvalid(LocalizeWithVar("WAR_INVALID_CHARACTER_UNLANDED", "CHARACTER",
                                              leader.GetTitledName(leader.GetNamingTitle(), true)));
            return;
        }
    }
}

void MoveUnlandedCourtier(CCharacter& courtier, CCharacter& court)
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr || !court.IsValid())
        return;
    state->GetCharacterManager().MoveToCourt(courtier, court, courtier, false, false, false, false, true);
}

}  // namespace

CCharacter& CCharacter::ChooseUnlandedPlayerSuccessor() const
{
    CCharacter* winner = &GetNullCharacter();
    if (!GetDynasty().IsValid())
        return *winner;
    int32_t best = -1;
    for (CCharacter* member : GetDynasty().GetMembers()) {
        if (member == this || !member->IsValid() || member->IsMarkedToDie() || !member->IsAliveNow())
            continue;
        const CCharRulerData* ruler = member->GetRulerData();
        if (ruler == nullptr || (ruler->m_Flags1 & RULER1_ACTIVE_RULER) == 0 || (ruler->m_Flags2 & RULER2_HUMAN) != 0)
            continue;
        if (member->HasBastardTrait())
            continue;
        const CLandedTitle& first = member->GetPrimaryTitle();
        if (first.HasFlag(TITLE_FLAG_MERCENARY) || (first.IsTemporary() && first.HasFlag(TITLE_FLAG_ADVENTURER)))
            continue;
        int32_t score = FindUnlandedRelationWeight(GetRelationKind(*member, false)).weight + first.GetTier();
        if (member->IsFemale())
            score /= 2;
        if (score > best) {
            best = score;
            winner = member;
        }
    }
    return *winner;
}

void CCharacter::OnBecomeUnlanded(const std::vector<CCharacter*>* vassals, CCharacter* target, bool moveToTarget,
                                  CCharacter* instigator)
{
    if (GetFirstBarony().IsValid())
        return;
    if (m_RulerData != nullptr && (m_RulerData->m_Flags2 & RULER2_INHERITING) != 0)
        return;
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    CLandedTitle* firstTitle = &UnlandedDemesneTitle(*this, 0);
    if (firstTitle->HasFlag(TITLE_FLAG_MAJOR_REVOLT) && GetDemesne().GetTitles().size() >= 2)
        firstTitle = &UnlandedDemesneTitle(*this, 1);

    const CCharRealmBlock* block = GetRealmBlock();
    if (block != nullptr && firstTitle->IsValid() && firstTitle->HasFlag(TITLE_FLAG_MAJOR_REVOLT) &&
        (block->m_Flags & REALM_AT_WAR) != 0 && state != nullptr && !state->GetActiveWars().empty()) {
        EndRevoltLeaderWar(*this, *state);
        return;
    }

    CCharacter& court = target != nullptr ? *target : GetNullCharacter();
    if (m_RulerData != nullptr && firstTitle->IsValid() && KeepLandAsNomad(vassals, court, firstTitle))
        return;
    if (HasLandlessTitle(false))
        return;
    if (OnAction::Exists("on_unlanded"))
        OnAction::Fire("on_unlanded", *this, nullptr, instigator);
    // A landless title the script gave keeps the character as it is, unless it heads a nomad clan: then
    // it keeps its court and armies as an independent clan.
    bool clanMode = false;
    if (HasLandlessTitle(false)) {
        if (!GetNomadClanData().IsValid())
            return;
        clanMode = true;
    }

    if (m_RulerData != nullptr && !clanMode) {
        if ((m_RulerData->m_Flags2 & RULER2_HUMAN) != 0 && state != nullptr) {
            CCharacter& successor = ChooseUnlandedPlayerSuccessor();
            if (successor.IsValid())
                state->SetCharacterHuman(successor, GetId());
        }
        DisbandUnlandedArmies();
    }

    if (m_RulerData != nullptr) {
        std::vector<CLandedTitle*> higher;
        for (CLandedTitle* title : GetDemesne().GetTitles()) {
            if (!title->IsLandless() && (title->GetTier() >= TITLE_TIER_DUCHY || title->IsFamilyPalace()))
                higher.push_back(title);
        }
        for (CLandedTitle* title : higher) {
            CCharacter& liegeHolder = title->GetLiege().GetHolder();
            CHolderChange change;
            if (title->HasFlag(TITLE_FLAG_VICE_ROYALTY) && title->GetLiege().IsValid() && liegeHolder.IsValid() &&
                &liegeHolder != this) {
                change.acquisition = 1;
                title->ChangeHolder(liegeHolder, change);
                continue;
            }
            title->ChangeHolder(GetNullCharacter(), change);
            AddClaim(*title, true, false);
        }
    }

    firstTitle = &UnlandedDemesneTitle(*this, 0);
    const bool unlanded =
        !firstTitle->IsValid() || (firstTitle->HasFlag(TITLE_FLAG_MAJOR_REVOLT) && !GetFirstBarony().IsValid());

    // A holder of a religious office goes to the court of its religion's head.
    CCharacter* courtTarget = &court;
    if (unlanded) {
        for (CMinorTitle* office : CTitleDatabase::Instance().GetMinorTitles()) {
            const CReligiousTitle* religious = office->IsValid() ? office->AsReligiousTitle() : nullptr;
            if (religious == nullptr || !HoldsMinorTitle(*office))
                continue;
            CCharacter& head = CTitleDatabase::Instance().GetReligiousHeadTitle(religious->GetReligion()).GetHolder();
            if (!head.IsValid())
                continue;
            courtTarget = &head;
            moveToTarget = true;
            break;
        }
    }

    // A ruler who keeps land keeps its vassals only as far as its new rank allows: they are confirmed
    // under its liege, which lets them stay when they still rank below it.
    if (!unlanded) {
        CCharacter* confirmedUnder = &GetLiege() == this ? this : &GetLiege();
        const CCharacter& fightsFor = GetFightsFor();
        for (CCharacter* vassal : std::vector<CCharacter*>(GetDemesne().GetDirectVassals())) {
            if (fightsFor.IsValid() && &vassal->GetFightsFor() == &fightsFor)
                continue;
            SetLiege(*vassal, confirmedUnder, 0, false, false, GetNullTitle(), true, false);
        }
    }

    CCharacter* newCourt = nullptr;
    if (moveToTarget && courtTarget->IsValid())
        newCourt = courtTarget;
    else if (unlanded)
        newCourt = &FindExileCourt(*this, -1, false);
    else if (moveToTarget)
        newCourt = this;
    if (newCourt != nullptr && newCourt->IsValid() && newCourt != this && !clanMode) {
        RefreshRulerState(false);
        MoveUnlandedCourtier(*this, *newCourt);
    }

    if (m_RulerData != nullptr && GetRealmBlock() != nullptr) {
        if (unlanded)
            DisperseHousehold(newCourt != nullptr ? *newCourt : GetNullCharacter());
        InvalidateWarsOnUnlanded(instigator);
        CDemesne& demesne = EnsureDemesne();
        demesne.AccessDirectVassals().clear();
        demesne.AccessIndirectVassals().clear();
    }

    if (m_RulerData != nullptr)
        FreeUnlandedTributaries();
    if (clanMode)
        SetLiege(*this, this, 0, false, false, GetNullTitle(), true, false);

    if (unlanded && !GetDemesne().GetTitles().empty()) {
        for (CLandedTitle* title :
             std::vector<CLandedTitle*>(GetDemesne().GetTitles().rbegin(), GetDemesne().GetTitles().rend()))
            title->ChangeHolder(GetNullCharacter(), CHolderChange());
        if (!GetDemesne().GetTitles().empty()) {
            OnDeath(false, false, KW_death_natural, 0, true, true);
            return;
        }
    }

    if (unlanded && !HasLandlessTitle(false) && !clanMode && state != nullptr)
        state->RemoveHumanCharacter(*this, false);
}

void CCharacter::DisbandUnlandedArmies()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr || GetRealmBlock() == nullptr)
        return;
    CDemesne& demesne = EnsureDemesne();
    while (!demesne.GetUnits().empty()) {
        CUnit* unit = demesne.GetUnits().front();
        state->DeleteUnit(*unit, &demesne);
        // A unit the deletion found in another list is gone all the same: this list lets go of it too.
        if (!demesne.GetUnits().empty() && demesne.GetUnits().front() == unit)
            demesne.AccessUnits().erase(demesne.AccessUnits().begin());
    }
}

void CCharacter::FreeUnlandedTributaries()
{
    std::vector<CCharacter*> others;
    for (const SRelationEntry& entry : m_RulerData->m_Relations) {
        if (entry.relation->GetTributary().IsActive())
            others.push_back(&entry.relation->GetOther(*this));
    }
    for (CCharacter* other : others) {
        CDiplomaticRelation& relation = GetRelationWith(*other);
        CTributaryRelation& bond = relation.AccessTributary();
        if (!bond.IsActive())
            continue;
        CCharacter& tributary = bond.GetTributary();
        CCharacter& suzerain = relation.GetOther(tributary);
        bond.Clear();
        CMessageVariables variables;
        variables.Add("SUZERAIN", suzerain.GetDisplayName());
        variables.Add("TRIBUTARY", tributary.GetDisplayName());
        variables.Add("UNLANDED", GetDisplayName());
        CMessageHandler::Instance().PostCharacterMessage("TRIBUTARY_LOST_UNLANDED", variables, &suzerain, &suzerain,
                                                         &tributary, nullptr, 0, nullptr);
    }
}

void CCharacter::DisperseHousehold(CCharacter& newCourt)
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    const std::vector<CCharacter*> living = state->GetCharacterManager().GetLivingCharacters();
    for (CCharacter* member : living) {
        if (member == this || !member->IsValid() || (&member->GetHost() != this && &member->GetEmployer() != this))
            continue;
        const bool employed = &member->GetEmployer() == this;
        if (member->IsImprisoned()) {
            if (&member->GetHost() == this)
                member->Imprison(false, true);
            else if (employed && newCourt.IsValid())
                member->SetEmployer(newCourt);
            continue;
        }
        if (member->HasValidJob())
            member->RemoveJobTitle(true, false, 0);
        if (&member->GetHost() != this) {
            // Employed here but living elsewhere: the employment moves with the character.
            if (newCourt.IsValid())
                member->SetEmployer(newCourt);
            continue;
        }
        if (!employed) {
            MoveUnlandedCourtier(*member, member->GetEmployer());
            continue;
        }
        if (&newCourt != this && member->GetPrimaryTitle().IsValid()) {
            MoveUnlandedCourtier(*member, *member);
            continue;
        }
        const bool follows = (GetDynasty().IsValid() && &member->GetDynasty() == &GetDynasty()) ||
                             FindUnlandedRelationWeight(GetRelationKind(*member, false)).follows ||
                             &GetLatestSpouse(false) == member;
        if (follows && newCourt.IsValid())
            MoveUnlandedCourtier(*member, newCourt);
        else
            MoveUnlandedCourtier(*member, member->FindExileCourt(newCourt, -1, false));
    }
}

bool CCharacter::ShouldBecomeUnlanded() const
{
    if (m_RulerData == nullptr || GetDemesne().GetTitles().empty())
        return false;
    if ((m_RulerData->m_Flags2 & RULER2_INHERITING) != 0)
        return false;
    return !GetFirstCounty().IsValid() && !HasLandlessTitle(false) && !HasFamilyPalace();
}
