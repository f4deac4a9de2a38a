// The entries of a war's history: its name and the characters joining and leaving its sides, each
// undone when taken back.
#include "source/war/warhistory.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/main/gamelogchannel.h"
#include "source/war/war.h"

namespace {
class CWarNameEntry : public CHistoryNode
{
public:
    CWarNameEntry(CWar& war, const CString& name) : m_War(war), m_Name(name) {}
    int32_t GetType() const override { return KW_name; }
    void Execute(bool forward) override
    {
        if (forward) {
            m_Previous = m_War.GetName();
            m_War.SetName(m_Name);
        } else {
            m_War.SetName(m_Previous);
        }
    }

private:
    CWar& m_War;
    CString m_Name;
    CString m_Previous;
};

// add_attacker, rem_attacker, add_defender, rem_defender.
class CWarSideEntry : public CHistoryNode
{
public:
    CWarSideEntry(CWar& war, int32_t type, int32_t id) : m_War(war), m_Type(type), m_Id(id) {}
    int32_t GetType() const override { return m_Type; }
    void Execute(bool forward) override
    {
        CCharacter& character =
            m_Id > 0 ? CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, uint32_t(m_Id))) : GetNullCharacter();
        if (!character.IsValid()) {
            if (forward)
                LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                    << "Unknown character " << m_Id << " in the history of war " << m_War.GetName() << std::endl;
            return;
        }
        const bool attacker = m_Type == KW_add_attacker || m_Type == KW_rem_attacker;
        const bool joins = (m_Type == KW_add_attacker || m_Type == KW_add_defender) == forward;
        if (forward)
            m_Changed = Change(character, attacker, joins);
        else if (m_Changed)
            Change(character, attacker, joins);
    }

private:
    bool Change(CCharacter& character, bool attacker, bool joins)
    {
        if (attacker)
            return joins ? m_War.AddAttacker(character) : m_War.RemoveAttacker(character);
        return joins ? m_War.AddDefender(character) : m_War.RemoveDefender(character);
    }

    CWar& m_War;
    int32_t m_Type;
    int32_t m_Id;
    // Only a change that happened forwards is undone backwards.
    bool m_Changed = false;
};
}  // namespace

CHistoryNode* CWarHistory::ReadEntry(CParser& parser, int32_t key)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
        parser.ReportUnexpected();
        return nullptr;
    }
    switch (key) {
    case KW_name: {
        CString name;
        parser.ReadString(name);
        return new CWarNameEntry(*m_War, name);
    }
    case KW_add_attacker:
    case KW_rem_attacker:
    case KW_add_defender:
    case KW_rem_defender: {
        int32_t id = 0;
        parser.ReadInt(id);
        return new CWarSideEntry(*m_War, key, id);
    }
    default:
        parser.ReportUnexpected();
        return nullptr;
    }
}
