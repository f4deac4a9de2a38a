// The settlement table: every holding of the running game in one record pool, reached by handle.
#pragma once

#include <cstdint>

#include "source/gamestate/recordpool.h"
#include "source/settlement/settlement.h"

class CLandedTitle;
class CProvince;

// Holdings sit at fixed addresses in the pool's pages; freed slots come back with the next generation.
// The application keeps one table, made by ResetSettlementTable; the first table made while none is
// current becomes the current one, and every look-up below goes to it. Main thread only.
using CSettlementTable = CRecordPool<CSettlement>;

// Destroys the application's table with every holding in it and makes a new empty one, the current
// table.
void ResetSettlementTable();
// The current table; null when there is none.
CSettlementTable* GetSettlementTable();

// The holding of exactly this handle; the null holding for -1, an index beyond the table, a free slot,
// a stale generation, or without a table.
CSettlement& SettlementByIndex(uint32_t handle);
// A new holding of type none; RECORD_HANDLE_NONE on failure.
uint32_t AllocateSettlement();
// A new holding at exactly this handle; RECORD_HANDLE_NONE when the slot is taken or cannot be reached.
uint32_t AllocateSettlementAt(uint32_t handle);
// A saved free slot keeps its generation for the next holding given out in it.
bool MarkSettlementSlotFree(uint32_t handle);
// Destroys the holding of exactly this handle; false for a stale, free or unknown handle.
bool FreeSettlement(uint32_t handle);

// A holding of type none for the province and barony.
uint32_t CreateSettlement(CProvince* province, CLandedTitle& barony);
// The same with a type; any type but none gets its levy regiment, homed in the new holding.
uint32_t CreateSettlement(CProvince* province, int32_t type, CLandedTitle& barony);
