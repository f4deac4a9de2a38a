// CClearBookmarkCommand: the request passed to the set-up state.
#include "source/gamestatecommands/clearbookmarkcommand.h"

#include "source/gamestatecommands/setupcommandreceiver.h"

void CClearBookmarkCommand::Execute()
{
    if (CSetupCommandReceiver* receiver = GetSetupCommandReceiver())
        receiver->OnClearBookmark();
}

CGameCommand* CClearBookmarkCommand::Clone(const CString& senderName) const
{
    auto* clone = new CClearBookmarkCommand(*this);
    clone->SetSenderName(senderName);
    return clone;
}
