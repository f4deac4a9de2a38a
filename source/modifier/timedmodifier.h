// STimedModifier: a static modifier with an expiry date, as provinces and holdings keep them in the
// engine's pointer list, which lets the owner's rebuild walk it while records are removed.
#pragma once

#include <cstdint>

#include "korvathlib/date.h"
#include "korvathlib/pointerlist.h"
#include "source/modifier/appliedmodifier.h"

class CKeyedModifier;
class CModifier;

struct STimedModifier : public CAppliedModifier
{
    STimedModifier() = default;
    STimedModifier(const CKeyedModifier* keyed, CDate expiryDate = Date_1_1_1, uint8_t flags = 0)
        : modifier(keyed), expiry(expiryDate), flag(flags)
    {
    }

    const CKeyedModifier* modifier = nullptr;
    // Date_1_1_1: never expires.
    CDate expiry = Date_1_1_1;
    uint8_t flag = 0;

    // An expiry after 1.1.1 and before the date.
    bool IsExpiredBy(const CDate& date) const { return Date_1_1_1 < expiry && expiry < date; }
    const CModifier& GetAppliedModifier() const override;
    CDate GetAppliedExpiry() const override { return expiry; }
};

// The owner holds the records; the list only points at them.
using CTimedModifierRecords = CPointerList<STimedModifier>;

// The first record not removed whose modifier has the key; null when none.
STimedModifier* FirstTimedModifierOf(const CTimedModifierRecords& records, const char* key);
// Takes the record out of the list (only marked while the owner walks it) and deletes it.
void DeleteTimedModifierRecord(CTimedModifierRecords& records, STimedModifier* record);
// The rebuild's step: deletes the records expired by the date and adds the others' modifiers to the sum,
// in list order. Started while another walk is open, it leaves the unlinking to that walk's end.
void AddUnexpiredTimedModifiers(CTimedModifierRecords& records, CModifier& sum, const CDate& date);
// Deletes every record still in the list (a marked one is gone already) and empties it.
void DeleteAllTimedModifiers(CTimedModifierRecords& records);
