// The cache of candidates for the titles that control a religion: per title, the characters who may
// follow its religious head and the score each gets. It is rebuilt when the in-game view starts and each
// day, and read by the parallel passes of the day, hence the table's lock.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CCharacter;
class CLandedTitle;

// One title's candidates and their scores, index for index.
struct SKeyedEntry
{
    // The address of the object the entry belongs to.
    uint64_t key = 0;
    std::vector<CCharacter*> characters;
    std::vector<int32_t> values;
};

// Entries by key under a spin lock, so that threads of the day's parallel passes may ask concurrently.
class KeyedEntryTable
{
public:
    KeyedEntryTable();
    KeyedEntryTable(const KeyedEntryTable&) = delete;
    KeyedEntryTable& operator=(const KeyedEntryTable&) = delete;
    ~KeyedEntryTable();

    // The entry of the key, appended empty when there is none; it stays where it is until Clear.
    SKeyedEntry& FindOrAdd(uint64_t key);
    // Null when the key has no entry.
    const SKeyedEntry* Find(uint64_t key) const;
    // Deletes every entry.
    void Clear();
    size_t GetCount() const;

private:
    struct SLock;
    std::vector<std::unique_ptr<SKeyedEntry>> m_Entries;
    std::unique_ptr<SLock> m_Lock;
};

namespace ReligiousHeadCandidates {

// The score a religion-controlling title gives a candidate in the eyes of the current religious head.
using ScoreFunction = int32_t (*)(const CLandedTitle& title, const CCharacter& head, const CCharacter& candidate);
// Until the election scoring is built every candidate scores 0; tests and the scoring install theirs.
void SetScoreFunction(ScoreFunction function);

// Refills the entry for the title: every character of the title's religion who holds a county or barony
// as its first such title and whose ruler data does not exclude it for the title, with its score.
void Rebuild(SKeyedEntry& entry, const CLandedTitle& title);
// The program-wide table, made empty on first use.
KeyedEntryTable& GetTable();
// The cached entry of the title; null before the first update.
const SKeyedEntry* Find(const CLandedTitle& title);

}  // namespace ReligiousHeadCandidates

// Rebuilds the entry of every title that controls a religion.
void UpdateReligiousHeadCandidates();
