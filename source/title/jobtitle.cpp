// CJobTitle: its keys, its dignity and the shared null job title.
#include "source/title/jobtitle.h"

#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/character_action/characteraction.h"
#include "source/character_action/characteractiondatabase.h"
#include "source/main/gamelogchannel.h"
#include "source/title/landedtitle.h"

namespace {

class CNullJobTitle : public CJobTitle
{
public:
    CNullJobTitle() : CJobTitle(CString(), 0) {}
    bool IsValid() const override { return false; }
};

bool ReadJobFlag(CParser& parser, bool& flag)
{
    parser.ReadBool(flag);
    return true;
}

}  // namespace

CJobTitle::CJobTitle(const CString& key, uint16_t id) : CTitle(key, id)
{
}

int32_t CJobTitle::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_viceroy:
        return ReadJobFlag(parser, m_Viceroy);
    case KW_is_chancellor:
        return ReadJobFlag(parser, m_IsChancellor);
    case KW_is_marshal:
        return ReadJobFlag(parser, m_IsMarshal);
    case KW_is_treasurer:
        return ReadJobFlag(parser, m_IsTreasurer);
    case KW_is_spymaster:
        return ReadJobFlag(parser, m_IsSpymaster);
    case KW_is_spiritual:
        return ReadJobFlag(parser, m_IsSpiritual);
    case KW_lift_fow:
        return ReadJobFlag(parser, m_LiftFow);
    case KW_lift_neighbor_fow:
        return ReadJobFlag(parser, m_LiftNeighborFow);
    case KW_show_in_council_screen:
        return ReadJobFlag(parser, m_ShowInCouncilScreen);
    case KW_monthly_salary:
        return parser.ReadFixedPoint64(m_MonthlySalary);
    case KW_monthly_prestige:
        return parser.ReadFixedPoint(m_MonthlyPrestige);
    case KW_monthly_piety:
        return parser.ReadFixedPoint(m_MonthlyPiety);
    case KW_opinion_effect:
        return parser.ReadInt(m_OpinionEffect);
    case KW_dismiss_trigger:
        // Conditions are passed over until the script language reads them.
        parser.SkipValue();
        return 1;
    case KW_attribute: {
        CString word;
        parser.ReadString(word);
        m_Attribute = TitleAttributeFromKeyword(word);
        return 1;
    }
    case KW_action: {
        CString name;
        parser.ReadString(name);
        m_ActionNames.push_back(name);
        return 1;
    }
    default:
        return CTitle::ReadMember(parser, key);
    }
}

void CJobTitle::ResolveActions()
{
    const CharacterActionDatabase& actions = CharacterActionDatabase::AccessInstance();
    for (const CString& name : m_ActionNames) {
        const CCharacterAction& action = actions.Find(name);
        if (action.IsValid())
            m_Actions.push_back(&action);
        else
            LOG_LINE(LOG_ERROR) << "Invalid Job Action: '" << name << "' in " << GetName();
    }
    m_ActionNames.clear();
}

int32_t CJobTitle::GetDignityValue(const CCharacter& character) const
{
    const int64_t base = character.GetLiege().GetPrimaryTitle().GetDignityValue(character);
    return int32_t(int64_t(GetDignity().GetRaw()) * base / CFixedPoint::Scale);
}

int32_t CJobTitle::GetCouncilPosition() const
{
    static const char* const Seats[] = {"job_chancellor", "job_marshal", "job_treasurer", "job_spymaster",
                                        "job_spiritual"};
    for (int32_t seat = 0; seat < 5; ++seat) {
        if (GetKey() == Seats[seat])
            return seat;
    }
    return -1;
}

CJobTitle& GetNullJobTitle()
{
    static CNullJobTitle null;
    return null;
}

int32_t TitleAttributeFromKeyword(const CString& word)
{
    if (word == "martial")
        return ATTRIBUTE_MARTIAL;
    if (word == "stewardship")
        return ATTRIBUTE_STEWARDSHIP;
    if (word == "intrigue")
        return ATTRIBUTE_INTRIGUE;
    if (word == "learning")
        return ATTRIBUTE_LEARNING;
    return ATTRIBUTE_DIPLOMACY;
}
