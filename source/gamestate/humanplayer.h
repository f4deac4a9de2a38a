// CHumanPlayer: one human player of a campaign: who plays, on which machine, which character, and how far
// that machine has come.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/date.h"
#include "korvathlib/id/persistentid.h"
#include "korvathlib/persistent/persistent.h"

class CCharacter;

// The record the addplayer command builds and server_console_command carries; saves carry none. Main
// thread only.
class CHumanPlayer : public CPersistent
{
public:
    // No name, machine -1; both start with the null character.
    CHumanPlayer();
    CHumanPlayer(const CString& name, int32_t machineId);

    const CString& GetName() const { return m_Name; }
    // The player's machine in the session; -1 for none.
    int32_t GetMachineId() const { return m_MachineId; }

    // The played character, found by its identity: the null character when the identity names none.
    CCharacter& GetCharacter() const;
    const CPersistentId& GetCharacterId() const { return m_CharacterId; }
    // Binds the player to the character the identity names; an identity that names no character changes
    // nothing. While the game runs, the player's data moves from one full character to another.
    void SetCharacter(const CPersistentId& character);
    void SetCharacter(const CCharacter& character);

    // The local machine's own player.
    bool IsPrimaryLocal() const { return m_PrimaryLocal; }
    void SetPrimaryLocal(bool local) { m_PrimaryLocal = local; }
    // Whether the chat window shows the player's shield whole; not saved.
    bool IsShieldShown() const { return m_ShieldShown; }
    void SetShieldShown(bool shown) { m_ShieldShown = shown; }
    // The date of the player's last client_ping.
    CDate GetLastPingDate() const { return m_LastPingDate; }
    void SetLastPingDate(CDate date) { m_LastPingDate = date; }
    // Set on the local player's record when control changes.
    bool IsChanged() const { return m_Changed; }
    void SetChanged(bool changed) { m_Changed = changed; }
    // How much of the save a joining player has received.
    CFixedPoint GetDownloadStatus() const { return m_DownloadStatus; }
    void SetDownloadStatus(CFixedPoint status) { m_DownloadStatus = status; }
    bool IsLoading() const { return m_Loading; }
    void SetLoading(bool loading) { m_Loading = loading; }
    // Watches without a character.
    bool IsObserver() const { return m_Observer; }
    void SetObserver(bool observer) { m_Observer = observer; }

    // Set instead of removing the record while the player list is walked.
    bool IsMarkedForRemoval() const { return m_RemovalMark; }
    void MarkForRemoval() { m_RemovalMark = true; }

    // name, character (only for a full character), machine, download_status, loading_status, observer.
    void WriteMembers(CScriptWriter& writer) const override;
    // The same keys in any order; a bad value is reported and leaves the member, another key is reported.
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    CString m_Name;
    int32_t m_MachineId = -1;
    CPersistentId m_CharacterId;
    bool m_PrimaryLocal = false;
    bool m_ShieldShown = true;
    CDate m_LastPingDate = Date_1_1_1;
    bool m_Changed = false;
    CFixedPoint m_DownloadStatus;
    bool m_Loading = false;
    bool m_Observer = false;
    bool m_RemovalMark = false;
};
