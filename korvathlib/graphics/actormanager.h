// CActorManager: the animated actors of the program, updated one after another every frame through the
// program's update callback.
#pragma once

#include <memory>
#include <vector>

class CActorInstance;

// How the program takes part in an actor's update.
class CActorUpdateCallback
{
public:
    virtual ~CActorUpdateCallback();
    // The actor is visible when its entity is shown and passes its further test.
    virtual void UpdateVisibility(CActorInstance& actor);
    // The entity's own work, then the actor's transformations; node matrices only for a visible actor.
    virtual void UpdateTransformations(CActorInstance& actor, float seconds);
    // The entity's skinning, then its pending refresh.
    virtual void UpdateSkinning(CActorInstance& actor);
};

// Actors are not owned; their owners add and remove them. Main thread only.
class CActorManager
{
public:
    void AddActor(CActorInstance* actor);
    void RemoveActor(CActorInstance* actor);
    // Owned; replaces and destroys an earlier one.
    void SetUpdateCallback(std::unique_ptr<CActorUpdateCallback> callback) { m_Callback = std::move(callback); }
    // Without a callback nothing is updated.
    void Update(float seconds);

private:
    std::vector<CActorInstance*> m_Actors;
    std::unique_ptr<CActorUpdateCallback> m_Callback;
};
