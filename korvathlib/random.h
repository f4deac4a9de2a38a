// CRandom (MT19937), the synchronised generator that keeps multiplayer peers identical, and the small
// per-object generator GameRandom.
#pragma once

#include <cstdint>

// A Mersenne twister (MT19937) whose state is the same on every machine for the same seed.
class CRandom
{
public:
    static constexpr int32_t StateSize = 624;

    // All words zero until Seed: every draw then gives 0.
    CRandom() = default;

    // Fills the state from the seed; the index is left alone, so callers set it to 0 to draw from the
    // start.
    void Seed(uint32_t seed);
    // The twist of all 624 words.
    void Regenerate();
    // The next tempered word; the words are regenerated first whenever the index is 0.
    uint32_t Next();

    int32_t GetIndex() const { return m_Index; }
    // Saves and commands hand indices in: one outside 0 to 623 is logged and refused, the index stays.
    void SetIndex(int32_t index);
    const uint32_t* GetState() const { return m_State; }

private:
    uint32_t m_State[StateSize] = {};
    // The next word to deliver, 0 to 623.
    int32_t m_Index = 0;
};

// The synchronised generator: one program-wide CRandom with the seed it was set from and the number of
// draws since. Draws are refused while the lock flag is set (clear at program start), so that only code
// that runs the same on every peer advances it. The flag is a plain byte changed on the main thread only.

// A draw with the top bit cleared (0 to 2,147,483,647); 0, without drawing or counting, while locked.
int32_t GetSyncRandom();
// 1000 results of GetSyncRandom, for parallel work that must not draw itself.
inline constexpr int32_t SyncRandomBufferSize = 1000;
void FillSyncRandomBuffer(int32_t values[SyncRandomBufferSize]);
// Puts the generator where it stood after the stored count of draws from the stored seed.
void ReplaySyncRandom();
// Stores the seed, sets the count to 0 and seeds the words, so that draws follow the seed right away.
void SetSyncRandomSeed(int32_t seed);
int32_t GetSyncRandomSeed();
// Stores the count of draws; ReplaySyncRandom brings the words in line with it.
void SetSyncRandomCount(int32_t count);
int32_t GetSyncRandomCount();
// Non-zero locks, zero unlocks.
void SetSyncRandomDisabled(uint8_t disabled);
bool IsSyncRandomDisabled();

// Sets the lock flag for its scope and puts the earlier value back when it ends, so scopes nest.
class CSyncRandomLock
{
public:
    explicit CSyncRandomLock(bool locked) : m_Previous(IsSyncRandomDisabled()) { SetSyncRandomDisabled(locked); }
    CSyncRandomLock(const CSyncRandomLock&) = delete;
    CSyncRandomLock& operator=(const CSyncRandomLock&) = delete;
    ~CSyncRandomLock() { SetSyncRandomDisabled(m_Previous); }

private:
    bool m_Previous;
};

// The random debug level (0 off, 1 full checksums, 2 random log, 3 extreme random log); levels of 2 and
// above switch on the detailed entries of the random log.
void SetRandomLogLevel(int32_t level);
int32_t GetRandomLogLevel();

// Two linear congruential steps on the holder's seed; 30 bits (0 to 1,073,741,823): the second step
// gives the high 15 bits, the first the low 15.
int32_t GameRandom(uint32_t& seed);
