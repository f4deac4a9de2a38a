// CHighPerformanceClock: reading SDL's performance counter.
#include "korvathlib/highperformanceclock.h"

#include <ostream>

#include <SDL.h>

#include "korvathlib/base/log/logline.h"

CHighPerformanceClock::CHighPerformanceClock()
{
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    if (frequency == 0) {
        LOG_LINE(LOG_CLOCK_COARSE) << "Clock rate is zero!" << std::endl;
        throw CClockException(__LINE__, __FILE__, "Clock rate is zero!");
    }
    m_SecondsPerCount = 1.0 / double(frequency);
}

void CHighPerformanceClock::Start()
{
    m_Stopped = false;
    m_StartCount = SDL_GetPerformanceCounter();
}

void CHighPerformanceClock::Reset()
{
    m_StoredSeconds = 0;
    m_Stopped = true;
}

uint64_t CHighPerformanceClock::Stop()
{
    const double time = GetTime();
    m_Stopped = true;
    m_StoredSeconds = uint64_t(time);
    return m_StoredSeconds;
}

void CHighPerformanceClock::Restart()
{
    Start();
}

double CHighPerformanceClock::GetTime()
{
    if (m_Stopped)
        return double(m_StoredSeconds);
    // Unsigned, so a counter that wrapped still gives the elapsed counts.
    const uint64_t elapsed = SDL_GetPerformanceCounter() - m_StartCount;
    return double(elapsed) * m_SecondsPerCount + double(m_StoredSeconds);
}
