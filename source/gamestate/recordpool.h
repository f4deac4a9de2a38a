// CRecordPool: a paged store of records of one kind made and destroyed during play, reached by 32-bit
// handles whose generation byte tells a record from a later occupant of its slot.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/persistent/persistent.h"
#include "source/gamestate/poolrecord.h"

// Writes and reads itself as a block of handle = record entries, freed slots as handle = none with the
// generation they last had. Main thread only.
template <class T>
class CRecordPool : public CPersistent
{
public:
    static constexpr uint32_t PageSize = 1024;

    // The table starts with 1024 free slots; the first pool of a kind becomes the kind's pool.
    CRecordPool();
    CRecordPool(const CRecordPool&) = delete;
    CRecordPool& operator=(const CRecordPool&) = delete;
    // Destroys every record still held.
    ~CRecordPool() override;

    // The pool that handles of this kind resolve in without a pool at hand, or null.
    static CRecordPool* GetRegistered() { return s_Registered; }
    // The shared record every failed lookup of this kind returns, the kind's read-only null record; it is
    // never valid.
    static T& GetNullRecord() { return T::GetNull(); }

    // A new record in a free slot, its generation one more than the slot's last; RECORD_HANDLE_NONE when
    // the pool is locked or full.
    uint32_t Alloc();
    // A new record at exactly the slot and generation of a saved handle; RECORD_HANDLE_NONE when the slot
    // holds a record or cannot be reached.
    uint32_t AllocAt(uint32_t handle);
    // A saved free slot: it stays free, and its next record gets the generation after the handle's. False
    // when the slot holds a record or cannot be reached.
    bool MarkFree(uint32_t handle);
    // Destroys the record of exactly this handle; false for a stale, free or unknown handle.
    bool Remove(uint32_t handle);
    // Destroys every record.
    void RemoveAll();

    // The record of exactly this handle, else the null record: a stale handle never reaches the slot's
    // later occupant.
    T& Resolve(uint32_t handle) const;
    // The handles of all records in slot order.
    void CollectHandles(std::vector<uint32_t>& handles) const;
    // Calls visit(record) for every record in slot order.
    template <class Visit>
    void ForEach(Visit&& visit) const;

    uint32_t GetLiveCount() const { return m_LiveCount; }
    uint32_t GetCapacity() const { return uint32_t(m_Table.size()); }
    // -1 when the pool is empty.
    int32_t GetHighestUsedSlot() const { return m_HighestUsed; }
    // Set by every allocation and removal, for users that cache handles.
    bool IsChanged() const { return m_Changed; }
    void ClearChanged() { m_Changed = false; }
    // A locked pool adds, removes and grows nothing.
    void SetLocked(bool locked) { m_Locked = locked; }

    void WriteMembers(CScriptWriter& writer) const override;
    int32_t Read(CParser& parser) override;
    // An entry whose slot lies more than a page beyond the entries read before it is refused: the pool
    // uses slots in ascending order and writes them in slot order, so a save never holds one, and a
    // single such entry would make a few bytes of input grow the table to millions of slots.
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    struct SEntry
    {
        uint32_t next;
        uint32_t previous;
        T* record;
    };
    // Records never move: a page is allocated once and kept until the pool dies.
    struct SPage
    {
        alignas(T) unsigned char storage[PageSize * sizeof(T)];
        // The handle of each slot's record, its last one with the slot bits set when freed, or none.
        uint32_t handles[PageSize];
    };

    T* SlotRecord(uint32_t slot) const
    {
        return reinterpret_cast<T*>(m_Pages[slot / PageSize]->storage) + slot % PageSize;
    }
    uint32_t& SlotHandle(uint32_t slot) const { return m_Pages[slot / PageSize]->handles[slot % PageSize]; }
    // New entries are chained onto the tail of the free list in ascending order.
    bool GrowTable(uint32_t capacity);
    // The capacity after doubling until it exceeds the slot.
    static uint32_t CapacityFor(uint32_t capacity, uint32_t slot);
    bool EnsurePage(uint32_t slot);
    void Unlink(uint32_t slot);
    T& Construct(uint32_t slot, uint32_t handle);
    void Destroy(uint32_t slot, uint32_t handle);

    std::vector<std::unique_ptr<SPage>> m_Pages;
    std::vector<SEntry> m_Table;
    int32_t m_HighestUsed = -1;
    uint32_t m_LiveCount = 0;
    uint32_t m_FreeHead = RECORD_SLOT_NONE;
    bool m_Locked = false;
    bool m_Destroying = false;
    bool m_Changed = false;
    uint32_t m_EntriesRead = 0;

    static inline CRecordPool* s_Registered = nullptr;
};

// Parses a pool entry's key: a decimal int32, as the writer makes it. False for anything else.
bool ParseRecordHandle(const CString& text, uint32_t& handle);

template <class T>
CRecordPool<T>::CRecordPool()
{
    GrowTable(PageSize);
    if (s_Registered == nullptr)
        s_Registered = this;
}

