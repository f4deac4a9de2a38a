// The title database: creation and look-up of landed titles, the head and pagan coat-of-arms registries, and
// the world-wide passes: destruction, the yearly temporary-title pass, the world reset and the counts.
#include "source/title/titledatabase.h"

#include "source/title/titlehistory.h"

#include <algorithm>
#include <unordered_map>

#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/orvelidler/orvelidler.h"
#include "source/religion/religion.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/religioustitle.h"
#include "source/title/titletypes.h"

namespace {

std::unique_ptr<CTitleDatabase>& TitleDatabaseInstance()
{
    static std::unique_ptr<CTitleDatabase> instance;
    return instance;
}

template <class T>
void RemoveFirst(std::vector<T*>& titles, const T* title)
{
    auto it = std::find(titles.begin(), titles.end(), title);
    if (it != titles.end())
        titles.erase(it);
}

bool IsMultiplayerGame()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr && state->GetInterface() != nullptr && state->GetInterface()->IsMultiplayer();
}

}  // namespace

const CString& STitleKey::operator()(const CTitle& title) const
{
    return title.GetKey();
}

CTitleDatabase& CTitleDatabase::Instance()
{
    std::unique_ptr<CTitleDatabase>& instance = TitleDatabaseInstance();
    if (instance == nullptr)
        instance = std::make_unique<CTitleDatabase>();
    return *instance;
}

CTitleDatabase* CTitleDatabase::AccessInstance()
{
    return TitleDatabaseInstance().get();
}

void CTitleDatabase::Destroy()
{
    TitleDatabaseInstance().reset();
}

CTitleDatabase::CTitleDatabase()
    : m_LandedTitles{&GetNullTitle()}, m_JobTitles{&GetNullJobTitle()}, m_RegentTitle(&GetNullMinorTitle()),
      m_RebelTitle(&GetNullTitle()), m_MinorTitles{&GetNullMinorTitle()}, m_ReligiousTitles{&GetNullReligiousTitle()}
{
    std::fill(std::begin(m_SpecialMinorTitles), std::end(m_SpecialMinorTitles), &GetNullMinorTitle());
    std::fill(std::begin(m_SpecialJobs), std::end(m_SpecialJobs), &GetNullJobTitle());
    m_LandedByKey.Insert(&GetNullTitle());
}

CTitleDatabase::~CTitleDatabase()
{
    // All titles go at once: none may reach another while they are deleted.
    for (const std::unique_ptr<CLandedTitle>& title : m_OwnedLanded)
        title->ForgetLinks();
    m_OwnedLanded.clear();
}

CLandedTitle& CTitleDatabase::CreateLandedTitle(const CString& key, int32_t tier, bool created, CLandedTitle* baseTitle)
{
    if (key.empty() || m_NextLandedId >= MaxLandedTitles)
        return GetNullTitle();
    m_OwnedLanded.push_back(
        std::make_unique<CLandedTitle>(key, uint16_t(m_NextLandedId & 0xFFFF), tier, created, baseTitle));
    ++m_NextLandedId;
    CLandedTitle& title = *m_OwnedLanded.back();
    if (tier == TITLE_TIER_KINGDOM || tier == TITLE_TIER_EMPIRE)
        title.CreateLawModifier();
    m_LandedByKey.Insert(&title);
    m_LandedTitles.push_back(&title);
    if (created)
        m_CreatedTitles.push_back(&title);
    else if (tier == TITLE_TIER_BARONY)
        ++m_BaronyCount;
    return title;
}

void CTitleDatabase::RegisterCreatedTitle(CLandedTitle& title)
{
    if (title.IsValid() && std::find(m_CreatedTitles.begin(), m_CreatedTitles.end(), &title) == m_CreatedTitles.end())
        m_CreatedTitles.push_back(&title);
}

CLandedTitle* CTitleDatabase::FindByKey(const CString& key) const
{
    return m_LandedByKey.Find(key);
}

CLandedTitle& CTitleDatabase::FindLandedTitle(const CString& key) const
{
    CLandedTitle* title = key.empty() ? nullptr : FindByKey(key);
    return title != nullptr ? *title : GetNullTitle();
}

