// CProvinceDisease: a disease present in a province, with how many outbreaks of it the province counts.
#pragma once

#include <cstdint>

class CDisease;

class CProvinceDisease
{
public:
    CProvinceDisease(const CDisease& disease, int32_t count) : m_Disease(&disease), m_Count(count) {}

    const CDisease& GetDisease() const { return *m_Disease; }
    // Present while above 0.
    int32_t GetCount() const { return m_Count; }
    void SetCount(int32_t count) { m_Count = count; }

private:
    const CDisease* m_Disease;
    int32_t m_Count;
};
