// Moving a character from the court it lives at to another's: the wealth it leaves behind, who keeps it,
// its wards and guardian, the family that follows and the player's messages.
#include <vector>

#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/defines/defines.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagevariables.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {
bool IsMoveLanded(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags2 & RULER2_HOLDS_TITLES) != 0;
}

// Alive, not marked to die and, with a death date, alive by it.
bool FollowsTheMove(const CCharacter& character)
{
    return character.IsValid() && character.IsLivingNotDying();
}

// The share of the wealth the character leaves behind: the rate in thousandths as a 15-bit fraction.
int64_t MoveWealthShare(int64_t wealth, bool landed)
{
    const int64_t rate = (landed ? NDefines::NDiplomacy::BANISH_TAKE_WEALTH_PERCENTAGE_LANDED
                                 : NDefines::NDiplomacy::BANISH_TAKE_WEALTH_PERCENTAGE_COURTIER)
                             .GetRaw();
    const int64_t fraction = rate * 32768 / 1000;
    return (fraction * wealth) >> 15;
}

// The councillor stays at its liege's court when moved to its own while its liege outranks it.
bool StaysWithOutrankingLiege(const CCharacter& character, const CCharacter& host, const CCharacter& destination)
{
    const CCharacter& liege = character.GetLiege();
    return &host == &liege && &destination == &character &&
           character.GetPrimaryTitle().GetTier() < liege.GetPrimaryTitle().GetTier();
}
}  // namespace

void CCharacterManager::MoveToCourt(CCharacter& character, CCharacter& destination, CCharacter& receiver,
                                    bool takeWealth, bool handOverTitles, bool withFamily, bool refreshCourts,
                                    bool notify)
{
    CCharRulerData* ruler = character.GetRulerData();
    if (!destination.IsValid() || (ruler != nullptr && (ruler->m_Flags4 & RULER4_OFFMAP_RULER) != 0))
        return;
    CCharacter& local = CCurrentGameState::GetLocalCharacter();
    if (notify && local.IsValid() && &character.GetEmployer() == &local) {
        CMessageVariables variables;
        variables.Add("NAME", character.GetNameWithDynasty(GetNullTitle()));
        variables.Add("TARGET", destination.GetPrimaryTitle().GetFullName(
                                    TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), false, false, nullptr, false));
        CMessageHandler::Instance().PostCharacterMessage("EXILE_FROM_PLAYER", variables, &local, &character, nullptr,
                                                         nullptr, 0, nullptr);
    }
    CCharacter& oldEmployer = character.GetEmployer();
    CCharacter& oldHost = character.GetHost();

    if (takeWealth && ruler != nullptr && ruler->m_Money[MONEY_WEALTH].GetRaw() > 0) {
        const int64_t wealth = ruler->m_Money[MONEY_WEALTH].GetRaw();
        const int64_t share = MoveWealthShare(wealth, IsMoveLanded(character));
        if (CCharRulerData* gains = receiver.GetRulerData(); gains != nullptr && share > 0)
            gains->m_Money[MONEY_WEALTH] = CFixedPoint64::FromRaw(gains->m_Money[MONEY_WEALTH].GetRaw() + share);
        ruler->m_Money[MONEY_WEALTH] = CFixedPoint64::FromRaw(wealth - share);
    }

    // A ruler leaves only by losing its land, which the succession and landless rules carry out.
    if (character.IsRuler() && &destination != &character)
        return;

    bool keep = false;
    CCharacter& guardian = ruler != nullptr ? *ruler->m_Guardian : GetNullCharacter();
    if (!character.HasValidJob()) {
        if (guardian.IsValid() && character.IsVassalOf(guardian.GetEmployer(), false))
            keep = &character.GetLatestSpouse(false).GetEmployer() != &destination;
    } else if (StaysWithOutrankingLiege(character, oldHost, destination)) {
        keep = true;
    }
    if (!StaysWithOutrankingLiege(character, oldHost, destination)) {
        // The wards it brought up stay behind without a guardian.
        for (CCharacter* ward : m_Living) {
            CCharRulerData* wardRuler = ward->GetRulerData();
            if (wardRuler != nullptr && wardRuler->m_Guardian == &character)
                wardRuler->m_Guardian = &GetNullCharacter();
        }
    }
    CCharacter& spouse = character.GetLatestSpouse(false);
    if (withFamily && FollowsTheMove(spouse) && &spouse == &oldEmployer)
        keep = true;
    character.SetEmployer(destination);
    CCharacter::AddToCourt(character, character.IsImprisoned() || keep ? oldHost : destination);
    if (ruler != nullptr && ruler->m_Guardian->IsValid() && &character.GetHost() != &ruler->m_Guardian->GetEmployer())
        ruler->m_Guardian = &GetNullCharacter();
    if (notify && local.IsValid() && &destination == &local) {
        CMessageVariables variables;
        variables.Add("NAME", character.GetDisplayName());
        CMessageHandler::Instance().PostCharacterMessage("EXILE_TO_PLAYER", variables, &destination, &character,
                                                         nullptr, nullptr, 0, nullptr);
    }
    if (!withFamily)
        return;
    std::vector<CCharacter*> family;
    const auto follows = [&oldEmployer](const CCharacter& relative) {
        return FollowsTheMove(relative) && &relative != &oldEmployer && !IsMoveLanded(relative);
    };
    for (CCharacter* partner : character.GetSpouses()) {
        if (follows(*partner))
            family.push_back(partner);
    }
    if (ruler != nullptr && IsMoveLanded(character)) {
        for (CCharacter* consort : ruler->m_Consorts) {
            if (follows(*consort))
                family.push_back(consort);
        }
    }
    for (CCharacter* child : character.GetChildren()) {
        if (child->IsValid() && child->IsChild() && &child->GetEmployer() == &oldEmployer && child != &oldEmployer &&
            &child->GetMother() != &oldEmployer && &child->GetFather() != &oldEmployer && !child->IsRuler() &&
            child->IsLivingNotDying())
            family.push_back(child);
    }
    for (CCharacter* relative : family)
        MoveToCourt(*relative, destination, receiver, takeWealth, handOverTitles, false, refreshCourts, true);
}
