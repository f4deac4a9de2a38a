// CSetupCommandReceiver: the registered receiver of the set-up commands.
#include "source/gamestatecommands/setupcommandreceiver.h"

namespace {
CSetupCommandReceiver* Receiver = nullptr;
}  // namespace

CSetupCommandReceiver::~CSetupCommandReceiver()
{
    if (Receiver == this)
        Receiver = nullptr;
}

CSetupCommandReceiver* GetSetupCommandReceiver()
{
    return Receiver;
}

void SetSetupCommandReceiver(CSetupCommandReceiver* receiver)
{
    Receiver = receiver;
}
