// COffmapRecord: what an offmap policy and an offmap status share: a keyed modifier named by its entry,
// with a list and a trailing number.
#pragma once

#include <cstdint>
#include <vector>

#include "source/modifier/modifier.h"

class COffmapRecord : public CKeyedModifier
{
public:
    explicit COffmapRecord(const CString& key) : CKeyedModifier(key) {}

    virtual bool IsValid() const { return true; }
    // The block's keys are the offmap powers' reader's; here they are passed over.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    const std::vector<int32_t>& GetList() const { return m_List; }
    // 1 once the entry is read from a file; 0 for the null record.
    int32_t GetTrailingValue() const { return m_TrailingValue; }
    void SetTrailingValue(int32_t value) { m_TrailingValue = value; }

private:
    std::vector<int32_t> m_List;
    int32_t m_TrailingValue = 0;
};
