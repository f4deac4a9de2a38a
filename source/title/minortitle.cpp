// CMinorTitle and CReligiousTitle: their keys, dignity, roles and shared null titles.
#include "source/title/minortitle.h"

#include <memory>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/religioustitle.h"

namespace {

class CNullMinorTitle : public CMinorTitle
{
public:
    CNullMinorTitle() : CMinorTitle(CString(), 0) {}
    bool IsValid() const override { return false; }
};

class CNullReligiousTitle : public CReligiousTitle
{
public:
    CNullReligiousTitle() : CReligiousTitle(CString(), 0) {}
    bool IsValid() const override { return false; }
};

bool ReadMinorFlag(CParser& parser, bool& flag)
{
    parser.ReadBool(flag);
    return true;
}

std::vector<std::unique_ptr<CReligiousTitle>>& NullReligiousTitles()
{
    static std::vector<std::unique_ptr<CReligiousTitle>> titles;
    return titles;
}

}  // namespace

CMinorTitle::CMinorTitle(const CString& key, uint16_t id) : CTitle(key, id)
{
    m_Regent = key == "title_regent";
    m_AppointedRegent = key == "title_appointed_regent";
    m_RulerConsort = key == "title_ruler_consort";
    m_Courtesan = key == "title_courtesan";
    m_MaleConsort = key == "title_male_consort";
    m_QueenMother = key == "title_queen_mother";
    m_Prince = key == "title_prince";
    m_Tanist = key == "title_tanist";
    m_Commander = key == "title_commander";
    m_Teacher = key == "title_teacher";
}

int32_t CMinorTitle::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_offmap_power: {
        CString word;
        parser.ReadString(word);
        const int32_t id = FindTokenId(word);
        m_OffmapPower = id > 0 ? id : 0;
        return 1;
    }
    case KW_regent:
        return ReadMinorFlag(parser, m_Regent);
    case KW_appointed_regent:
        return ReadMinorFlag(parser, m_AppointedRegent);
    case KW_grant_limit:
        return parser.ReadInt(m_GrantLimit);
    case KW_auto:
        return ReadMinorFlag(parser, m_Auto);
    case KW_realm_in_name:
        return ReadMinorFlag(parser, m_RealmInName);
    case KW_revoke_allowed:
        return ReadMinorFlag(parser, m_RevokeAllowed);
    case KW_show_as_title:
        return ReadMinorFlag(parser, m_ShowAsTitle);
    case KW_spouse_context:
        return ReadMinorFlag(parser, m_SpouseContext);
    case KW_message:
        return ReadMinorFlag(parser, m_Message);
    case KW_counts_as_purple_born:
        return ReadMinorFlag(parser, m_CountsAsPurpleBorn);
    case KW_patrician_heir:
        return ReadMinorFlag(parser, m_PatricianHeir);
    case KW_replace_order:
        return ReadMinorFlag(parser, m_ReplaceOrder);
    case KW_opinion_effect:
        return parser.ReadInt(m_OpinionEffect);
    case KW_monthly_salary:
        return parser.ReadFixedPoint64(m_MonthlySalary);
    case KW_monthly_prestige:
        return parser.ReadFixedPoint(m_MonthlyPrestige);
    case KW_monthly_piety:
        return parser.ReadFixedPoint(m_MonthlyPiety);
    case KW_allowed_to_hold:
    case KW_allowed_to_grant:
    case KW_revoke_trigger:
    case KW_ai_will_do:
        // Conditions and weights are passed over until the script language reads them.
        parser.SkipValue();
        return 1;
    case KW_is_unique:
        return ReadMinorFlag(parser, m_IsUnique);
    case KW_attribute: {
        CString word;
        parser.ReadString(word);
        m_Attribute = TitleAttributeFromKeyword(word);
        return 1;
    }
    case KW_is_high_prio:
        return ReadMinorFlag(parser, m_IsHighPrio);
    default:
        return CTitle::ReadMember(parser, key);
    }
}

int32_t CMinorTitle::GetDignityValue(const CCharacter& character) const
{
    const CCharacter& reference = m_SpouseContext ? GetNullCharacter() : character.GetLiege();
    const int64_t base = reference.GetPrimaryTitle().GetDignityValue(reference);
    return int32_t(int64_t(GetDignity().GetRaw()) * base / CFixedPoint::Scale) + 1;
}

int32_t CMinorTitle::GetSpecialRole() const
{
    const bool roles[MINOR_ROLE_COUNT] = {false,         m_AppointedRegent, m_RulerConsort,  m_Courtesan, m_MaleConsort,
                                          m_QueenMother, m_Prince,          m_PatricianHeir, m_Tanist,    m_Commander};
    for (int32_t role = MINOR_ROLE_APPOINTED_REGENT; role < MINOR_ROLE_COUNT; ++role) {
        if (roles[role])
            return role;
    }
    return MINOR_ROLE_NONE;
}

CMinorTitle& GetNullMinorTitle()
{
    static CNullMinorTitle null;
    return null;
}

CReligiousTitle::CReligiousTitle(const CString& key, uint16_t id) : CMinorTitle(key, id), m_Religion(&GetNullReligion())
{
}

int32_t CReligiousTitle::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_religion: {
        CString name;
        parser.ReadString(name);
        const CReligion* religion = CReligionDatabase::Instance().GetReligion(name);
        m_Religion = religion != nullptr ? religion : &GetNullReligion();
        return 1;
    }
    case KW_can_elect_head:
        return ReadMinorFlag(parser, m_CanElectHead);
    default:
        return CMinorTitle::ReadMember(parser, key);
    }
}

CReligiousTitle& CreateNullReligiousTitle()
{
    NullReligiousTitles().push_back(std::make_unique<CNullReligiousTitle>());
    return *NullReligiousTitles().back();
}

CReligiousTitle& GetNullReligiousTitle()
{
    std::vector<std::unique_ptr<CReligiousTitle>>& titles = NullReligiousTitles();
    return titles.empty() ? CreateNullReligiousTitle() : *titles.back();
}
