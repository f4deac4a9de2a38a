// CPersistentIdObject: the base of objects with an identity, and the two identity tables that find them.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/id/persistentid.h"
#include "korvathlib/persistent/persistent.h"

// Identities of types up to this one live in the static table; identities made during play have the type
// 4712 plus the machine offset of the machine that made them.
inline constexpr uint32_t PERSISTENT_ID_PLAY_TYPE = 4712;
// The play-made types CollectHighestIds reports: 4712 to 9422.
inline constexpr uint32_t PERSISTENT_ID_PLAY_TYPE_COUNT = 4711;

class CPersistentIdObject : public CPersistent
{
public:
    CPersistentIdObject() = default;
    CPersistentIdObject(const CPersistentIdObject&) = delete;
    CPersistentIdObject& operator=(const CPersistentIdObject&) = delete;
    // Leaves the tables.
    ~CPersistentIdObject() override;

    // The key id with the identity block.
    void WriteMembers(CScriptWriter& writer) const override;
    // The key id only; reading does not register the object, but a registered one is entered again under
    // the identity read.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // Enters the object in the tables under the identity, leaving its entry under an earlier one. A
    // taken identity is logged; above type 100 the object then takes a new identity, otherwise it is
    // refused (false) when refuseDuplicates is set and registered beside the other object when not. The
    // unset identity draws a new one. False when no table took the object.
    virtual bool RegisterPersistentId(const CPersistentId& id, bool refuseDuplicates);
    // Registers the object under a new identity made by NewIdentity.
    virtual bool CreateNew();

    const CPersistentId& GetPersistentId() const { return m_Id; }
    bool IsRegistered() const { return m_Registered; }

    // False before InitIdSystem made the tables.
    bool AddToIdTables();
    // Takes the object out of its table and marks its identity {former id, 65534}; false when it was in
    // none.
    bool RemoveFromIdTables();

private:
    friend void InitIdSystem(int32_t counterStart, uint16_t machineOffset);

    CPersistentId m_Id;
    bool m_Registered = false;
};

// Sets the machine offset. A counter start of 0 empties the session registry and the play-made table (its
// objects stay alive and forget that they were registered) and restarts the counter; any other start
// continues from it. Creates the tables on first use. Thread-safe.
void InitIdSystem(int32_t counterStart, uint16_t machineOffset);
// Whether InitIdSystem has made the tables.
bool IsIdSystemInitialised();
// {4712 + machine offset, the next counter value}. Thread-safe.
CPersistentId NewIdentity();
// The machine offset InitIdSystem set; the type of this machine's identities is 4712 plus it.
uint16_t GetIdMachineOffset();
// The counter continues after the value (a save's highest identity of this machine); the tables stay.
void SetIdCounter(int32_t value);
// The object registered last under the identity, or null. Lookups must not overlap registrations.
CPersistentIdObject* FindPersistentObject(const CPersistentId& id);
// Entry i is {4712 + i, the largest id of the objects of that type in both tables, 0 when there is none};
// PERSISTENT_ID_PLAY_TYPE_COUNT entries. What the save records so that every machine's counter continues
// after its own identities.
std::vector<CPersistentId> CollectHighestIds();
