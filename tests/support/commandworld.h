// Test support for the game-state, session and control commands: a world of two full characters with
// courts of their own, the machine's player bound to the first, an in-game lobby, a console command that
// answers with three lines, a user directory for the files they write, and a text of everything those commands may
// change.
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "korvathlib/application/telemetry.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/server/server.h"
#include "qvn_core/bytebuffer.h"
#include "source/character_action/characteraction.h"
#include "source/character_manager/charactermanager.h"
#include "source/console/consolecmdmanager.h"
#include "source/console/consolewindow.h"
#include "source/gamesetup/ingamelobby.h"
#include "source/orvelidler/dialogwindow.h"
#include "tests/support/tempdir.h"
#include "tests/support/testrealm.h"
#include "tests/support/vfsfixture.h"

// A command read from script text through the prototypes, as a peer reads it.
inline std::unique_ptr<CGameCommand> ReadCommandText(const std::string& text)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    CParser parser(new CTextLexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true), "ingame_session", true);
    return ReadCommand(parser);
}

// The same through the binary form the servers send.
inline std::unique_ptr<CGameCommand> ReadCommandBinary(const CGameCommand& command)
{
    CByteBuffer bytes;
    CServer::WriteCommand(command, bytes);
    return CServer::ReadCommand(bytes.GetData(), bytes.GetLength(), "ingame_session");
}

// The file system started on a temporary user directory, for commands that write logs and saves.
class CTestUserDir
{
public:
    CTestUserDir()
    {
        CVirtualFileSystem::Init(TestProgramPath().c_str());
        CVirtualFileSystem::SetUserDir(m_User.Path().c_str());
    }
    CTestUserDir(const CTestUserDir&) = delete;
    CTestUserDir& operator=(const CTestUserDir&) = delete;
    ~CTestUserDir() { CVirtualFileSystem::Shutdown(); }

    CTempDir m_User;
};

class CCommandWorld : public CTestUserDir, public CTestWorldCharacters
{
public:
    CCommandWorld() : m_First(MakeRuler("First")), m_Second(MakeRuler("Second"))
    {
        m_Lobby.CreateNew();
        m_World.m_View.SetInGameLobby(&m_Lobby);
        m_World.Player().SetCharacter(m_First);
        State().SetControlState(m_First, CONTROL_LOCAL_HUMAN);
        CConsoleCmdManager::Instance().Register("lines", [](CHumanPlayer& player, const std::vector<CString>&) {
            return CConsoleCmdManager::SResult{true, "one\ntwo\n" + player.GetName()};
        });
        ClearSentTelemetryEvents();
    }
    ~CCommandWorld() { CConsoleCmdManager::Instance().Unregister("lines"); }

    CCurrentGameState& State() { return m_World.State(); }
    CRecordingView& View() { return m_World.m_View; }
    // A full character with its own court, known to the character manager.
    CCharacter& MakeRuler(const char* name)
    {
        CCharacter& character = MakeCharacter(name);
        State().GetCharacterManager().AddCharacter(character);
        character.GetRulerData()->m_Flags1 |= RULER1_ACTIVE_RULER;
        return character;
    }
    bool IsHuman(const CCharacter& character) const
    {
        return character.GetRulerData() != nullptr && (character.GetRulerData()->m_Flags2 & RULER2_HUMAN) != 0;
    }

    // Everything the commands change, as one text.
    std::string Snapshot()
    {
        std::ostringstream text;
        text << "date " << State().GetCurrentDate().ToString() << " random " << GetSyncRandomSeed() << "/"
             << GetSyncRandomCount() << " level " << GetRandomLogLevel() << "\n";
        for (const auto& player : State().GetHumanPlayers())
            text << "player " << player->GetName() << " " << player->GetMachineId() << " "
                 << player->GetCharacter().GetId() << " " << player->GetDownloadStatus().GetRaw()
                 << (player->IsLoading() ? " loading" : "") << (player->IsObserver() ? " observer" : "")
                 << (player->IsPrimaryLocal() ? " local" : "") << (player->IsMarkedForRemoval() ? " removed" : "")
                 << "\n";
        for (const CCharacter* character : {&m_First, &m_Second})
            text << "control " << State().GetControlState(*character) << (IsHuman(*character) ? " human\n" : "\n");
        for (const CCharacter* character : {&m_First, &m_Second})
            text << "job action " << character->GetJobAction().GetKey() << " at " << character->GetJobActionLocation()
                 << " since " << character->GetRulerData()->m_ActionDate.ToString() << "\n";
        CRecordingView& view = View();
        text << "view" << (view.IsPaused() ? " paused" : "") << (view.IsForcedPause() ? " forced" : "") << " by "
             << view.GetPausedBy() << (view.IsAutosaveRequested() ? " autosave" : "") << "\n";
        for (const auto& dialog : view.GetDialogs())
            text << "dialog " << dialog->GetType() << ": " << dialog->GetTitle() << " / " << dialog->GetDescription()
                 << "\n";
        for (const CString& line : view.GetConsole().GetLines())
            text << "console " << line << "\n";
        for (int32_t refresh : view.GetRefreshes())
            text << "refresh " << refresh << "\n";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_User.Path())) {
            if (entry.path().extension() == ".vlm")
                text << "save " << std::filesystem::relative(entry.path(), m_User.Path()).string() << "\n";
        }
        for (const auto& event : m_Lobby.GetEvents())
            text << "lobby " << event.name << " " << event.machineId << (event.arrived ? " in\n" : " out\n");
        for (const auto& event : GetSentTelemetryEvents())
            text << "telemetry " << event.name << "\n";
        return text.str();
    }

    CCharacter& m_First;
    CCharacter& m_Second;
    CInGameLobby m_Lobby;
};
