// CAuthorityModifier and CAuthorityModifierList: reading, writing, copying and expiry.
#include "source/modifier/authoritymodifier.h"

#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/modifier/religionmodifier.h"

CAuthorityModifier::CAuthorityModifier() : m_Definition(&GetNullReligionModifier()), m_EndDate(Date_1_1_1)
{
}

CAuthorityModifier::CAuthorityModifier(const CReligionModifier& definition, CDate endDate)
    : m_Definition(&definition), m_EndDate(endDate)
{
}

int32_t CAuthorityModifier::ReadMember(CParser& parser, int32_t key)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected();
    CString text;
    switch (key) {
    case KW_modifier:
        parser.ReadString(text);
        m_Definition = &COpinionModifierDatabase::Instance().FindReligionModifier(text);
        return 1;
    case KW_date:
    case KW_d:
        parser.ReadString(text);
        m_EndDate.Parse(text);
        return 1;
    case KW_multiplier:
        parser.ReadFixedPoint(m_Multiplier);
        return 1;
    case KW_decay_count:
        parser.ReadInt(m_DecayCount);
        return 1;
    case KW_decay_speed:
        parser.ReadFixedPoint(m_DecaySpeed);
        return 1;
    case KW_origin_description:
        parser.ReadString(m_OriginDescription);
        return 1;
    default:
        return parser.ReportUnexpected();
    }
}

void CAuthorityModifier::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteKey(KW_modifier);
    writer.WriteString(m_Definition->GetName());
    writer.WriteKey(KW_date);
    writer.WriteString(m_EndDate.ToString());
    writer.WriteFixedPoint(KW_multiplier, m_Multiplier);
    writer.WriteInt(KW_decay_count, m_DecayCount);
    writer.WriteFixedPoint(KW_decay_speed, m_DecaySpeed);
    if (!m_OriginDescription.empty()) {
        writer.WriteKey(KW_origin_description);
        writer.WriteString(m_OriginDescription);
    }
}

CAuthorityModifierList::CAuthorityModifierList(const CAuthorityModifierList& other)
{
    *this = other;
}

CAuthorityModifierList& CAuthorityModifierList::operator=(const CAuthorityModifierList& other)
{
    if (this == &other)
        return *this;
    m_Entries.clear();
    for (const std::unique_ptr<CAuthorityModifier>& entry : other.m_Entries)
        m_Entries.push_back(std::make_unique<CAuthorityModifier>(*entry));
    return *this;
}

CAuthorityModifierList::~CAuthorityModifierList() = default;

void CAuthorityModifierList::AddToFront(std::unique_ptr<CAuthorityModifier> entry)
{
    m_Entries.insert(m_Entries.begin(), std::move(entry));
}

void CAuthorityModifierList::Append(std::unique_ptr<CAuthorityModifier> entry)
{
    m_Entries.push_back(std::move(entry));
}

void CAuthorityModifierList::RemoveEndedBy(CDate date)
{
    m_Entries.erase(std::remove_if(m_Entries.begin(), m_Entries.end(),
                                   [date](const std::unique_ptr<CAuthorityModifier>& entry) {
                                       return entry->GetEndDate() <= date;
                                   }),
                    m_Entries.end());
}
