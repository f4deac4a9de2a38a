// Test support of the command tests: a command with one own member that counts its executions and draws
// from the synchronised generator while it executes.
#pragma once

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/random.h"

class COrderTestCommand : public CGameCommand
{
public:
    // The keyword `pausegame`, and the key of the own member, `value`.
    static constexpr int32_t Keyword = KW_pausegame;
    static constexpr int32_t KEYWORD_VALUE = KW_value;

    // What every execution of any test command saw: its value and the random draw it made.
    struct SExecution
    {
        int32_t value;
        int32_t draw;
        uint32_t identity;
        CString sender;
        uint32_t machine;
    };
    static std::vector<SExecution>& Executions()
    {
        static std::vector<SExecution> executions;
        return executions;
    }
    // Value and identity of every execution whose sender name is the given one, in order.
    static std::vector<std::pair<int32_t, uint32_t>> RunsOf(const char* sender)
    {
        std::vector<std::pair<int32_t, uint32_t>> runs;
        for (const SExecution& run : Executions()) {
            if (run.sender == sender)
                runs.emplace_back(run.value, run.identity);
        }
        return runs;
    }
    // The records that existed once and were removed; commands naming them are invalid.
    static std::set<int32_t>& Removed()
    {
        static std::set<int32_t> removed;
        return removed;
    }
    // Runs inside Execute after the draw, when set.
    static std::function<void()>& DuringExecute()
    {
        static std::function<void()> hook;
        return hook;
    }

    explicit COrderTestCommand(int32_t value = 0, bool targetAsynchronous = false)
        : CGameCommand(Keyword, targetAsynchronous), m_Value(value)
    {
    }

    void WriteMembers(CScriptWriter& writer) const override
    {
        CGameCommand::WriteMembers(writer);
        writer.WriteInt(KEYWORD_VALUE, m_Value);
    }
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key != KEYWORD_VALUE)
            return CGameCommand::ReadMember(parser, key);
        parser.ReadInt(m_Value);
        return parser.SkipValue();
    }
    void Execute() override
    {
        Executions().push_back({m_Value, GetSyncRandom(), GetIdentity(), GetSenderName(), GetSenderMachineId()});
        if (DuringExecute())
            DuringExecute()();
    }
    CGameCommand* Clone(const CString& senderName) const override
    {
        auto* clone = new COrderTestCommand(*this);
        clone->SetSenderName(senderName);
        return clone;
    }
    // The value names a record: negative values never existed.
    bool IsValid() override { return m_Value >= 0 && Removed().count(m_Value) == 0; }
    bool IsAllowedWhileJoining() const override { return m_AllowedWhileJoining; }

    int32_t m_Value;
    // Not written: it matters only to the session the command is posted to.
    bool m_AllowedWhileJoining = false;
};
