// CGameSettings: the game's user settings over the engine's, one program-wide object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/internationalizedtext/textform.h"
#include "korvathlib/systemsettings.h"
#include "source/gameruletypes.h"
#include "source/maprenderingoptions.h"

class CGraphicsDevice;

// The difficulty levels the player chooses from.
enum EDifficulty : int32_t
{
    DIFFICULTY_VERY_EASY = 0,
    DIFFICULTY_EASY = 1,
    DIFFICULTY_NORMAL = 2,
    DIFFICULTY_HARD = 3,
    DIFFICULTY_VERY_HARD = 4,
};

// How often the game saves itself.
enum EAutosaveInterval : int32_t
{
    AUTOSAVE_NEVER = 0,
    AUTOSAVE_MONTHLY = 1,
    AUTOSAVE_HALFYEAR = 2,
    AUTOSAVE_YEARLY = 3,
    AUTOSAVE_FIVE_YEAR = 4,
    AUTOSAVE_TEN_YEAR = 5,
    AUTOSAVE_TWENTY_FIVE_YEAR = 6,
    AUTOSAVE_FIFTY_YEAR = 7,
    AUTOSAVE_HUNDRED_YEAR = 8,
};

// "VERY_EASY" to "VERY_HARD"; empty outside the table.
const char* DifficultyToText(int32_t difficulty);
// The level of the name; DIFFICULTY_NORMAL for any other name.
int32_t TextToDifficulty(const CString& text);
// "NEVER" to "HUNDRED_YEAR"; empty outside the table.
const char* AutosaveIntervalToText(int32_t interval);
// The interval of the name; AUTOSAVE_HALFYEAR for any other name.
int32_t TextToAutosaveInterval(const CString& text);

// The engine's keys are read and written by CSystemSettings; the game's own keys follow them in the
// file. The object is also the one the engine reads the user's language from. Main thread only, except
// the first Instance.
class CGameSettings : public CSystemSettings
{
public:
    static constexpr float MinCameraSpeed = 5.0f;
    static constexpr float MaxCameraSpeed = 95.0f;
    static constexpr float MinCameraTilt = 5.0f;
    static constexpr float MaxCameraTilt = 100.0f;

    // The program's settings, created with the defaults on first use.
    static CGameSettings* Instance();
    // Installs the settings (null: none) and deletes a different previous object.
    static void SetInstance(CGameSettings* settings);

    // The form in which interface texts are shown: the chosen language, number, case and gender 0.
    CTextForm GetTextForm() const { return GetGuiSettings().GetTextForm(); }
    // The code of the chosen language ("en" for English).
    CString GetLanguageCode() const { return ::GetLanguageCode(GetGuiSettings().m_Language); }

    CGameSettings();
    ~CGameSettings() override;

    // The engine's keys, then the game's. Lists, and most texts and counters, only when they hold
    // something; radialstaytime is never written.
    void WriteMembers(CScriptWriter& writer) const override;
    // Every list key empties its list before it reads, so that reading the file again adds nothing twice.
    // A bad value falls back to its own key's default with a log line.
    // game_rules and alt_start_game_rules: the choices are replaced by the block's pairs of rule and option
    // keys, a rule named twice keeping its last option; when rule definitions exist, ApplyGameRules runs
    // once the whole file is read, else the choices wait for it. Keys the game does not know go to the
    // engine's reader.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    int32_t Read(CParser& parser) override;

    // Once per run: the choices read from the file become the overrides of the rules of normal and of
    // random-world games. Runs after the rule definitions were loaded.
    void ApplyGameRules();
    // The rules the player last chose, for normal and for random-world games.
    CGameRules& GetGameRules() { return *m_GameRules; }
    CGameRules& GetAltStartGameRules() { return *m_AltStartGameRules; }
    // The choices read from the file, waiting for ApplyGameRules.
    const std::vector<SGameRuleChoice>& GetGameRuleChoices() const { return m_GameRuleChoices; }
    const std::vector<SGameRuleChoice>& GetAltStartGameRuleChoices() const { return m_AltStartGameRuleChoices; }

    // One of EDifficulty.
    int32_t GetDifficulty() const { return m_Difficulty; }
    void SetDifficulty(int32_t difficulty) { m_Difficulty = difficulty; }
    // One of EAutosaveInterval.
    int32_t GetAutosaveInterval() const { return m_AutosaveInterval; }
    void SetAutosaveInterval(int32_t interval) { m_AutosaveInterval = interval; }

    float GetCameraSpeed() const { return m_CameraSpeed; }
    // Kept within [5, 95].
    void SetCameraSpeed(float speed);
    float GetCameraTilt() const { return m_CameraTilt; }
    // Kept within [5, 100].
    void SetCameraTilt(float tilt);

