// Weighted random choices of the game code: an index drawn with the chance of its weight.
#pragma once

#include <cstdint>
#include <vector>

// The first index at which (random number modulo the sum of the positive weights) is below the running
// total of the positive weights; weights of 0 or less are never chosen. The default index when the count
// is 0 or less or no weight is positive. Signed 32-bit arithmetic.
int32_t PickWeightedIndex(int32_t count, const int32_t* weights, int32_t randomNumber, int32_t defaultIndex);
// As above over (random number modulo the caller's total); -1 for an empty list, a total of 0, or a draw
// beyond the sum of the weights (when the total exceeds it).
int32_t PickWeightedIndexWithTotal(int32_t total, const std::vector<int32_t>& weights, int32_t randomNumber);