CLandedTitle& CTitleDatabase::FindTitleByIndex(uint16_t id) const
{
    auto it = std::lower_bound(m_LandedTitles.begin(), m_LandedTitles.end(), id,
                               [](const CLandedTitle* title, uint16_t wanted) { return title->GetId() < wanted; });
    return it != m_LandedTitles.end() && (*it)->GetId() == id ? **it : GetNullTitle();
}

CLandedTitle& CTitleDatabase::GetReligiousHeadTitle(const CReligion& religion) const
{
    if (!religion.IsValid())
        return GetNullTitle();
    for (CLandedTitle* title : m_ReligiousHeads) {
        if (&title->GetControlledReligion() == &religion)
            return *title;
    }
    return GetNullTitle();
}

void CTitleDatabase::SetReligiousHeadTitle(const CReligion& religion, CLandedTitle& title)
{
    for (CLandedTitle* head : m_ReligiousHeads) {
        if (&head->GetControlledReligion() == &religion) {
            head->SetControlledReligion(GetNullReligion());
            break;
        }
    }
    if (religion.IsValid() &&
        std::find(m_ReligiousHeads.begin(), m_ReligiousHeads.end(), &title) == m_ReligiousHeads.end())
        m_ReligiousHeads.push_back(&title);
    title.SetControlledReligion(religion);
}

CReligiousTitle& CTitleDatabase::GetReligiousTitle(const CReligion& religion) const
{
    for (CReligiousTitle* title : m_ReligiousTitles) {
        if (title->IsValid() && &title->GetReligion() == &religion && title->CanElectHead())
            return *title;
    }
    return GetNullReligiousTitle();
}

const CCoatOfArms* CTitleDatabase::GetPaganCoatOfArms(const CLandedTitle& title) const
{
    const CLandedTitle* wanted = &title;
    if (title.IsDynamic() && title.GetBaseTitle().IsValid())
        wanted = &title.GetBaseTitle();
    for (const SPaganCoatOfArms& record : m_PaganCoatsOfArms) {
        if (record.title == wanted)
            return &record.coatOfArms;
    }
    return nullptr;
}

void CTitleDatabase::AddPaganCoatOfArms(CLandedTitle& title, const CCoatOfArms& coatOfArms)
{
    m_PaganCoatsOfArms.push_back({&title, coatOfArms});
}

void CTitleDatabase::RemoveLanded(CLandedTitle& title)
{
    RemoveFirst(m_CreatedTitles, &title);
    RemoveFirst(m_LandedTitles, &title);
    RemoveFirst(m_Mercenaries, &title);
    RemoveFirst(m_ReligiousHeads, &title);
    RemoveFirst(m_HolyOrders, &title);
    m_LandedByKey.Remove(&title);
    m_PendingTemporary.erase(std::remove_if(m_PendingTemporary.begin(), m_PendingTemporary.end(),
                                            [&title](const auto& entry) { return entry.first == &title; }),
                             m_PendingTemporary.end());
    m_PaganCoatsOfArms.erase(std::remove_if(m_PaganCoatsOfArms.begin(), m_PaganCoatsOfArms.end(),
                                            [&title](const SPaganCoatOfArms& entry) { return entry.title == &title; }),
                             m_PaganCoatsOfArms.end());
    if (m_RebelTitle == &title)
        m_RebelTitle = &GetNullTitle();
}

