// CAnimatedValue: the registry of the values that move each frame.
#include "korvathlib/animatedvalue.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<CAnimatedValue*>& Registered()
{
    static std::vector<CAnimatedValue*> values;
    return values;
}
}  // namespace

CAnimatedValue::CAnimatedValue()
{
    Registered().push_back(this);
}

CAnimatedValue::~CAnimatedValue()
{
    std::erase(Registered(), this);
}

void AdvanceAnimatedValues(float seconds)
{
    // A value may end others while it moves: the list is walked by index and read again each step.
    std::vector<CAnimatedValue*>& values = Registered();
    for (size_t i = 0; i < values.size(); ++i)
        values[i]->Advance(seconds);
}
