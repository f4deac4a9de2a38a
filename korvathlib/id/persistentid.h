// CPersistentId: the identity {type, id} by which commands and references reach a persistent object.
#pragma once

#include <cstdint>

class CPersistentId
{
public:
    constexpr CPersistentId() = default;
    constexpr CPersistentId(uint32_t type, uint32_t id) : m_Type(type), m_Id(id) {}

    constexpr uint32_t GetType() const { return m_Type; }
    constexpr uint32_t GetId() const { return m_Id; }
    // {0, 0}: the unset identity.
    constexpr bool IsNull() const { return m_Type == 0 && m_Id == 0; }

    constexpr bool operator==(const CPersistentId&) const = default;

private:
    uint32_t m_Type = 0;
    uint32_t m_Id = 0;
};