void CTitleDatabase::DestroyTitle(CLandedTitle& title, bool remove)
{
    if (!title.IsValid())
        return;
    if (title.GetLiege().IsValid())
        title.SetLiege(GetNullTitle(), false);
    title.ClearDeJureLiege();
    const std::vector<CLandedTitle*> vassals = title.GetDeFactoVassals();
    for (CLandedTitle* vassal : vassals) {
        if (&vassal->GetLiege() == &title)
            vassal->SetLiege(GetNullTitle(), false);
    }
    title.ClearLineOfSuccession();
    title.ChangeHolder(GetNullCharacter());
    if (!remove) {
        title.SetFlag(TITLE_FLAG_ACTIVE, false);
        return;
    }
    for (CLandedTitle* created : m_CreatedTitles) {
        if (&created->GetBaseTitleLink() == &title)
            created->SetBaseTitle(title.GetBaseTitleLink());
    }
    // Nobody keeps a removed title among its old holdings.
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance()) {
        const CCharacterManager& manager = state->GetCharacterManager();
        for (const std::vector<CCharacter*>* list : {&manager.GetCharacters(), &manager.GetInactiveCharacters()}) {
            for (CCharacter* character : *list)
                character->DropOwnTitle(title);
        }
    }
    RemoveLanded(title);
    m_OwnedLanded.erase(
        std::find_if(m_OwnedLanded.begin(), m_OwnedLanded.end(),
                     [&title](const std::unique_ptr<CLandedTitle>& owned) { return owned.get() == &title; }));
}

namespace {
// One title's part of ClearHolder.
void ClearTitleHolder(CLandedTitle& title, const CCharacter& character)
{
    if (&title.GetHolder() == &character)
        title.ChangeHolder(GetNullCharacter());
    // The entries the title owns may outlive the character; they keep its id for saves.
    for (const CHistoryNode* entry : title.CollectHolderEntries()) {
        if (const auto* holder = dynamic_cast<const CTitleHistoryHolder*>(entry))
            const_cast<CTitleHistoryHolder*>(holder)->ForgetCharacter(character);
    }
}
}  // namespace

void CTitleDatabase::ClearHolder(const CCharacter& character)
{
    if (!character.IsValid() || m_ClearedHolders.contains(&character))
        return;
    for (CLandedTitle* title : m_LandedTitles)
        ClearTitleHolder(*title, character);
}

void CTitleDatabase::ClearHolders(const std::vector<const CCharacter*>& characters)
{
    m_ClearedHolders.insert(characters.begin(), characters.end());
    // The titles each character holds or a holder entry names, in the titles' order: the only ones
    // ClearHolder would change for it.
    std::unordered_map<const CCharacter*, std::vector<CLandedTitle*>> touched;
    const auto touch = [this, &touched](const CCharacter& character, CLandedTitle& title) {
        if (!m_ClearedHolders.contains(&character))
            return;
        std::vector<CLandedTitle*>& titles = touched[&character];
        if (titles.empty() || titles.back() != &title)
            titles.push_back(&title);
    };
    for (CLandedTitle* title : m_LandedTitles) {
        touch(title->GetHolder(), *title);
        for (const CHistoryNode* entry : title->CollectHolderEntries()) {
            if (const auto* holder = dynamic_cast<const CTitleHistoryHolder*>(entry)) {
                touch(holder->GetHolder(), *title);
                touch(holder->GetPrevious(), *title);
            }
        }
    }
    for (const CCharacter* character : characters) {
        if (!character->IsValid())
            continue;
        const auto found = touched.find(character);
        if (found == touched.end())
            continue;
        for (CLandedTitle* title : found->second)
            ClearTitleHolder(*title, *character);
    }
}

void CTitleDatabase::UpdateTemporaryTitles()
{
    if (IsMultiplayerGame())
        return;
    for (size_t i = m_PendingTemporary.size(); i-- > 0;) {
        std::pair<CLandedTitle*, int32_t>& entry = m_PendingTemporary[i];
        ++entry.second;
        if (entry.second > 1 && entry.first->GetReferenceCount() <= 0) {
            CLandedTitle* title = entry.first;
            entry = m_PendingTemporary.back();
            m_PendingTemporary.pop_back();
            DestroyTitle(*title, true);
        }
    }
    for (CLandedTitle* title : m_CreatedTitles) {
        if (!title->HasFlag(TITLE_FLAG_TEMPORARY) || title->IsActive() || title->GetReferenceCount() > 0)
            continue;
        if (std::none_of(m_PendingTemporary.begin(), m_PendingTemporary.end(),
                         [title](const auto& entry) { return entry.first == title; }))
            m_PendingTemporary.emplace_back(title, 0);
    }
}

