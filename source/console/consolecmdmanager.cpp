// CConsoleCmdManager: registration, look-up, dispatch, help and completion of the console commands.
#include "source/console/consolecmdmanager.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/gamestatecommands/serverconsolecommand.h"
#include "source/main/gamelogchannel.h"
#include "source/orvelidler/orvelidler.h"

namespace {
// Room for the whole table, reserved before registering.
constexpr size_t TableRoom = 212;

// The form completion compares: upper-cased as CString::ToUpper does, then trimmed.
CString CompletionForm(const CString& text)
{
    CString form = text;
    form.ToUpper();
    return form.GetTrimmed();
}
}  // namespace

CString DescribeConsoleCommand(const CConsoleCommand& command)
{
    CString description = command.name;
    if (command.aliasCount > 0) {
        description += "(";
        for (int32_t i = 0; i < command.aliasCount && i < CConsoleCommand::MaxAliases; ++i) {
            if (i > 0)
                description += ",";
            if (command.aliases[size_t(i)] != nullptr)
                description += command.aliases[size_t(i)];
        }
        description += ")";
    }
    for (int32_t i = 0; i < command.parameterCount && i < CConsoleCommand::MaxParameters; ++i) {
        if (const char* parameter = command.parameters[size_t(i)]; parameter != nullptr)
            description += CString(" [") + parameter + "]";
    }
    return description;
}

// A command added by Register: its row, which points at the name kept here.
struct CConsoleCmdManager::SAddedCommand
{
    CString name;
    CConsoleCommand row;
};

CConsoleCmdManager& CConsoleCmdManager::Instance()
{
    static CConsoleCmdManager manager;
    static const bool registered = (manager.RegisterCommands(), true);
    (void)registered;
    return manager;
}

CConsoleCmdManager::CConsoleCmdManager() = default;
CConsoleCmdManager::~CConsoleCmdManager() = default;

void CConsoleCmdManager::RegisterCommands()
{
    LOG_LINE(LOG_SETUP) << "Setting up console commands:";
    m_Commands.reserve(m_Commands.size() + TableRoom);
    for (const CConsoleCommand& command : GetConsoleCommandTable()) {
        if (command.registered == 0)
            continue;
        LOG_LINE(LOG_SETUP) << DescribeConsoleCommand(command) << " - " << command.help;
        m_Commands.push_back(&command);
    }
}

void CConsoleCmdManager::Register(const CString& name, Handler handler)
{
    Unregister(name);
    auto added = std::make_unique<SAddedCommand>();
    added->name = name;
    added->row.registered = 1;
    added->row.name = added->name.c_str();
    added->row.aliases = {""};
    added->row.handler = handler;
    added->row.parameters = {""};
    added->row.multiplayerClass = CONSOLE_LOCAL;
    m_Commands.push_back(&added->row);
    m_Added.push_back(std::move(added));
}

void CConsoleCmdManager::Unregister(const CString& name)
{
    for (auto added = m_Added.begin(); added != m_Added.end(); ++added) {
        if ((*added)->name != name)
            continue;
        std::erase(m_Commands, &(*added)->row);
        m_Added.erase(added);
        return;
    }
}

const CConsoleCommand* CConsoleCmdManager::FindCommand(const CString& word) const
{
    for (const CConsoleCommand* command : m_Commands) {
        if (word == command->name)
            return command;
        for (int32_t i = 0; i < command->aliasCount && i < CConsoleCommand::MaxAliases; ++i) {
            const char* alias = command->aliases[size_t(i)];
            if (alias != nullptr && word == alias)
                return command;
        }
    }
    return nullptr;
}

bool CConsoleCmdManager::IsMultiplayerGame()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return false;
    const COrvelIdler* view = state->GetInterface();
    return view != nullptr && view->IsMultiplayer() && state->GetHumanPlayers().size() > 1;
}

CConsoleCmdManager::SResult CConsoleCmdManager::Execute(CHumanPlayer& player, const CHumanPlayer& requester,
                                                        const std::vector<CString>& words, bool fromNetwork)
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && !state->GetIronmanSavePath().empty())
        return {false, "Commands disabled during Ironman mode"};
    if (words.empty())
        return {false, "Empty Command"};
    const CConsoleCommand* command = FindCommand(words.front());
    if (command == nullptr)
        return {false, "Unknown command"};
    const EConsoleMultiplayerClass kind = command->multiplayerClass;
    if (IsMultiplayerGame() && kind != CONSOLE_LOCAL &&
        (requester.GetCharacter().IsValid() || kind == CONSOLE_SINGLE_PLAYER))
        return {false, "Command not available in multiplayer."};
    if (!fromNetwork && kind == CONSOLE_SHARED) {
        COrvelIdler* view = state != nullptr ? state->GetInterface() : nullptr;
        CSession* session = view != nullptr ? view->GetSession() : nullptr;
        // Without a session nothing would run: say so rather than claim the words went out.
        if (session == nullptr)
            return {false, "No ingame idler!"};
        session->PostCommand(
            new CServerConsoleCommand(state->GetLocalPlayer(), CCurrentGameState::GetLocalCharacter(), words));
        return {true, "Command broadcasted"};
    }
    if (command->handler == nullptr)
        return {false, "Console Error - command has missing action."};
    const std::vector<CString> arguments(words.begin() + 1, words.end());
    return command->handler(player, arguments);
}

bool CConsoleCmdManager::IsListed(const CConsoleCommand& command) const
{
    return command.multiplayerClass != CONSOLE_SINGLE_PLAYER || !IsMultiplayerGame();
}

CString CConsoleCmdManager::GetCommandHelp(const CString& word) const
{
    const CConsoleCommand* command = FindCommand(word);
    if (command == nullptr)
        return "Command not found";
    return DescribeConsoleCommand(*command) + "\n - " + command->help;
}

CString CConsoleCmdManager::GetCommandList() const
{
    CString list;
    for (const CConsoleCommand* command : m_Commands) {
        if (!IsListed(*command))
            continue;
        if (!list.empty())
            list += "\n";
        list += DescribeConsoleCommand(*command);
    }
    return list;
}

CString CConsoleCmdManager::GetHelpText() const
{
    CString text;
    for (const CConsoleCommand* command : m_Commands) {
        if (!IsListed(*command))
            continue;
        if (!text.empty())
            text += "\n";
        text += DescribeConsoleCommand(*command) + "\n - " + command->help;
    }
    return text;
}

CString CConsoleCmdManager::GetCompletions(const CString& prefix) const
{
    const CString wanted = CompletionForm(prefix);
    CString completions;
    for (const CConsoleCommand* command : m_Commands) {
        const CString name = CompletionForm(command->name);
        if (wanted.size() > name.size())
            continue;
        if (name.compare(0, wanted.size(), wanted) == 0)
            completions += CString(command->name) + "\n";
    }
    return completions;
}

namespace {
bool MarryAnyoneSwitch = false;
bool OvernightSwitch = false;
bool ImportantAssertsSwitch = true;
}  // namespace

bool IsMarryAnyoneMode()
{
    return MarryAnyoneSwitch;
}

void SetMarryAnyoneMode(bool on)
{
    MarryAnyoneSwitch = on;
}

bool IsOvernightMode()
{
    return OvernightSwitch;
}

void SetOvernightMode(bool on)
{
    OvernightSwitch = on;
}

bool AreImportantAssertsEnabled()
{
    return ImportantAssertsSwitch;
}

void SetImportantAssertsEnabled(bool on)
{
    ImportantAssertsSwitch = on;
}
