// CCharPlayerData: the data a human player keeps with the character it plays.
#pragma once

#include <vector>

#include "korvathlib/id/persistentid.h"

class CCharacter;

class CCharPlayerData
{
public:
    explicit CCharPlayerData(CCharacter& owner) : m_Owner(&owner) {}
    CCharPlayerData(const CCharPlayerData&) = delete;
    CCharPlayerData& operator=(const CCharPlayerData&) = delete;
    virtual ~CCharPlayerData() = default;

    CCharacter& GetOwner() const { return *m_Owner; }

    // The characters the player marked as of special interest.
    const std::vector<CPersistentId>& GetSpecialInterests() const { return m_SpecialInterests; }
    void AddSpecialInterest(const CPersistentId& character) { m_SpecialInterests.push_back(character); }

private:
    std::vector<CPersistentId> m_SpecialInterests;
    CCharacter* m_Owner;
};
