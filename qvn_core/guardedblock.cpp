// Guarded memory blocks over whole pages of the platform layer.
#include "qvn_core/guardedblock.h"

#include <new>

SGuardedBlock* AllocateGuardedBlock(size_t size)
{
    SGuardedBlock* block = new (std::nothrow) SGuardedBlock{};
    if (block == nullptr)
        return nullptr;
    block->mappedSize = size + 16;
    block->base = AllocatePages(block->mappedSize);
    if (block->base == nullptr) {
        delete block;
        return nullptr;
    }
    block->object = reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(block->base) & ~uintptr_t(15)) + 16);
    block->size = size;
    block->protection = PAGE_PROTECTION_READ_WRITE;
    return block;
}

bool ProtectGuardedBlock(SGuardedBlock* block, EPageProtection protection)
{
    if (block == nullptr || !ProtectPages(block->base, block->mappedSize, protection))
        return false;
    block->protection = protection;
    return true;
}

void FreeGuardedBlock(SGuardedBlock* block)
{
    if (block == nullptr)
        return;
    FreePages(block->base, block->mappedSize);
    delete block;
}
