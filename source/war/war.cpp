// CWar: its sides and the start date its history gives.
#include "source/war/war.h"

#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/war/casusbellidatabase.h"
#include "source/war/casusbellitype.h"
#include "source/war/warhistory.h"

namespace {
bool Join(std::vector<CCharacter*>& side, CCharacter& character)
{
    if (std::find(side.begin(), side.end(), &character) != side.end())
        return false;
    side.push_back(&character);
    return true;
}

bool Leave(std::vector<CCharacter*>& side, const CCharacter& character)
{
    auto found = std::find(side.begin(), side.end(), &character);
    if (found == side.end())
        return false;
    side.erase(found);
    return true;
}

// A character read by id; the null character for an id no real character has.
CCharacter& ReadWarCharacter(CParser& parser)
{
    uint32_t id = 0;
    if (!parser.ReadUInt(id))
        return GetNullCharacter();
    return CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id));
}

// Who brought whom into the war.
class CWarJoinerLine : public CPersistent
{
public:
    explicit CWarJoinerLine(SWarJoiner& joiner) : m_Joiner(joiner) {}

    void WriteMembers(CScriptWriter& writer) const override
    {
        writer.WriteUInt(KW_who, m_Joiner.joiner->GetId());
        writer.WriteUInt(KW_from, m_Joiner.bringer->GetId());
    }

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key == KW_who)
            m_Joiner.joiner = &ReadWarCharacter(parser);
        else if (key == KW_from)
            m_Joiner.bringer = &ReadWarCharacter(parser);
        else
            return CPersistent::ReadMember(parser, key);
        return parser.SkipValue();
    }

private:
    SWarJoiner& m_Joiner;
};

}  // namespace

bool CWar::AddAttacker(CCharacter& character)
{
    return Join(m_Attackers, character);
}

bool CWar::RemoveAttacker(const CCharacter& character)
{
    if (!Leave(m_Attackers, character))
        return false;
    std::erase_if(m_Joiners, [&character](const SWarJoiner& entry) { return entry.joiner == &character; });
    return true;
}

bool CWar::AddDefender(CCharacter& character)
{
    return Join(m_Defenders, character);
}

bool CWar::RemoveDefender(const CCharacter& character)
{
    if (!Leave(m_Defenders, character))
        return false;
    std::erase_if(m_Joiners, [&character](const SWarJoiner& entry) { return entry.joiner == &character; });
    return true;
}

CCharacter& CWar::GetFirstAttacker() const
{
    return m_Attackers.empty() ? GetNullCharacter() : *m_Attackers.front();
}

CCharacter& CWar::GetFirstDefender() const
{
    return m_Defenders.empty() ? GetNullCharacter() : *m_Defenders.front();
}

void CWar::AddJoiner(CCharacter& joiner, CCharacter& bringer)
{
    for (SWarJoiner& entry : m_Joiners) {
        if (entry.joiner == &joiner) {
            entry.bringer = &bringer;
            return;
        }
    }
    m_Joiners.push_back({&joiner, &bringer});
}

CCharacter& CWar::GetBringerOf(const CCharacter& joiner) const
{
    for (const SWarJoiner& entry : m_Joiners) {
        if (entry.joiner == &joiner)
            return *entry.bringer;
    }
    return GetNullCharacter();
}

bool CWar::IsHostileAgainstOthers() const
{
    return m_CasusBelliType != nullptr && m_CasusBelliType->IsHostileAgainstOthers();
}

bool CWar::IsFullHostility() const
{
    return m_CasusBelliType != nullptr && m_CasusBelliType->IsFullHostility();
}

void CWar::SetCasusBelliType(const CCasusBelliType* type)
{
    m_CasusBelliType = type;
    m_CasusBelli.m_Type = type != nullptr ? type->GetName() : CString();
}

void CWar::SetTargetTitle(const CLandedTitle& title)
{
    m_CasusBelli.m_Title = title.GetKey();
}

CWar::CWar(const CString& name) : m_Name(name)
{
}

CWar::~CWar() = default;

void CWar::AdoptHistory(std::unique_ptr<CWarHistory> history)
{
    m_History = history.get();
    m_OwnedHistory = std::move(history);
}

