// CReligiousTitle: a minor title bound to a religion, whose holders may elect the religion's head.
#pragma once

#include <cstdint>

#include "source/title/minortitle.h"

class CCharacter;
class CReligion;

class CReligiousTitle : public CMinorTitle
{
public:
    // The null religion, no vote for the head.
    CReligiousTitle(const CString& key, uint16_t id);

    // religion and can_elect_head; the other keys as a minor title's.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    bool IsReligiousTitle() const override { return true; }
    CReligiousTitle* AsReligiousTitle() override { return this; }

    const CReligion& GetReligion() const { return *m_Religion; }

    // How highly an elector holding the elector title rates the candidate for the head of the title's
    // religion: opinion, realm, the head's campaign funds and liege opinion (in the head's own view),
    // culture, virtues and sins, presence at the head's capital, learning, piety, age and a famous house.
    // 0 without a head, for a head of its own religion, and for an incapable or imprisoned candidate.
    static int32_t GetCandidateScore(const CReligiousTitle& electorTitle, const CCharacter& elector,
                                     const CCharacter& candidate);
    // The same score with the religion's head as the elector.
    int32_t GetCandidateScoreFromHead(const CCharacter& candidate) const;
    bool CanElectHead() const { return m_CanElectHead; }

private:
    const CReligion* m_Religion;
    bool m_CanElectHead = false;
};

// The religious title of every failed look-up: the one the religious-title loader made last, never valid.
CReligiousTitle& GetNullReligiousTitle();
// Made by the religious-title loader before it reads the folder; the earlier one stays alive for the run,
// since titles read before may still point to it.
CReligiousTitle& CreateNullReligiousTitle();
