// CScriptedTriggerDatabase: the scripted triggers of common/scripted_triggers, each a named block of
// conditions that other conditions and the game's own rules evaluate.
#pragma once

#include "source/directorysettings/folderdatabase.h"
#include "source/script/trigger.h"

// A block of conditions known by its key; every key of the block is a condition, read through the
// condition factory. With no condition the trigger holds.
class CScriptedTrigger : public CKeyedScriptEntry, public CPersistent
{
public:
    CScriptedTrigger(int32_t index, const CString& name) : CKeyedScriptEntry(index, name) {}

    int32_t ReadMember(CParser& parser, int32_t key) override { return m_Conditions.ReadMember(parser, key); }
    bool Evaluate(const CScope& scope) const { return m_Conditions.Evaluate(scope); }
    const CCompoundTrigger& GetConditions() const { return m_Conditions; }

private:
    CCompoundTrigger m_Conditions;
};

class CScriptedTriggerDatabase : public CFolderDatabase<CScriptedTrigger>
{
public:
    // The program's database, created empty on first use.
    static CScriptedTriggerDatabase& Instance();

    CScriptedTriggerDatabase();

    // The trigger of the name; null when none is defined.
    const CScriptedTrigger* FindTrigger(const CString& name) const { return Find(name, 0); }
    // Forgets every trigger.
    void Clear() { m_Entries.clear(); }
};
