// CGameSettings: the game's user settings over the engine's, one program-wide object.
#pragma once

#include <memory>
#include <vector>

#include "korvathlib/internationalizedtext/textform.h"
#include "korvathlib/systemsettings.h"
#include "source/gameruletypes.h"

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

    CGameSettings();
    ~CGameSettings() override;

    // The engine's keys, then last_dlcs and last_mods, game_rules and alt_start_game_rules (each only when
    // not empty).
    void WriteMembers(CScriptWriter& writer) const override;
    // game_rules: the choices are replaced by the block's pairs of rule and option keys, a rule named twice
    // keeping its last option; they take effect at once when rule definitions exist, else they wait.
    // alt_start_game_rules is written but not read: random-world choices start from their defaults.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // Once per run: the choices read from the file become the overrides of the rules of normal and of
    // random-world games. Runs when the file is read after the rule definitions were loaded.
    void ApplyGameRules();
    // The rules the player last chose, for normal and for random-world games.
    CGameRules& GetGameRules() { return *m_GameRules; }
    CGameRules& GetAltStartGameRules() { return *m_AltStartGameRules; }
    // The choices read from the file, waiting for ApplyGameRules.
    const std::vector<SGameRuleChoice>& GetGameRuleChoices() const { return m_GameRuleChoices; }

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
    std::unique_ptr<CGameRules> m_GameRules;
    std::unique_ptr<CGameRules> m_AltStartGameRules;
    std::vector<SGameRuleChoice> m_GameRuleChoices;
    std::vector<SGameRuleChoice> m_AltStartGameRuleChoices;
    bool m_RulesApplied = false;
    CString m_ModName;
    int32_t m_Difficulty = DIFFICULTY_NORMAL;
};
