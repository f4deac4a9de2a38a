// CTimedModifierList: static modifiers with an expiry date, as provinces and holdings keep them.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/date.h"

class CKeyedModifier;

struct STimedModifier
{
    const CKeyedModifier* modifier = nullptr;
    // Date_1_1_1: never expires.
    CDate expiry = Date_1_1_1;
    // Set instead of taking the record out while the list is being walked.
    bool removed = false;
    uint8_t flag = 0;
};

// Records keep their insertion order. While a walk is open (BeginWalk), removals only mark the record;
// the last EndWalk takes the marked records out.
class CTimedModifierList
{
public:
    const std::vector<STimedModifier>& GetRecords() const { return m_Records; }
    void Append(const STimedModifier& record) { m_Records.push_back(record); }
    // The first unremoved record of the modifier key; null when none.
    STimedModifier* Find(const char* key);
    // Takes the record at the index out, or marks it while a walk is open.
    void RemoveAt(size_t index);
    void BeginWalk() { ++m_Walks; }
    void EndWalk();
    bool IsWalking() const { return m_Walks > 0; }
    void Clear() { m_Records.clear(); }
    // Whether the record has expired by the date: an expiry after 1.1.1 and before the date.
    static bool IsExpired(const STimedModifier& record, const CDate& date)
    {
        return Date_1_1_1 < record.expiry && record.expiry < date;
    }

private:
    std::vector<STimedModifier> m_Records;
    int32_t m_Walks = 0;
};
