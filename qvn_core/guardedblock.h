// Guarded memory blocks: a singleton's own pages, switchable between no access, read-only and read-write;
// and CGuardedObject, a shared object constructed once in such a block and read-only afterwards.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>

#include "platform/virtualmemory.h"

struct SGuardedBlock
{
    void* base;
    // Requested size + 16 bytes.
    size_t mappedSize;
    // 16 bytes past the base rounded down to 16: the caller constructs its object here.
    void* object;
    size_t size;
    EPageProtection protection;
};

// Read-write pages for an object of the given size; null (nothing left allocated) when they cannot be had.
SGuardedBlock* AllocateGuardedBlock(size_t size);
// Switches the pages' access; false (state unchanged) when the system refuses.
bool ProtectGuardedBlock(SGuardedBlock* block, EPageProtection protection);
// Releases the pages and the record; the object must have been destroyed.
void FreeGuardedBlock(SGuardedBlock* block);

// The steps every guarded object offers, whatever its type, so that the start-up can walk a table of them.
class CGuardedObjectBase
{
public:
    // Allocates the block unless it is allocated; false when the pages cannot be had.
    virtual bool Allocate() = 0;
    // Constructs the object unless it is constructed or there is no block; true when it exists afterwards.
    virtual bool Construct() = 0;
    virtual bool IsAllocated() const = 0;
    virtual bool IsConstructed() const = 0;
    // Null before Allocate.
    virtual const SGuardedBlock* GetBlock() const = 0;

protected:
    constexpr CGuardedObjectBase() = default;
    ~CGuardedObjectBase() = default;
};

// One object of type T on pages of its own: allocated (zero-filled, no access), then constructed once by
// T's default constructor, after which its pages are read-only, so a write into it faults at the writing
// instruction instead of changing the object every user shares. Never destroyed: the process's end takes
// the pages back. The steps are serialised; once constructed, the object is read from any thread.
template <class T>
class CGuardedObject final : public CGuardedObjectBase
{
public:
    constexpr CGuardedObject() = default;
    CGuardedObject(const CGuardedObject&) = delete;
    CGuardedObject& operator=(const CGuardedObject&) = delete;

    bool Allocate() override
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        return AllocateLocked();
    }

    bool Construct() override
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        return ConstructLocked();
    }

    // The object, allocated and constructed first when that has not happened; throws std::bad_alloc when
    // its pages cannot be had.
    T& Get()
    {
        if (!m_Constructed.load(std::memory_order_acquire)) {
            std::lock_guard<std::mutex> guard(m_Lock);
            if (!AllocateLocked() || !ConstructLocked())
                throw std::bad_alloc();
        }
        return *m_Object;
    }

    bool IsAllocated() const override { return m_Block != nullptr; }
    bool IsConstructed() const override { return m_Constructed.load(std::memory_order_acquire); }
    const SGuardedBlock* GetBlock() const override { return m_Block; }

private:
    bool AllocateLocked()
    {
        if (m_Block != nullptr)
            return true;
        SGuardedBlock* block = AllocateGuardedBlock(sizeof(T));
        if (block == nullptr)
            return false;
        // Nothing may touch the pages until the object is built in them.
        ProtectGuardedBlock(block, PAGE_PROTECTION_NONE);
        m_Block = block;
        return true;
    }

    bool ConstructLocked()
    {
        if (m_Constructed.load(std::memory_order_relaxed))
            return true;
        if (m_Block == nullptr || !ProtectGuardedBlock(m_Block, PAGE_PROTECTION_READ_WRITE))
            return false;
        m_Object = new (m_Block->object) T();
        ProtectGuardedBlock(m_Block, PAGE_PROTECTION_READ_ONLY);
        m_Constructed.store(true, std::memory_order_release);
        return true;
    }

    std::mutex m_Lock;
    SGuardedBlock* m_Block = nullptr;
    T* m_Object = nullptr;
    std::atomic<bool> m_Constructed{false};
};
