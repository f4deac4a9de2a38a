// CReligiousTitle: a minor title bound to a religion, whose holders may elect the religion's head.
#pragma once

#include <cstdint>

#include "source/title/minortitle.h"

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
