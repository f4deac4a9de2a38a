// CReligiousSuccessionVote: the election of a religious head's successor by the holders of the religion's
// elector title, kept by the head while it stands.
#pragma once

#include <cstdint>
#include <vector>

class CCharacter;
class CReligiousTitle;

class CReligiousSuccessionVote
{
public:
    // Holds the election at once: every elector backs the holder of the elector title it rates highest,
    // unless it rates itself (with 50 and four times its ambition more) at least as high; the first with
    // the most backers wins once someone has two, else the one the head rates highest.
    CReligiousSuccessionVote(const CCharacter& head, const CReligiousTitle& electorTitle);

    const CReligiousTitle& GetElectorTitle() const { return *m_ElectorTitle; }
    // The null character when nobody could be elected.
    CCharacter& GetSuccessor() const { return *m_Successor; }
    // The successor is still a living character.
    bool IsActive() const;
    // The backers of each elector, in the electors' order.
    const std::vector<CCharacter*>& GetElectors() const { return m_Electors; }
    const std::vector<int32_t>& GetBackers() const { return m_Backers; }

private:
    const CReligiousTitle* m_ElectorTitle;
    CCharacter* m_Successor;
    std::vector<CCharacter*> m_Electors;
    std::vector<int32_t> m_Backers;
};
