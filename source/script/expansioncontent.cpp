// The enabled-content flags of the process.
#include "source/script/expansioncontent.h"

#include <atomic>

namespace {

// Read from the loading and AI threads, written at start-up and by tests.
std::atomic<bool> g_Enabled[CONTENT_FLAG_COUNT] = {
    true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true, true,
};

}  // namespace

bool IsExpansionContentEnabled(int32_t flag)
{
    return flag >= 0 && flag < CONTENT_FLAG_COUNT && g_Enabled[flag].load();
}

void SetExpansionContentEnabled(int32_t flag, bool enabled)
{
    if (flag >= 0 && flag < CONTENT_FLAG_COUNT)
        g_Enabled[flag].store(enabled);
}
