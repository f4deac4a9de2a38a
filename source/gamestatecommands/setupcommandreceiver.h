// CSetupCommandReceiver: the state where a campaign is set up (the front end), as the commands of the set-up
// reach it on every peer; the state registers itself while it exists.
#pragma once

// Main thread only.
class CSetupCommandReceiver
{
public:
    virtual ~CSetupCommandReceiver();
    // `startgame` ran on this peer: the setup lobby may hand over to the campaign once every player is in.
    virtual void OnStartRequested() = 0;
    // `clearbookmark` ran on this peer: the lobby forgets the start it showed.
    virtual void OnClearBookmark() = 0;
};

// The receiver registered last; null while no set-up state exists.
CSetupCommandReceiver* GetSetupCommandReceiver();
// Registers the receiver (null: none).
void SetSetupCommandReceiver(CSetupCommandReceiver* receiver);
