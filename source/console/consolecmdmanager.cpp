// CConsoleCmdManager: the table of console commands and running one of them.
#include "source/console/consolecmdmanager.h"

CConsoleCmdManager& CConsoleCmdManager::Instance()
{
    static CConsoleCmdManager manager;
    return manager;
}

void CConsoleCmdManager::Register(const CString& name, Handler handler)
{
    m_Commands[name] = std::move(handler);
}

void CConsoleCmdManager::Unregister(const CString& name)
{
    m_Commands.erase(name);
}

CConsoleCmdManager::SResult CConsoleCmdManager::Execute(CHumanPlayer& player, const CHumanPlayer&,
                                                        const std::vector<CString>& words, bool)
{
    if (words.empty())
        return {false, "Unknown command"};
    const auto found = m_Commands.find(words.front());
    if (found == m_Commands.end())
        return {false, "Unknown command " + words.front()};
    return found->second(player, words);
}

namespace {
bool MarryAnyoneSwitch = false;
}

bool IsMarryAnyoneMode()
{
    return MarryAnyoneSwitch;
}

void SetMarryAnyoneMode(bool on)
{
    MarryAnyoneSwitch = on;
}

namespace {
bool OvernightSwitch = false;
}

bool IsOvernightMode()
{
    return OvernightSwitch;
}

void SetOvernightMode(bool on)
{
    OvernightSwitch = on;
}
