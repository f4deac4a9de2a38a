// CActiveObjective: the keys of a saved objective and handing it to its owner.
#include "source/objective/activeobjective.h"

#include <memory>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/ambition/ambition.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/focus/focustype.h"
#include "source/focus/focustypedatabase.h"
#include "source/objective/faction.h"
#include "source/objective/objectivedatabase.h"
#include "source/plot/plot.h"
#include "source/plot/plottype.h"

namespace {

uint32_t IdOf(const CCharacter& character)
{
    return character.IsValid() ? character.GetId() : 0;
}

CCharacter& CharacterOf(uint32_t id)
{
    return id != 0 ? CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id)) : GetNullCharacter();
}

}  // namespace

CActiveObjective CActiveObjective::OfAmbition(const CCharacter& owner)
{
    CActiveObjective record(ACTIVE_AMBITION);
    record.m_Owner = IdOf(owner);
    if (const CCharRulerData* ruler = owner.GetRulerData(); ruler != nullptr && ruler->m_Ambition != nullptr)
        record.m_Type = ruler->m_Ambition->GetKey();
    return record;
}

CActiveObjective CActiveObjective::OfFocus(const CCharacter& owner)
{
    CActiveObjective record(ACTIVE_FOCUS);
    record.m_Owner = IdOf(owner);
    if (const CFocusType* focus = owner.GetFocus())
        record.m_Type = focus->GetKey();
    return record;
}

CActiveObjective CActiveObjective::OfPlot(const CPlot& plot)
{
    CActiveObjective record(ACTIVE_PLOT);
    record.m_Owner = IdOf(plot.GetLeader());
    record.m_Type = plot.GetType().GetKey();
    record.m_Target = IdOf(plot.GetTarget());
    for (const CCharacter* backer : plot.GetBackers()) {
        if (backer->IsValid())
            record.m_Members.push_back(backer->GetId());
    }
    return record;
}

CActiveObjective CActiveObjective::OfFaction(const CFaction& faction)
{
    CActiveObjective record(ACTIVE_FACTION);
    record.m_Owner = IdOf(faction.GetLeader());
    for (const CCharacter* member : faction.GetMembers()) {
        if (member->IsValid())
            record.m_Members.push_back(member->GetId());
    }
    return record;
}

void CActiveObjective::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteUInt(KW_owner, m_Owner);
    if (m_Kind != ACTIVE_FACTION)
        writer.WriteText(KW_type, m_Type);
    if (m_Target != 0)
        writer.WriteUInt(KW_target, m_Target);
    for (uint32_t member : m_Members)
        writer.WriteUInt(KW_member, member);
}

int32_t CActiveObjective::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_owner:
        parser.ReadUInt(m_Owner);
        break;
    case KW_type:
        parser.ReadString(m_Type);
        break;
    case KW_target:
        parser.ReadUInt(m_Target);
        break;
    case KW_member: {
        uint32_t member = 0;
        if (parser.ReadUInt(member))
            m_Members.push_back(member);
        break;
    }
    default:
        return CPersistent::ReadMember(parser, key);
    }
    return parser.SkipValue();
}

bool CActiveObjective::GiveToOwner() const
{
    CCharacter& owner = CharacterOf(m_Owner);
    if (!owner.IsValid())
        return false;
    switch (m_Kind) {
    case ACTIVE_AMBITION: {
        if (m_Type.empty())
            return false;
        owner.EnsureRulerData().m_Ambition = &CObjectiveDatabase::Instance().GetAmbition(m_Type);
        return true;
    }
    case ACTIVE_FOCUS:
        for (const std::unique_ptr<CFocusType>& type : CFocusTypeDatabase::Instance().GetTypes()) {
            if (type->GetKey() == m_Type) {
                owner.EnsureRulerData().m_Focus = type.get();
                return true;
            }
        }
        return false;
    case ACTIVE_PLOT: {
        CCharRulerData& ruler = owner.EnsureRulerData();
        if (m_Type.empty() || ruler.m_Plot != nullptr)
            return false;
        ruler.m_Plot =
            std::make_unique<CPlot>(CObjectiveDatabase::Instance().GetPlotType(m_Type), owner, CharacterOf(m_Target));
        for (uint32_t id : m_Members) {
            if (CCharacter& backer = CharacterOf(id); backer.IsValid())
                ruler.m_Plot->AddBacker(backer);
        }
        return true;
    }
    case ACTIVE_FACTION: {
        auto faction = std::make_shared<CFaction>(owner);
        for (uint32_t id : m_Members) {
            if (CCharacter& member = CharacterOf(id); member.IsValid())
                faction->AddMember(member);
        }
        owner.EnsureRealmBlock().m_LedFactions.push_back(std::move(faction));
        return true;
    }
    default:
        return false;
    }
}
