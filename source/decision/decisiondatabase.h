// CDecisionDatabase: the decisions of the decisions folder with the settings of
// interface/decision_settings.txt.
#pragma once

#include <memory>
#include <vector>

#include "source/directorysettings/folderdatabase.h"

class CDecision;

// Each entry is known by its key; its other keys come with the decisions' own reader.
class CDecisionDatabase
{
public:
    using CEntries = CFolderDatabase<CPendingScriptEntry>;

    static constexpr const char* SettingsFile = "interface/decision_settings.txt";

    // The program's database, created empty on first use.
    static CDecisionDatabase& Instance();

    CDecisionDatabase();
    ~CDecisionDatabase();

    // The decisions, then the settings file; a missing settings file is logged.
    void Load();

    const CEntries& GetDecisions() const { return m_Decisions; }
    const CEntries& GetSettings() const { return m_Settings; }

    // The law table, in file order; the laws' reader enters them. A key entered again hides the earlier law
    // from the look-up.
    CDecision& AddLaw(const CString& key, uint8_t flags);
    const std::vector<std::unique_ptr<CDecision>>& GetLaws() const { return m_Laws; }
    // The law of the key ("succ_gavelkind", "agnatic_succession"), else the null decision.
    const CDecision& FindLaw(const CString& key) const;
    // The law object of a gender law (0 cognatic .. 4 enatic_cognatic); the null decision when the table
    // has none.
    const CDecision& GetGenderLaw(int32_t gender) const;
    // Forgets every law.
    void ClearLaws();

private:
    CEntries m_Decisions;
    CEntries m_Settings;
    std::vector<std::unique_ptr<CDecision>> m_Laws;
};
