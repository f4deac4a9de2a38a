// Range sets and the checksum hash.
#include "source/character/rangeset.h"

#include <algorithm>
#include <cstddef>

namespace {

uint32_t Read16(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8);
}

uint32_t SignedByte(unsigned char byte)
{
    return uint32_t(int32_t(static_cast<signed char>(byte)));
}

}  // namespace

void RangeSetInsert(CRangeSet& set, SRange range)
{
    uint64_t start = range.start;
    uint64_t end = start + range.length;
    for (size_t i = 0; i < set.size();) {
        const uint64_t entryEnd = uint64_t(set[i].start) + set[i].length;
        if (entryEnd >= start && end >= set[i].start) {
            start = std::min<uint64_t>(start, set[i].start);
            end = std::max(end, entryEnd);
            set.erase(set.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    const auto next = std::find_if(set.begin(), set.end(), [&](const SRange& entry) { return entry.start > start; });
    set.insert(next, SRange{uint32_t(start), uint32_t(end - start)});
}

void RangeSetRemove(CRangeSet& set, SRange range)
{
    const uint64_t start = range.start;
    const uint64_t end = start + range.length;
    for (size_t i = 0; i < set.size();) {
        const uint64_t entryStart = set[i].start;
        const uint64_t entryEnd = entryStart + set[i].length;
        if (entryEnd < start || end < entryStart) {
            ++i;
        } else if (entryStart >= start && entryEnd <= end) {
            set.erase(set.begin() + std::ptrdiff_t(i));
        } else if (entryStart < start && entryEnd <= end) {
            set[i].length = uint32_t(start - entryStart);
            ++i;
        } else if (entryStart >= start) {
            set[i] = SRange{uint32_t(end), uint32_t(entryEnd - end)};
            ++i;
        } else {
            set[i].length = uint32_t(start - entryStart);
            set.insert(set.begin() + std::ptrdiff_t(i) + 1, SRange{uint32_t(end), uint32_t(entryEnd - end)});
            i += 2;
        }
    }
}

uint32_t SuperFastHash(const void* data, int32_t length, uint32_t seed)
{
    uint32_t hash = seed != 0 ? seed : uint32_t(length);
    if (length <= 0 || data == nullptr)
        return hash;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int32_t blocks = length >> 2; blocks > 0; --blocks, bytes += 4) {
        hash += Read16(bytes);
        const uint32_t mixed = (Read16(bytes + 2) << 11) ^ hash;
        hash = (hash << 16) ^ mixed;
        hash += hash >> 11;
    }
    switch (length & 3) {
    case 3:
        hash += Read16(bytes);
        hash ^= hash << 16;
        hash ^= SignedByte(bytes[2]) << 18;
        hash += hash >> 11;
        break;
    case 2:
        hash += Read16(bytes);
        hash ^= hash << 11;
        hash += hash >> 17;
        break;
    case 1:
        hash += SignedByte(bytes[0]);
        hash ^= hash << 10;
        hash += hash >> 1;
        break;
    default:
        break;
    }
    hash ^= hash << 3;
    hash += hash >> 5;
    hash ^= hash << 4;
    hash += hash >> 17;
    hash ^= hash << 25;
    hash += hash >> 6;
    return hash;
}

uint32_t HashRanges(const void* object, const CRangeSet& set, uint32_t seed)
{
    const auto* bytes = static_cast<const unsigned char*>(object);
    uint32_t hash = seed;
    for (const SRange& range : set)
        hash = SuperFastHash(bytes + range.start, int32_t(range.length), hash);
    return hash;
}
