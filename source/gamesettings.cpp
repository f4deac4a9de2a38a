// CGameSettings: the program-wide settings object, the game's keys of the settings file and the few
// operations on them.
#include "source/gamesettings.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "korvathlib/base/instanceholder.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/graphics/graphicsdevice.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "platform/texteditor.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/gamerules.h"

namespace {

// The one key of the settings that the keyword table does not hold: its id is the run's.
int32_t KeyDismissedRtt2()
{
    static const int32_t key = int32_t(GetOrAddTokenId("dismissed_rtt2"));
    return key;
}

constexpr const char* DifficultyNames[] = {"VERY_EASY", "EASY", "NORMAL", "HARD", "VERY_HARD"};
constexpr const char* AutosaveNames[] = {"NEVER",    "MONTHLY",          "HALFYEAR",   "YEARLY",      "FIVE_YEAR",
                                         "TEN_YEAR", "TWENTY_FIVE_YEAR", "FIFTY_YEAR", "HUNDRED_YEAR"};

template <size_t Count>
const char* NameOf(const char* const (&names)[Count], int32_t value)
{
    return value >= 0 && size_t(value) < Count ? names[value] : "";
}

template <size_t Count>
int32_t ValueOf(const char* const (&names)[Count], const CString& text, int32_t fallback)
{
    for (size_t i = 0; i < Count; ++i) {
        if (text == names[i])
            return int32_t(i);
    }
    return fallback;
}

// The settings' plain members, by kind; the dismissed-panel flag dismissed_rtt2 has a run-time key and is
// read on its own.
template <class Value>
struct SSettingsMember
{
    int32_t key;
    Value CGameSettings::*field;
};

constexpr SSettingsMember<bool> BoolMembers[] = {
    {KW_disable_wikipedia_links, &CGameSettings::m_WikipediaLinksDisabled},
    {KW_centered_zoom_in, &CGameSettings::m_CenteredZoomIn},
    {KW_hints, &CGameSettings::m_HintsEnabled},
    {KW_outliner_open, &CGameSettings::m_OutlinerOpen},
    {KW_nudge_allowed, &CGameSettings::m_NudgeAllowed},
    {KW_low_res_textures, &CGameSettings::m_LowResolutionTextures},
    {KW_autosave_to_cloud, &CGameSettings::m_AutosaveToCloud},
    {KW_ironman, &CGameSettings::m_Ironman},
    {KW_compress_autosaves, &CGameSettings::m_CompressAutosaves},
    {KW_has_disabled_welcome_screen, &CGameSettings::m_WelcomeScreenDisabled},
    {KW_context_music, &CGameSettings::m_ContextMusic},
    {KW_death_sound, &CGameSettings::m_DeathSound},
    {KW_province_embellishment, &CGameSettings::m_ProvinceEmbellishment},
    {KW_transparent_wastelands, &CGameSettings::m_TransparentWastelands},
    {KW_wasteland_adjacency_coloring, &CGameSettings::m_WastelandAdjacencyColoring},
    {KW_steam_rich_presence, &CGameSettings::m_RichPresence},
    {KW_main_menu_tab_open, &CGameSettings::m_MainMenuTabOpen},
    {KW_dismissed_splash, &CGameSettings::m_DismissedSplash},
    {KW_dismissed_sds, &CGameSettings::m_DismissedSds},
    {KW_dismissed_sgs1, &CGameSettings::m_DismissedSgs1},
    {KW_dismissed_sgs2, &CGameSettings::m_DismissedSgs2},
};

constexpr SSettingsMember<int32_t> IntMembers[] = {
    {KW_autosaves_to_keep, &CGameSettings::m_AutosavesToKeep},
    {KW_mp_max_day_lead, &CGameSettings::m_MultiplayerDayLead},
    {KW_announcement_seen, &CGameSettings::m_AnnouncementSeen},
    {KW_announcement_reshow, &CGameSettings::m_AnnouncementReshow},
    {KW_subscription_highlights, &CGameSettings::m_SubscriptionHighlights},
    {KW_event_upcoming_version, &CGameSettings::m_EventUpcomingVersion},
    {KW_event_active_version, &CGameSettings::m_EventActiveVersion},
    {KW_dlc_sale_seen, &CGameSettings::m_DlcSaleSeen},
    {KW_most_years_since_start, &CGameSettings::m_MostYearsSinceStart},
    {KW_ngc, &CGameSettings::m_BannerCounter},
};

constexpr SSettingsMember<CString> StringMembers[] = {
    {KW_lastplayer, &CGameSettings::m_LastPlayer},
    {KW_lasthost, &CGameSettings::m_LastHost},
    {KW_last_used_id, &CGameSettings::m_LastUsedId},
    {KW_text_editor, &CGameSettings::m_TextEditor},
    {KW_text_editor_postfix, &CGameSettings::m_TextEditorPostfix},
    {KW_shown_privacy_version, &CGameSettings::m_ShownPrivacyVersion},
    {KW_last_event_shown, &CGameSettings::m_LastEventShown},
    {KW_first_event_upcoming, &CGameSettings::m_FirstEventUpcoming},
    {KW_first_event_active, &CGameSettings::m_FirstEventActive},
};

constexpr SSettingsMember<float> FloatMembers[] = {
    {KW_windowmovetime, &CGameSettings::m_WindowMoveTime},
    {KW_radialstaytime, &CGameSettings::m_RadialStayTime},
};

constexpr SSettingsMember<std::vector<CString>> TextListMembers[] = {
    {KW_favorite_ips, &CGameSettings::m_FavoriteAddresses},
    {KW_last_dlcs, &CGameSettings::m_LastDlcs},
    {KW_last_mods, &CGameSettings::m_LastMods},
    {KW_shown_legal_documents, &CGameSettings::m_ShownLegalDocuments},
};

constexpr SSettingsMember<std::vector<int32_t>> IntListMembers[] = {
    {KW_outliner, &CGameSettings::m_Outliner},
    {KW_disabled_alerts, &CGameSettings::m_DisabledAlerts},
    {KW_custom_mapmodes, &CGameSettings::m_CustomMapModes},
};

template <class Value, size_t Count>
const SSettingsMember<Value>* FindMember(const SSettingsMember<Value> (&members)[Count], int32_t key)
{
    for (const SSettingsMember<Value>& member : members) {
        if (member.key == key)
            return &member;
    }
    return nullptr;
}

// The pairs of a game_rules block, a rule named again taking the later option.
class CGameRuleChoicesReader : public CPersistent
{
public:
    explicit CGameRuleChoicesReader(std::vector<SGameRuleChoice>& choices) : m_Choices(choices) {}

