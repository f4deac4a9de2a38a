// CNomadManager: the one manager of the program and the look-ups of clan records.
#include "source/nomad/nomadmanager.h"

#include <algorithm>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/nomad/nomad.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {
std::unique_ptr<CNomadManager> TheNomadManager;
}  // namespace

CNomadManager::CNomadManager() = default;

CNomadManager::~CNomadManager() = default;

CNomadManager& CNomadManager::Instance()
{
    if (TheNomadManager == nullptr)
        TheNomadManager = std::make_unique<CNomadManager>();
    return *TheNomadManager;
}

CNomadManager* CNomadManager::AccessInstance()
{
    return TheNomadManager.get();
}

void CNomadManager::DestroyInstance()
{
    TheNomadManager.reset();
}

CNomad& CNomadManager::GetNomadOfTitle(const CLandedTitle& title) const
{
    for (const std::unique_ptr<CNomad>& nomad : m_Nomads) {
        if (&nomad->GetTitle() == &title)
            return *nomad;
    }
    return CNomad::GetNull();
}

CLandedTitle& CNomadManager::GetClanTitle(const CCharacter& character)
{
    if (character.GetRealmBlock() == nullptr)
        return GetNullTitle();
    const std::vector<CLandedTitle*>& titles = character.GetDemesne().GetTitles();
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->IsCampaignStarted()) {
        for (CLandedTitle* title : titles) {
            if (title->HasFlag(TITLE_FLAG_NOMAD))
                return *title;
        }
        return GetNullTitle();
    }
    if (!titles.empty())
        return *titles.front();
    const std::vector<CLandedTitle*>& own = character.GetOwnTitles();
    return own.empty() ? GetNullTitle() : *own.front();
}

CNomad& CNomadManager::GetNomad(const CCharacter& character) const
{
    return GetNomadOfTitle(GetClanTitle(character));
}

CNomad& CNomadManager::GetNomadOfRuler(const CCharacter& ruler) const
{
    CNomad& nomad = GetNomad(ruler);
    return &nomad.GetTitle().GetHolder() == &ruler ? nomad : CNomad::GetNull();
}

CNomad& CNomadManager::GetOrCreateNomad(CLandedTitle& title)
{
    if (!title.IsValid())
        return CNomad::GetNull();
    CNomad& found = GetNomadOfTitle(title);
    if (found.IsValid())
        return found;
    const auto place = std::upper_bound(
        m_Nomads.begin(), m_Nomads.end(), title.GetId(),
        [](uint16_t id, const std::unique_ptr<CNomad>& nomad) { return id < nomad->GetTitle().GetId(); });
    return **m_Nomads.insert(place, std::make_unique<CNomad>(title));
}

CNomad& CNomadManager::FindBestClanHead(const CLandedTitle& top, bool ownHead, const CCharacter& excluded) const
{
    CNomad* best = &CNomad::GetNull();
    int64_t bestScore = 0;
    for (const std::unique_ptr<CNomad>& nomad : m_Nomads) {
        const CLandedTitle& clanTitle = nomad->GetTitle();
        CCharacter& head = clanTitle.GetHolder();
        const CCharRealmBlock* realm = head.GetRealmBlock();
        const CCharacter* overlord = realm != nullptr ? realm->m_Overlord : nullptr;
        const bool under = &clanTitle.GetLiege() == &top ||
                           (overlord != nullptr && overlord->IsValid() && overlord == &top.GetHolder());
        if (!under || !head.IsValid() || &head == &excluded || (!ownHead && &head.GetTopLiege(false) == &head))
            continue;
        int64_t score = head.GetPrestige().GetRaw();
        if (head.GetAge() < CCharacter::GetAdulthoodAge(head.IsFemale()))
            score -= 10000000 * int64_t(NDefines::NCharacter::AGE_ADULT - head.GetAge());
        if (!best->IsValid() || score > bestScore) {
            best = nomad.get();
            bestScore = score;
        }
    }
    return *best;
}