CDate CWar::GetStartDate() const
{
    if (m_History != nullptr) {
        for (const CHistoryNode* child : m_History->GetEntries()) {
            if (child->GetDate().GetYear() >= 2)
                return child->GetDate();
        }
    }
    return Date_1_1_1;
}

CLandedTitle& CWar::GetContestedTitle() const
{
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    if (titles == nullptr || m_CasusBelli.m_Title.empty())
        return GetNullTitle();
    return titles->FindLandedTitle(m_CasusBelli.m_Title);
}

bool CWar::JoinDefenders(CCharacter& character, bool asLeader)
{
    if (!AddDefender(character))
        return false;
    if (asLeader)
        std::rotate(m_Defenders.begin(), m_Defenders.end() - 1, m_Defenders.end());
    return true;
}

bool CWar::JoinAttackers(CCharacter& character, bool asLeader)
{
    if (!AddAttacker(character))
        return false;
    if (asLeader)
        std::rotate(m_Attackers.begin(), m_Attackers.end() - 1, m_Attackers.end());
    return true;
}

void CWar::ReplaceInCasusBelli(const CCharacter& old, const CCharacter& replacement)
{
    for (uint32_t* reference : {&m_CasusBelli.m_Actor, &m_CasusBelli.m_Recipient, &m_CasusBelli.m_ThirdParty}) {
        if (*reference != 0 && *reference == old.GetId())
            *reference = replacement.GetId();
    }
}

void CWar::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteText(KW_name, m_Name);
    writer.WriteKey(KW_casus_belli);
    m_CasusBelli.Write(writer);
    if (m_HolyWar)
        writer.WriteBool(KW_holy_war, true);
    for (const CCharacter* attacker : m_Attackers) {
        if (attacker->IsValid())
            writer.WriteUInt(KW_attacker, attacker->GetId());
    }
    for (const CCharacter* defender : m_Defenders) {
        if (defender->IsValid())
            writer.WriteUInt(KW_defender, defender->GetId());
    }
    for (const SWarJoiner& joiner : m_Joiners) {
        if (!joiner.joiner->IsValid() || !joiner.bringer->IsValid())
            continue;
        writer.WriteKey(KW_ally);
        CWarJoinerLine(const_cast<SWarJoiner&>(joiner)).Write(writer);
    }
    if (m_TyrannyCasusBelli)
        writer.WriteBool(KW_is_tyranny_cb, true);
    if (m_Invalid)
        writer.WriteText(KW_invalid, m_InvalidReason);
}

int32_t CWar::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_name:
        parser.ReadString(m_Name);
        break;
    case KW_casus_belli: {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            break;
        }
        m_CasusBelli = CCasusBelli();
        m_CasusBelli.Read(parser);
        // The type named in the casus belli is the war's type; an unknown one leaves the war without.
        m_CasusBelliType = nullptr;
        for (const auto& type : CCasusBelliDatabase::Instance().GetEntries()) {
            if (type->GetName() == m_CasusBelli.m_Type) {
                m_CasusBelliType = type.get();
                break;
            }
        }
        return 1;
    }
    case KW_holy_war:
        parser.ReadBool(m_HolyWar);
        break;
    case KW_attacker:
    case KW_defender: {
        CCharacter& character = ReadWarCharacter(parser);
        if (!character.IsValid())
            parser.ReportMalformed();
        else if (key == KW_attacker)
            AddAttacker(character);
        else
            AddDefender(character);
        break;
    }
    case KW_ally: {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            break;
        }
        SWarJoiner joiner{&GetNullCharacter(), &GetNullCharacter()};
        CWarJoinerLine(joiner).Read(parser);
        if (joiner.joiner->IsValid() && joiner.bringer->IsValid())
            AddJoiner(*joiner.joiner, *joiner.bringer);
        return 1;
    }
    case KW_is_tyranny_cb:
        parser.ReadBool(m_TyrannyCasusBelli);
        break;
    case KW_invalid:
        parser.ReadString(m_InvalidReason);
        m_Invalid = true;
        break;
    default:
        return CPersistent::ReadMember(parser, key);
    }
    return parser.SkipValue();
}
