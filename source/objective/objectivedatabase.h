// CObjectiveDatabase: the ambitions, plots, factions and focuses of common/objectives.
#pragma once

#include <memory>
#include <vector>

#include "source/directorysettings/folderdatabase.h"

class CAmbition;
class CPlotType;

// Each entry is known by its key; its other keys come with the objectives' own reader.
class CObjectiveDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CObjectiveDatabase& Instance();

    CObjectiveDatabase();
    ~CObjectiveDatabase() override;

    // The ambition and plot kinds by key, each made on first use and kept for the program's life, so that
    // a saved objective finds the kind again.
    const CAmbition& GetAmbition(const CString& key);
    const CPlotType& GetPlotType(const CString& key);

private:
    std::vector<std::unique_ptr<CAmbition>> m_Ambitions;
    std::vector<std::unique_ptr<CPlotType>> m_PlotTypes;
};
