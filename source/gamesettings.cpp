// CGameSettings: the program-wide settings object.
#include "source/gamesettings.h"

#include <memory>
#include <mutex>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

namespace {

constexpr int32_t KeywordLastDlcs = KW_last_dlcs;
constexpr int32_t KeywordLastMods = KW_last_mods;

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
std::unique_ptr<CGameSettings>& InstalledGameSettings()
{
    static std::unique_ptr<CGameSettings> settings;
    return settings;
}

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
    std::unique_ptr<CGameSettings>& installed = InstalledGameSettings();
    if (installed == nullptr) {
        installed.reset(new CGameSettings);
        CSystemSettings::Install(installed.get());
    }
    return installed.get();
}

void CGameSettings::SetInstance(CGameSettings* settings)
{
    std::lock_guard<std::mutex> guard(GameSettingsLock());
    std::unique_ptr<CGameSettings>& installed = InstalledGameSettings();
    if (installed.get() == settings)
        return;
    CSystemSettings::Install(settings);
    installed.reset(settings);
}

void CGameSettings::WriteMembers(CScriptWriter& writer) const
{
    CSystemSettings::WriteMembers(writer);
    WriteTextList(writer, KeywordLastDlcs, m_LastDlcs);
    WriteTextList(writer, KeywordLastMods, m_LastMods);
}

int32_t CGameSettings::ReadMember(CParser& parser, int32_t key)
{
    if (key != KeywordLastDlcs && key != KeywordLastMods)
        return CSystemSettings::ReadMember(parser, key);
    std::vector<CString>& list = key == KeywordLastDlcs ? m_LastDlcs : m_LastMods;
    list.clear();
    parser.ReadStringList(list);
    return 0;
}
