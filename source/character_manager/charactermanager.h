// CCharacterManager: the registry of the world's characters, owned by the world state.
#pragma once

#include <cstdint>

class CCharacterManager
{
public:
    // The largest character id ever added or loaded; 0 at the start.
    int32_t GetHighestId() const { return m_HighestId; }
    // Raises the highest id to the id when it is larger.
    void RaiseHighestId(int32_t id);
    // The highest id plus one, which becomes the highest id; the ids stop growing at the largest int32.
    int32_t TakeNextId();

private:
    int32_t m_HighestId = 0;
};
