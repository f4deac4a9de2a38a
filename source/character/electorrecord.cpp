// CElectorRecord: votes, the winner, funds and their checksum; the character's elector accessors.
#include "source/character/electorrecord.h"

#include <algorithm>
#include <map>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/character/rangeset.h"
#include "source/title/minortitle.h"

namespace {

uint32_t HashElectorValue(int64_t value, uint32_t seed)
{
    return SuperFastHash(&value, int32_t(sizeof(value)), seed);
}

CElectorRecord& EnsureElectorRecordOf(CCharacter& character)
{
    CCharRulerData& ruler = character.EnsureRulerDataWithBirthday();
    if (ruler.m_ElectorRecord == nullptr)
        ruler.m_ElectorRecord = std::make_unique<CElectorRecord>(character, GetNullMinorTitle(), false);
    return *ruler.m_ElectorRecord;
}

}  // namespace

void CElectorFund::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteUInt(KW_character, m_Giver.GetId());
    writer.WriteInt(KW_wealth, m_Wealth);
}

int32_t CElectorFund::ReadMember(CParser& parser, int32_t key)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected("Malformed");
    if (key == KW_character) {
        uint32_t id = 0;
        if (parser.ReadUInt(id))
            m_Giver = CPersistentId(CHARACTER_ID_TYPE, id);
        return 1;
    }
    if (key == KW_wealth)
        return parser.ReadInt(m_Wealth);
    return parser.ReportUnexpected();
}

CElectorRecord::CElectorRecord(CCharacter& owner, const CMinorTitle& kind, bool isElector)
    : m_Owner(&owner), m_Kind(&kind), m_Vote(&GetNullCharacter()), m_IsElector(isElector)
{
}

CElectorRecord::~CElectorRecord() = default;

CCharacter& CElectorRecord::ChooseVote(const std::vector<CCharacter*>& body, const CVoteScore& score) const
{
    CCharacter* choice = m_Owner;
    int32_t best = score(*m_Owner, *m_Owner) + 4 * m_Owner->GetAIAmbition() + 50;
    for (CCharacter* member : body) {
        if (member == m_Owner)
            continue;
        const int32_t value = score(*member, *m_Owner);
        if (value > best) {
            choice = member;
            best = value;
        }
    }
    return *choice;
}

void CElectorRecord::UpdateVotes(const std::vector<CCharacter*>& body, const CVoteScore& score) const
{
    // Each member's choice goes into that member's own record, never into this one.
    for (CCharacter* member : body) {
        CElectorRecord& record = EnsureElectorRecordOf(*member);
        record.SetVote(record.ChooseVote(body, score));
    }
}

CCharacter& CElectorRecord::FindWinner(const std::vector<CCharacter*>& body, const CVoteScore& score,
                                       const CCharacter& headHolder) const
{
    if (body.empty()) {
        if (!m_Kind->IsValid())
            return GetNullCharacter();
        CCharacter* leader = &GetNullCharacter();
        int32_t best = 0;
        for (const auto& [candidate, value] : AccessElectorFundingTable(*m_Kind)) {
            if (value > best) {
                best = value;
                leader = candidate;
            }
        }
        return *leader;
    }
    CCharacter* winner = body.front();
    int32_t mostVotes = 0;
    int32_t bestScore = 0;
    for (CCharacter* candidate : body) {
        const int32_t value = score(*candidate, headHolder);
        int32_t votes = 0;
        for (CCharacter* voter : body) {
            if (&EnsureElectorRecordOf(*voter).GetVote() == candidate)
                ++votes;
        }
        if (votes > mostVotes)
            winner = candidate;
        mostVotes = std::max(mostVotes, votes);
        if (mostVotes < 2 && value > bestScore) {
            winner = candidate;
            bestScore = value;
        }
    }
    return *winner;
}

std::vector<CCharacter*> CElectorRecord::GetBody() const
{
    std::vector<CCharacter*> body;
    if (m_Kind->IsValid())
        m_Owner->GetMinorTitleHolders(*m_Kind, body, false);
    return body;
}

void CElectorRecord::AddFund(const CPersistentId& giver, int32_t amount, bool take)
{
    CCharacter& giverCharacter = CCharacter::Find(giver);
    if (take) {
        const CCharRulerData* ruler = giverCharacter.GetRulerData();
        const int64_t whole = ruler != nullptr ? ruler->m_Money[MONEY_WEALTH].GetRaw() / CFixedPoint64::Scale : 0;
        amount = int32_t(std::min<int64_t>(amount, whole));
    }
    const auto found =
        std::find_if(m_Funds.begin(), m_Funds.end(), [&](const CElectorFund& fund) { return fund.m_Giver == giver; });
    if (found != m_Funds.end()) {
        if (amount < 0)
            amount = std::max(amount, -found->m_Wealth);
        found->m_Wealth += amount;
    } else {
        if (amount < 1)
            return;
        m_Funds.emplace_back(giver, amount);
    }
    if (take) {
        if (CCharRulerData* ruler = giverCharacter.GetRulerData(); ruler != nullptr && giverCharacter.IsValid())
            ruler->m_Money[MONEY_WEALTH] -= CFixedPoint64::FromRaw(int64_t(amount) * CFixedPoint64::Scale);
    }
}

int32_t CElectorRecord::GetFundsFrom(const CPersistentId& giver) const
{
    for (const CElectorFund& fund : m_Funds) {
        if (fund.m_Giver == giver)
            return fund.m_Wealth;
    }
    return 0;
}

uint32_t CElectorRecord::GetChecksum(uint32_t seed) const
{
    uint32_t hash = HashElectorValue(int64_t(m_Funds.size()), seed);
    for (const CElectorFund& fund : m_Funds) {
        hash = HashElectorValue((int64_t(fund.m_Giver.GetType()) << 32) | fund.m_Giver.GetId(), hash);
        hash = HashElectorValue(fund.m_Wealth, hash);
    }
    hash = HashElectorValue((int64_t(m_Owner->GetId()) << 32) | m_Vote->GetId(), hash);
    return HashElectorValue((int64_t(m_Kind->IsValid() ? 1 : 0) << 8) | (m_IsElector ? 1 : 0), hash);
}

std::vector<std::pair<CCharacter*, int32_t>>& AccessElectorFundingTable(const CMinorTitle& kind)
{
    static std::map<const CMinorTitle*, std::vector<std::pair<CCharacter*, int32_t>>> table;
    return table[&kind];
}

void CCharacter::CreateElectorRecord(const CMinorTitle& kind, bool isElector)
{
    EnsureRulerDataWithBirthday().m_ElectorRecord = std::make_unique<CElectorRecord>(*this, kind, isElector);
}

CElectorRecord& CCharacter::EnsureElectorRecord()
{
    return EnsureElectorRecordOf(*this);
}

bool CCharacter::IsElector() const
{
    const CCharRulerData* ruler = GetRulerData();
    return ruler != nullptr && ruler->m_ElectorRecord != nullptr && ruler->m_ElectorRecord->IsElector();
}

int32_t CCharacter::GetFundsFrom(const CCharacter& giver) const
{
    const CCharRulerData* ruler = GetRulerData();
    if (ruler == nullptr || ruler->m_ElectorRecord == nullptr)
        return 0;
    return ruler->m_ElectorRecord->GetFundsFrom(giver.GetPersistentId());
}
