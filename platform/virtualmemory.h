// Whole committed pages whose access can be switched between none, read-only and read-write.
#pragma once

#include <cstddef>
#include <cstdint>

enum EPageProtection : int32_t
{
    PAGE_PROTECTION_NONE = 0,
    PAGE_PROTECTION_READ_ONLY = 1,
    PAGE_PROTECTION_READ_WRITE = 2,
};

// Page-aligned, zero-filled, read-write; null when the pages cannot be had.
void* AllocatePages(size_t size);
// size is the size given to AllocatePages; false when the protection cannot be changed.
bool ProtectPages(void* pages, size_t size, EPageProtection protection);
void FreePages(void* pages, size_t size);
