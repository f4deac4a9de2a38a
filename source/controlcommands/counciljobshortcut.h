// CCouncilJobShortcut: the shortcut of one council job: it picks the local player's councillor of that job,
// switches the map to the job-action mode and sends the councillor to the province clicked.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "source/orvelidler/mapshortcut.h"

class CCharacter;
class CJobTitle;
class COrvelIdler;

class CCouncilJobShortcut : public CMapShortcut
{
public:
    // The family of council job shortcuts among the view's shortcuts.
    static constexpr int32_t Kind = 2;

    CCouncilJobShortcut(COrvelIdler& view, const CJobTitle& job);

    int32_t GetKind() const override { return Kind; }
    // Whether the local player's council has someone in the job's seat.
    bool IsEnabled() const override;
    // The job, its holder, what the holder does and whether it may be sent now; empty without an action.
    CTooltipText GetTooltip() const override;
    // Picks the holder's action for the map and switches to the job-action map mode.
    void OnSelect() override;
    // Back to the map mode of before, unless the player changed it meanwhile.
    void OnDeselect() override;
    // Sends the holder to a held province where its action may go, as a character_action command.
    void OnMapClick(uint16_t province) override;
    // The job's key.
    CString GetName() const override;

    const CJobTitle& GetJob() const { return *m_Job; }
    // The local player's councillor in the job's seat; the null character.
    CCharacter& GetHolder() const;

private:
    COrvelIdler* m_View;
    const CJobTitle* m_Job;
    int32_t m_PreviousMapMode = 0;
};

// Adds a shortcut for every job title that has none in the view yet.
void AddCouncilJobShortcuts(COrvelIdler& view);
