// CTechnologyDatabase: the technologies of common/technology.txt and the technology history of
// history/technology.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the technologies' own reader.
class CTechnologyDatabase
{
public:
    using CEntries = CFolderDatabase<CPendingScriptEntry>;

    static constexpr const char* TechnologyFile = "common/technology.txt";

    // The program's database, created empty on first use.
    static CTechnologyDatabase& Instance();

    CTechnologyDatabase();

    // The technologies of the file; a missing file is logged.
    void Load();
    // The technology history of the provinces.
    void LoadHistory();

    const CEntries& GetTechnologies() const { return m_Technologies; }
    const CEntries& GetHistory() const { return m_History; }

private:
    CEntries m_Technologies;
    CEntries m_History;
};
