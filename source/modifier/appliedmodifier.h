// CAppliedModifier: what every modifier attached to a character, province or holding until a date offers
// to texts: the modifier and its expiry date.
#pragma once

#include "korvathlib/date.h"

class CModifier;

class CAppliedModifier
{
public:
    virtual ~CAppliedModifier() = default;
    virtual const CModifier& GetAppliedModifier() const = 0;
    // 1.1.1: never expires.
    virtual CDate GetAppliedExpiry() const = 0;
};
