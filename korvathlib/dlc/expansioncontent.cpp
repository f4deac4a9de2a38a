// The expansion content flags.
#include "korvathlib/dlc/expansioncontent.h"

#include <atomic>
#include <bit>

namespace {

std::atomic<bool> ExpansionContentActive[EXPANSION_CONTENT_BIT_COUNT] = {};

// The index of a single bit of the table, or -1.
int32_t IndexOf(uint32_t bit)
{
    if (!std::has_single_bit(bit) || bit >= (uint32_t(1) << EXPANSION_CONTENT_BIT_COUNT))
        return -1;
    return std::countr_zero(bit);
}

}  // namespace

void SetExpansionContentActive(uint32_t bit, bool active)
{
    if (const int32_t index = IndexOf(bit); index >= 0)
        ExpansionContentActive[index].store(active, std::memory_order_relaxed);
}

bool IsExpansionContentActive(uint32_t bit)
{
    const int32_t index = IndexOf(bit);
    return index < 0 || ExpansionContentActive[index].load(std::memory_order_relaxed);
}
