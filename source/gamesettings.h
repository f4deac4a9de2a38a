// CGameSettings: the game's user settings over the engine's, one program-wide object.
#pragma once

#include <vector>

#include "korvathlib/internationalizedtext/textform.h"
#include "korvathlib/systemsettings.h"

// The engine's keys are read and written by CSystemSettings; the game's own keys follow them in the
// file. The object is also the one the engine reads the user's language from.
class CGameSettings : public CSystemSettings
{
public:
    // The program's settings, created with the defaults on first use.
    static CGameSettings* Instance();
    // Installs the settings (null: none) and deletes a different previous object.
    static void SetInstance(CGameSettings* settings);

    // The form in which interface texts are shown: the chosen language, number, case and gender 0.
    CTextForm GetTextForm() const { return GetGuiSettings().GetTextForm(); }

    // The engine's keys, then last_dlcs and last_mods (only when not empty).
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The "-mod " descriptor the start-up loaded; kept for this run only.
    void SetModName(const CString& name) { m_ModName = name; }
    const CString& GetModName() const { return m_ModName; }

    // The expansions switched off and the mods switched on when the game last started (descriptor paths).
    std::vector<CString> m_LastDlcs;
    std::vector<CString> m_LastMods;

private:
    CString m_ModName;
};
