// CAnimatedValue: an interface value that moves over time (a fading colour, a sliding number); the
// registered ones move on together once a frame.
#pragma once

// Registers itself while it lives. Main thread only.
class CAnimatedValue
{
public:
    CAnimatedValue();
    CAnimatedValue(const CAnimatedValue&) = delete;
    CAnimatedValue& operator=(const CAnimatedValue&) = delete;
    virtual ~CAnimatedValue();

    // Moves on by the seconds; a value at its end stays there.
    virtual void Advance(float seconds) = 0;
};

// Every registered value moves on by the seconds, in registration order.
void AdvanceAnimatedValues(float seconds);
