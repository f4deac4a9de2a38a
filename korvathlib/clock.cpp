// CClock: the device-less clock.
#include "korvathlib/clock.h"

CClock::~CClock() = default;
