// Character ids and the character lists of the character manager.
#include "source/character_manager/charactermanager.h"

#include <algorithm>
#include <limits>

#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charpendinglinks.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/gamestate/currentgamestate.h"
#include "source/religion/religion.h"
#include "source/title/titledatabase.h"

CCharacterManager::CCharacterManager() = default;

CCharacterManager::~CCharacterManager()
{
    Clear();
}

CCharacter& CCharacterManager::CreateCharacter(const CCharacterCreationParams& params)
{
    m_Created.push_back(std::make_unique<CCharacter>(false, true));
    CCharacter& character = *m_Created.back();
    character.AssignNewIdentity();
    if (params.culture != nullptr)
        character.SetCulture(*params.culture);
    if (params.religion != nullptr)
        character.SetReligion(*params.religion);
    character.SetFemale(params.female);
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    CDate birth = state != nullptr ? state->GetCurrentDate() : Date_1_1_1;
    birth.SetYear(birth.GetYear() - (params.age >= 0 ? params.age : 30));
    character.SetBirthDate(birth);
    AddCharacter(character);
    return character;
}

void CCharacterManager::RaiseHighestId(int32_t id)
{
    if (id > m_HighestId)
        m_HighestId = id;
}

int32_t CCharacterManager::TakeNextId()
{
    if (m_HighestId < std::numeric_limits<int32_t>::max())
        ++m_HighestId;
    return m_HighestId;
}

void CCharacterManager::AddCharacter(CCharacter& character)
{
    m_Characters.push_back(&character);
    character.EnsureRulerDataWithBirthday();
    if (character.GetId() <= uint32_t(std::numeric_limits<int32_t>::max()))
        RaiseHighestId(int32_t(character.GetId()));
}

void CCharacterManager::RemoveCharacter(const CCharacter& character)
{
    std::erase(m_Characters, &character);
    std::erase(m_Rulers, &character);
}

void CCharacterManager::RebuildRulerList()
{
    m_Rulers.clear();
    for (CCharacter* character : m_Characters) {
        const CCharRulerData* ruler = character->GetRulerData();
        if (ruler != nullptr && (ruler->m_Flags1 & RULER1_OWN_COURT) != 0)
            m_Rulers.push_back(character);
    }
}

void CCharacterManager::Clear()
{
    // Newest first; no title keeps a character that goes.
    while (!m_Created.empty()) {
        std::unique_ptr<CCharacter> character = std::move(m_Created.back());
        m_Created.pop_back();
        if (CTitleDatabase* titles = CTitleDatabase::AccessInstance())
            titles->ClearHolder(*character);
        RemoveCharacter(*character);
    }
    m_Characters.clear();
    m_Rulers.clear();
}

bool CCharacterManager::IsDeadByDate(const CCharacter& character, CDate date)
{
    const CCharRulerData* ruler = character.GetRulerData();
    if (ruler != nullptr && (ruler->m_Flags1 & RULER1_DEATH_PENDING) != 0)
        return true;
    return character.GetDeathDate() > Date_1_1_1 &&
           (date < character.GetBirthDate() || date >= character.GetDeathDate());
}

namespace {
// The link's character: the one resolved already, else the one of its identity, else none.
CCharacter* Resolve(const SPendingLink& link)
{
    if (link.character != nullptr)
        return link.character;
    if (link.id.IsNull())
        return nullptr;
    CCharacter& found = CCharacter::Find(link.id);
    return found.IsValid() ? &found : nullptr;
}

void ResolveReferences(CCharacter& character)
{
    const CCharPendingLinks* pending = character.GetPendingLinks();
    if (pending == nullptr)
        return;
    const auto link = [pending](EPendingLink which) { return Resolve(pending->m_Links[which]); };
    if (CCharacter* father = link(PENDING_FATHER))
        character.SetFather(*father);
    if (CCharacter* father = link(PENDING_REAL_FATHER))
        character.SetRealFather(*father);
    if (CCharacter* mother = link(PENDING_MOTHER))
        character.SetMother(*mother);
    if (CCharacter* regent = link(PENDING_REGENT))
        character.SetRegent(*regent);
    if (CCharacter* employer = link(PENDING_EMPLOYER))
        character.SetEmployer(*employer);
    if (CCharacter* host = link(PENDING_HOST))
        character.SetHost(*host);
    for (const SPendingLink& spouse : pending->m_Spouses) {
        CCharacter* found = Resolve(spouse);
        if (found != nullptr && found != &character && !character.IsSpouse(*found))
            character.AddSpouse(*found);
    }
}
}  // namespace

void CCharacterManager::ResolveAllReferences(CDate date)
{
    for (CCharacter* character : m_Characters) {
        if (!IsDeadByDate(*character, date))
            continue;
        ResolveReferences(*character);
        character->SetHost(*character);
    }
    for (CCharacter* character : m_Characters) {
        if (!IsDeadByDate(*character, date))
            ResolveReferences(*character);
    }
}

void CCharacterManager::RestoreMarriageAlliances(CDate date)
{
    for (CCharacter* man : m_Characters) {
        if (man->IsFemale() || IsDeadByDate(*man, date))
            continue;
        for (CCharacter* spouse : man->GetSpouses()) {
            if (spouse->IsValid() && !IsDeadByDate(*spouse, date) && !spouse->IsSpouse(*man))
                spouse->AddSpouse(*man);
        }
    }
}

void CCharacterManager::SetUpForPlay(CDate date)
{
    ResolveAllReferences(date);
    RestoreMarriageAlliances(date);
    for (CCharacter* character : m_Characters) {
        character->CountTraitKinds();
        character->RecalculateModifiers();
        character->UpdateAIPersonality();
    }
    RebuildRulerList();
}
