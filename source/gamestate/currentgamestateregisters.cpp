// CCurrentGameState: the registers other subsystems keep in the world state (war names, played lines,
// pending bloodlines, kill lists, tooltip targets) and the consistency check of the liege relations.
#include <algorithm>

#include "korvathlib/dlc/expansioncontent.h"
#include "source/bloodline/bloodline.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/killlist.h"
#include "source/character_manager/charactermanager.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestateparts.h"
#include "source/gamestate/recordpools.h"
#include "source/title/landedtitle.h"

namespace {

bool Lists(const std::vector<CCharacter*>& list, const CCharacter& character)
{
    return std::find(list.begin(), list.end(), &character) != list.end();
}

// The order of the register: the hashes as unsigned 64-bit numbers.
bool IsBelow(int64_t a, int64_t b)
{
    return uint64_t(a) < uint64_t(b);
}

CFixedPoint ScoreOf(const CCharacter& character)
{
    return character.GetPrestige() + character.GetPiety();
}

}  // namespace

void CCurrentGameState::ForgetCharacter(CCharacter& character)
{
    m_CharacterManager->RemoveCharacter(character);
    m_Control->kinds.erase(character.GetId());
    if (const auto found = m_Control->ai.find(character.GetId());
        found != m_Control->ai.end() && &found->second->GetCharacter() == &character)
        RetireAI(character);
    if (m_PlayerCharacter == &character)
        m_PlayerCharacter = &GetNullCharacter();
    // The heir's death is a change of heir the next day sees.
    if (m_CachedHeir == &character)
        m_CachedHeir = &GetNullCharacter();
    for (const std::unique_ptr<CPlayerEvent>& event : m_Registers->playerEvents) {
        if (&event->GetScope().GetCharacter() == &character)
            event->AccessScope().SetCharacter(GetNullCharacter());
    }
    // No coalition keeps a pointer to it: it leaves them, and those against it are dissolved.
    for (const std::unique_ptr<CCoalition>& coalition : m_Registers->coalitions) {
        coalition->RemoveMember(character);
        if (&coalition->GetTarget() == &character) {
            coalition->Detach();
            coalition->SetActive(false);
        }
    }
}

void CCurrentGameState::AddActiveWar(std::unique_ptr<CWar> war)
{
    if (war != nullptr)
        m_Registers->activeWars.push_back(std::move(war));
}

std::unique_ptr<CWar> CCurrentGameState::RemoveActiveWar(const CWar& war)
{
    std::vector<std::unique_ptr<CWar>>& wars = m_Registers->activeWars;
    const auto found =
        std::find_if(wars.begin(), wars.end(), [&war](const auto& active) { return active.get() == &war; });
    if (found == wars.end())
        return nullptr;
    std::unique_ptr<CWar> removed = std::move(*found);
    wars.erase(found);
    return removed;
}

const std::vector<std::unique_ptr<CWar>>& CCurrentGameState::GetActiveWars() const
{
    return m_Registers->activeWars;
}

uint32_t CCurrentGameState::HashWarName(const CString& name)
{
    uint32_t hash = 2166136261u;
    for (const char byte : name) {
        hash *= 16777619u;
        hash ^= uint32_t(int32_t(static_cast<signed char>(byte)));
    }
    return hash;
}

void CCurrentGameState::RememberEndedWarName(const CString& name)
{
    RememberEndedWarHash(int32_t(HashWarName(name)));
}

void CCurrentGameState::RememberEndedWarHash(int32_t hash)
{
    std::vector<int64_t>& names = m_Registers->endedWarNames;
    const int64_t entry = hash;
    const auto place = std::lower_bound(names.begin(), names.end(), entry, IsBelow);
    if (place == names.end() || *place != entry)
        names.insert(place, entry);
}

const std::vector<int64_t>& CCurrentGameState::GetEndedWarNames() const
{
    return m_Registers->endedWarNames;
}

bool CCurrentGameState::IsWarNameUsed(const CString& name) const
{
    for (const std::unique_ptr<CWar>& war : m_Registers->activeWars) {
        if (war->GetName() == name)
            return true;
    }
    const std::vector<int64_t>& names = m_Registers->endedWarNames;
    const int64_t entry = int32_t(HashWarName(name));
    const auto place = std::lower_bound(names.begin(), names.end(), entry, IsBelow);
    return place != names.end() && *place == entry;
}

bool CCurrentGameState::HasValidCharacterVassalRelations() const
{
    if (!m_GameRunning || !m_RelationsCheck)
        return true;
    const CDate today = GetCurrentDate();
    const std::vector<CCharacter*>& characters = m_CharacterManager->GetCharacters();
    for (const CCharacter* character : characters) {
        const CCharRulerData* ruler = character->GetRulerData();
        if (ruler != nullptr && (ruler->m_Flags1 & RULER1_DEATH_PENDING) != 0)
            continue;
        const CDate death = character->GetDeathDate();
        if (death > Date_1_1_1 && !(character->GetBirthDate() <= today && today < death))
            continue;
        if (ruler == nullptr || (ruler->m_Flags1 & RULER1_DEAD) != 0 || &character->GetLiege() == character ||
            (ruler->m_Flags2 & RULER2_HOLDS_TITLES) == 0 || !character->GetFirstCounty().IsValid())
            continue;
        const CCharacter& liege = character->GetLiege();
        if (!Lists(liege.GetDemesne().GetDirectVassals(), *character))
            return false;
        // Up to the top liege; a chain longer than the world has characters goes round in a loop.
        const CCharacter* above = &liege;
        for (size_t steps = 0;; ++steps) {
            if (above == character || steps > characters.size())
                return false;
            if (!Lists(above->GetDemesne().GetIndirectVassals(), *character))
                return false;
            if (&above->GetLiege() == above)
                break;
            above = &above->GetLiege();
        }
        for (const CCharacter* vassal : character->GetDemesne().GetDirectVassals()) {
            if (&vassal->GetLiege() != character)
                return false;
        }
        for (const CCharacter* vassal : character->GetDemesne().GetIndirectVassals()) {
            if (vassal == character || !vassal->IsVassalOf(*character, false))
                return false;
        }
    }
    return true;
}

