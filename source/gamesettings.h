// CGameSettings: the game's user settings over the engine's, one program-wide object.
#pragma once

#include <vector>

#include "korvathlib/internationalizedtext/textform.h"
#include "korvathlib/systemsettings.h"

// The difficulty levels the player chooses from.
enum EDifficulty : int32_t
{
    DIFFICULTY_VERY_EASY = 0,
    DIFFICULTY_EASY = 1,
    DIFFICULTY_NORMAL = 2,
    DIFFICULTY_HARD = 3,
    DIFFICULTY_VERY_HARD = 4,
};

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

    // One of EDifficulty.
    int32_t GetDifficulty() const { return m_Difficulty; }
    void SetDifficulty(int32_t difficulty) { m_Difficulty = difficulty; }

    // The "-mod " descriptor the start-up loaded; kept for this run only.
    void SetModName(const CString& name) { m_ModName = name; }
    const CString& GetModName() const { return m_ModName; }

    // The expansions switched off and the mods switched on when the game last started (descriptor paths).
    std::vector<CString> m_LastDlcs;
    std::vector<CString> m_LastMods;

private:
    CString m_ModName;
    int32_t m_Difficulty = DIFFICULTY_NORMAL;
};
