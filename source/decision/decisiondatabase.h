// CDecisionDatabase: the decisions of the decisions folder with the settings of
// interface/decision_settings.txt.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the decisions' own reader.
class CDecisionDatabase
{
public:
    using CEntries = CFolderDatabase<CPendingScriptEntry>;

    static constexpr const char* SettingsFile = "interface/decision_settings.txt";

    // The program's database, created empty on first use.
    static CDecisionDatabase& Instance();

    CDecisionDatabase();

    // The decisions, then the settings file; a missing settings file is logged.
    void Load();

    const CEntries& GetDecisions() const { return m_Decisions; }
    const CEntries& GetSettings() const { return m_Settings; }

private:
    CEntries m_Decisions;
    CEntries m_Settings;
};
