// CCharacterManager: the portrait data every character needs before play: DNA checked or given, and
// portrait properties made.
#include <vector>

#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"

namespace {

// Generations of forebears given DNA along with a character that has none.
constexpr int32_t PortraitDataGenerations = 4;

}  // namespace

void CCharacterManager::EnsurePortraitData()
{
    for (const std::vector<CCharacter*>* list : {&m_Dead, &m_Living}) {
        for (CCharacter* character : *list) {
            if (!character->GetDna().empty())
                character->CheckDna();
        }
    }
    for (const std::vector<CCharacter*>* list : {&m_Dead, &m_Living}) {
        for (CCharacter* character : *list) {
            if (character->GetDna().empty())
                GenerateDNA(*character, PortraitDataGenerations, nullptr, nullptr, nullptr);
            if (character->GetPortraitProperties().empty())
                character->GeneratePortraitProperties();
        }
    }
}
