// CNomadSuccession: the line of a nomad title: up to five of the holder's kin, and in an empire its nomad
// vassals, chosen by prestige, clan strength, dynasty, sex, age and closeness; and the one heir of a line
// that stays empty.
#pragma once

#include "source/title/succession.h"

class CNomadSuccession : public CSuccession
{
public:
    using CSuccession::CSuccession;

    // At most this many candidates.
    static constexpr int32_t MaxCandidates = 5;

    void CollectCandidates(const CLandedTitle& title, const CLandedTitle& governing,
                           CPointerList<CCharacter>& out) const override;
    void GetFallbackHeir(const CLandedTitle& title, const CLandedTitle& governing,
                         CPointerList<CCharacter>& out) const override;
};