    int32_t ReadMember(CParser& parser, int32_t) override
    {
        if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            return parser.SkipValue();
        }
        const int32_t rule = int32_t(GetOrAddTokenId(parser.GetTokenText()));
        const int32_t option = int32_t(GetOrAddTokenId(parser.GetTokrhs().GetString()));
        const auto found = std::find_if(m_Choices.begin(), m_Choices.end(),
                                        [rule](const SGameRuleChoice& choice) { return choice.rule == rule; });
        if (found != m_Choices.end())
            found->option = option;
        else
            m_Choices.push_back({rule, option});
        return 0;
    }

private:
    std::vector<SGameRuleChoice>& m_Choices;
};

// key = { rule = "option" ... }; nothing when there is no choice.
void WriteGameRuleBlock(CScriptWriter& writer, int32_t key, const std::vector<SGameRuleChoice>& choices)
{
    if (choices.empty())
        return;
    writer.WriteKey(key);
    writer.BeginBlock(true);
    WriteGameRuleChoices(writer, choices);
    writer.EndBlock(true);
}

// key = { "a" "b" } on one line; nothing for an empty list.
void WriteTextList(CScriptWriter& writer, int32_t key, const std::vector<CString>& values)
{
    if (values.empty())
        return;
    writer.WriteKey(key);
    writer.BeginBlock(false);
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            writer.WriteToken(TOKEN_SPACE);
        writer.WriteQuoted(values[i], true);
    }
    writer.EndBlock(false);
}

void WriteTextIfAny(CScriptWriter& writer, int32_t key, const CString& value)
{
    if (!value.empty())
        writer.WriteText(key, value);
}