void CCurrentGameState::RecountRulerTraits()
{
    for (CCharacter* character : m_CharacterManager->GetRulers()) {
        const CCharRulerData* ruler = character->GetRulerData();
        if (ruler != nullptr && (ruler->m_Flags1 & RULER1_ACTIVE_RULER) != 0)
            character->CountTraitKinds();
    }
}

void CCurrentGameState::RecordPlayedCharacter(const CCharacter& old, const CCharacter& next)
{
    std::vector<std::vector<CPlayedCharacterRecord>>& chains = m_Registers->characterHistory;
    const int32_t oldId = int32_t(old.GetId());
    for (std::vector<CPlayedCharacterRecord>& chain : chains) {
        if (chain.empty() || chain.back().m_Identity != oldId)
            continue;
        chain.back().m_Score = ScoreOf(old);
        if (next.IsValid())
            chain.emplace_back(int32_t(next.GetId()), ScoreOf(next), m_Date);
        return;
    }
    std::vector<CPlayedCharacterRecord>& chain = chains.emplace_back();
    chain.emplace_back(oldId, ScoreOf(old), m_StartDate);
    if (next.IsValid())
        chain.emplace_back(int32_t(next.GetId()), ScoreOf(next), m_Date);
}

const std::vector<std::vector<CPlayedCharacterRecord>>& CCurrentGameState::GetCharacterHistory() const
{
    return m_Registers->characterHistory;
}

void CCurrentGameState::AddPendingBloodline(const SPendingBloodline& pending)
{
    m_Registers->pendingBloodlines.push_back(pending);
}

const std::vector<SPendingBloodline>& CCurrentGameState::GetPendingBloodlines() const
{
    return m_Registers->pendingBloodlines;
}

void CCurrentGameState::CreatePendingBloodlines()
{
    for (const SPendingBloodline& pending : m_Registers->pendingBloodlines) {
        if (!IsExpansionContentActive(pending.expansion))
            continue;
        CBloodline& bloodline = CreateBloodline(pending.type);
        if (!bloodline.IsValid())
            continue;
        const CCharacter& founder = CCharacter::Find(pending.founder);
        bloodline.SetFounder(founder);
        if (founder.IsValid()) {
            bloodline.LinkFounderCharacter(founder);
            bloodline.AddMember(founder);
        }
        bloodline.SetCreationDate(pending.date);
        if (!pending.name.empty())
            bloodline.SetCustomName(pending.name);
        if (!pending.description.empty())
            bloodline.SetCustomDescription(pending.description);
    }
}

CBloodline& CCurrentGameState::CreateBloodline(const CString& type)
{
    CRecordPool<CBloodline>& pool = m_RecordPools->GetBloodlines();
    CBloodline& bloodline = pool.Resolve(pool.Alloc());
    if (bloodline.IsValid())
        bloodline.SetType(type);
    return bloodline;
}

void CCurrentGameState::RegisterKillList(CKillList& list)
{
    std::vector<CKillList*>& lists = m_Registers->killLists;
    const auto place = std::partition_point(lists.begin(), lists.end(), [&list](const CKillList* registered) {
        return registered->GetCount() >= list.GetCount();
    });
    lists.insert(place, &list);
}

void CCurrentGameState::UnregisterKillList(const CKillList& list)
{
    std::vector<CKillList*>& lists = m_Registers->killLists;
    if (const auto found = std::find(lists.begin(), lists.end(), &list); found != lists.end())
        lists.erase(found);
}

void CCurrentGameState::SortKillLists()
{
    std::stable_sort(m_Registers->killLists.begin(), m_Registers->killLists.end(),
                     [](const CKillList* a, const CKillList* b) { return a->GetCount() > b->GetCount(); });
}

const std::vector<CKillList*>& CCurrentGameState::GetKillLists() const
{
    return m_Registers->killLists;
}

void CCurrentGameState::SetTooltipEventTarget(int32_t name, const CScope& scope)
{
    std::vector<std::unique_ptr<CEventScopeValue>>& targets = m_Registers->tooltipTargets;
    const auto found =
        std::find_if(targets.begin(), targets.end(), [name](const auto& target) { return target->GetName() == name; });
    if (found != targets.end()) {
        (*found)->TakeFrom(scope);
        return;
    }
    auto target = std::make_unique<CEventScopeValue>(name);
    if (target->TakeFrom(scope))
        targets.push_back(std::move(target));
}

const CEventScopeValue& CCurrentGameState::FindTooltipEventTarget(int32_t name) const
{
    static const CEventScopeValue none;
    for (const std::unique_ptr<CEventScopeValue>& target : m_Registers->tooltipTargets) {
        if (target->GetName() == name)
            return *target;
    }
    return none;
}

CFlagSet& CCurrentGameState::AccessWorldFlags()
{
    return m_Registers->worldFlags;
}

const CFlagSet& CCurrentGameState::GetWorldFlags() const
{
    return m_Registers->worldFlags;
}

CScriptStore& CCurrentGameState::AccessWorldScriptStore()
{
    return m_Registers->worldScriptStore;
}

const CScriptStore& CCurrentGameState::GetWorldScriptStore() const
{
    return m_Registers->worldScriptStore;
}
