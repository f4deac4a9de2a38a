// CAnimationSystem: the start-up and shut-down of the actor manager, and the per-frame actor update.
#pragma once

#include <memory>

class CActorManager;
class CClock;

// One, owned by the game application from its construction to its destruction.
class CAnimationSystem
{
public:
    // Creates the program-wide actor manager with the program's update callback, and starts a clock.
    CAnimationSystem();
    CAnimationSystem(const CAnimationSystem&) = delete;
    CAnimationSystem& operator=(const CAnimationSystem&) = delete;
    // The actor manager goes with it.
    ~CAnimationSystem();

    // Seconds of the own clock at start-up.
    double GetStartTime() const { return m_StartTime; }

private:
    std::unique_ptr<CClock> m_Clock;
    double m_StartTime = 0.0;
};

// The actor manager; null while no animation system exists.
CActorManager* GetActorManager();
// Advances every actor by the seconds of the process clock since the previous call (by 0 on the first).
// Once per frame on the main thread.
void UpdateAnimation();
