// Guarded memory blocks: a singleton's own pages, switchable between no access, read-only and read-write.
#pragma once

#include <cstddef>
#include <cstdint>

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
