// CHighPerformanceClock: a stopwatch in seconds over SDL's performance counter.
#pragma once

#include <cstdint>

#include "korvathlib/base/clock.h"
#include "qvn_core/exception.h"

// Raised when the performance counter has no frequency: no time could ever be measured.
class CClockException : public CException
{
public:
    using CException::CException;
};

// Owned and used by one thread; no lock.
class CHighPerformanceClock : public CClock
{
public:
    // Stopped at 0. Throws CClockException (after the line "Clock rate is zero!") for a zero frequency.
    CHighPerformanceClock();

    // Runs on from the stored seconds.
    void Start() override;
    void Reset() override;
    // Keeps the time truncated to whole seconds (12.7 s is stored as 12 s) and returns it.
    uint64_t Stop() override;
    void Restart() override;
    double GetTime() override;
    bool IsRunning() override { return !m_Stopped; }

private:
    uint64_t m_StartCount = 0;
    uint64_t m_StoredSeconds = 0;
    double m_SecondsPerCount;
    bool m_Stopped = true;
};
