// COffmapPower: a power outside the map, kept in the world state's record pool.
#pragma once

#include <cstdint>
#include <vector>

#include "source/gamestate/poolrecord.h"

class CCharacter;
class CGuardedObjectBase;
class CHistoryNode;

class COffmapPower : public CPoolRecord
{
public:
    // The shared null offmap power that failed look-ups return, in read-only memory; never valid.
    static COffmapPower& GetNull();
    // Where it lives; the start-up makes it before any database loads.
    static CGuardedObjectBase& GetNullStore();
    // The power's work of each day.
    void UpdateDaily();

    // The keyword id of the power's type; -1 for none.
    int32_t GetTypeId() const { return m_TypeId; }
    void SetTypeId(int32_t id) { m_TypeId = id; }

    // The history the campaign began with, in date order: nodes the history store owns and lends.
    const std::vector<CHistoryNode*>& GetHistory() const { return m_History; }
    void AddHistoryEntry(CHistoryNode& entry);
    void ForgetHistory() { m_History.clear(); }

    // The character who rules the power; the null character when none.
    CCharacter& GetRuler() const;
    // The character rules the power from now on; "on_offmap_ruler_changed" fires for it.
    void SetRuler(CCharacter& ruler);
    // A ruler to follow the one given: a new adult of its culture and religion, marked an off-map ruler
    // and listed among the living; the null character without a running world.
    CCharacter& CreateSuccessorRuler(const CCharacter& predecessor);

    // Its block in the save: the type by its key and the ruler by id. The history stays with the history
    // store, which binds it again by type.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    int32_t m_TypeId = -1;
    CCharacter* m_Ruler = nullptr;
    std::vector<CHistoryNode*> m_History;
};
