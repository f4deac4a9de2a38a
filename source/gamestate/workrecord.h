// WorkRecord: a tally of the work that the day asks of subsystems whose own steps are still to come, by
// kind and object id, so that a test can see what was asked, how often and in which order. Off until
// switched on, so that a game keeps nothing; any thread may note.
#pragma once

#include <cstdint>
#include <vector>

namespace WorkRecord {
void SetEnabled(bool enabled);
bool IsEnabled();
// Forgets every note.
void Reset();
void Note(const char* kind, uint32_t id);
// How often the kind was noted for the id, and for all ids.
int64_t Count(const char* kind, uint32_t id);
int64_t Total(const char* kind);
// The ids of the kind in the order they were noted (meaningful for serial work only).
std::vector<uint32_t> Order(const char* kind);
}  // namespace WorkRecord