template <class T>
CRecordPool<T>::~CRecordPool()
{
    m_Destroying = true;
    for (uint32_t slot = 0; int32_t(slot) <= m_HighestUsed; ++slot) {
        if (m_Table[slot].record != nullptr) {
            m_Table[slot].record->~T();
            SlotHandle(slot) = RECORD_HANDLE_NONE;
            m_Table[slot].record = nullptr;
        }
    }
    if (s_Registered == this)
        s_Registered = nullptr;
}

template <class T>
uint32_t CRecordPool<T>::CapacityFor(uint32_t capacity, uint32_t slot)
{
    uint64_t grown = capacity == 0 ? PageSize : capacity;
    while (grown <= slot)
        grown *= 2;
    return uint32_t(std::min<uint64_t>(grown, RECORD_SLOT_MAX));
}

template <class T>
bool CRecordPool<T>::GrowTable(uint32_t capacity)
{
    if (m_Locked || capacity > RECORD_SLOT_NONE)
        return false;
    const uint32_t old = uint32_t(m_Table.size());
    if (old >= capacity)
        return true;
    try {
        m_Table.resize(capacity);
        m_Pages.resize((capacity + PageSize - 1) / PageSize);
    } catch (const std::bad_alloc&) {
        m_Table.resize(old);
        return false;
    }
    for (uint32_t slot = old; slot < capacity; ++slot)
        m_Table[slot] = {slot + 1 < capacity ? slot + 1 : RECORD_SLOT_NONE, slot > old ? slot - 1 : RECORD_SLOT_NONE,
                         nullptr};
    if (m_FreeHead == RECORD_SLOT_NONE) {
        m_FreeHead = old;
    } else {
        uint32_t tail = m_FreeHead;
        while (m_Table[tail].next != RECORD_SLOT_NONE)
            tail = m_Table[tail].next;
        m_Table[tail].next = old;
        m_Table[old].previous = tail;
    }
    return true;
}