    // remove: the first entry of the alert leaves the list; otherwise the alert is added once.
    void SetAlertDisabled(int32_t alert, bool remove);
    // Once: whether textures must have power-of-two sizes on the device; the file is saved with the choice.
    void DecideTextureSize(const CGraphicsDevice& device);
    // Whether textures are made in power-of-two sizes.
    bool ForcesPowerOfTwoTextures() const { return m_PowerOfTwoTextures; }
    // Opens a file of the virtual file system in the user's editor (the desktop's default program when
    // none is set), at the line when the editor postfix holds a "$". Nothing for an empty path, a file
    // that does not exist, or one inside an archive.
    void OpenInTextEditor(const CString& path, int32_t line) const;

    // The "-mod " descriptor the start-up loaded; kept for this run only.
    void SetModName(const CString& name) { m_ModName = name; }
    const CString& GetModName() const { return m_ModName; }

    CMapRenderingOptions m_MapRenderingOptions;
    CString m_LastPlayer;
    CString m_LastHost;
    std::vector<CString> m_FavoriteAddresses;
    // The multiplayer server; none by default.
    CString m_ServerAddress;
    bool m_WikipediaLinksDisabled = false;
    // Outliner categories shown.
    std::vector<int32_t> m_Outliner;
    std::vector<int32_t> m_DisabledAlerts;
    bool m_NudgeAllowed = false;
    bool m_WelcomeScreenDisabled = false;
    CString m_ShownPrivacyVersion;
    std::vector<CString> m_ShownLegalDocuments;
    // Seconds.
    float m_WindowMoveTime = 0.2f;
    float m_RadialStayTime = 1.0f;
    bool m_HintsEnabled = true;
    // One byte per hint in the hint list's order: 1 when the player switched it off.
    std::vector<uint8_t> m_DisabledHints;
    bool m_CenteredZoomIn = true;
    // The frame pump's interval factor; no key.
    float m_FrameSmoothingFactor = 1.0f;
    bool m_OutlinerOpen = false;
    int32_t m_AutosavesToKeep = 0;
    // The expansions switched off and the mods switched on when the game last started (descriptor paths).
    std::vector<CString> m_LastDlcs;
    std::vector<CString> m_LastMods;
    bool m_LowResolutionTextures = false;
    bool m_PowerOfTwoTextures = false;
    // Set once force_pow2_textures was read or decided.
    bool m_TextureChoiceMade = false;
    std::vector<int32_t> m_CustomMapModes;
    bool m_AutosaveToCloud = false;
    bool m_Ironman = false;
    // Days a client may run ahead of the slowest machine.
    int32_t m_MultiplayerDayLead = 7;
    bool m_CompressAutosaves = false;
    CString m_LastUsedId;
    bool m_ContextMusic = true;
    bool m_DeathSound = true;
    bool m_ProvinceEmbellishment = true;
    // The program that opens script files, and the arguments after the file; its first "$" takes the line.
    CString m_TextEditor;
    CString m_TextEditorPostfix;
    bool m_TransparentWastelands = true;
    bool m_WastelandAdjacencyColoring = true;
    bool m_MainMenuTabOpen = true;
    bool m_DismissedRtt2 = false;
    bool m_DismissedSplash = false;
    bool m_DismissedSds = false;
    bool m_DismissedSgs1 = false;
    bool m_DismissedSgs2 = false;
    int32_t m_AnnouncementSeen = 0;
    int32_t m_AnnouncementReshow = 0;
    int32_t m_SubscriptionHighlights = 0;
    int32_t m_EventUpcomingVersion = 0;
    int32_t m_EventActiveVersion = 0;
    CString m_FirstEventUpcoming;
    CString m_FirstEventActive;
    int32_t m_DlcSaleSeen = 0;
    CString m_LastEventShown;
    bool m_RichPresence = true;
    int32_t m_MostYearsSinceStart = 0;
    // The front end's rotating banner: the banner shown is the counter divided by 3; -1 before one was
    // chosen.
    int32_t m_BannerCounter = -1;

private:
    // The values a bad value of a key falls back to.
    static const CGameSettings& GetDefaults();
    template <class Value>
    void FallBack(CParser& parser, Value& value, const Value& fallback, const CString& text);
    void ReadGameRuleBlock(CParser& parser, std::vector<SGameRuleChoice>& choices);

    std::unique_ptr<CGameRules> m_GameRules;
    std::unique_ptr<CGameRules> m_AltStartGameRules;
    float m_CameraSpeed = 50.0f;
    float m_CameraTilt = 100.0f;
    int32_t m_Difficulty = DIFFICULTY_NORMAL;
    int32_t m_AutosaveInterval = AUTOSAVE_YEARLY;
    std::vector<SGameRuleChoice> m_GameRuleChoices;
    std::vector<SGameRuleChoice> m_AltStartGameRuleChoices;
    bool m_RulesApplied = false;
    // A rule block was read while rule definitions exist.
    bool m_ApplyAfterRead = false;
    CString m_ModName;
};
