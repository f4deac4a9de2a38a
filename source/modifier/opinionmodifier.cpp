// COpinionModifier and COpinionModifierInstance: their readers, writer, decay and the null definition.
#include "source/modifier/opinionmodifier.h"

#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/modifier/opinionmodifierdatabase.h"

namespace {

class CNullOpinionModifier : public COpinionModifier
{
public:
    CNullOpinionModifier() : COpinionModifier(-1, CString()) {}
    bool IsValid() const override { return false; }
};

struct SOpinionFlagKey
{
    int32_t key;
    uint32_t flag;
};

const SOpinionFlagKey OpinionFlagKeys[] = {
    {KW_prison_reason, OPINION_PRISON_REASON},
    {KW_revoke_reason, OPINION_REVOKE_REASON},
    {KW_execute_reason, OPINION_EXECUTE_REASON},
    {KW_banish_reason, OPINION_BANISH_REASON},
    {KW_divorce_reason, OPINION_DIVORCE_REASON},
    {KW_inherit, OPINION_INHERIT},
    {KW_preparing_invasion, OPINION_PREPARING_INVASION},
    {KW_preparing_to_invade_me, OPINION_PREPARING_TO_INVADE_ME},
    {KW_preparing_adventure_against_me, OPINION_PREPARING_ADVENTURE_AGAINST_ME},
    {KW_enemy, OPINION_ENEMY},
    {KW_crime, OPINION_CRIME},
    {KW_disable_non_aggression_pacts, OPINION_DISABLE_NON_AGGRESSION_PACTS},
    {KW_non_aggression_pact, OPINION_NON_AGGRESSION_PACT},
    {KW_decay, OPINION_DECAY},
    {KW_stacking, OPINION_STACKING},
    {KW_obedient, OPINION_OBEDIENT},
    {KW_non_interference, OPINION_NON_INTERFERENCE},
};

// A block where a plain value belongs is reported and passed over.
bool IsPlainOpinionValue(CParser& parser)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return true;
    parser.ReportUnexpected("Malformed");
    return false;
}

}  // namespace

int32_t COpinionModifier::ReadMember(CParser& parser, int32_t key)
{
    if (!IsPlainOpinionValue(parser))
        return 0;
    int32_t value = 0;
    switch (key) {
    case KW_opinion:
    case KW_authority:
        if (parser.ReadInt(value))
            m_Opinion = int16_t(std::clamp(value, -32768, 32767));
        return 1;
    case KW_months:
        parser.ReadInt(m_Months);
        return 1;
    case KW_years:
        if (parser.ReadInt(value))
            m_Months = int32_t(std::clamp<int64_t>(int64_t(value) * 12, INT32_MIN, INT32_MAX));
        return 1;
    default:
        break;
    }
    for (const SOpinionFlagKey& entry : OpinionFlagKeys) {
        if (entry.key == key) {
            bool on = Has(entry.flag);
            if (parser.ReadBool(on))
                SetFlag(entry.flag, on);
            return 1;
        }
    }
    return parser.ReportUnexpected();
}

CString COpinionModifier::GetLocalizedName() const
{
    return LocalizeKnownKey(GetName());
}

const COpinionModifier& GetNullOpinionModifier()
{
    static const CNullOpinionModifier null;
    return null;
}

COpinionModifierInstance::COpinionModifierInstance(const COpinionModifier& modifier, CDate expiry)
    : m_Date(expiry), m_Modifier(&modifier)
{
}

void COpinionModifierInstance::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteKey(KW_modifier);
    writer.WriteString(m_Modifier->GetName());
    writer.WriteKey(KW_d);
    writer.WriteString(m_Date.ToString());
    if (m_Multiplier > 1)
        writer.WriteInt(KW_multiplier, m_Multiplier);
    if (m_DecayCount != 0)
        writer.WriteInt(KW_decay_count, m_DecayCount);
    if (m_DecaySpeed != 0)
        writer.WriteInt(KW_decay_speed, m_DecaySpeed);
    if (!m_OriginDescription.empty()) {
        writer.WriteKey(KW_origin_description);
        writer.WriteString(m_OriginDescription);
    }
}

int32_t COpinionModifierInstance::ReadMember(CParser& parser, int32_t key)
{
    if (!IsPlainOpinionValue(parser))
        return 0;
    uint32_t value = 0;
    switch (key) {
    case KW_modifier: {
        // The entry's key names the definition already; a different name here wins when it is known.
        CString name;
        parser.ReadString(name);
        const COpinionModifier& named = COpinionModifierDatabase::Instance().FindOpinionModifier(name);
        if (named.IsValid())
            m_Modifier = &named;
        return 1;
    }
    case KW_d:
    case KW_date: {
        CString text;
        parser.ReadString(text);
        m_Date.Parse(text);
        return 1;
    }
    case KW_multiplier:
        if (parser.ReadUInt(value))
            m_Multiplier = uint16_t(std::min<uint32_t>(value, 65535));
        return 1;
    case KW_decay_count:
        if (parser.ReadUInt(value))
            m_DecayCount = uint16_t(std::min<uint32_t>(value, 65535));
        return 1;
    case KW_decay_speed:
        if (parser.ReadUInt(value))
            m_DecaySpeed = uint16_t(std::min<uint32_t>(value, 65535));
        return 1;
    case KW_origin_description:
        parser.ReadString(m_OriginDescription);
        return 1;
    default:
        return parser.ReportUnexpected();
    }
}

void COpinionModifierInstance::Decay(CDate today)
{
    if (!m_Modifier->Has(OPINION_DECAY))
        return;
    if (m_DecaySpeed == 0) {
        const int32_t daysLeft = (m_Date.GetHours() - today.GetHours()) / 24;
        const int64_t speed = daysLeft > 0 ? int64_t(m_Multiplier) * 10000 / daysLeft : 1;
        m_DecaySpeed = uint16_t(std::clamp<int64_t>(speed, 1, 10000));
    }
    uint32_t count = uint32_t(m_DecayCount) + m_DecaySpeed;
    while (count > 10000) {
        count -= 10000;
        if (m_Multiplier > 0)
            --m_Multiplier;
    }
    m_DecayCount = uint16_t(count);
}
