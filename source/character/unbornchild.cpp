// CUnbornChild: its save block and its parents.
#include "source/character/unbornchild.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/gamestate/currentgamestate.h"

CUnbornChild::CUnbornChild()
    : m_Mother(GetNullCharacter().GetPersistentId()), m_Father(GetNullCharacter().GetPersistentId())
{
}

void CUnbornChild::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteKey(KW_mother);
    writer.WritePersistentId(m_Mother);
    writer.WriteKey(KW_father);
    writer.WritePersistentId(m_Father);
    if (m_IsBastard)
        writer.WriteBool(KW_is_bastard, true);
    if (m_MothersSide)
        writer.WriteBool(KW_dynasty, true);
    if (!m_FatherKnown)
        writer.WriteBool(KW_known_father, false);
    if (m_MarriedSince)
        writer.WriteBool(KW_married, true);
    if (m_Message)
        writer.WriteBool(KW_message, true);
    writer.WriteKey(KW_date);
    writer.WriteString(m_Date.ToString());
}

int32_t CUnbornChild::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_mother:
        parser.ReadPersistentId(m_Mother);
        return 1;
    case KW_father:
        parser.ReadPersistentId(m_Father);
        return 1;
    default:
        break;
    }
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected("Malformed");
    bool* flag = nullptr;
    switch (key) {
    case KW_is_bastard:
        flag = &m_IsBastard;
        break;
    case KW_dynasty:
        flag = &m_MothersSide;
        break;
    case KW_known_father:
        flag = &m_FatherKnown;
        break;
    case KW_married:
        flag = &m_MarriedSince;
        break;
    case KW_message:
        flag = &m_Message;
        break;
    case KW_date: {
        CString text;
        parser.ReadString(text);
        m_Date.Parse(text);
        return 1;
    }
    default:
        return parser.ReportUnexpected();
    }
    parser.ReadBool(*flag);
    return 1;
}

CCharacter& CUnbornChild::GetMother() const
{
    return CCharacter::Find(m_Mother);
}

CCharacter& CUnbornChild::GetFather() const
{
    return CCharacter::Find(m_Father);
}

void CUnbornChild::SetMother(const CCharacter& mother)
{
    m_Mother = mother.GetPersistentId();
}

void CUnbornChild::SetFather(const CCharacter& father)
{
    m_Father = father.GetPersistentId();
}

CCharacter& CUnbornChild::CreateChild() const
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return GetNullCharacter();
    CCharacter& mother = GetMother();
    CCharacter& father = GetFather();
    CCharacterManager& manager = state->GetCharacterManager();
    CCharacter& child = manager.NewCharacter();
    child.SetParents(mother, father);
    const CCharRulerData* hers = mother.GetRulerData();
    const bool consortTie =
        father.IsValid() && (mother.IsConsort(father) || (hers != nullptr && hers->m_ConsortOf == &father));
    const bool bastard = m_IsBastard && !(father.IsValid() && mother.IsSpouse(father)) && !consortTie;
    if (bastard)
        child.EnsureRulerData().m_Flags1 |= RULER1_BASTARD;
    const bool fromMother = m_MothersSide || (!bastard && father.IsValid() && mother.IsConsort(father));
    const bool motherTied = !mother.GetSpouses().empty() ||
                            (hers != nullptr && (!hers->m_Consorts.empty() || hers->m_ConsortOf->IsValid()));
    const bool fatherHidden = m_IsBastard && !m_FatherKnown && father.IsValid() && (!motherTied || m_MarriedSince);
    child.InitNewborn(fromMother, m_FatherKnown, fatherHidden, true);
    manager.AddLivingCharacter(child);
    return child;
}
