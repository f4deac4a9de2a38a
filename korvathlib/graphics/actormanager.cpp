// CActorManager and the program's update callback.
#include "korvathlib/graphics/actormanager.h"

#include <algorithm>

#include "korvathlib/graphics/actorentity.h"
#include "korvathlib/graphics/actorinstance.h"

CActorUpdateCallback::~CActorUpdateCallback() = default;

void CActorUpdateCallback::UpdateVisibility(CActorInstance& actor)
{
    const CActorEntity* entity = actor.GetEntity();
    actor.SetVisible(entity != nullptr && entity->IsShown() && entity->IsVisible());
}

void CActorUpdateCallback::UpdateTransformations(CActorInstance& actor, float seconds)
{
    if (CActorEntity* entity = actor.GetEntity())
        entity->Update(actor, seconds);
    actor.UpdateTransformations(seconds, actor.IsVisible());
}

void CActorUpdateCallback::UpdateSkinning(CActorInstance& actor)
{
    CActorEntity* entity = actor.GetEntity();
    if (entity == nullptr)
        return;
    entity->UpdateSkinning(actor);
    if (entity->m_RefreshPending) {
        entity->Refresh();
        entity->m_RefreshPending = false;
    }
}

void CActorManager::AddActor(CActorInstance* actor)
{
    if (actor != nullptr && std::find(m_Actors.begin(), m_Actors.end(), actor) == m_Actors.end())
        m_Actors.push_back(actor);
}

void CActorManager::RemoveActor(CActorInstance* actor)
{
    std::erase(m_Actors, actor);
}

void CActorManager::Update(float seconds)
{
    if (m_Callback == nullptr)
        return;
    for (CActorInstance* actor : m_Actors) {
        m_Callback->UpdateVisibility(*actor);
        m_Callback->UpdateTransformations(*actor, seconds);
        m_Callback->UpdateSkinning(*actor);
    }
}
