// CDiplomaticRelation: its save block, when it is worth saving, favours in use, pact flags and the shared
// null relation.
#include "source/character/diplomaticrelation.h"

#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/opinionrecord.h"
#include "source/character/rangeset.h"
#include "source/defines/defines.h"
#include "source/gamestate/currentgamestate.h"
#include "source/modifier/opinionmodifier.h"

namespace {

class CNullDiplomaticRelation : public CDiplomaticRelation
{
public:
    CNullDiplomaticRelation() : CDiplomaticRelation(GetNullCharacter(), GetNullCharacter()) {}
    bool IsValid() const override { return false; }
};

CDate RelationToday()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr ? state->GetCurrentDate() : Date_1_1_1;
}

// The flags and the keys that save them as "yes", in the order they are written.
struct SRelationFlagKey
{
    int32_t key;
    uint8_t flag;
};

void WriteRelationDate(CScriptWriter& writer, int32_t key, CDate date, CDate today)
{
    if (today < date) {
        writer.WriteKey(key);
        writer.WriteString(date.ToString());
    }
}

uint32_t HashRelationValue(int64_t value, uint32_t seed)
{
    return SuperFastHash(&value, int32_t(sizeof(value)), seed);
}

// Whether the holder has a live instance of a definition with the flag toward the other.
bool HoldsPactModifier(const CCharacter& holder, const CCharacter& other, uint32_t flag)
{
    for (const auto& instance : holder.GetOpinionRecord(other).GetInstances()) {
        if (!instance->m_Removed && instance->GetModifier().Has(flag))
            return true;
    }
    return false;
}

}  // namespace

CDiplomaticRelation::CDiplomaticRelation(CCharacter& first, CCharacter& second) : m_First(&first), m_Second(&second)
{
}

CCharacter& CDiplomaticRelation::GetOther(const CCharacter& character) const
{
    return &character == m_First ? *m_Second : *m_First;
}

void CDiplomaticRelation::SetFlag(uint8_t flag, bool on)
{
    if (IsValid())
        m_Flags = on ? uint8_t(m_Flags | flag) : uint8_t(m_Flags & ~flag);
}

void CDiplomaticRelation::SetFlag2(uint8_t flag, bool on)
{
    if (IsValid())
        m_Flags2 = on ? uint8_t(m_Flags2 | flag) : uint8_t(m_Flags2 & ~flag);
}

void CDiplomaticRelation::SetWar(CWar* war)
{
    if (IsValid())
        m_War = war;
}

void CDiplomaticRelation::AddMarriageTie(const SMarriageTie& tie)
{
    if (IsValid())
        m_MarriageTies.push_back(tie);
}

bool CDiplomaticRelation::HasMarriageTie(uint32_t first, uint32_t second) const
{
    return std::any_of(m_MarriageTies.begin(), m_MarriageTies.end(), [&](const SMarriageTie& tie) {
        return (tie.first == first && tie.second == second) || (tie.first == second && tie.second == first);
    });
}

bool CDiplomaticRelation::RemoveMarriageTie(uint32_t first, uint32_t second)
{
    const auto found = std::find_if(m_MarriageTies.begin(), m_MarriageTies.end(), [&](const SMarriageTie& tie) {
        return (tie.first == first && tie.second == second) || (tie.first == second && tie.second == first);
    });
    if (!IsValid() || found == m_MarriageTies.end())
        return false;
    m_MarriageTies.erase(found);
    return true;
}

bool CDiplomaticRelation::IsWorthSaving() const
{
    if (m_First == m_Second)
        return false;
    const CDate today = RelationToday();
    return Has(DIPLO_SUCCESSION) || !m_MarriageTies.empty() || !Has(DIPLO_CAN_CALL_TO_WAR) || m_Tributary.IsActive() ||
           Has(DIPLO_ALLIANCE) || (m_Flags2 & (DIPLO2_BETROTHAL_FROM_FAVOR | DIPLO2_MATRILINEAL_UNION)) != 0 ||
           today < m_TempAlliance || today < m_NonAggressionPactTimeout || today < m_PacificationTimeout ||
           Has(DIPLO_NON_AGGRESSION_PACT) || Has(DIPLO_DISABLE_NON_AGGRESSION_PACTS) || Has(DIPLO_FIRST_FAVOR_STATUS) ||
           Has(DIPLO_SECOND_FAVOR_STATUS) || m_FirstFavorMonthStart > 0 || m_SecondFavorMonthStart > 0 ||
           m_FirstSuccessionFavorMonthStart > 0 || m_SecondSuccessionFavorMonthStart > 0;
}

