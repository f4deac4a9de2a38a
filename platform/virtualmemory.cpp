// Pages from mmap, protected with mprotect.
#include "platform/virtualmemory.h"

#include <sys/mman.h>

void* AllocatePages(size_t size)
{
    if (size == 0)
        return nullptr;
    void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages == MAP_FAILED ? nullptr : pages;
}

bool ProtectPages(void* pages, size_t size, EPageProtection protection)
{
    const int flags = protection == PAGE_PROTECTION_READ_WRITE  ? PROT_READ | PROT_WRITE
                      : protection == PAGE_PROTECTION_READ_ONLY ? PROT_READ
                                                                : PROT_NONE;
    return pages != nullptr && mprotect(pages, size, flags) == 0;
}

void FreePages(void* pages, size_t size)
{
    if (pages != nullptr)
        munmap(pages, size);
}
