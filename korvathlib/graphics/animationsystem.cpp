// CAnimationSystem and the per-frame actor update.
#include "korvathlib/graphics/animationsystem.h"

#include "korvathlib/base/clock.h"
#include "korvathlib/graphics/actormanager.h"
#include "korvathlib/platformfactory.h"

namespace {
std::unique_ptr<CActorManager> Manager;
// Seconds of the process clock at the previous update; below 0 before the first.
double LastUpdateTime = -1.0;
}  // namespace

CAnimationSystem::CAnimationSystem()
{
    Manager = std::make_unique<CActorManager>();
    Manager->SetUpdateCallback(std::make_unique<CActorUpdateCallback>());
    m_Clock.reset(CPlatformFactory::Instance().CreateClock());
    m_Clock->Start();
    m_StartTime = m_Clock->GetTime();
}

CAnimationSystem::~CAnimationSystem()
{
    Manager.reset();
}

CActorManager* GetActorManager()
{
    return Manager.get();
}

void UpdateAnimation()
{
    const double now = GetPlatformTime();
    if (LastUpdateTime < 0.0)
        LastUpdateTime = now;
    if (Manager != nullptr)
        Manager->Update(float(now - LastUpdateTime));
    LastUpdateTime = now;
}
