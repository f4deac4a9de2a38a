// CElectorRecord: a member's place in an electing body of minor-title holders: the kind of title that
// makes the body, its current vote, whether it elects, and the funds other characters gave it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "korvathlib/id/persistentid.h"
#include "korvathlib/persistent/persistent.h"

class CCharacter;
class CMinorTitle;

// One giver's funds: block key fund, the giver's id as a bare number and the whole gold given.
class CElectorFund : public CPersistent
{
public:
    CElectorFund() = default;
    CElectorFund(const CPersistentId& giver, int32_t wealth) : m_Giver(giver), m_Wealth(wealth) {}

    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    CPersistentId m_Giver;
    int32_t m_Wealth = 0;
};

class CElectorRecord
{
public:
    // The score a voter gives a candidate.
    using CVoteScore = std::function<int32_t(const CCharacter& candidate, const CCharacter& voter)>;

    CElectorRecord(CCharacter& owner, const CMinorTitle& kind, bool isElector);
    virtual ~CElectorRecord();

    // The owner's vote: itself, scored with its ambition, unless another member scores higher.
    CCharacter& ChooseVote(const std::vector<CCharacter*>& body, const CVoteScore& score) const;
    // Every member re-chooses, each into its own record (created when missing).
    void UpdateVotes(const std::vector<CCharacter*>& body, const CVoteScore& score) const;
    // Most votes wins; while no member has two, the head's highest-scored member.
    CCharacter& FindWinner(const std::vector<CCharacter*>& body, const CVoteScore& score,
                           const CCharacter& headHolder) const;
    // The body of the kind as the owner made it: the holders the owner gave minor titles of the kind.
    std::vector<CCharacter*> GetBody() const;

    // Adds to the giver's funds; with take, at most the giver's whole gold, which it then pays.
    void AddFund(const CPersistentId& giver, int32_t amount, bool take);
    // 0 without an entry.
    int32_t GetFundsFrom(const CPersistentId& giver) const;
    const std::vector<CElectorFund>& GetFunds() const { return m_Funds; }
    // Funds and the vote by value: counts and ids, never addresses.
    virtual uint32_t GetChecksum(uint32_t seed) const;

    CCharacter& GetOwner() const { return *m_Owner; }
    const CMinorTitle& GetKind() const { return *m_Kind; }
    CCharacter& GetVote() const { return *m_Vote; }
    void SetVote(CCharacter& vote) { m_Vote = &vote; }
    bool IsElector() const { return m_IsElector; }

private:
    CCharacter* m_Owner;
    const CMinorTitle* m_Kind;
    CCharacter* m_Vote;
    bool m_IsElector;
    std::vector<CElectorFund> m_Funds;
};

// The funding table of the minor-title kinds: candidate and value, filled by the elections' owners.
std::vector<std::pair<CCharacter*, int32_t>>& AccessElectorFundingTable(const CMinorTitle& kind);
