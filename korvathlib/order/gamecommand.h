// CGameCommand: the base of every command, the only way a change reaches the world, with the envelope
// that orders, stamps and checks it between peers.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/persistent/persistent.h"

class CGameCommand : public CPersistent
{
public:
    enum EEnvelopeKeyword : int32_t
    {
        KEYWORD_TICKSTAMP = KW_tickstamp,
        KEYWORD_ISTARGETASYNCHRONOUS = KW_istargetasynchronous,
        KEYWORD_IDENTITY = KW_identity,
        KEYWORD_PRE_EXECUTION_CHECKSUMS = KW_pre_execution_checksums,
        KEYWORD_POST_EXECUTION_CHECKSUMS = KW_post_execution_checksums,
        KEYWORD_MACHINE = KW_machine,
    };

    // type: the command's keyword id, which is also the key it travels under.
    explicit CGameCommand(int32_t type, bool targetAsynchronous = false);
    // Copies everything but the sender name, which stays empty.
    CGameCommand(const CGameCommand& other);
    CGameCommand& operator=(const CGameCommand&) = delete;
    ~CGameCommand() override;

    // The envelope first: tickstamp (as an unsigned 16-bit number), istargetasynchronous, identity, the
    // two checksum lists (each only when not empty) and the sender's machine (only when known). Command
    // classes write their own members after calling this.
    void WriteMembers(CScriptWriter& writer) const override;
    // The envelope keys; any other key is reported "Unexpected" and skipped. Fills an empty sender name
    // from the parser's source name.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // Carries out the change. Runs on every peer in the same order, with the synchronised random
    // generator unlocked, and only after IsValid answered true on that peer.
    virtual void Execute() = 0;
    virtual int32_t GetType() const { return m_Type; }
    // Whether a peer that is not the host may send the command while its send gate is closed.
    virtual bool CanSend() const { return false; }
    // A new command of the same class with every member copied and the given sender name.
    virtual CGameCommand* Clone(const CString& senderName) const = 0;
    // Commands come from other peers: every record the command names must exist, and the sender must
    // have the right to act on it. Changes nothing in the world.
    virtual bool IsValid() = 0;
    // Shown in network debug lines; empty by default.
    virtual CString GetDescription() const { return CString(); }
    // Whether the command may be sent while the local session is still joining a game.
    virtual bool IsAllowedWhileJoining() const { return false; }
    // Commands a joining machine must replay from the command log; they carry no checksums.
    virtual bool IsCommandLogCommand() const { return false; }
    // Commands executed without the world checksums being taken or compared.
    virtual bool IsExemptFromChecksums() const { return false; }

    const CString& GetSenderName() const { return m_SenderName; }
    void SetSenderName(const CString& name) { m_SenderName = name; }
    int16_t GetTickstamp() const { return m_Tickstamp; }
    void SetTickstamp(int16_t tickstamp) { m_Tickstamp = tickstamp; }
    bool IsTargetAsynchronous() const { return m_TargetAsynchronous; }
    uint32_t GetIdentity() const { return m_Identity; }
    void SetIdentity(uint32_t identity) { m_Identity = identity; }
    // The peer and slot a target-asynchronous command goes to.
    int32_t GetTargetAddress() const { return m_TargetAddress; }
    void SetTargetAddress(int32_t address) { m_TargetAddress = address; }
    int32_t GetTargetPort() const { return m_TargetPort; }
    void SetTargetPort(int32_t port) { m_TargetPort = port; }
    std::vector<uint32_t>& GetPreExecutionChecksums() { return m_PreExecutionChecksums; }
    const std::vector<uint32_t>& GetPreExecutionChecksums() const { return m_PreExecutionChecksums; }
    std::vector<uint32_t>& GetPostExecutionChecksums() { return m_PostExecutionChecksums; }
    const std::vector<uint32_t>& GetPostExecutionChecksums() const { return m_PostExecutionChecksums; }
    // The machine the command came from, set by the server that stamps it (the host's server from the
    // connection a command arrived on, never from its bytes); 0 while unknown. Commands that act for a
    // player check it.
    uint32_t GetSenderMachineId() const { return m_SenderMachineId; }
    void SetSenderMachineId(uint32_t machineId) { m_SenderMachineId = machineId; }
    // Set by the session once a copy of the command is in its command log.
    bool IsLogged() const { return m_Logged; }
    void SetLogged(bool logged) { m_Logged = logged; }

private:
    CString m_SenderName;
    int32_t m_TargetAddress = 0;
    int32_t m_TargetPort = 0;
    int32_t m_Type;
    // -1 until a server stamps the command.
    int16_t m_Tickstamp = -1;
    bool m_TargetAsynchronous;
    // 0 until a server stamps the command; target-asynchronous commands keep 0.
    uint32_t m_Identity = 0;
    uint32_t m_SenderMachineId = 0;
    bool m_Logged = false;
    std::vector<uint32_t> m_PreExecutionChecksums;
    std::vector<uint32_t> m_PostExecutionChecksums;
};

// The command as its keyword followed by its block, in script text: what a peer would read.
CString WriteCommandText(const CGameCommand& command);
// The text of the command's keyword; empty for a type outside the keyword registry.
CString GetCommandKeyword(const CGameCommand& command);
