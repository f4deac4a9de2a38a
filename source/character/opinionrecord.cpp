// COpinionRecord: adding and removing opinion modifiers and casus belli, the truce, its save block, its
// checksum and the shared empty record.
#include "source/character/opinionrecord.h"

#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/rangeset.h"
#include "source/gamestate/currentgamestate.h"
#include "source/modifier/opinionmodifier.h"
#include "source/modifier/opinionmodifierdatabase.h"

namespace {

class CNullOpinionRecord : public COpinionRecord
{
public:
    bool IsValid() const override { return false; }
    void AddOpinionModifier(const COpinionModifier&, CDate) override {}
    void AddOpinionModifierInstance(std::unique_ptr<COpinionModifierInstance>) override {}
    void AddCasusBelli(const CCasusBelli&) override {}
    void SetTruce(CDate, const CString&, uint32_t, uint32_t, int32_t) override {}
    void SetRaisedDays(uint16_t) override {}
    void SetRuledYears(uint16_t) override {}
};

CDate OpinionToday()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr ? state->GetCurrentDate() : Date_1_1_1;
}

// The bits of both bytes the definitions give: all but embargo and the looter mark.
constexpr uint8_t DerivedBits1 = uint8_t(~OPINION1_EMBARGO);
constexpr uint8_t DerivedBits2 = uint8_t(~OPINION2_IS_LOOTER);

bool ReadOpinionCounter(CParser& parser, uint16_t& counter)
{
    uint32_t value = 0;
    if (!parser.ReadUInt(value))
        value = 0;
    counter = uint16_t(std::min<uint32_t>(value, 65535));
    return true;
}

bool ReadOpinionMark(CParser& parser, uint8_t& flags, uint8_t bit)
{
    bool on = (flags & bit) != 0;
    if (!parser.ReadBool(on))
        return false;
    if (on)
        flags |= bit;
    return true;
}

uint32_t HashOpinionValue(int64_t value, uint32_t seed)
{
    return SuperFastHash(&value, int32_t(sizeof(value)), seed);
}

uint32_t HashOpinionText(const CString& text, uint32_t seed)
{
    return HashOpinionValue(int64_t(text.size()), SuperFastHash(text.data(), int32_t(text.size()), seed));
}

}  // namespace

void OpinionReasonBits(const COpinionModifier& modifier, uint8_t& first, uint8_t& second)
{
    first = 0;
    second = 0;
    const struct
    {
        uint32_t flag;
        uint8_t first;
        uint8_t second;
    } bits[] = {
        {OPINION_PRISON_REASON, OPINION1_PRISON_REASON, 0},
        {OPINION_REVOKE_REASON, OPINION1_REVOKE_REASON, 0},
        {OPINION_BANISH_REASON, OPINION1_BANISH_REASON, 0},
        {OPINION_EXECUTE_REASON, OPINION1_EXECUTE_REASON, 0},
        {OPINION_DIVORCE_REASON, OPINION1_DIVORCE_REASON, 0},
        {OPINION_CRIME, OPINION1_CRIME, 0},
        {OPINION_PREPARING_TO_INVADE_ME, OPINION1_PREPARING_TO_INVADE_ME, 0},
        {OPINION_PREPARING_ADVENTURE_AGAINST_ME, 0, OPINION2_PREPARING_ADVENTURE_AGAINST_ME},
        {OPINION_OBEDIENT, 0, OPINION2_OBEDIENT | OPINION2_OBEDIENT_OR_NON_INTERFERENCE},
        {OPINION_NON_INTERFERENCE, 0, OPINION2_OBEDIENT_OR_NON_INTERFERENCE},
    };
    for (const auto& entry : bits) {
        if (modifier.Has(entry.flag)) {
            first |= entry.first;
            second |= entry.second;
        }
    }
}

COpinionRecord::COpinionRecord() = default;
COpinionRecord::~COpinionRecord() = default;

