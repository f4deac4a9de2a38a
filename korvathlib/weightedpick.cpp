// Weighted random choices.
#include "korvathlib/weightedpick.h"

namespace {

// The first index whose running total of positive weights exceeds the draw; -1 when none does. Totals are
// kept in 64 bits, so that weights whose sum passes 2^31 cannot overflow.
int32_t IndexOfDraw(int32_t count, const int32_t* weights, int64_t draw)
{
    int64_t running = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (weights[i] <= 0)
            continue;
        running += weights[i];
        if (draw < running)
            return i;
    }
    return -1;
}

}  // namespace

int32_t PickWeightedIndex(int32_t count, const int32_t* weights, int32_t randomNumber, int32_t defaultIndex)
{
    if (count <= 0)
        return defaultIndex;
    int64_t sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (weights[i] > 0)
            sum += weights[i];
    }
    if (sum == 0)
        return defaultIndex;
    const int32_t found = IndexOfDraw(count, weights, int64_t(randomNumber) % sum);
    return found >= 0 ? found : defaultIndex;
}

int32_t PickWeightedIndexWithTotal(int32_t total, const std::vector<int32_t>& weights, int32_t randomNumber)
{
    if (weights.empty() || total == 0)
        return -1;
    return IndexOfDraw(int32_t(weights.size()), weights.data(), int64_t(randomNumber) % total);
}
