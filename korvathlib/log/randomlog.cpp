// CRandomLog: the ring of recent days, the per-thread buffers and their merge in task order.
#include "korvathlib/log/randomlog.h"

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <ostream>

#include <oneapi/tbb/enumerable_thread_specific.h>

#include "korvathlib/base/log/logfilename.h"
#include "korvathlib/base/log/logline.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"

namespace {
void ProcessorPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

void WriteRingToFile(const CRandomLogRing& ring, const CString& path)
{
    CVFSFile file(path, FILE_MODE_TEXT, true, "");
    ring.WriteTo(file);
}
}  // namespace

uint32_t CRandomLogRing::GetUsedSize() const
{
    return m_Write >= m_Read ? m_Write - m_Read : m_Write + uint32_t(m_Capacity) - m_Read;
}

bool CRandomLogRing::Reserve(int64_t needed)
{
    // One byte always stays free: a full ring would have write == read and read as empty.
    while (int64_t(m_Capacity) <= needed) {
        int64_t capacity = m_Capacity > 0 ? m_Capacity : InitialCapacity;
        while (capacity <= needed)
            capacity *= 2;
        if (capacity < GrowthLimit) {
            const uint32_t used = GetUsedSize();
            std::unique_ptr<char[]> data(new char[size_t(capacity)]);
            if (used > 0) {
                const uint32_t first = std::min(used, uint32_t(m_Capacity) - m_Read);
                std::memcpy(data.get(), m_Data.get() + m_Read, first);
                std::memcpy(data.get() + first, m_Data.get(), used - first);
            }
            m_Data = std::move(data);
            m_Capacity = int32_t(capacity);
            m_Read = 0;
            m_Write = used;
            return true;
        }
        const uint32_t used = GetUsedSize();
        if (used == 0)
            return false;
        try {
            WriteRingToFile(*this, LogFilePath("randomlog_huge"));
        } catch (const CFileException& exception) {
            LOG_LINE(LOG_KORVATH_ERROR) << "Random log content lost: " << exception.GetMessage() << std::endl;
        }
        Clear();
        needed -= used;
    }
    return true;
}

void CRandomLogRing::Append(const char* bytes, uint32_t n)
{
    if (n == 0 || !Reserve(int64_t(GetUsedSize()) + n))
        return;
    const uint32_t first = std::min(n, uint32_t(m_Capacity) - m_Write);
    std::memcpy(m_Data.get() + m_Write, bytes, first);
    std::memcpy(m_Data.get(), bytes + first, n - first);
    m_Write = uint32_t((uint64_t(m_Write) + n) % uint32_t(m_Capacity));
}

void CRandomLogRing::DiscardOldest(uint32_t n)
{
    if (n >= GetUsedSize())
        Clear();
    else
        m_Read = uint32_t((uint64_t(m_Read) + n) % uint32_t(m_Capacity));
}

void CRandomLogRing::WriteTo(CFile& file) const
{
    if (m_Write >= m_Read) {
        file.Write(m_Data.get() + m_Read, int32_t(m_Write - m_Read));
        return;
    }
    file.Write(m_Data.get() + m_Read, int32_t(uint32_t(m_Capacity) - m_Read));
    file.Write(m_Data.get(), int32_t(m_Write));
}

void CRandomLogThreadBuffer::Add(const char* text, uint32_t length)
{
    m_Entries.push_back({uint32_t(m_CurrentKey), uint32_t(m_Text.size()), length});
    m_Text.insert(m_Text.end(), text, text + length);
}

void CRandomLogThreadBuffer::Clear()
{
    m_Text.clear();
    m_Entries.clear();
    m_CurrentKey = 0;
    m_Consumed = 0;
}

struct CRandomLog::SThreadSlots
{
    tbb::enumerable_thread_specific<CRandomLogThreadBuffer*> slots{nullptr};
};

CRandomLog::CRandomLog() : m_ThreadSlots(std::make_unique<SThreadSlots>())
{
}

CRandomLog& CRandomLog::Instance()
{
    static CRandomLog log;
    return log;
}

CRandomLog::~CRandomLog()
{
    for (CRandomLogThreadBuffer* buffer : m_ThreadBuffers)
        delete buffer;
}

void CRandomLog::SetFlags(uint32_t flags)
{
    if ((GetFlags() & FLAG_BUFFERED) != 0 && (flags & FLAG_BUFFERED) == 0)
        Flush();
    m_Flags.store(flags, std::memory_order_release);
}