void COpinionRecord::AddOpinionModifier(const COpinionModifier& modifier, CDate expiry)
{
    uint8_t first = 0;
    uint8_t second = 0;
    OpinionReasonBits(modifier, first, second);
    m_Flags1 |= first;
    m_Flags2 |= second;
    AddToOpinionSum(modifier.GetOpinion());
    for (const auto& instance : m_Instances) {
        if (&instance->GetModifier() != &modifier)
            continue;
        const bool stacking = modifier.Has(OPINION_STACKING);
        if (instance->m_Removed) {
            instance->m_Removed = false;
            if (stacking) {
                AddToOpinionSum(-instance->GetValue());
                instance->m_Multiplier = 0;
            }
        }
        if (stacking) {
            ++instance->m_Multiplier;
            instance->m_DecaySpeed = 0;
        } else {
            instance->m_DecayCount = 0;
            instance->m_DecaySpeed = 0;
            AddToOpinionSum(-modifier.GetOpinion());
        }
        instance->m_Date = std::max(instance->m_Date, expiry);
        return;
    }
    m_Instances.push_back(std::make_unique<COpinionModifierInstance>(modifier, expiry));
}

void COpinionRecord::AddOpinionModifierInstance(std::unique_ptr<COpinionModifierInstance> instance)
{
    uint8_t first = 0;
    uint8_t second = 0;
    OpinionReasonBits(instance->GetModifier(), first, second);
    m_Flags1 |= first;
    m_Flags2 |= second;
    AddToOpinionSum(instance->GetValue());
    m_Instances.push_back(std::move(instance));
}

std::unique_ptr<COpinionModifierInstance>
COpinionRecord::RemoveOpinionModifierInstance(const COpinionModifierInstance& instance, CCharacter& owner,
                                              CCharacter& other)
{
    const auto found = std::find_if(m_Instances.begin(), m_Instances.end(),
                                    [&](const auto& entry) { return entry.get() == &instance; });
    if (found == m_Instances.end())
        return nullptr;
    std::unique_ptr<COpinionModifierInstance> removed = std::move(*found);
    m_Instances.erase(found);
    AddToOpinionSum(-removed->GetValue());
    const COpinionModifier& modifier = removed->GetModifier();
    if (modifier.Has(OPINION_PRISON_REASON) || modifier.Has(OPINION_OBEDIENT) || modifier.Has(OPINION_NON_INTERFERENCE))
        RebuildReasonFlags(true);
    if (modifier.Has(OPINION_NON_AGGRESSION_PACT) || modifier.Has(OPINION_DISABLE_NON_AGGRESSION_PACTS))
        owner.QueuePactRecheck(other);
    return removed;
}

void COpinionRecord::RebuildReasonFlags(bool allInstances)
{
    m_Flags1 &= uint8_t(~DerivedBits1);
    m_Flags2 &= uint8_t(~DerivedBits2);
    for (const auto& instance : m_Instances) {
        if (instance->m_Removed && !allInstances)
            continue;
        uint8_t first = 0;
        uint8_t second = 0;
        OpinionReasonBits(instance->GetModifier(), first, second);
        m_Flags1 |= first;
        m_Flags2 |= second;
    }
}

void COpinionRecord::AddCasusBelli(const CCasusBelli& casusBelli)
{
    for (CCasusBelli& held : m_CasusBelli) {
        if (held.m_Type == casusBelli.m_Type && held.m_Actor == casusBelli.m_Actor &&
            held.m_Recipient == casusBelli.m_Recipient && held.m_ThirdParty == casusBelli.m_ThirdParty &&
            held.m_Title == casusBelli.m_Title) {
            held.m_Date = casusBelli.m_Date;
            return;
        }
    }
    m_CasusBelli.push_back(casusBelli);
}

void COpinionRecord::RemoveCasusBelli(const CCasusBelli& casusBelli)
{
    if (casusBelli.m_Type == "other_claim_on_liege") {
        const auto found = std::find_if(m_CasusBelli.begin(), m_CasusBelli.end(), [&](const CCasusBelli& held) {
            return held.m_Type == casusBelli.m_Type && held.m_Actor == casusBelli.m_Actor &&
                   held.m_Recipient == casusBelli.m_Recipient && held.m_Title == casusBelli.m_Title &&
                   held.m_Date == casusBelli.m_Date && held.m_ThirdParty == 0;
        });
        if (found != m_CasusBelli.end()) {
            m_CasusBelli.erase(found);
            return;
        }
    }
    const auto found = std::find(m_CasusBelli.begin(), m_CasusBelli.end(), casusBelli);
    if (found != m_CasusBelli.end())
        m_CasusBelli.erase(found);
}

