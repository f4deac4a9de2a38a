// CRandomLog: the in-memory log of random use, kept per game day so that peers can compare their runs.
// Parallel work writes into one buffer per thread; the buffers are merged in task order afterwards.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"

class CFile;

// A circular byte buffer; the used size is write - read, plus the capacity when write < read.
class CRandomLogRing
{
public:
    // Below this the ring grows; at it the content goes to the "randomlog_huge" file instead.
    static constexpr int64_t GrowthLimit = 1073741824;
    static constexpr int32_t InitialCapacity = 1048576;

    // Room for at least the needed bytes (doubling from 1 MB); at the growth limit the ring is written
    // out, emptied and the need reduced by what it held. False when even an empty ring cannot hold it.
    bool Reserve(int64_t needed);
    // Bytes that cannot be held are dropped.
    void Append(const char* bytes, uint32_t n);
    // Drops the oldest bytes; the ring is emptied when n is not below the used size.
    void DiscardOldest(uint32_t n);
    void Clear() { m_Read = m_Write = 0; }
    // The used bytes, oldest first, with the file's unconverted byte write.
    void WriteTo(CFile& file) const;

    uint32_t GetUsedSize() const;
    int32_t GetCapacity() const { return m_Capacity; }

private:
    std::unique_ptr<char[]> m_Data;
    int32_t m_Capacity = 0;
    uint32_t m_Read = 0;
    uint32_t m_Write = 0;
};

struct SRandomLogEntry
{
    uint32_t key;
    uint32_t offset;
    uint32_t length;
};

// The entries one thread made since the last merge; allocations are kept across merges.
class CRandomLogThreadBuffer
{
public:
    // An entry tagged with the current key.
    void Add(const char* text, uint32_t length);
    // Empty, key 0; the allocations stay.
    void Clear();

    // Set by whoever hands the thread its next piece of work (the loading pool: the task's number).
    int32_t m_CurrentKey = 0;
    std::vector<char> m_Text;
    std::vector<SRandomLogEntry> m_Entries;
    uint32_t m_Consumed = 0;
};

class CRandomLog
{
public:
    enum EFlag : uint32_t
    {
        // Random draws are written to the log.
        FLAG_DETAILED = 1,
        // Entries go to the per-thread buffers.
        FLAG_BUFFERED = 2,
    };

    struct SDay
    {
        uint32_t day;
        uint32_t bytes;
    };

    // Created on first use, thread-safely.
    static CRandomLog& Instance();

    CRandomLog();
    CRandomLog(const CRandomLog&) = delete;
    CRandomLog& operator=(const CRandomLog&) = delete;
    ~CRandomLog();

    uint32_t GetFlags() const { return m_Flags.load(std::memory_order_acquire); }
    // Leaving buffered mode merges the thread buffers first. Main thread only.
    void SetFlags(uint32_t flags);

    // The calling thread's buffer, created (and listed for merging) on its first call.
    CRandomLogThreadBuffer& GetThreadBuffer();
    // One entry: into the thread's buffer while buffered, else straight into the ring.
    void AddEntry(const CString& text);
    // Moves every buffered entry into the ring: ascending keys, one thread's entries of a key in the order
    // it made them. Main thread, while no parallel work writes.
    void Flush();

    // A later day starts; the current one is recorded when it holds bytes.
    void BeginDay(uint32_t day);
    // Drops the whole recorded days before the day from the ring.
    void DiscardDaysBefore(uint32_t day);
    // Adds the log's allocated and used bytes to the counters.
    void GetMemoryUse(uint64_t& allocated, uint64_t& used) const;
    // The ring's bytes, oldest first, into the file of the user directory (emptied first); the ring stays.
    // Throws CFileException.
    void WriteToFile(const CString& path) const;
    // A new game: no days, an empty ring and empty thread buffers; nothing is freed.
    void Reset();

    const CRandomLogRing& GetRing() const { return m_Ring; }
    const std::vector<SDay>& GetDays() const { return m_Days; }
    uint32_t GetCurrentDay() const { return m_CurrentDay; }
    uint32_t GetCurrentDayBytes() const { return m_CurrentDayBytes; }

private:
    void AppendLine(const char* text, uint32_t length);
    void LockList();
    void UnlockList() { m_ListLock.store(0, std::memory_order_release); }

    // Each thread's buffer, found through oneTBB's thread-local storage (kept out of this header).
    struct SThreadSlots;

    std::atomic<uint8_t> m_ListLock = 0;
    std::vector<CRandomLogThreadBuffer*> m_ThreadBuffers;
    std::unique_ptr<SThreadSlots> m_ThreadSlots;
    CRandomLogRing m_Ring;
    // Bits 2 and 3 are set from the start and not tested.
    std::atomic<uint32_t> m_Flags = 12;
    uint32_t m_CurrentDay = 0;
    uint32_t m_CurrentDayBytes = 0;
    std::vector<SDay> m_Days;
};