void WriteIntIfAny(CScriptWriter& writer, int32_t key, int32_t value)
{
    if (value != 0)
        writer.WriteInt(key, value);
}

void WriteYesIfSet(CScriptWriter& writer, int32_t key, bool value)
{
    if (value)
        writer.WriteBool(key, true);
}

// Deletes the settings at exit.
CInstanceHolder<CGameSettings> GameSettingsHolder;

// The loading threads ask for the settings too: the first use creates them under this lock.
std::mutex& GameSettingsLock()
{
    static std::mutex lock;
    return lock;
}

}  // namespace

const char* DifficultyToText(int32_t difficulty)
{
    return NameOf(DifficultyNames, difficulty);
}

int32_t TextToDifficulty(const CString& text)
{
    return ValueOf(DifficultyNames, text, DIFFICULTY_NORMAL);
}

const char* AutosaveIntervalToText(int32_t interval)
{
    return NameOf(AutosaveNames, interval);
}

int32_t TextToAutosaveInterval(const CString& text)
{
    return ValueOf(AutosaveNames, text, AUTOSAVE_HALFYEAR);
}

CGameSettings* CGameSettings::Instance()
{
    std::lock_guard<std::mutex> guard(GameSettingsLock());
    return &GameSettingsHolder.GetOrCreate([] {
        auto* settings = new CGameSettings;
        CSystemSettings::Install(settings);
        return settings;
    });
}

void CGameSettings::SetInstance(CGameSettings* settings)
{
    std::lock_guard<std::mutex> guard(GameSettingsLock());
    if (GameSettingsHolder.Get() == settings)
        return;
    CSystemSettings::Install(settings);
    GameSettingsHolder.Install(settings);
}

CGameSettings::CGameSettings()
    : m_Outliner{1, 2, 3, 4, 5, 6, 7, 9}, m_GameRules(std::make_unique<CGameRules>(false)),
      m_AltStartGameRules(std::make_unique<CGameRules>(true))
{
}

CGameSettings::~CGameSettings() = default;

void CGameSettings::SetCameraSpeed(float speed)
{
    m_CameraSpeed = std::clamp(speed, MinCameraSpeed, MaxCameraSpeed);
}

void CGameSettings::SetCameraTilt(float tilt)
{
    m_CameraTilt = std::clamp(tilt, MinCameraTilt, MaxCameraTilt);
}

void CGameSettings::SetAlertDisabled(int32_t alert, bool remove)
{
    const auto found = std::find(m_DisabledAlerts.begin(), m_DisabledAlerts.end(), alert);
    if (remove) {
        if (found != m_DisabledAlerts.end())
            m_DisabledAlerts.erase(found);
    } else if (found == m_DisabledAlerts.end()) {
        m_DisabledAlerts.push_back(alert);
    }
}

void CGameSettings::DecideTextureSize(const CGraphicsDevice& device)
{
    if (m_TextureChoiceMade)
        return;
    m_PowerOfTwoTextures = device.RequiresPowerOfTwoTextures();
    m_TextureChoiceMade = true;
    try {
        Save();
    } catch (const CFileException&) {
        // Save has logged it; the choice holds for this run and is made again at the next start.
    }
}

