// CKillList: the characters one character has killed, in the order of their deaths. Created with the first
// kill, registered with the world state, and destroyed when its last entry goes.
#pragma once

#include <cstddef>
#include <vector>

#include "korvathlib/id/persistentid.h"
#include "korvathlib/persistent/persistent.h"

class CCharacter;

class CKillList : public CPersistent
{
public:
    explicit CKillList(CCharacter& owner);

    CCharacter& GetOwner() const { return *m_Owner; }
    // The victims by identity, oldest first; a victim killed twice is listed twice.
    const std::vector<CPersistentId>& GetEntries() const { return m_Entries; }
    size_t GetCount() const { return m_Entries.size(); }
    void Add(const CPersistentId& victim) { m_Entries.push_back(victim); }
    // Removes the first entry of the victim; false when it is not listed.
    bool Remove(const CPersistentId& victim);

private:
    CCharacter* m_Owner;
    CPersistentId m_OwnerId;
    std::vector<CPersistentId> m_Entries;
};
