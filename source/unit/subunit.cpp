// SubUnit: the regiment's save block and the shared null regiment.
#include "source/unit/subunit.h"

#include "korvathlib/base/numberscan.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/gamestate/workrecord.h"
#include "source/title/landedtitle.h"
#include "source/unit/unit.h"

namespace {

constexpr int32_t TroopKeys[UNIT_TYPE_COUNT] = {KW_light_infantry, KW_heavy_infantry, KW_pikemen,
                                                KW_light_cavalry,  KW_knights,        KW_archers,
                                                KW_special_troops, KW_galleys};

// The troop record: each troop type with men is written as type = { current maximum }.
class CTroopBlock : public CPersistent
{
public:
    explicit CTroopBlock(CMilitaryComposition& troops) : m_Troops(troops) {}

    void WriteMembers(CScriptWriter& writer) const override
    {
        for (int32_t type = 0; type < UNIT_TYPE_COUNT; ++type) {
            if (m_Troops.m_Current[type].GetRaw() != 0 || m_Troops.m_Max[type].GetRaw() != 0)
                writer.WriteFixedPointList(TroopKeys[type], {m_Troops.m_Current[type], m_Troops.m_Max[type]});
        }
    }

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        for (int32_t type = 0; type < UNIT_TYPE_COUNT; ++type) {
            if (key != TroopKeys[type])
                continue;
            std::vector<CString> values;
            if (!parser.ReadStringList(values))
                return 1;
            if (values.size() != 2)
                parser.ReportMalformed();
            values.resize(2);
            m_Troops.m_Current[type] = ScanFixedPoint(values[0].c_str());
            m_Troops.m_Max[type] = ScanFixedPoint(values[1].c_str());
            return 1;
        }
        return parser.ReportUnexpected();
    }

private:
    CMilitaryComposition& m_Troops;
};

class CNullSubUnit : public SubUnit
{
public:
    bool IsValid() const override { return false; }
};

}  // namespace

SubUnit::SubUnit() = default;

CLandedTitle& SubUnit::GetTitle() const
{
    return m_Title != nullptr ? *m_Title : GetNullTitle();
}

void SubUnit::ChangeLeader(CCharacter& leader)
{
    CCharacter& previous = GetLeader();
    if (&previous != &leader && previous.IsValid()) {
        if (CCharRulerData* ruler = previous.GetRulerData(); ruler != nullptr && ruler->m_Regiment == this)
            ruler->m_Regiment = nullptr;
    }
    m_Leader = leader.IsValid() ? &leader : nullptr;
    if (m_Unit != nullptr && m_Unit->IsInCombat())
        WorkRecord::Note("battle_leader_changed", leader.GetId());
}

CCharacter& SubUnit::GetOwner() const
{
    return m_Owner != nullptr ? *m_Owner : GetNullCharacter();
}

CCharacter& SubUnit::GetLeader() const
{
    return m_Leader != nullptr ? *m_Leader : GetNullCharacter();
}

void SubUnit::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteInt(KW_type, m_Kind);
    writer.WriteKey(KW_troops);
    CTroopBlock(const_cast<CMilitaryComposition&>(m_Troops)).Write(writer);
    if (m_Morale.GetRaw() != FullMorale)
        writer.WriteFixedPoint(KW_morale, m_Morale);
}

int32_t SubUnit::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_type:
        parser.ReadInt(m_Kind);
        break;
    case KW_troops:
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportMalformed();
        return CTroopBlock(m_Troops).Read(parser);
    case KW_morale:
        parser.ReadFixedPoint(m_Morale);
        break;
    case KW_leader: {
        uint32_t id = 0;
        if (parser.ReadUInt(id)) {
            auto* leader = dynamic_cast<CCharacter*>(FindPersistentObject(CPersistentId(CHARACTER_ID_TYPE, id)));
            m_Leader = leader != nullptr && leader->IsValid() ? leader : nullptr;
        }
        break;
    }
    default:
        return parser.ReportUnexpected();
    }
    return parser.SkipValue();
}

SubUnit& GetNullSubUnit()
{
    // Never destroyed: holdings torn down at exit may still point to it.
    static SubUnit* const null = new CNullSubUnit;
    return *null;
}
