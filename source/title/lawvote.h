// CLawVote: a councillor's vote for or against a law proposed for a title.
#pragma once

#include <cstdint>

#include "korvathlib/persistent/persistent.h"

class CDecision;

class CLawVote : public CPersistent
{
public:
    // Voter 0, the null law, a vote for.
    CLawVote();

    // voter (a character id), law (a law key), for.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // The same keys, for saves.
    void WriteMembers(CScriptWriter& writer) const override;

    int32_t GetVoterId() const { return m_Voter; }
    const CDecision& GetLaw() const { return *m_Law; }
    bool IsFor() const { return m_For; }

private:
    int32_t m_Voter = 0;
    const CDecision* m_Law;
    bool m_For = true;
};
