// CStartGameCommand: the start request passed to the set-up state.
#include "source/gamestatecommands/startgamecommand.h"

#include "source/gamestatecommands/setupcommandreceiver.h"

void CStartGameCommand::Execute()
{
    if (CSetupCommandReceiver* receiver = GetSetupCommandReceiver())
        receiver->OnStartRequested();
}

CGameCommand* CStartGameCommand::Clone(const CString& senderName) const
{
    auto* clone = new CStartGameCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
