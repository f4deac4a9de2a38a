// CEventManager: the events of the events folder and the on-action lists of common/on_actions.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the events' own reader.
class CEventManager
{
public:
    using CEntries = CFolderDatabase<CPendingScriptEntry>;

    // The program's database, created empty on first use.
    static CEventManager& Instance();

    CEventManager();

    // Reads the events, then the on-action lists.
    void Load();

    const CEntries& GetEvents() const { return m_Events; }
    const CEntries& GetOnActions() const { return m_OnActions; }
    CEntries& AccessOnActions() { return m_OnActions; }

private:
    CEntries m_Events;
    CEntries m_OnActions;
};
