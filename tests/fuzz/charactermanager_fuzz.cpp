// Fuzz target of the character manager's save block: any bytes read as the block of characters, in text
// and binary form, over a world holding one living character (so repeated, zero and negative ids meet a
// known one). Nothing crashes; every character ends in exactly one list, and the block written after the
// read reads back into the same lists.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "tests/support/testrealm.h"
#include "tests/support/testrecord.h"

namespace {

void CheckCharacterLists(const CCharacterManager& manager)
{
    size_t listed = 0;
    for (const auto* list :
         {&manager.GetLivingCharacters(), &manager.GetDeadCharacters(), &manager.GetInactiveCharacters()}) {
        for (const CCharacter* character : *list) {
            ++listed;
            if (!character->IsValid() || character->GetId() == 0)
                std::abort();
        }
    }
    if (listed != manager.GetCharacters().size() || int64_t(manager.GetHighestId()) < 1)
        std::abort();
}

void CheckBlock(const std::string& bytes, bool binary)
{
    CTestWorldCharacters world;
    CCharacterManager& manager = world.m_World.State().GetCharacterManager();
    CCharacter& known = world.MakeCharacter("Known");
    manager.AddLivingCharacter(known);
    ReadRecord(bytes, manager, binary, "save.ck");
    CheckCharacterLists(manager);
    const std::string written = WriteRecord(manager, binary);
    const size_t living = manager.GetLivingCharacters().size();
    const size_t dead = manager.GetDeadCharacters().size();
    ReadRecord(written, manager, binary, "save.ck");
    CheckCharacterLists(manager);
    if (manager.GetLivingCharacters().size() != living || manager.GetDeadCharacters().size() != dead)
        std::abort();
    manager.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const bool binary : {false, true})
        CheckBlock(bytes, binary);
    return 0;
}