void CTitleDatabase::RefreshDynastyTitleNames()
{
    for (CLandedTitle* title : m_LandedTitles) {
        if (title->GetDynasty().IsValid() && &title->GetDynasty() != &title->GetHolder().GetDynasty())
            title->SetDynasty(GetNullDynasty());
    }
    // Then each realm headed by a duchy or more binds its titles to its holder's house, highest tier first.
    for (int32_t tier = 5; tier >= 3; --tier) {
        for (CLandedTitle* title : m_LandedTitles) {
            CCharacter& holder = title->GetHolder();
            if (title->GetTier() != tier || !holder.IsValid() || holder.GetRealmBlock() == nullptr)
                continue;
            CDemesne& demesne = holder.EnsureDemesne();
            if (!demesne.IsValid() || demesne.GetTitles().empty() || demesne.GetTitles().front() != title)
                continue;
            if (holder.GetCulture().HasFlag(CULTURE_DYNASTY_TITLE_NAMES) &&
                holder.GetDynasty().GetCulture().HasFlag(CULTURE_DYNASTY_TITLE_NAMES))
                demesne.UpdateDynastyTitleNames(true);
        }
    }
}

void CTitleDatabase::ResetAllTitles()
{
    for (CLandedTitle* title : m_CreatedTitles)
        title->ResetToFileState();
    for (CLandedTitle* title : m_LandedTitles) {
        if (title->IsValid())
            title->ResetToFileState();
    }
}

void CTitleDatabase::RemoveCreatedTitles()
{
    const std::vector<CLandedTitle*> created = m_CreatedTitles;
    for (CLandedTitle* title : created) {
        RemoveLanded(*title);
        m_OwnedLanded.erase(
            std::find_if(m_OwnedLanded.begin(), m_OwnedLanded.end(),
                         [title](const std::unique_ptr<CLandedTitle>& owned) { return owned.get() == title; }));
    }
    m_NextLandedId -= int32_t(created.size());
    m_CreatedTitles.clear();
    for (CLandedTitle* title : m_LandedTitles) {
        if (title->IsValid())
            title->ResetToFileState();
    }
    m_PendingTemporary.clear();
}

void CTitleDatabase::CountDeJureCounties()
{
    for (CLandedTitle* title : m_LandedTitles)
        title->SetDeJureCountyCount(0);
    for (CLandedTitle* county : m_LandedTitles) {
        if (county->GetTier() != TITLE_TIER_COUNTY || !county->IsValid())
            continue;
        for (CLandedTitle* liege = &county->GetDeJureLiege(); liege->IsValid(); liege = &liege->GetDeJureLiege())
            liege->SetDeJureCountyCount(liege->GetDeJureCountyCount() + 1);
    }
}

void CTitleDatabase::ValidateTitlesAtGameStart()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->IsLoadedFromSave())
        return;
    // A title's repair may change lieges of others, never the list of titles.
    for (CLandedTitle* title : m_LandedTitles) {
        if (title->IsValid())
            title->ValidateAtGameStart();
    }
}

void CTitleDatabase::CheckCapitals(int32_t provinceCount)
{
    for (CLandedTitle* title : m_LandedTitles)
        title->CheckCapital(provinceCount);
}

CJobTitle& CTitleDatabase::FindJobTitle(const CString& key) const
{
    CJobTitle* title = m_JobByKey.Find(key);
    return title != nullptr ? *title : GetNullJobTitle();
}

CMinorTitle& CTitleDatabase::FindMinorTitle(const CString& key) const
{
    CMinorTitle* title = m_MinorByKey.Find(key);
    return title != nullptr ? *title : GetNullMinorTitle();
}

CReligiousTitle& CTitleDatabase::FindReligiousTitle(const CString& key) const
{
    CReligiousTitle* title = m_ReligiousByKey.Find(key);
    return title != nullptr ? *title : GetNullReligiousTitle();
}

CTitle* CTitleDatabase::FindVoterTitle(const CString& key) const
{
    return m_VotersByKey.Find(key);
}

void CTitleDatabase::RegisterVoter(CTitle& title)
{
    if (!title.IsVoter())
        return;
    m_VotersByKey.Insert(&title);
    m_VoterTitles.push_back(&title);
}
