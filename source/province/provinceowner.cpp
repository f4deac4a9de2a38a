// CProvince: who stands above a province (its owner, top liege, top title and its holder), its county
// title, and its culture and religion with their messages and counts.
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/culture/culture.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/government/government.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagevariables.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"

namespace {

// Before a game is set up for play (neither running nor set up).
bool IsBeforeSetUp()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state == nullptr || (!state->IsGameRunning() && !state->IsWorldSetUp());
}

bool IsRunningInGame()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr && state->IsGameRunning();
}

CCharacter* LocalPlayerCharacter()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return nullptr;
    CCharacter& character = state->GetLocalPlayer().GetCharacter();
    return character.IsValid() ? &character : nullptr;
}

const CCharacter& FollowLieges(const CCharacter& start)
{
    const CCharacter* current = &start;
    for (int32_t step = 0; step < 5; ++step) {
        const CCharacter& liege = current->GetLiege();
        if (!liege.IsValid() || &liege == current)
            break;
        current = &liege;
    }
    return *current;
}

const CCharacter& ControllerOf(const CSettlement& holding)
{
    const CCharacter& controller = holding.GetEffectiveController();
    return controller.IsValid() ? controller : holding.GetOwner();
}

}  // namespace

void CProvince::SetCountyTitle(CLandedTitle& title)
{
    if (m_CountyTitle != nullptr && m_CountyTitle->IsValid() && m_CountyTitle->GetProvince() == m_Id)
        m_CountyTitle->SetProvince(0);
    m_CountyTitle = &title;
    m_NoCounty = !title.IsValid();
    if (title.IsValid()) {
        title.SetProvince(m_Id);
        if (!m_Template->GetCountyTitle().IsValid())
            m_Template->SetCountyTitle(title);
    }
}

const CCulture& CProvince::GetStoredCulture() const
{
    return m_Culture != nullptr ? *m_Culture : GetNullCulture();
}

const CReligion& CProvince::GetStoredReligion() const
{
    return m_Religion != nullptr ? *m_Religion : GetNullReligion();
}

const CCulture& CProvince::GetCulture() const
{
    const CCharacter& holder = GetCountyTitle().GetHolder();
    if (IsBeforeSetUp() && holder.IsValid() && holder.GetGovernment().IsNomadic())
        return holder.GetCulture();
    const CCulture& culture = GetStoredCulture();
    return culture.IsValid() ? culture : holder.GetCulture();
}

const CReligion& CProvince::GetReligion() const
{
    const CCharacter& holder = GetCountyTitle().GetHolder();
    if (IsBeforeSetUp() && holder.IsValid() && holder.GetGovernment().IsNomadic())
        return holder.GetReligion();
    const CReligion& religion = GetStoredReligion();
    return religion.IsValid() ? religion : holder.GetReligion();
}

CCharacter* CProvince::FindChangeMessageRecipient(int32_t maxCharacters) const
{
    CCharacter* player = LocalPlayerCharacter();
    const CCharacter* current = &GetCountyTitle().GetHolder();
    if (player == nullptr || !current->IsValid())
        return nullptr;
    // The top of the chain (its own liege, or without a valid liege) is never told.
    for (int32_t count = 0; count < maxCharacters; ++count) {
        const CCharacter& liege = current->GetLiege();
        if (&liege == current || !liege.IsValid())
            return nullptr;
        if (current == player)
            return player;
        current = &liege;
    }
    return nullptr;
}

void CProvince::SetCulture(const CCulture& culture, bool notify)
{
    if (culture.IsValid() && IsRunningInGame() && m_Holdings.empty())
        return;
    if (notify) {
        if (CCharacter* recipient = FindChangeMessageRecipient(64)) {
            CMessageVariables variables;
            variables.Add("NAME", GetName()).Add("CULTURENAME", Localize(culture.GetKey()));
            CCharacter* recipients[] = {recipient};
            CMessageHandler::Instance().PostMessage("PROV_CULTURECHANGE", variables, recipients, recipient, nullptr,
                                                    nullptr, 0, nullptr);
        }
    }
    const CCulture& old = GetStoredCulture();
    if (&culture != &old) {
        if (old.IsValid())
            old.AdjustProvinceCount(-1);
        if (culture.IsValid())
            culture.AdjustProvinceCount(1);
    }
    m_Culture = &culture;
}

void CProvince::SetReligion(const CReligion& religion, bool notify)
{
    if (religion.IsValid() && IsRunningInGame() && m_Holdings.empty())
        return;
    if (notify) {
        if (CCharacter* recipient = FindChangeMessageRecipient(6)) {
            CMessageVariables variables;
            variables.Add("NAME", GetName()).Add("RELIGIONNAME", religion.GetName());
            CCharacter* recipients[] = {recipient};
            CMessageHandler::Instance().PostMessage("PROV_RELIGIONCHANGE", variables, recipients, recipient, nullptr,
                                                    nullptr, 0, nullptr);
        }
    }
    const CReligion& old = GetStoredReligion();
    if (&religion != &old) {
        if (religion.IsValid())
            ReligionDatabase::Instance().GetReligionByIndex(religion.GetIndex()).AddProvinceCount(1);
        if (old.IsValid())
            ReligionDatabase::Instance().GetReligionByIndex(old.GetIndex()).AddProvinceCount(-1);
    }
    m_Religion = &religion;
    if (notify) {
        SProvinceOnActionScope scope;
        scope.province = this;
        scope.fromReligion = old.IsValid() ? &old : nullptr;
        OnAction::Fire("on_county_religion_change", scope);
    }
}

CCharacter& CProvince::GetOwner() const
{
    const CSettlement& primary = GetPrimarySettlement();
    if (primary.IsValid())
        return const_cast<CCharacter&>(ControllerOf(primary));
    CCharacter& holder = GetCountyTitle().GetHolder();
    // No war links and no units yet: a holding held by another than its owner leaves the county holder.
    const CSettlement& fort = SettlementByIndex(m_Fort);
    if (fort.IsValid())
        return const_cast<CCharacter&>(ControllerOf(fort));
    const CSettlement& post = SettlementByIndex(m_TradePost);
    if (post.IsValid() && &post.GetOwner() == &holder && post.IsOccupied())
        return const_cast<CCharacter&>(ControllerOf(post));
    return holder;
}

CCharacter& CProvince::GetTopLiege() const
{
    const CCharacter& holder = GetCountyTitle().GetHolder();
    if (!holder.IsValid())
        return GetNullCharacter();
    const CCharacter* current = &FollowLieges(holder);
    for (int32_t overlord = 0; overlord < 4; ++overlord) {
        const CCharRealmBlock* block = current->GetRealmBlock();
        if (block == nullptr || !block->m_Overlord->IsValid())
            break;
        current = &FollowLieges(*block->m_Overlord);
    }
    return const_cast<CCharacter&>(*current);
}

CLandedTitle& CProvince::GetTopLiegeTitle() const
{
    CLandedTitle* title = &GetCountyTitle();
    for (int32_t step = 0; step < 8 && title->GetLiege().IsValid() && &title->GetLiege() != title; ++step)
        title = &title->GetLiege();
    return *title;
}

CCharacter& CProvince::GetTopTitleHolder() const
{
    CLandedTitle* title = &GetCountyTitle();
    if (!title->GetLiege().IsValid())
        return title->GetHolder();
    for (int32_t step = 0; step < 8; ++step) {
        CLandedTitle& liege = title->GetLiege();
        if (!liege.IsValid() || &liege == title || !liege.GetHolder().IsValid())
            break;
        title = &liege;
    }
    return title->GetHolder();
}
