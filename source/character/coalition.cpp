// CCoalition: membership, detaching from the target and revalidation.
#include "source/character/coalition.h"

#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrealmblock.h"
#include "source/character/diplomaticrelation.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

CCoalition::CCoalition(CLandedTitle& title, CCharacter& target) : m_Title(&title), m_Target(&target)
{
}

void CCoalition::AddMember(CCharacter& member)
{
    if (std::find(m_Members.begin(), m_Members.end(), &member) == m_Members.end())
        m_Members.push_back(&member);
}

bool CCoalition::RemoveMember(const CCharacter& member)
{
    auto found = std::find(m_Members.begin(), m_Members.end(), &member);
    if (found == m_Members.end())
        return false;
    m_Members.erase(found);
    return true;
}

void CCoalition::Detach()
{
    if (CCharRealmBlock* block = m_Target->GetRealmBlock(); block != nullptr && block->m_CoalitionAgainstMe == this)
        block->m_CoalitionAgainstMe = nullptr;
    m_Target = &GetNullCharacter();
}

void CCoalition::Revalidate()
{
    const CCharRealmBlock* block = m_Target->GetRealmBlock();
    if (!m_Target->IsValid() || block == nullptr || block->m_CoalitionAgainstMe != this) {
        // Copies: leaving changes the member list.
        const std::vector<CCharacter*> members = m_Members;
        for (CCharacter* member : members)
            member->LeaveCoalition(*this, *m_Target, false);
        m_Members.clear();
        Detach();
        m_Active = false;
        return;
    }
    const std::vector<CCharacter*> members = m_Members;
    for (CCharacter* member : members) {
        if (!member->IsValid() || !member->IsLivingNotDying() || member->GetRealmBlock() == nullptr)
            member->LeaveCoalition(*this, *m_Target, false);
    }
}

void CCoalition::WriteMembers(CScriptWriter& writer) const
{
    if (m_Title->IsValid())
        writer.WriteText(KW_title, m_Title->GetKey());
    if (m_Target->IsValid())
        writer.WriteUInt(KW_target, m_Target->GetId());
    for (const CCharacter* member : m_Members) {
        if (member->IsValid())
            writer.WriteUInt(KW_member, member->GetId());
    }
    if (!m_Active)
        writer.WriteBool(KW_active, false);
}

int32_t CCoalition::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_title: {
        CString name;
        parser.ReadString(name);
        const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
        CLandedTitle* title = titles != nullptr ? titles->FindByKey(name) : nullptr;
        if (title != nullptr)
            m_Title = title;
        else
            parser.ReportMalformed();
        break;
    }
    case KW_target:
    case KW_member: {
        uint32_t id = 0;
        if (!parser.ReadUInt(id))
            break;
        CCharacter& character = CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id));
        if (!character.IsValid())
            parser.ReportMalformed();
        else if (key == KW_target)
            m_Target = &character;
        else
            AddMember(character);
        break;
    }
    case KW_active:
        parser.ReadBool(m_Active);
        break;
    default:
        return CPersistent::ReadMember(parser, key);
    }
    return parser.SkipValue();
}

void CCoalition::LinkAfterLoad()
{
    if (!m_Active || !m_Target->IsValid())
        return;
    m_Target->EnsureRealmBlock().m_CoalitionAgainstMe = this;
    for (CCharacter* member : m_Members) {
        CCharRealmBlock& block = member->EnsureRealmBlock();
        if (std::find(block.m_MyCoalitions.begin(), block.m_MyCoalitions.end(), this) == block.m_MyCoalitions.end())
            block.m_MyCoalitions.push_back(this);
        CDiplomaticRelation& relation = m_Target->GetOrCreateRelationWith(*member, false);
        if (relation.IsValid())
            relation.m_Coalition = this;
    }
}
