// The religious-head candidate cache: the locked table and the rebuild of one title's candidates.
#include "source/religion/religiousheadcandidates.h"

#include <tbb/spin_mutex.h>

#include <algorithm>
#include <iterator>

#include "source/character/character.h"
#include "source/religion/religion.h"
#include "source/script/scope.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

struct KeyedEntryTable::SLock
{
    tbb::spin_mutex mutex;
};

KeyedEntryTable::KeyedEntryTable() : m_Lock(std::make_unique<SLock>())
{
}

KeyedEntryTable::~KeyedEntryTable() = default;

SKeyedEntry& KeyedEntryTable::FindOrAdd(uint64_t key)
{
    tbb::spin_mutex::scoped_lock guard(m_Lock->mutex);
    for (const auto& entry : m_Entries) {
        if (entry->key == key)
            return *entry;
    }
    m_Entries.push_back(std::make_unique<SKeyedEntry>());
    m_Entries.back()->key = key;
    return *m_Entries.back();
}

const SKeyedEntry* KeyedEntryTable::Find(uint64_t key) const
{
    tbb::spin_mutex::scoped_lock guard(m_Lock->mutex);
    for (const auto& entry : m_Entries) {
        if (entry->key == key)
            return entry.get();
    }
    return nullptr;
}

void KeyedEntryTable::Clear()
{
    tbb::spin_mutex::scoped_lock guard(m_Lock->mutex);
    m_Entries.clear();
}

size_t KeyedEntryTable::GetCount() const
{
    tbb::spin_mutex::scoped_lock guard(m_Lock->mutex);
    return m_Entries.size();
}

namespace {

int32_t ReligiousHeadNoScore(const CLandedTitle&, const CCharacter&, const CCharacter&)
{
    return 0;
}

ReligiousHeadCandidates::ScoreFunction ReligiousHeadScore = ReligiousHeadNoScore;

uint64_t ReligiousHeadEntryKey(const CLandedTitle& title)
{
    return uint64_t(reinterpret_cast<uintptr_t>(&title));
}

// The candidate condition of the title's file, in the candidate's scope under the head's; conditions
// hold until the script language reads them.
bool ReligiousHeadConditionHolds(const CLandedTitle&, const CScope& candidateScope)
{
    return candidateScope.GetCharacter().IsValid();
}

}  // namespace

void ReligiousHeadCandidates::SetScoreFunction(ScoreFunction function)
{
    ReligiousHeadScore = function != nullptr ? function : ReligiousHeadNoScore;
}

void ReligiousHeadCandidates::Rebuild(SKeyedEntry& entry, const CLandedTitle& title)
{
    entry.characters.clear();
    entry.values.clear();
    CTitleDatabase& database = CTitleDatabase::Instance();
    const CReligion& religion = title.GetControlledReligion();
    CCharacter& head = database.GetReligiousHeadTitle(religion).GetHolder();
    const std::vector<CLandedTitle*>& heads = database.GetReligiousHeads();
    const auto found = std::find(heads.begin(), heads.end(), &title);
    const int32_t index = found != heads.end() ? int32_t(std::distance(heads.begin(), found)) : -1;

    auto headScope = std::make_shared<CScope>();
    headScope->ResetToCharacter(&head);
    CScope candidateScope;
    candidateScope.SetPrev(headScope);
    for (CLandedTitle* county : database.GetTitles()) {
        if (county->GetTier() > TITLE_TIER_COUNTY)
            continue;
        CCharacter& candidate = county->GetHolder();
        if (!candidate.IsValid() || &candidate.GetReligion() != &religion || &candidate.GetFirstCounty() != county)
            continue;
        // The ruler data's marks exclude a character from the lists of single titles.
        if (index >= 0 && candidate.GetTitleListMark(index))
            continue;
        candidateScope.ResetToCharacter(&candidate);
        if (!ReligiousHeadConditionHolds(title, candidateScope))
            continue;
        entry.characters.push_back(&candidate);
        entry.values.push_back(ReligiousHeadScore(title, head, candidate));
    }
}

KeyedEntryTable& ReligiousHeadCandidates::GetTable()
{
    static KeyedEntryTable table;
    return table;
}

const SKeyedEntry* ReligiousHeadCandidates::Find(const CLandedTitle& title)
{
    return GetTable().Find(ReligiousHeadEntryKey(title));
}

void UpdateReligiousHeadCandidates()
{
    CTitleDatabase& database = CTitleDatabase::Instance();
    KeyedEntryTable& table = ReligiousHeadCandidates::GetTable();
    for (CLandedTitle* title : database.GetReligiousHeads())
        ReligiousHeadCandidates::Rebuild(table.FindOrAdd(ReligiousHeadEntryKey(*title)), *title);
}
