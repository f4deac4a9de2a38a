// CScriptedScoreValueDatabase: the scripted score values of common/scripted_score_values, named lists of
// weighted-value modifiers with an optional guard that weighted values take over by naming them.
#pragma once

#include <memory>
#include <vector>

#include "source/directorysettings/folderdatabase.h"

class CCompoundTrigger;
class CValueModifier;

// One score value: its modifiers in file order and its trigger block. Both live as long as the database,
// and the weighted values that name it hold them by reference.
class CScriptedScoreValue : public CKeyedScriptEntry, public CPersistent
{
public:
    CScriptedScoreValue(int32_t index, const CString& name);
    ~CScriptedScoreValue() override;

    // trigger and the modifier keywords; any other key is reported.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    const std::vector<const CValueModifier*>& GetModifiers() const { return m_Modifiers; }
    // Null without a trigger block.
    const CCompoundTrigger* GetTrigger() const { return m_Trigger.get(); }

private:
    std::vector<const CValueModifier*> m_Modifiers;
    std::vector<std::unique_ptr<CValueModifier>> m_OwnModifiers;
    std::unique_ptr<CCompoundTrigger> m_Trigger;
};

class CScriptedScoreValueDatabase : public CFolderDatabase<CScriptedScoreValue>
{
public:
    // The program's database, created empty on first use.
    static CScriptedScoreValueDatabase& Instance();

    CScriptedScoreValueDatabase();

    // The score value of the name; null when there is none.
    const CScriptedScoreValue* FindScoreValue(const CString& name) const;
    // Forgets every score value (tests and a reload).
    void Clear() { m_Entries.clear(); }
};
