// CClock: the engine's stopwatch interface; this base is the device-less clock that does nothing.
#pragma once

#include <cstdint>

class CClock
{
public:
    virtual ~CClock();
    virtual void Start() {}
    virtual void Reset() {}
    // The stored whole seconds.
    virtual uint64_t Stop() { return 0; }
    virtual void Restart() {}
    // Seconds.
    virtual double GetTime() { return 0.0; }
    virtual bool IsRunning() { return false; }
};
