// CGameSettings: the program-wide settings object.
#include "source/gamesettings.h"

#include <algorithm>
#include <mutex>

#include "korvathlib/base/instanceholder.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/gamerules.h"

namespace {

constexpr int32_t KeywordLastDlcs = KW_last_dlcs;
constexpr int32_t KeywordLastMods = KW_last_mods;

int32_t KeywordGameRules()
{
    static const int32_t key = FindTokenId("game_rules");
    return key;
}

int32_t KeywordAltStartGameRules()
{
    static const int32_t key = FindTokenId("alt_start_game_rules");
    return key;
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

// Deletes the settings at exit.
CInstanceHolder<CGameSettings> GameSettingsHolder;

// The loading threads ask for the settings too: the first use creates them under this lock.
std::mutex& GameSettingsLock()
{
    static std::mutex lock;
    return lock;
}

}  // namespace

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
    : m_GameRules(std::make_unique<CGameRules>(false)), m_AltStartGameRules(std::make_unique<CGameRules>(true))
{
}

CGameSettings::~CGameSettings() = default;

void CGameSettings::WriteMembers(CScriptWriter& writer) const
{
    CSystemSettings::WriteMembers(writer);
    WriteTextList(writer, KeywordLastDlcs, m_LastDlcs);
    WriteTextList(writer, KeywordLastMods, m_LastMods);
    // Once applied, the rules hold the player's choices: a rule set back to its default is written no more.
    // Before, the choices read are kept as they wait.
    std::vector<SGameRuleChoice> choices = m_RulesApplied ? std::vector<SGameRuleChoice>() : m_GameRuleChoices;
    m_GameRules->CopyOverridesTo(choices);
    WriteGameRuleBlock(writer, KeywordGameRules(), choices);
    choices = m_RulesApplied ? std::vector<SGameRuleChoice>() : m_AltStartGameRuleChoices;
    m_AltStartGameRules->CopyOverridesTo(choices);
    WriteGameRuleBlock(writer, KeywordAltStartGameRules(), choices);
}

void CGameSettings::ApplyGameRules()
{
    if (m_RulesApplied)
        return;
    m_GameRules->TakeOverrides(m_GameRuleChoices);
    m_AltStartGameRules->TakeOverrides(m_AltStartGameRuleChoices);
    m_RulesApplied = true;
}

int32_t CGameSettings::ReadMember(CParser& parser, int32_t key)
{
    if (key == KeywordGameRules()) {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportMalformed();
        CountKeyRead();
        m_GameRuleChoices.clear();
        CGameRuleChoicesReader reader(m_GameRuleChoices);
        reader.Read(parser);
        if (!CGameRuleDatabase::Instance().GetRules().empty())
            ApplyGameRules();
        return 0;
    }
    if (key != KeywordLastDlcs && key != KeywordLastMods)
        return CSystemSettings::ReadMember(parser, key);
    CountKeyRead();
    std::vector<CString>& list = key == KeywordLastDlcs ? m_LastDlcs : m_LastMods;
    list.clear();
    parser.ReadStringList(list);
    return 0;
}
