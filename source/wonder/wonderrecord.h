// SWonderRecord: what province history says of the wonder of one province before the wonder exists, and
// SWonderHistoryEntry, one line of a wonder's own history.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"

class CCharacter;
class CProvince;
class CWonderType;
class CWonderUpgradeType;

// The kind of a wonder history entry that tells who took the wonder over ("CHARACTER_TOOK_OWNERSHIP").
inline constexpr int32_t WONDER_HISTORY_OWNERSHIP = 4;

struct SWonderHistoryEntry
{
    int32_t kind = 0;
    CDate date = Date_1_1_1;
    uint16_t province = 0;
    CCharacter* first = nullptr;
    CCharacter* second = nullptr;
    int32_t value = -1;
    const void* object = nullptr;
    CString texts[3];
};

struct SWonderRecord
{
    CProvince* province = nullptr;
    const CWonderType* type = nullptr;
    int32_t stage = -1;
    CString name;
    CString description;
    std::vector<SWonderHistoryEntry> history;
    bool damaged = false;
    // The upgrades built, each once.
    std::vector<const CWonderUpgradeType*> upgrades;
};