bool CDiplomaticRelation::IsFavorInUseBy(const CCharacter& character) const
{
    if (m_First == m_Second)
        return false;
    int32_t start = 0;
    if (&character == m_First)
        start = m_SecondFavorMonthStart;
    else if (&character == m_Second)
        start = m_FirstFavorMonthStart;
    else
        return false;
    return DateToTotalMonths(RelationToday()) < NDefines::NCouncil::FAVOR_USE_DURATION + start;
}

bool CDiplomaticRelation::IsSuccessionFavorInUseBy(const CCharacter& character) const
{
    if (m_First == m_Second)
        return false;
    int32_t start = 0;
    if (&character == m_First)
        start = m_SecondSuccessionFavorMonthStart;
    else if (&character == m_Second)
        start = m_FirstSuccessionFavorMonthStart;
    else
        return false;
    return DateToTotalMonths(RelationToday()) < NDefines::NCouncil::SUCCESSION_FAVOR_USE_DURATION + start;
}

void CDiplomaticRelation::RecomputePactFlags()
{
    if (!IsValid())
        return;
    const bool pact = HoldsPactModifier(*m_First, *m_Second, OPINION_NON_AGGRESSION_PACT) ||
                      HoldsPactModifier(*m_Second, *m_First, OPINION_NON_AGGRESSION_PACT);
    const bool disabled = HoldsPactModifier(*m_First, *m_Second, OPINION_DISABLE_NON_AGGRESSION_PACTS) ||
                          HoldsPactModifier(*m_Second, *m_First, OPINION_DISABLE_NON_AGGRESSION_PACTS);
    SetFlag(DIPLO_NON_AGGRESSION_PACT, pact);
    SetFlag(DIPLO_DISABLE_NON_AGGRESSION_PACTS, disabled);
}

void CDiplomaticRelation::WriteMembers(CScriptWriter& writer) const
{
    const CDate today = RelationToday();
    writer.WriteBool(KW_can_call_to_war, Has(DIPLO_CAN_CALL_TO_WAR));
    if (Has(DIPLO_SUCCESSION))
        writer.WriteBool(KW_succession, true);
    for (const SMarriageTie& tie : m_MarriageTies) {
        writer.WriteKey(KW_marriage_tie);
        writer.BeginBlock(false);
        writer.WriteUInt(KW_first, tie.first);
        writer.WriteUInt(KW_second, tie.second);
        writer.EndBlock(true);
    }
    if (m_Tributary.IsActive()) {
        writer.WriteKey(KW_tributary);
        m_Tributary.Write(writer);
    }
    const SRelationFlagKey pacts[] = {{KW_alliance, DIPLO_ALLIANCE},
                                      {KW_non_aggression_pact, DIPLO_NON_AGGRESSION_PACT},
                                      {KW_disable_non_aggression_pacts, DIPLO_DISABLE_NON_AGGRESSION_PACTS}};
    for (const SRelationFlagKey& entry : pacts) {
        if (Has(entry.flag))
            writer.WriteBool(entry.key, true);
    }
    WriteRelationDate(writer, KW_temp_alliance, m_TempAlliance, today);
    WriteRelationDate(writer, KW_non_aggression_pact_timeout, m_NonAggressionPactTimeout, today);
    WriteRelationDate(writer, KW_pacification_timeout, m_PacificationTimeout, today);
    if (Has(DIPLO_FIRST_FAVOR_STATUS))
        writer.WriteBool(KW_first_favor_status, true);
    if (Has(DIPLO_SECOND_FAVOR_STATUS))
        writer.WriteBool(KW_second_favor_status, true);
    const struct
    {
        int32_t key;
        int32_t value;
    } months[] = {{KW_first_favor_month_start, m_FirstFavorMonthStart},
                  {KW_second_favor_month_start, m_SecondFavorMonthStart},
                  {KW_first_succession_favor_month_start, m_FirstSuccessionFavorMonthStart},
                  {KW_second_succession_favor_month_start, m_SecondSuccessionFavorMonthStart}};
    for (const auto& entry : months) {
        if (entry.value > 0)
            writer.WriteInt(entry.key, entry.value);
    }
    if ((m_Flags2 & DIPLO2_BETROTHAL_FROM_FAVOR) != 0)
        writer.WriteBool(KW_betrothal_from_favor, true);
    // A matrilineal marriage stays one after a load: the children still to come take the mother's house.
    if ((m_Flags2 & DIPLO2_MATRILINEAL_UNION) != 0)
        writer.WriteBool(KW_matrilineal, true);
}