void CGameSettings::WriteMembers(CScriptWriter& writer) const
{
    CSystemSettings::WriteMembers(writer);
    writer.WriteKey(KW_mapRenderingOptions);
    m_MapRenderingOptions.Write(writer);

    writer.WriteFloat(KW_camera_speed, m_CameraSpeed);
    writer.WriteFloat(KW_camera_tilt, m_CameraTilt);
    writer.WriteBool(KW_centered_zoom_in, m_CenteredZoomIn);

    writer.WriteText(KW_lastplayer, m_LastPlayer);
    writer.WriteText(KW_lasthost, m_LastHost);
    WriteTextList(writer, KW_favorite_ips, m_FavoriteAddresses);
    writer.WriteText(KW_serveradress, m_ServerAddress);

    writer.WriteText(KW_autosave, AutosaveIntervalToText(m_AutosaveInterval));
    writer.WriteText(KW_difficulty, DifficultyToText(m_Difficulty));

    writer.WriteIntList(KW_outliner, m_Outliner);
    writer.WriteBool(KW_outliner_open, m_OutlinerOpen);
    writer.WriteFloat(KW_windowmovetime, m_WindowMoveTime);
    writer.WriteBool(KW_disable_wikipedia_links, m_WikipediaLinksDisabled);
    writer.WriteBool(KW_nudge_allowed, m_NudgeAllowed);
    writer.WriteBool(KW_has_disabled_welcome_screen, m_WelcomeScreenDisabled);
    writer.WriteText(KW_shown_privacy_version, m_ShownPrivacyVersion);
    WriteTextList(writer, KW_shown_legal_documents, m_ShownLegalDocuments);

    writer.WriteBool(KW_hints, m_HintsEnabled);

    writer.WriteBool(KW_ironman, m_Ironman);
    writer.WriteInt(KW_mp_max_day_lead, m_MultiplayerDayLead);
    writer.WriteBool(KW_compress_autosaves, m_CompressAutosaves);

    writer.WriteIntList(KW_disabled_hints, std::vector<int32_t>(m_DisabledHints.begin(), m_DisabledHints.end()));

    writer.WriteIntList(KW_disabled_alerts, m_DisabledAlerts);
    writer.WriteInt(KW_autosaves_to_keep, m_AutosavesToKeep);
    WriteYesIfSet(writer, KW_autosave_to_cloud, m_AutosaveToCloud);

    WriteTextList(writer, KW_last_dlcs, m_LastDlcs);
    WriteTextList(writer, KW_last_mods, m_LastMods);

    writer.WriteBool(KW_low_res_textures, m_LowResolutionTextures);
    writer.WriteBool(KW_force_pow2_textures, m_PowerOfTwoTextures);
    writer.WriteIntList(KW_custom_mapmodes, m_CustomMapModes);
    writer.WriteText(KW_last_used_id, m_LastUsedId);

    writer.WriteBool(KW_context_music, m_ContextMusic);
    writer.WriteBool(KW_death_sound, m_DeathSound);
    writer.WriteBool(KW_province_embellishment, m_ProvinceEmbellishment);
    writer.WriteBool(KW_transparent_wastelands, m_TransparentWastelands);
    writer.WriteBool(KW_wasteland_adjacency_coloring, m_WastelandAdjacencyColoring);
    if (!m_MainMenuTabOpen)
        writer.WriteBool(KW_main_menu_tab_open, false);

    WriteTextIfAny(writer, KW_last_event_shown, m_LastEventShown);
    WriteIntIfAny(writer, KW_announcement_seen, m_AnnouncementSeen);
    WriteIntIfAny(writer, KW_announcement_reshow, m_AnnouncementReshow);
    WriteIntIfAny(writer, KW_subscription_highlights, m_SubscriptionHighlights);
    WriteIntIfAny(writer, KW_event_upcoming_version, m_EventUpcomingVersion);
    WriteIntIfAny(writer, KW_event_active_version, m_EventActiveVersion);
    WriteTextIfAny(writer, KW_first_event_upcoming, m_FirstEventUpcoming);
    WriteTextIfAny(writer, KW_first_event_active, m_FirstEventActive);
    WriteIntIfAny(writer, KW_dlc_sale_seen, m_DlcSaleSeen);
    writer.WriteBool(KW_steam_rich_presence, m_RichPresence);

    if (!m_TextEditor.empty()) {
        writer.WriteText(KW_text_editor, m_TextEditor);
        writer.WriteText(KW_text_editor_postfix, m_TextEditorPostfix);
    }

    WriteYesIfSet(writer, KeyDismissedRtt2(), m_DismissedRtt2);
    WriteYesIfSet(writer, KW_dismissed_splash, m_DismissedSplash);
    WriteYesIfSet(writer, KW_dismissed_sds, m_DismissedSds);
    WriteYesIfSet(writer, KW_dismissed_sgs1, m_DismissedSgs1);
    WriteYesIfSet(writer, KW_dismissed_sgs2, m_DismissedSgs2);

    // Once applied, the rules hold the player's choices: a rule set back to its default is written no more.
    // Before, the choices read are kept as they wait.
    std::vector<SGameRuleChoice> choices = m_RulesApplied ? std::vector<SGameRuleChoice>() : m_GameRuleChoices;
    m_GameRules->CopyOverridesTo(choices);
    WriteGameRuleBlock(writer, KW_game_rules, choices);
    choices = m_RulesApplied ? std::vector<SGameRuleChoice>() : m_AltStartGameRuleChoices;
    m_AltStartGameRules->CopyOverridesTo(choices);
    WriteGameRuleBlock(writer, KW_alt_start_game_rules, choices);

    if (m_MostYearsSinceStart > 0)
        writer.WriteInt(KW_most_years_since_start, m_MostYearsSinceStart);
    if (m_BannerCounter >= 0)
        writer.WriteInt(KW_ngc, m_BannerCounter);
}

