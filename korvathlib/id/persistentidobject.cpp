// The identity tables, the identity counter and the registration of identity objects.
#include "korvathlib/id/persistentidobject.h"

#include <atomic>
#include <thread>
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptkeywords.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/session/sessionregistry.h"

namespace {

constexpr uint32_t IdTableBuckets = 65535;
// The identity a removed object keeps in place of its own: {former id, this}.
constexpr uint32_t RemovedIdMarker = 65534;

// A bucket's head is its last element: new entries are appended and searches run backwards.
class CIdTable
{
public:
    CIdTable() : m_Buckets(IdTableBuckets) {}

    void Insert(CPersistentIdObject* object) { Bucket(object->GetPersistentId()).push_back(object); }
    CPersistentIdObject* Find(const CPersistentId& id) const
    {
        const std::vector<CPersistentIdObject*>& bucket = Bucket(id);
        for (auto it = bucket.rbegin(); it != bucket.rend(); ++it) {
            if ((*it)->GetPersistentId() == id)
                return *it;
        }
        return nullptr;
    }
    // The entry of exactly this object: another object registered under the same identity keeps its own.
    bool Remove(const CPersistentIdObject* object, const CPersistentId& id)
    {
        std::vector<CPersistentIdObject*>& bucket = Bucket(id);
        for (auto it = bucket.rbegin(); it != bucket.rend(); ++it) {
            if (*it == object) {
                bucket.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (const std::vector<CPersistentIdObject*>& bucket : m_Buckets) {
            for (CPersistentIdObject* object : bucket)
                visit(object);
        }
    }
    void Clear()
    {
        for (std::vector<CPersistentIdObject*>& bucket : m_Buckets)
            bucket.clear();
    }

private:
    std::vector<CPersistentIdObject*>& Bucket(const CPersistentId& id)
    {
        return m_Buckets[(id.GetType() * 65536u + id.GetId()) % IdTableBuckets];
    }
    const std::vector<CPersistentIdObject*>& Bucket(const CPersistentId& id) const
    {
        return m_Buckets[(id.GetType() * 65536u + id.GetId()) % IdTableBuckets];
    }

    std::vector<std::vector<CPersistentIdObject*>> m_Buckets;
};

// The tables live until the process ends, so that objects destroyed at exit can still leave them.
struct SIdSystem
{
    CIdTable* staticTable = nullptr;
    CIdTable* playTable = nullptr;
    uint16_t machineOffset = 0;
    int32_t counter = 0;
    std::atomic<uint8_t> lock{0};
};

SIdSystem& IdSystem()
{
    static SIdSystem system;
    return system;
}

class CIdLock
{
public:
    explicit CIdLock(std::atomic<uint8_t>& lock) : m_Lock(lock)
    {
        for (int32_t failures = 0;; ++failures) {
            uint8_t expected = 0;
            if (m_Lock.compare_exchange_weak(expected, 1, std::memory_order_acquire))
                return;
            if (failures < 5) {
                for (int32_t pause = 0; pause < (1 << failures); ++pause)
                    std::atomic_signal_fence(std::memory_order_seq_cst);
            } else {
                std::this_thread::yield();
            }
        }
    }
    CIdLock(const CIdLock&) = delete;
    CIdLock& operator=(const CIdLock&) = delete;
    ~CIdLock() { m_Lock.store(0, std::memory_order_release); }

private:
    std::atomic<uint8_t>& m_Lock;
};

CIdTable* TableOf(const CPersistentId& id)
{
    SIdSystem& system = IdSystem();
    return id.GetType() <= PERSISTENT_ID_PLAY_TYPE ? system.staticTable : system.playTable;
}

}  // namespace

void InitIdSystem(int32_t counterStart, uint16_t machineOffset)
{
    SIdSystem& system = IdSystem();
    CIdLock lock(system.lock);
    system.machineOffset = machineOffset;
    if (counterStart == 0 && system.playTable != nullptr) {
        ClearSessionRegistry();
        system.playTable->ForEach([](CPersistentIdObject* object) { object->m_Registered = false; });
        system.playTable->Clear();
    }
    system.counter = counterStart;
    if (system.playTable == nullptr)
        system.playTable = new CIdTable;
    if (system.staticTable == nullptr)
        system.staticTable = new CIdTable;
}

bool IsIdSystemInitialised()
{
    SIdSystem& system = IdSystem();
    CIdLock lock(system.lock);
    return system.playTable != nullptr && system.staticTable != nullptr;
}

CPersistentId NewIdentity()
{
    SIdSystem& system = IdSystem();
    CIdLock lock(system.lock);
    system.counter = int32_t(uint32_t(system.counter) + 1);
    return CPersistentId(PERSISTENT_ID_PLAY_TYPE + system.machineOffset, uint32_t(system.counter));
}

uint16_t GetIdMachineOffset()
{
    SIdSystem& system = IdSystem();
    CIdLock lock(system.lock);
    return system.machineOffset;
}

void SetIdCounter(int32_t value)
{
    SIdSystem& system = IdSystem();
    CIdLock lock(system.lock);
    system.counter = value;
}

CPersistentIdObject* FindPersistentObject(const CPersistentId& id)
{
    const CIdTable* table = TableOf(id);
    return table != nullptr ? table->Find(id) : nullptr;
}

std::vector<CPersistentId> CollectHighestIds()
{
    std::vector<CPersistentId> highest;
    highest.reserve(PERSISTENT_ID_PLAY_TYPE_COUNT);
    for (uint32_t i = 0; i < PERSISTENT_ID_PLAY_TYPE_COUNT; ++i)
        highest.emplace_back(PERSISTENT_ID_PLAY_TYPE + i, 0);
    const auto visit = [&highest](const CPersistentIdObject* object) {
        const CPersistentId& id = object->GetPersistentId();
        const uint32_t index = id.GetType() - PERSISTENT_ID_PLAY_TYPE;
        if (id.GetType() < PERSISTENT_ID_PLAY_TYPE || index >= PERSISTENT_ID_PLAY_TYPE_COUNT)
            return;
        if (id.GetId() > highest[index].GetId())
            highest[index] = id;
    };
    SIdSystem& system = IdSystem();
    for (const CIdTable* table : {system.staticTable, system.playTable}) {
        if (table != nullptr)
            table->ForEach(visit);
    }
    return highest;
}

CPersistentIdObject::~CPersistentIdObject()
{
    RemoveFromIdTables();
}

void CPersistentIdObject::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteKey(KEYWORD_ID);
    writer.WritePersistentId(m_Id);
}

int32_t CPersistentIdObject::ReadMember(CParser& parser, int32_t key)
{
    if (key != KEYWORD_ID)
        return parser.ReportUnexpected();
    CPersistentId read = m_Id;
    if (!parser.ReadPersistentId(read))
        return 0;
    // A registered object moves in the tables with its identity, so that no table keeps it under the old
    // one; an unset identity read over a registered one changes nothing.
    if (!m_Registered)
        m_Id = read;
    else if (!(read == m_Id) && !read.IsNull())
        RegisterPersistentId(read, false);
    return 1;
}

bool CPersistentIdObject::RegisterPersistentId(const CPersistentId& id, bool refuseDuplicates)
{
    CPersistentId identity = id;
    const CPersistentIdObject* holder = FindPersistentObject(identity);
    if (holder != nullptr && holder != this) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Failed to create id " << identity.GetId() << " " << identity.GetType()
                                    << ". Already exists in game.";
        if (identity.GetType() > 100)
            identity = NewIdentity();
        else if (refuseDuplicates)
            return false;
    } else if (holder == nullptr && identity.IsNull()) {
        identity = NewIdentity();
    }
    if (m_Registered) {
        if (CIdTable* table = TableOf(m_Id))
            table->Remove(this, m_Id);
    }
    m_Id = identity;
    m_Registered = true;
    return AddToIdTables();
}

bool CPersistentIdObject::CreateNew()
{
    return RegisterPersistentId(NewIdentity(), false);
}

bool CPersistentIdObject::AddToIdTables()
{
    CIdTable* table = TableOf(m_Id);
    if (table == nullptr)
        return false;
    table->Insert(this);
    return true;
}

bool CPersistentIdObject::RemoveFromIdTables()
{
    SIdSystem& system = IdSystem();
    if (system.staticTable == nullptr || system.playTable == nullptr || !m_Registered)
        return false;
    TableOf(m_Id)->Remove(this, m_Id);
    m_Id = CPersistentId(m_Id.GetId(), RemovedIdMarker);
    m_Registered = false;
    return true;
}