template <class T>
bool CRecordPool<T>::EnsurePage(uint32_t slot)
{
    std::unique_ptr<SPage>& page = m_Pages[slot / PageSize];
    if (page)
        return true;
    try {
        page = std::make_unique<SPage>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (uint32_t& handle : page->handles)
        handle = RECORD_HANDLE_NONE;
    return true;
}

template <class T>
void CRecordPool<T>::Unlink(uint32_t slot)
{
    SEntry& entry = m_Table[slot];
    if (entry.previous != RECORD_SLOT_NONE)
        m_Table[entry.previous].next = entry.next;
    else
        m_FreeHead = entry.next;
    if (entry.next != RECORD_SLOT_NONE)
        m_Table[entry.next].previous = entry.previous;
    entry.next = RECORD_SLOT_NONE;
    entry.previous = RECORD_SLOT_NONE;
}

template <class T>
T& CRecordPool<T>::Construct(uint32_t slot, uint32_t handle)
{
    Unlink(slot);
    ++m_LiveCount;
    m_Changed = true;
    T* record = new (SlotRecord(slot)) T();
    static_cast<CPoolRecord*>(record)->m_Handle = handle;
    SlotHandle(slot) = handle;
    m_Table[slot].record = record;
    if (m_HighestUsed < int32_t(slot))
        m_HighestUsed = int32_t(slot);
    return *record;
}

template <class T>
uint32_t CRecordPool<T>::Alloc()
{
    if (m_Locked || m_Destroying)
        return RECORD_HANDLE_NONE;
    if (m_FreeHead == RECORD_SLOT_NONE) {
        const uint32_t capacity = uint32_t(std::min<uint64_t>(uint64_t(m_Table.size()) * 2, RECORD_SLOT_MAX));
        if (capacity == m_Table.size() || !GrowTable(capacity))
            return RECORD_HANDLE_NONE;
    }
    const uint32_t slot = m_FreeHead;
    if (!EnsurePage(slot))
        return RECORD_HANDLE_NONE;
    // A never-used slot (last handle all ones) starts at generation 0.
    const uint32_t handle = slot | ((SlotHandle(slot) & 0xff000000u) + 0x1000000u);
    return Construct(slot, handle).GetHandle();
}

template <class T>
uint32_t CRecordPool<T>::AllocAt(uint32_t handle)
{
    const uint32_t slot = GetRecordSlot(handle);
    if (m_Locked || m_Destroying || slot == RECORD_SLOT_NONE)
        return RECORD_HANDLE_NONE;
    if (slot >= m_Table.size() && !GrowTable(CapacityFor(uint32_t(m_Table.size()), slot)))
        return RECORD_HANDLE_NONE;
    if (slot >= m_Table.size() || m_Table[slot].record != nullptr || !EnsurePage(slot))
        return RECORD_HANDLE_NONE;
    return Construct(slot, handle).GetHandle();
}

template <class T>
bool CRecordPool<T>::MarkFree(uint32_t handle)
{
    const uint32_t slot = GetRecordSlot(handle);
    if (m_Locked || m_Destroying || slot == RECORD_SLOT_NONE)
        return false;
    if (slot >= m_Table.size() && !GrowTable(CapacityFor(uint32_t(m_Table.size()), slot)))
        return false;
    // A live record keeps its handle: marking its slot free would leave two records claiming one slot.
    if (slot >= m_Table.size() || m_Table[slot].record != nullptr || !EnsurePage(slot))
        return false;
    SlotHandle(slot) = handle | RECORD_SLOT_NONE;
    return true;
}

template <class T>
void CRecordPool<T>::Destroy(uint32_t slot, uint32_t handle)
{
    T* record = m_Table[slot].record;
    --m_LiveCount;
    m_Changed = true;
    record->~T();
    std::fill_n(reinterpret_cast<unsigned char*>(record), sizeof(T), 0);
    SlotHandle(slot) = handle | RECORD_SLOT_NONE;
    m_Table[slot].record = nullptr;
    if (m_HighestUsed == int32_t(slot)) {
        do
            --m_HighestUsed;
        while (m_HighestUsed >= 0 && m_Table[uint32_t(m_HighestUsed)].record == nullptr);
    }
    m_Table[slot].previous = RECORD_SLOT_NONE;
    m_Table[slot].next = m_FreeHead;
    if (m_FreeHead != RECORD_SLOT_NONE)
        m_Table[m_FreeHead].previous = slot;
    m_FreeHead = slot;
}

template <class T>
bool CRecordPool<T>::Remove(uint32_t handle)
{
    const uint32_t slot = GetRecordSlot(handle);
    if (m_Locked || slot >= m_Table.size() || m_Table[slot].record == nullptr ||
        m_Table[slot].record->GetHandle() != handle)
        return false;
    Destroy(slot, handle);
    return true;
}

template <class T>
void CRecordPool<T>::RemoveAll()
{
    for (int32_t slot = m_HighestUsed; slot >= 0; --slot) {
        if (const T* record = m_Table[uint32_t(slot)].record)
            Remove(record->GetHandle());
    }
}

template <class T>
T& CRecordPool<T>::Resolve(uint32_t handle) const
{
    const uint32_t slot = GetRecordSlot(handle);
    if (slot < m_Table.size()) {
        T* record = m_Table[slot].record;
        if (record != nullptr && record->GetHandle() == handle)
            return *record;
    }
    return GetNullRecord();
}

template <class T>
void CRecordPool<T>::CollectHandles(std::vector<uint32_t>& handles) const
{
    handles.clear();
    handles.reserve(m_LiveCount);
    ForEach([&](const T& record) { handles.push_back(record.GetHandle()); });
}

template <class T>
template <class Visit>
void CRecordPool<T>::ForEach(Visit&& visit) const
{
    for (int32_t slot = 0; slot <= m_HighestUsed; ++slot) {
        if (T* record = m_Table[uint32_t(slot)].record)
            visit(*record);
    }
}

template <class T>
void CRecordPool<T>::WriteMembers(CScriptWriter& writer) const
{
    for (uint32_t page = 0; page < m_Pages.size(); ++page) {
        if (!m_Pages[page])
            continue;
        for (uint32_t slot = page * PageSize; slot < (page + 1) * PageSize && slot < m_Table.size(); ++slot) {
            const uint32_t handle = SlotHandle(slot);
            if (handle == RECORD_HANDLE_NONE)
                continue;
            // Keys are the handles' signed decimal text.
            if (const T* record = m_Table[slot].record)
                writer.WriteObject(ToString(int32_t(handle)), *record);
            else
                writer.WriteTokenValue(ToString(int32_t(slot | (handle & 0xff000000u))), CPersistent::DefaultKeyword);
        }
    }
}

template <class T>
int32_t CRecordPool<T>::Read(CParser& parser)
{
    m_EntriesRead = 0;
    return CPersistent::Read(parser);
}

template <class T>
int32_t CRecordPool<T>::ReadMember(CParser& parser, int32_t)
{
    uint32_t handle = 0;
    if (!ParseRecordHandle(parser.GetTokenText(), handle))
        return parser.ReportUnexpected();
    const uint64_t reach = uint64_t(m_EntriesRead++) + PageSize;
    if (GetRecordSlot(handle) >= m_Table.size() && GetRecordSlot(handle) >= reach) {
        parser.ReportMalformed();
        return parser.SkipValue();
    }
    const int32_t value = parser.GetTokrhs().GetKind();
    if (value == CPersistent::DefaultKeyword) {
        if (!MarkFree(handle))
            parser.ReportMalformed();
        return 1;
    }
    if (value != TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        return 1;
    }
    T& record = Resolve(AllocAt(handle));
    if (!record.IsValid()) {
        parser.ReportMalformed();
        return parser.SkipValue();
    }
    return record.Read(parser);
}