void CRandomLog::LockList()
{
    uint8_t expected = 0;
    int32_t round = 0;
    while (!m_ListLock.compare_exchange_weak(expected, 1, std::memory_order_acquire)) {
        expected = 0;
        if (round < 5) {
            for (int32_t i = 0; i < (1 << round); ++i)
                ProcessorPause();
            ++round;
        } else {
            sched_yield();
        }
    }
}

CRandomLogThreadBuffer& CRandomLog::GetThreadBuffer()
{
    CRandomLogThreadBuffer*& slot = m_ThreadSlots->slots.local();
    if (slot == nullptr) {
        slot = new CRandomLogThreadBuffer;
        LockList();
        m_ThreadBuffers.push_back(slot);
        UnlockList();
    }
    return *slot;
}

void CRandomLog::AppendLine(const char* text, uint32_t length)
{
    m_Ring.Append(text, length);
    m_Ring.Append("\n", 1);
    m_CurrentDayBytes += length + 1;
}

void CRandomLog::AddEntry(const CString& text)
{
    if ((GetFlags() & FLAG_BUFFERED) != 0)
        GetThreadBuffer().Add(text.data(), uint32_t(text.size()));
    else
        AppendLine(text.data(), uint32_t(text.size()));
}

void CRandomLog::Flush()
{
    LockList();
    std::vector<CRandomLogThreadBuffer*> buffers = m_ThreadBuffers;
    UnlockList();
    for (CRandomLogThreadBuffer* buffer : buffers) {
        std::stable_sort(buffer->m_Entries.begin() + buffer->m_Consumed, buffer->m_Entries.end(),
                         [](const SRandomLogEntry& a, const SRandomLogEntry& b) { return a.key < b.key; });
    }
    // Each round takes the run of the lowest key left, from the first buffer that holds it; so the merge
    // ends even when producers broke the rule that a key belongs to one buffer.
    for (;;) {
        CRandomLogThreadBuffer* chosen = nullptr;
        for (CRandomLogThreadBuffer* buffer : buffers) {
            if (buffer->m_Consumed < buffer->m_Entries.size() &&
                (chosen == nullptr ||
                 buffer->m_Entries[buffer->m_Consumed].key < chosen->m_Entries[chosen->m_Consumed].key))
                chosen = buffer;
        }
        if (chosen == nullptr)
            break;
        const uint32_t key = chosen->m_Entries[chosen->m_Consumed].key;
        while (chosen->m_Consumed < chosen->m_Entries.size() && chosen->m_Entries[chosen->m_Consumed].key == key) {
            const SRandomLogEntry& entry = chosen->m_Entries[chosen->m_Consumed];
            AppendLine(chosen->m_Text.data() + entry.offset, entry.length);
            ++chosen->m_Consumed;
        }
    }
    for (CRandomLogThreadBuffer* buffer : buffers)
        buffer->Clear();
}

void CRandomLog::BeginDay(uint32_t day)
{
    if (day <= m_CurrentDay)
        return;
    if (m_CurrentDayBytes > 0)
        m_Days.push_back({m_CurrentDay, m_CurrentDayBytes});
    m_CurrentDay = day;
    m_CurrentDayBytes = 0;
}

void CRandomLog::DiscardDaysBefore(uint32_t day)
{
    size_t count = 0;
    uint64_t bytes = 0;
    while (count < m_Days.size() && m_Days[count].day < day)
        bytes += m_Days[count++].bytes;
    m_Days.erase(m_Days.begin(), m_Days.begin() + std::ptrdiff_t(count));
    m_Ring.DiscardOldest(uint32_t(std::min<uint64_t>(bytes, UINT32_MAX)));
}

void CRandomLog::GetMemoryUse(uint64_t& allocated, uint64_t& used) const
{
    allocated += 8 * (m_Days.capacity() + m_ThreadBuffers.capacity());
    used += 8 * (m_Days.size() + m_ThreadBuffers.size());
    for (const CRandomLogThreadBuffer* buffer : m_ThreadBuffers) {
        allocated += buffer->m_Text.capacity() + 12 * buffer->m_Entries.capacity();
        used += buffer->m_Text.size() + 12 * buffer->m_Entries.size();
    }
    allocated += uint64_t(m_Ring.GetCapacity());
    used += m_Ring.GetUsedSize();
}

void CRandomLog::WriteToFile(const CString& path) const
{
    WriteRingToFile(m_Ring, path);
}

void CRandomLog::Reset()
{
    m_CurrentDay = 0;
    m_CurrentDayBytes = 0;
    m_Days.clear();
    m_Ring.Clear();
    LockList();
    for (CRandomLogThreadBuffer* buffer : m_ThreadBuffers)
        buffer->Clear();
    UnlockList();
}