void CGameSettings::ApplyGameRules()
{
    if (m_RulesApplied)
        return;
    m_GameRules->TakeOverrides(m_GameRuleChoices);
    m_AltStartGameRules->TakeOverrides(m_AltStartGameRuleChoices);
    m_RulesApplied = true;
}

void CGameSettings::ReadGameRuleBlock(CParser& parser, std::vector<SGameRuleChoice>& choices)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        return;
    }
    choices.clear();
    CGameRuleChoicesReader reader(choices);
    reader.Read(parser);
    if (!CGameRuleDatabase::Instance().GetRules().empty())
        m_ApplyAfterRead = true;
}

int32_t CGameSettings::Read(CParser& parser)
{
    const int32_t result = CSystemSettings::Read(parser);
    // Both rule blocks are read before the rules take them: alt_start_game_rules comes after game_rules.
    if (m_ApplyAfterRead) {
        m_ApplyAfterRead = false;
        ApplyGameRules();
    }
    return result;
}

const CGameSettings& CGameSettings::GetDefaults()
{
    static const CGameSettings defaults;
    return defaults;
}

template <class Value>
void CGameSettings::FallBack(CParser& parser, Value& value, const Value& fallback, const CString& text)
{
    value = fallback;
    ReportBadValue(parser, text);
}

