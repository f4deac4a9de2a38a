// CReligiousSuccessionVote: the election and the character's operations that hold and read it.
#include "source/character/religioussuccessionvote.h"

#include <algorithm>
#include <memory>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/title/religioustitle.h"

CReligiousSuccessionVote::CReligiousSuccessionVote(const CCharacter& head, const CReligiousTitle& electorTitle)
    : m_ElectorTitle(&electorTitle), m_Successor(&GetNullCharacter())
{
    if (!electorTitle.IsValid())
        return;
    head.GetMinorTitleHolders(electorTitle, m_Electors, true);
    std::erase_if(m_Electors,
                  [&head](const CCharacter* elector) { return elector == &head || !elector->IsLivingNotDying(); });
    m_Backers.assign(m_Electors.size(), 0);
    // Each elector backs one of the electors.
    for (CCharacter* elector : m_Electors) {
        size_t choice = size_t(std::find(m_Electors.begin(), m_Electors.end(), elector) - m_Electors.begin());
        int64_t best = int64_t(CReligiousTitle::GetCandidateScore(electorTitle, *elector, *elector)) + 50 +
                       4 * int64_t(elector->GetAIAmbition());
        for (size_t index = 0; index < m_Electors.size(); ++index) {
            if (m_Electors[index] == elector)
                continue;
            const int64_t value = CReligiousTitle::GetCandidateScore(electorTitle, *elector, *m_Electors[index]);
            if (value > best) {
                best = value;
                choice = index;
            }
        }
        ++m_Backers[choice];
    }
    // The most backers, the first of equals, once one has two; until then the head's favourite.
    int32_t mostBackers = 0;
    int32_t bestFromHead = 0;
    for (size_t index = 0; index < m_Electors.size(); ++index) {
        CCharacter* candidate = m_Electors[index];
        if (m_Backers[index] > mostBackers) {
            mostBackers = m_Backers[index];
            m_Successor = candidate;
        }
        const int32_t fromHead = CReligiousTitle::GetCandidateScore(electorTitle, head, *candidate);
        if (mostBackers < 2 && fromHead > bestFromHead) {
            bestFromHead = fromHead;
            m_Successor = candidate;
        }
    }
}

bool CReligiousSuccessionVote::IsActive() const
{
    return m_Successor->IsValid() && m_Successor->IsLivingNotDying();
}

void CCharacter::StartReligiousSuccessionVote(const CReligiousTitle& electorTitle, bool force)
{
    if (!electorTitle.IsValid() || (!force && IsInReligiousSuccession()))
        return;
    EnsureRulerData().m_ReligiousSuccessionVote = std::make_unique<CReligiousSuccessionVote>(*this, electorTitle);
}

bool CCharacter::IsInReligiousSuccession() const
{
    return m_RulerData != nullptr && m_RulerData->m_ReligiousSuccessionVote != nullptr &&
           m_RulerData->m_ReligiousSuccessionVote->IsActive();
}

CCharacter& CCharacter::GetReligiousSuccessor() const
{
    if (m_RulerData == nullptr || m_RulerData->m_ReligiousSuccessionVote == nullptr)
        return GetNullCharacter();
    return m_RulerData->m_ReligiousSuccessionVote->GetSuccessor();
}
