// CPoolRecord: the base of a record kept in a CRecordPool, and the handles that reach it. Record
// headers include this, not the pool with its reader and writer.
#pragma once

#include <cstdint>

#include "korvathlib/persistent/persistent.h"

// Handle: the low 24 bits are the slot, the high 8 the generation; all bits set is no record.
inline constexpr uint32_t RECORD_HANDLE_NONE = 0xffffffffu;
// The slot bits of a free slot's handle and of a free-list link that leads nowhere.
inline constexpr uint32_t RECORD_SLOT_NONE = 0xffffffu;
inline constexpr uint32_t RECORD_SLOT_MAX = 0xfffffeu;

constexpr uint32_t GetRecordSlot(uint32_t handle)
{
    return handle & RECORD_SLOT_NONE;
}

constexpr uint32_t GetRecordGeneration(uint32_t handle)
{
    return handle >> 24;
}

// The base of every pooled record: it carries its own handle.
class CPoolRecord : public CPersistent
{
public:
    uint32_t GetHandle() const { return m_Handle; }
    // A record in a pool; the shared null record of a kind is not.
    virtual bool IsValid() const { return m_Handle != RECORD_HANDLE_NONE; }

private:
    template <class T>
    friend class CRecordPool;
    uint32_t m_Handle = RECORD_HANDLE_NONE;
};
