// CSuccessionNomination: an elector's vote for a successor to a title, with its weight.
#pragma once

#include <cstdint>

#include "korvathlib/persistent/persistent.h"

class CCharacter;

class CSuccessionNomination : public CPersistent
{
public:
    // The null voter and nominee, one vote.
    CSuccessionNomination();

    // voter and nominee as identity blocks, votes.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // The same keys, for saves.
    void WriteMembers(CScriptWriter& writer) const override;

    CCharacter& GetVoter() const { return *m_Voter; }
    CCharacter& GetNominee() const { return *m_Nominee; }
    int32_t GetVotes() const { return m_Votes; }

private:
    CCharacter* m_Voter;
    CCharacter* m_Nominee;
    int32_t m_Votes = 1;
};
