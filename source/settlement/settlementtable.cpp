// The application's settlement table and the holding look-ups that go through it.
#include "source/settlement/settlementtable.h"

#include <memory>

#include "source/title/landedtitle.h"

namespace {
std::unique_ptr<CSettlementTable> ApplicationTable;
}  // namespace

void ResetSettlementTable()
{
    ApplicationTable.reset();
    ApplicationTable = std::make_unique<CSettlementTable>();
}

CSettlementTable* GetSettlementTable()
{
    return CSettlementTable::GetRegistered();
}

CSettlement& SettlementByIndex(uint32_t handle)
{
    const CSettlementTable* table = GetSettlementTable();
    return table != nullptr ? table->Resolve(handle) : GetNullSettlement();
}

uint32_t AllocateSettlement()
{
    CSettlementTable* table = GetSettlementTable();
    return table != nullptr ? table->Alloc() : RECORD_HANDLE_NONE;
}

uint32_t AllocateSettlementAt(uint32_t handle)
{
    CSettlementTable* table = GetSettlementTable();
    return table != nullptr ? table->AllocAt(handle) : RECORD_HANDLE_NONE;
}

bool MarkSettlementSlotFree(uint32_t handle)
{
    CSettlementTable* table = GetSettlementTable();
    return table != nullptr && table->MarkFree(handle);
}

bool FreeSettlement(uint32_t handle)
{
    CSettlementTable* table = GetSettlementTable();
    return table != nullptr && table->Remove(handle);
}

uint32_t CreateSettlement(CProvince* province, CLandedTitle& barony)
{
    const uint32_t handle = AllocateSettlement();
    CSettlement& holding = SettlementByIndex(handle);
    if (!holding.IsValid())
        return RECORD_HANDLE_NONE;
    holding.SetProvince(province);
    holding.SetBaronyTitle(barony);
    return handle;
}

uint32_t CreateSettlement(CProvince* province, int32_t type, CLandedTitle& barony)
{
    const uint32_t handle = CreateSettlement(province, barony);
    if (type != HOLDING_NONE && handle != RECORD_HANDLE_NONE)
        SettlementByIndex(handle).SetType(type);
    return handle;
}