void COpinionRecord::SetTruce(CDate endDate, const CString& name, uint32_t attacker, uint32_t defender,
                              int32_t peaceOffer)
{
    if (m_Truce == nullptr)
        m_Truce = std::make_unique<CTruce>();
    m_Truce->m_EndDate = endDate;
    m_Truce->m_Name = name;
    m_Truce->m_Attacker = attacker;
    m_Truce->m_Defender = defender;
    m_Truce->m_PeaceOffer = peaceOffer;
}

void COpinionRecord::SetRaisedDays(uint16_t days)
{
    m_RaisedDays = days;
}

void COpinionRecord::SetRuledYears(uint16_t years)
{
    m_RuledYears = years;
}

void COpinionRecord::SetLooterHostilityDays(uint16_t days)
{
    if (IsValid())
        m_LooterHostilityDays = days;
}

void COpinionRecord::SetLongReignPenaltyYears(uint16_t years)
{
    if (IsValid())
        m_LongReignPenaltyYears = years;
}

void COpinionRecord::SetFlags(uint8_t first, uint8_t second)
{
    if (IsValid()) {
        m_Flags1 = first;
        m_Flags2 = second;
    }
}

CDate COpinionRecord::GetTruceEndDate() const
{
    return m_Truce != nullptr ? m_Truce->m_EndDate : Date_1_1_1;
}

bool COpinionRecord::HasTruce() const
{
    return m_Truce != nullptr && OpinionToday() < m_Truce->m_EndDate;
}

CString COpinionRecord::GetTruceName() const
{
    return m_Truce != nullptr ? m_Truce->m_Name : CString();
}

CString COpinionRecord::GetTruceDescription() const
{
    return m_Truce != nullptr ? m_Truce->GetDescription() : CString();
}

void COpinionRecord::WriteMembers(CScriptWriter& writer) const
{
    for (const auto& instance : m_Instances) {
        if (!instance->m_Removed)
            writer.WriteObject(instance->GetModifier().GetName(), *instance);
    }
    for (const CCasusBelli& casusBelli : m_CasusBelli) {
        writer.WriteKey(KW_casus_belli);
        casusBelli.Write(writer);
    }
    if (HasTruce()) {
        writer.WriteKey(KW_truce);
        m_Truce->Write(writer);
    }
    if ((m_Flags1 & OPINION1_EMBARGO) != 0)
        writer.WriteBool(KW_embargo, true);
    if ((m_Flags2 & OPINION2_IS_LOOTER) != 0)
        writer.WriteBool(KW_is_looter, true);
    if (m_RaisedDays != 0)
        writer.WriteInt(KW_raised_days, m_RaisedDays);
    if (m_RuledYears != 0)
        writer.WriteInt(KW_ry, m_RuledYears);
    if (m_LooterHostilityDays != 0)
        writer.WriteInt(KW_looter_hostility_days, m_LooterHostilityDays);
    if (m_LongReignPenaltyYears != 0)
        writer.WriteInt(KW_long_reign_penalty_years, m_LongReignPenaltyYears);
}

