// CCharPlayerData: the data a human player keeps with the character it plays, which follows the player
// from one character to the next.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/id/persistentid.h"

class CCharacter;
class CChronicleCollection;

class CCharPlayerData
{
public:
    explicit CCharPlayerData(CCharacter& owner);
    CCharPlayerData(const CCharPlayerData&) = delete;
    CCharPlayerData& operator=(const CCharPlayerData&) = delete;
    virtual ~CCharPlayerData();

    CCharacter& GetOwner() const { return *m_Owner; }

    // The characters the player marked as of special interest.
    const std::vector<CPersistentId>& GetSpecialInterests() const { return m_SpecialInterests; }
    void AddSpecialInterest(const CPersistentId& character) { m_SpecialInterests.push_back(character); }

    // The player's chronicles; null until begun.
    CChronicleCollection* GetChronicles() const { return m_Chronicles.get(); }
    // Begins the collection with a chronicle of the owner; nothing when there is one.
    void StartChronicles();
    // The successor's data takes over the chronicles of the predecessor's when the predecessor's hold a
    // chapter, both characters are of one dynasty and the successor has none yet; the collection then
    // begins a chronicle of the successor. Otherwise the successor's own chronicles begin.
    void TakeOverChronicles(CCharPlayerData& predecessor);
    // What the player chose with the predecessor: commanders assigned automatically, the rally points and
    // the characters of special interest.
    void CopyPlayerSettings(const CCharPlayerData& predecessor);

    bool m_AutoAssignCommanders = false;
    // Province ids.
    std::vector<uint16_t> m_ArmyRallyPoints;
    std::vector<uint16_t> m_NavyRallyPoints;

private:
    std::vector<CPersistentId> m_SpecialInterests;
    std::unique_ptr<CChronicleCollection> m_Chronicles;
    CCharacter* m_Owner;
};
