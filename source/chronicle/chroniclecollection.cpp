// CChronicleCollection: chronicles begun for their owners in the world's current year.
#include "source/chronicle/chroniclecollection.h"

#include <algorithm>

#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"

namespace {

int32_t CurrentYear()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr ? state->GetYear() : 0;
}

}  // namespace

CChronicle::CChronicle(const CCharacter& owner, int32_t year) : m_OwnerId(owner.GetPersistentId())
{
    m_Chapters.emplace_back(year);
}

CChronicleCollection::CChronicleCollection(const CCharacter& owner)
{
    ChangeOwner(owner);
}

bool CChronicleCollection::HasChapters() const
{
    return std::any_of(m_Chronicles.begin(), m_Chronicles.end(),
                       [](const std::unique_ptr<CChronicle>& chronicle) { return !chronicle->GetChapters().empty(); });
}

void CChronicleCollection::ChangeOwner(const CCharacter& owner)
{
    m_Chronicles.push_back(std::make_unique<CChronicle>(owner, CurrentYear()));
}
