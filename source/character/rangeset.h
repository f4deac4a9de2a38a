// The byte-range sets that say which parts of a record enter an out-of-sync checksum, and the 32-bit hash
// those checksums are made of.
#pragma once

#include <cstdint>
#include <vector>

struct SRange
{
    uint32_t start;
    uint32_t length;

    bool operator==(const SRange&) const = default;
};

// Sorted by start; no two entries overlap or touch.
using CRangeSet = std::vector<SRange>;

// Adds the bytes of the range, merging every entry it overlaps or touches.
void RangeSetInsert(CRangeSet& set, SRange range);
// Takes the bytes of the range out, cutting or splitting the entries it meets.
void RangeSetRemove(CRangeSet& set, SRange range);

// The SuperFastHash of the bytes (16-bit little-endian reads, signed tail bytes), starting from the seed,
// or from the length when the seed is 0. Without bytes the starting value is the result.
uint32_t SuperFastHash(const void* data, int32_t length, uint32_t seed);
// SuperFastHash over the object's bytes of each range in order, each seeded with the result before. The
// ranges must lie within the object.
uint32_t HashRanges(const void* object, const CRangeSet& set, uint32_t seed);
