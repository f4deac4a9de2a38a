// CServerConsoleCommand: its members and running the words as a player.
#include "source/gamestatecommands/serverconsolecommand.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/console/consolecmdmanager.h"
#include "source/console/consolewindow.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/gamestatecommands/commandmembers.h"
#include "source/orvelidler/orvelidler.h"

namespace {

CString CutWord(const CString& word)
{
    return word.size() > CServerConsoleCommand::MaxWordLength
               ? CString(word.substr(0, CServerConsoleCommand::MaxWordLength))
               : word;
}

}  // namespace

CServerConsoleCommand::CServerConsoleCommand(const CHumanPlayer& human, const CCharacter& player,
                                             const std::vector<CString>& words)
    : CGameCommand(Keyword), m_Human(human), m_Player(player)
{
    for (const CString& word : words)
        m_Words.push_back(CutWord(word));
}

void CServerConsoleCommand::WriteMembers(CScriptWriter& writer) const
{
    CGameCommand::WriteMembers(writer);
    writer.WriteKey(KW_human);
    m_Human.Write(writer);
    m_Player.Write(writer, KW_player);
    if (m_Words.empty())
        return;
    writer.WriteKey(KW_commandlist);
    writer.BeginBlock(false);
    for (size_t i = 0; i < m_Words.size(); ++i) {
        if (i > 0 && !writer.IsBinary())
            writer.WriteToken(TOKEN_SPACE);
        writer.WriteString(CutWord(m_Words[i]), true);
    }
    writer.EndBlock(false);
}

int32_t CServerConsoleCommand::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_human:
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            break;
        }
        m_Human = CHumanPlayer();
        return m_Human.Read(parser);
    case KW_player:
        m_Player.Read(parser);
        return 0;
    case KW_commandlist: {
        std::vector<CString> words;
        const bool read = parser.ReadStringList(words);
        m_Words.clear();
        for (const CString& word : words)
            m_Words.push_back(CutWord(word));
        return read ? 0 : parser.SkipValue();
    }
    default:
        return CGameCommand::ReadMember(parser, key);
    }
    return parser.SkipValue();
}

bool CServerConsoleCommand::IsValid()
{
    if (m_Human.GetMachineId() == -1)
        return false;
    return IsSentForMachine(*this, m_Human.GetMachineId(), false);
}

void CServerConsoleCommand::Execute()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    COrvelIdler* view = state->GetInterface();
    CConsoleWindow* console = view != nullptr ? &view->GetConsole() : nullptr;
    CString request = m_Human.GetName() + " ran command:";
    for (const CString& word : m_Words)
        request += " " + word;
    if (console != nullptr)
        console->Print(request);

    // Only a player of the requesting machine: the words never run as another machine's player.
    CHumanPlayer* found = nullptr;
    const CPersistentId& wanted = m_Player.GetId();
    const bool humanPlays = m_Human.GetCharacter().IsValid();
    for (const std::unique_ptr<CHumanPlayer>& player : state->GetHumanPlayers()) {
        if (player->IsMarkedForRemoval() || player->GetMachineId() != m_Human.GetMachineId())
            continue;
        if (humanPlays || player->GetCharacter().GetPersistentId() == wanted) {
            found = player.get();
            break;
        }
    }
    if (found == nullptr)
        return;
    const CConsoleCmdManager::SResult result = CConsoleCmdManager::Instance().Execute(*found, m_Human, m_Words, true);
    if (console == nullptr)
        return;
    CString line;
    for (size_t start = 0;;) {
        const size_t end = result.text.find('\n', start);
        line.assign(1, COLOR_ESCAPE);
        line += result.ok ? 'W' : 'R';
        line.append(result.text, start, end == CString::npos ? CString::npos : end - start);
        line += COLOR_ESCAPE;
        line += '!';
        console->Print(line);
        if (end == CString::npos)
            break;
        start = end + 1;
    }
}

CGameCommand* CServerConsoleCommand::Clone(const CString& senderName) const
{
    auto* clone = new CServerConsoleCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
