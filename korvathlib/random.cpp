// CRandom, the synchronised generator with its seed, count and lock, and GameRandom.
#include "korvathlib/random.h"

#include <algorithm>
#include <array>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/log/randomlog.h"

namespace {

std::array<uint32_t, CRandom::StateSize> SeededState(uint32_t seed)
{
    std::array<uint32_t, CRandom::StateSize> state;
    state[0] = seed;
    for (uint32_t i = 1; i < uint32_t(CRandom::StateSize); ++i)
        state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
    return state;
}

CRandom g_SyncRandom;
int32_t g_SyncSeed = 0;
int32_t g_SyncCount = 0;
uint8_t g_SyncDisabled = 0;
int32_t g_RandomLogLevel = 0;

}  // namespace

void CRandom::Seed(uint32_t seed)
{
    if (seed == 0) {
        // Seed 0 is common (fresh objects, empty saves); its state is worked out once.
        static const std::array<uint32_t, StateSize> zeroState = SeededState(0);
        std::copy(zeroState.begin(), zeroState.end(), m_State);
        return;
    }
    const std::array<uint32_t, StateSize> state = SeededState(seed);
    std::copy(state.begin(), state.end(), m_State);
}

void CRandom::Regenerate()
{
    for (int32_t i = 0; i < StateSize; ++i) {
        const uint32_t y = (m_State[i] & 0x80000000u) | (m_State[(i + 1) % StateSize] & 0x7FFFFFFFu);
        uint32_t v = m_State[(i + 397) % StateSize] ^ (y >> 1);
        if (y & 1)
            v ^= 0x9908B0DFu;
        m_State[i] = v;
    }
}

void CRandom::SetIndex(int32_t index)
{
    if (index < 0 || index >= StateSize) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Random generator index " << index << " out of range; kept at " << m_Index
                                    << std::endl;
        return;
    }
    m_Index = index;
}

uint32_t CRandom::Next()
{
    if (m_Index == 0)
        Regenerate();
    uint32_t y = m_State[m_Index];
    m_Index = (m_Index + 1) % StateSize;
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

int32_t GetSyncRandom()
{
    if (g_SyncDisabled)
        return 0;
    const uint32_t y = g_SyncRandom.Next();
    ++g_SyncCount;
    return int32_t(y & 0x7FFFFFFFu);
}

void FillSyncRandomBuffer(int32_t values[SyncRandomBufferSize])
{
    for (int32_t i = 0; i < SyncRandomBufferSize; ++i)
        values[i] = GetSyncRandom();
}

void ReplaySyncRandom()
{
    g_SyncRandom.Seed(uint32_t(g_SyncSeed));
    // Draws only move the index between twists, so a replay twists once for every 624 draws begun and
    // tempers nothing.
    const int32_t count = std::max(g_SyncCount, 0);
    const int32_t twists = count == 0 ? 0 : (count - 1) / CRandom::StateSize + 1;
    for (int32_t i = 0; i < twists; ++i)
        g_SyncRandom.Regenerate();
    g_SyncRandom.SetIndex(count % CRandom::StateSize);
}

void SetSyncRandomSeed(int32_t seed)
{
    g_SyncSeed = seed;
    g_SyncCount = 0;
    g_SyncRandom.Seed(uint32_t(seed));
    g_SyncRandom.SetIndex(0);
}

int32_t GetSyncRandomSeed()
{
    return g_SyncSeed;
}

void SetSyncRandomCount(int32_t count)
{
    g_SyncCount = count;
}

int32_t GetSyncRandomCount()
{
    return g_SyncCount;
}

void SetSyncRandomDisabled(uint8_t disabled)
{
    g_SyncDisabled = disabled != 0;
}

bool IsSyncRandomDisabled()
{
    return g_SyncDisabled != 0;
}

void SetRandomLogLevel(int32_t level)
{
    g_RandomLogLevel = level;
    CRandomLog& log = CRandomLog::Instance();
    const uint32_t flags = log.GetFlags();
    log.SetFlags(level >= 2 ? flags | CRandomLog::FLAG_DETAILED : flags & ~uint32_t(CRandomLog::FLAG_DETAILED));
}

int32_t GetRandomLogLevel()
{
    return g_RandomLogLevel;
}

int32_t GameRandom(uint32_t& seed)
{
    const uint32_t first = seed * 214013u + 2531011u;
    const uint32_t second = first * 214013u + 2531011u;
    seed = second;
    return int32_t(((second >> 16) & 0x7FFF) * 32768u + ((first >> 16) & 0x7FFF));
}
