// The vote records of a landed title: nominations, law votes and rejected law changes.
#include "korvathlib/id/persistentid.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/decision/decision.h"
#include "source/decision/decisiondatabase.h"
#include "source/title/lawvote.h"
#include "source/title/rejectedlawchange.h"
#include "source/title/successionnomination.h"

namespace {

CCharacter& ReadCharacterBlock(CParser& parser)
{
    CPersistentId id;
    parser.ReadPersistentId(id);
    return CCharacter::Find(id);
}

const CDecision& ReadLaw(CParser& parser)
{
    CString key;
    parser.ReadString(key);
    return CDecisionDatabase::Instance().FindLaw(key);
}

}  // namespace

CSuccessionNomination::CSuccessionNomination() : m_Voter(&GetNullCharacter()), m_Nominee(&GetNullCharacter())
{
}

int32_t CSuccessionNomination::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_voter:
        m_Voter = &ReadCharacterBlock(parser);
        return 1;
    case KW_nominee:
        m_Nominee = &ReadCharacterBlock(parser);
        return 1;
    case KW_votes:
        return parser.ReadInt(m_Votes);
    default:
        return parser.ReportUnexpected();
    }
}

CLawVote::CLawVote() : m_Law(&GetNullDecision())
{
}

int32_t CLawVote::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_voter:
        return parser.ReadInt(m_Voter);
    case KW_law:
        m_Law = &ReadLaw(parser);
        return 1;
    case KW_for:
        return parser.ReadBool(m_For);
    default:
        return parser.ReportUnexpected();
    }
}

CRejectedLawChange::CRejectedLawChange() : m_Actor(&GetNullCharacter()), m_Law(&GetNullDecision())
{
}

int32_t CRejectedLawChange::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_actor: {
        uint32_t id = 0;
        parser.ReadUInt(id);
        m_Actor = &CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id));
        return 1;
    }
    case KW_law:
        m_Law = &ReadLaw(parser);
        return 1;
    case KW_date: {
        CString text;
        parser.ReadString(text);
        m_Date.Parse(text);
        return 1;
    }
    default:
        return parser.ReportUnexpected();
    }
}

void CSuccessionNomination::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteKey(KW_voter);
    writer.WritePersistentId(m_Voter->GetPersistentId());
    writer.WriteKey(KW_nominee);
    writer.WritePersistentId(m_Nominee->GetPersistentId());
    writer.WriteInt(KW_votes, m_Votes);
}

void CLawVote::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteInt(KW_voter, m_Voter);
    writer.WriteKey(KW_law);
    writer.WriteString(m_Law->GetKey());
    writer.WriteBool(KW_for, m_For);
}

void CRejectedLawChange::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteUInt(KW_actor, m_Actor->GetId());
    writer.WriteKey(KW_law);
    writer.WriteString(m_Law->GetKey());
    writer.WriteKey(KW_date);
    writer.WriteString(m_Date.ToString());
}
