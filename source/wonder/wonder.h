// CWonder: a wonder built in a province, kept in the world state's record pool.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "source/gamestate/poolrecord.h"
#include "source/wonder/wonderrecord.h"

class CGuardedObjectBase;

class CWonder : public CPoolRecord
{
public:
    struct SUpgrade
    {
        const CWonderUpgradeType* type;
        bool built;
        // An upgrade still being built may be paused.
        bool paused = false;
    };

    // The shared null wonder that failed look-ups return, in read-only memory; never valid.
    static CWonder& GetNull();
    // Where it lives; the start-up makes it before any database loads.
    static CGuardedObjectBase& GetNullStore();

    uint16_t GetProvince() const { return m_Province; }
    const CWonderType* GetType() const { return m_Type; }
    // A new wonder of the type in the province at the stage.
    void Init(uint16_t province, const CWonderType& type, int32_t stage);

    int32_t GetStage() const { return m_Stage; }
    void SetStage(int32_t stage) { m_Stage = stage; }
    const CString& GetName() const { return m_Name; }
    void SetName(const CString& name) { m_Name = name; }
    const CString& GetCustomDescription() const { return m_Description; }
    bool HasCustomDescription() const { return m_CustomDescription != 0; }
    void SetCustomDescription(const CString& description);
    bool IsDamaged() const { return m_Damaged != 0; }
    void SetDamaged(bool damaged) { m_Damaged = damaged ? 1 : 0; }

    // Upgrades in the order they were started; an upgrade started again is kept once.
    const std::vector<SUpgrade>& GetUpgrades() const { return m_Upgrades; }
    void AddUpgrade(const CWonderUpgradeType& type);
    // Every upgrade not yet built is built at once.
    void CompleteUpgrades();

    const std::vector<SWonderHistoryEntry>& GetHistory() const { return m_History; }
    std::vector<SWonderHistoryEntry>& AccessHistory() { return m_History; }

    // Building its next stage; a construction under way may be paused.
    bool IsUnderConstruction() const { return m_UnderConstruction != 0; }
    void SetUnderConstruction(bool building);
    bool IsPaused() const { return m_Paused != 0; }
    // Pauses a construction under way and every upgrade not yet built; true when anything was not paused
    // before.
    bool Pause();

    // The wonder's work of each month.
    void UpdateMonthly();

    // Its block in the save: the province, the type and the upgrades by key, the stage, the names, the
    // construction marks and the history lines (characters by id).
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // Whether wonder operations fire their on-actions; on, except while the world state turns the wonder
    // records of province history into wonders.
    static bool AreOnActionsEnabled();
    static void EnableOnActions(bool enabled);

private:
    uint16_t m_Province = 0;
    const CWonderType* m_Type = nullptr;
    int32_t m_Stage = -1;
    CString m_Name;
    CString m_Description;
    uint8_t m_CustomDescription = 0;
    uint8_t m_Damaged = 0;
    uint8_t m_UnderConstruction = 0;
    uint8_t m_Paused = 0;
    std::vector<SUpgrade> m_Upgrades;
    std::vector<SWonderHistoryEntry> m_History;
};