int32_t CGameSettings::ReadMember(CParser& parser, int32_t key)
{
    // A bad value costs its own key only: it falls back to that key's default with a log line.
    const CGameSettings& defaults = GetDefaults();
    // Text keys take any word; a block in their place is no text.
    const bool block = parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
    if (const auto* member = FindMember(BoolMembers, key)) {
        CountKeyRead();
        if (!parser.ReadBool(this->*member->field))
            FallBack(parser, this->*member->field, defaults.*member->field, defaults.*member->field ? "yes" : "no");
    } else if (const auto* member = FindMember(IntMembers, key)) {
        CountKeyRead();
        if (!parser.ReadInt(this->*member->field))
            FallBack(parser, this->*member->field, defaults.*member->field, ToString(defaults.*member->field));
    } else if (const auto* member = FindMember(StringMembers, key)) {
        CountKeyRead();
        if (block) {
            parser.ReportMalformed();
            FallBack(parser, this->*member->field, defaults.*member->field, "\"" + defaults.*member->field + "\"");
        } else {
            parser.ReadString(this->*member->field);
        }
    } else if (const auto* member = FindMember(FloatMembers, key)) {
        CountKeyRead();
        if (!parser.ReadFloat(this->*member->field))
            FallBack(parser, this->*member->field, defaults.*member->field, ToString(defaults.*member->field, 1));
    } else if (const auto* member = FindMember(TextListMembers, key)) {
        // The list readers take the closing brace themselves.
        CountKeyRead();
        std::vector<CString>& list = this->*member->field;
        list.clear();
        if (!parser.ReadStringList(list))
            FallBack(parser, list, defaults.*member->field, "the default");
        return 0;
    } else if (const auto* member = FindMember(IntListMembers, key)) {
        CountKeyRead();
        std::vector<int32_t>& list = this->*member->field;
        list.clear();
        if (!parser.ReadIntList(list))
            FallBack(parser, list, defaults.*member->field, "the default");
        return 0;
    } else if (key == KeyDismissedRtt2()) {
        CountKeyRead();
        if (!parser.ReadBool(m_DismissedRtt2))
            FallBack(parser, m_DismissedRtt2, false, "no");
    } else {
        switch (key) {
        case KW_mapRenderingOptions:
            CountKeyRead();
            if (!block) {
                parser.ReportMalformed();
                FallBack(parser, m_MapRenderingOptions, defaults.m_MapRenderingOptions, "the default");
                break;
            }
            return m_MapRenderingOptions.Read(parser);
        case KW_camera_speed:
        case KW_camera_tilt: {
            CountKeyRead();
            const bool speed = key == KW_camera_speed;
            float value = 0.0f;
            if (!parser.ReadFloat(value)) {
                value = speed ? defaults.m_CameraSpeed : defaults.m_CameraTilt;
                ReportBadValue(parser, ToString(value, 1));
            }
            speed ? SetCameraSpeed(value) : SetCameraTilt(value);
            break;
        }
        case KW_serveradress: {
            // "localhost" is what a test setup leaves behind: the address held before is kept.
            CountKeyRead();
            CString address;
            parser.ReadString(address);
            if (block) {
                parser.ReportMalformed();
                FallBack(parser, m_ServerAddress, defaults.m_ServerAddress, "\"\"");
            } else if (address != "localhost")
                m_ServerAddress = address;
            break;
        }
        case KW_difficulty:
        case KW_autosave: {
            CountKeyRead();
            const bool difficulty = key == KW_difficulty;
            int32_t& value = difficulty ? m_Difficulty : m_AutosaveInterval;
            if (block) {
                parser.ReportMalformed();
                const int32_t fallback = difficulty ? defaults.m_Difficulty : defaults.m_AutosaveInterval;
                FallBack(parser, value, fallback,
                         difficulty ? DifficultyToText(fallback) : AutosaveIntervalToText(fallback));
                break;
            }
            // An empty name leaves the value; a name of no level gives the middle one.
            const CString name = parser.GetTokrhs().GetString();
            if (!name.empty())
                value = difficulty ? TextToDifficulty(name) : TextToAutosaveInterval(name);
            break;
        }
        case KW_disabled_hints: {
            CountKeyRead();
            std::vector<CString> values;
            m_DisabledHints.clear();
            if (!parser.ReadStringList(values))
                ReportBadValue(parser, "the default");
            for (const CString& value : values)
                m_DisabledHints.push_back(value.empty() ? uint8_t(0) : uint8_t(value.front() - '0'));
            return 0;
        }
        case KW_force_pow2_textures:
            CountKeyRead();
            if (!parser.ReadBool(m_PowerOfTwoTextures))
                FallBack(parser, m_PowerOfTwoTextures, false, "no");
            m_TextureChoiceMade = true;
            break;
        case KW_dont_track_data:
        case KW_has_made_data_tracking_choice: {
            CountKeyRead();
            bool ignored = false;
            parser.ReadBool(ignored);
            break;
        }
        case KW_accepted_eula_version:
            CountKeyRead();
            break;
        case KW_game_rules:
        case KW_alt_start_game_rules:
            if (!block)
                return parser.ReportMalformed();
            CountKeyRead();
            ReadGameRuleBlock(parser, key == KW_game_rules ? m_GameRuleChoices : m_AltStartGameRuleChoices);
            return 0;
        default:
            return CSystemSettings::ReadMember(parser, key);
        }
    }
    return parser.SkipValue();
}

void CGameSettings::OpenInTextEditor(const CString& path, int32_t line) const
{
    if (path.empty() || !CVirtualFileSystem::Exists(path))
        return;
    CString folder = CVirtualFileSystem::GetRealFolder(path);
    // A file inside an archive has no place on the disc an editor could open.
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder.c_str(), error)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Cannot open " << path << " in a text editor: it is not a file on the disc."
                                    << std::endl;
        return;
    }
    if (folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    CString postfix = m_TextEditorPostfix;
    if (const size_t dollar = postfix.find('$'); dollar != CString::npos)
        postfix.replace(dollar, 1, ToString(line));
    if (!OpenFileInTextEditor(m_TextEditor, folder + path, postfix))
        LOG_LINE(LOG_KORVATH_ERROR) << "Could not start the text editor for " << path << std::endl;
}