int32_t CDiplomaticRelation::ReadMember(CParser& parser, int32_t key)
{
    const bool block = parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
    if (key == KW_marriage_tie) {
        if (!block)
            return parser.ReportUnexpected("Malformed");
        // The tie's two ids, read as a small record of its own.
        class CTieReader : public CPersistent
        {
        public:
            int32_t ReadMember(CParser& tieParser, int32_t tieKey) override
            {
                if (tieParser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
                    return tieParser.ReportUnexpected("Malformed");
                if (tieKey == KW_first)
                    return tieParser.ReadUInt(tie.first);
                if (tieKey == KW_second)
                    return tieParser.ReadUInt(tie.second);
                return tieParser.ReportUnexpected();
            }
            SMarriageTie tie;
        } reader;
        reader.Read(parser);
        AddMarriageTie(reader.tie);
        return 1;
    }
    if (key == KW_tributary) {
        CTributaryRelation bond;
        if (block)
            bond.Read(parser);
        else
            parser.ReadUInt(bond.m_Tributary);
        if (IsValid())
            m_Tributary = bond;
        return 1;
    }
    if (block)
        return parser.ReportUnexpected("Malformed");
    const SRelationFlagKey flags[] = {{KW_can_call_to_war, DIPLO_CAN_CALL_TO_WAR},
                                      {KW_succession, DIPLO_SUCCESSION},
                                      {KW_alliance, DIPLO_ALLIANCE},
                                      {KW_non_aggression_pact, DIPLO_NON_AGGRESSION_PACT},
                                      {KW_disable_non_aggression_pacts, DIPLO_DISABLE_NON_AGGRESSION_PACTS},
                                      {KW_first_favor_status, DIPLO_FIRST_FAVOR_STATUS},
                                      {KW_second_favor_status, DIPLO_SECOND_FAVOR_STATUS}};
    for (const SRelationFlagKey& entry : flags) {
        if (entry.key == key) {
            bool on = false;
            if (parser.ReadBool(on))
                SetFlag(entry.flag, on);
            return 1;
        }
    }
    CString text;
    switch (key) {
    case KW_betrothal_from_favor:
    case KW_matrilineal: {
        bool on = false;
        if (parser.ReadBool(on))
            SetFlag2(key == KW_matrilineal ? DIPLO2_MATRILINEAL_UNION : DIPLO2_BETROTHAL_FROM_FAVOR, on);
        return 1;
    }
    case KW_temp_alliance:
    case KW_non_aggression_pact_timeout:
    case KW_pacification_timeout: {
        parser.ReadString(text);
        CDate date = Date_1_1_1;
        date.Parse(text);
        if (!IsValid())
            return 1;
        (key == KW_temp_alliance                 ? m_TempAlliance
         : key == KW_non_aggression_pact_timeout ? m_NonAggressionPactTimeout
                                                 : m_PacificationTimeout) = date;
        return 1;
    }
    case KW_first_favor_month_start:
    case KW_second_favor_month_start:
    case KW_first_succession_favor_month_start:
    case KW_second_succession_favor_month_start: {
        int32_t month = 0;
        parser.ReadInt(month);
        if (!IsValid())
            return 1;
        (key == KW_first_favor_month_start              ? m_FirstFavorMonthStart
         : key == KW_second_favor_month_start           ? m_SecondFavorMonthStart
         : key == KW_first_succession_favor_month_start ? m_FirstSuccessionFavorMonthStart
                                                        : m_SecondSuccessionFavorMonthStart) = month;
        return 1;
    }
    default:
        return parser.ReportUnexpected();
    }
}

uint32_t CDiplomaticRelation::GetChecksum(uint32_t seed) const
{
    uint32_t hash = HashRelationValue((int64_t(m_First->GetId()) << 32) | m_Second->GetId(), seed);
    hash = HashRelationValue((int64_t(m_Flags) << 8) | m_Flags2, hash);
    hash = HashRelationValue(m_TempAlliance.GetHours(), hash);
    hash = HashRelationValue(m_NonAggressionPactTimeout.GetHours(), hash);
    hash = HashRelationValue(m_PacificationTimeout.GetHours(), hash);
    hash = HashRelationValue((int64_t(m_FirstFavorMonthStart) << 32) | uint32_t(m_SecondFavorMonthStart), hash);
    hash = HashRelationValue(
        (int64_t(m_FirstSuccessionFavorMonthStart) << 32) | uint32_t(m_SecondSuccessionFavorMonthStart), hash);
    hash = HashRelationValue(int64_t(m_MarriageTies.size()), hash);
    for (const SMarriageTie& tie : m_MarriageTies)
        hash = HashRelationValue((int64_t(tie.first) << 32) | tie.second, hash);
    hash = HashRelationValue((int64_t(m_Tributary.m_Tributary) << 32) | uint32_t(m_Tributary.m_IncomeTributePercentage),
                             hash);
    hash = SuperFastHash(m_Tributary.m_Type.data(), int32_t(m_Tributary.m_Type.size()), hash);
    return HashRelationValue(m_War != nullptr ? 1 : 0, hash);
}

CDiplomaticRelation& GetNullDiplomaticRelation()
{
    static CNullDiplomaticRelation null;
    return null;
}
