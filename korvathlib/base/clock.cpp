// CClock: the device-less clock.
#include "korvathlib/base/clock.h"

CClock::~CClock() = default;