int32_t COpinionRecord::ReadMember(CParser& parser, int32_t key)
{
    const bool block = parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
    switch (key) {
    case KW_casus_belli:
        if (block) {
            CCasusBelli casusBelli;
            casusBelli.Read(parser);
            if (IsValid())
                m_CasusBelli.push_back(casusBelli);
            return 1;
        }
        return parser.ReportUnexpected("Malformed");
    case KW_truce:
        if (block) {
            auto truce = std::make_unique<CTruce>();
            truce->Read(parser);
            if (IsValid())
                m_Truce = std::move(truce);
            return 1;
        }
        return parser.ReportUnexpected("Malformed");
    case KW_embargo:
    case KW_is_looter:
    case KW_ry:
    case KW_ruled_years:
    case KW_raised_days:
    case KW_looter_hostility_days:
    case KW_long_reign_penalty_years:
        if (block)
            return parser.ReportUnexpected("Malformed");
        break;
    default:
        break;
    }
    uint16_t ignored = 0;
    uint8_t scratch = 0;
    const bool valid = IsValid();
    switch (key) {
    case KW_embargo:
        ReadOpinionMark(parser, valid ? m_Flags1 : scratch, OPINION1_EMBARGO);
        return 1;
    case KW_is_looter:
        ReadOpinionMark(parser, valid ? m_Flags2 : scratch, OPINION2_IS_LOOTER);
        return 1;
    case KW_ry:
    case KW_ruled_years:
        return ReadOpinionCounter(parser, valid ? m_RuledYears : ignored);
    case KW_raised_days:
        return ReadOpinionCounter(parser, valid ? m_RaisedDays : ignored);
    case KW_looter_hostility_days:
        return ReadOpinionCounter(parser, valid ? m_LooterHostilityDays : ignored);
    case KW_long_reign_penalty_years:
        return ReadOpinionCounter(parser, valid ? m_LongReignPenaltyYears : ignored);
    default:
        break;
    }
    const COpinionModifier& modifier = COpinionModifierDatabase::Instance().FindOpinionModifier(parser.GetTokenText());
    auto instance = std::make_unique<COpinionModifierInstance>(modifier);
    if (block)
        instance->Read(parser);
    else
        parser.ReportUnexpected("Malformed");
    if (modifier.IsValid() && instance->GetModifier().IsValid())
        AddOpinionModifierInstance(std::move(instance));
    return 1;
}

uint32_t COpinionRecord::GetChecksum(uint32_t seed) const
{
    uint32_t hash = HashOpinionValue(int64_t(m_Instances.size()), seed);
    for (const auto& instance : m_Instances) {
        hash = HashOpinionValue(instance->GetModifier().GetIndex(), hash);
        hash = HashOpinionValue(instance->m_Date.GetHours(), hash);
        hash = HashOpinionValue((int64_t(instance->m_Multiplier) << 32) | (int64_t(instance->m_DecayCount) << 16) |
                                    instance->m_DecaySpeed,
                                hash);
        hash = HashOpinionValue(instance->m_Removed ? 1 : 0, hash);
    }
    hash = HashOpinionValue(int64_t(m_CasusBelli.size()), hash);
    for (const CCasusBelli& casusBelli : m_CasusBelli) {
        hash = HashOpinionText(casusBelli.m_Type, hash);
        hash = HashOpinionValue((int64_t(casusBelli.m_Actor) << 32) | casusBelli.m_Recipient, hash);
        hash = HashOpinionValue(casusBelli.m_ThirdParty, hash);
        hash = HashOpinionText(casusBelli.m_Title, hash);
        hash = HashOpinionValue(casusBelli.m_Date.GetHours(), hash);
    }
    if (m_Truce != nullptr) {
        hash = HashOpinionValue(m_Truce->m_EndDate.GetHours(), hash);
        hash = HashOpinionText(m_Truce->m_Name, hash);
        hash = HashOpinionValue((int64_t(m_Truce->m_Attacker) << 32) | m_Truce->m_Defender, hash);
        hash = HashOpinionValue(m_Truce->m_PeaceOffer, hash);
    }
    const int64_t counters = (int64_t(m_RaisedDays) << 48) | (int64_t(m_RuledYears) << 32) |
                             (int64_t(m_LooterHostilityDays) << 16) | m_LongReignPenaltyYears;
    hash = HashOpinionValue(counters, hash);
    return HashOpinionValue((int64_t(uint16_t(m_OpinionSum)) << 16) | (m_Flags1 << 8) | m_Flags2, hash);
}

COpinionRecord& GetNullOpinionRecord()
{
    static CNullOpinionRecord null;
    return null;
}
