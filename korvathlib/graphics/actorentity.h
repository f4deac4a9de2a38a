// CActorEntity: the program's object behind an animated actor, asked by the actor update whether the
// actor is seen, for its own per-update work and for its skinning.
#pragma once

class CActorInstance;

// This base draws nothing: it answers its flags and has no work of its own. Main thread only.
class CActorEntity
{
public:
    virtual ~CActorEntity();

    virtual bool IsShown() const { return m_Shown; }
    // The test after IsShown.
    virtual bool IsVisible() const { return m_Shown && m_Visible; }
    // Runs before the actor's transformations advance by the seconds.
    virtual void Update(CActorInstance& actor, float seconds) {}
    // Rebuilds the skinning matrices from the actor's node matrices.
    virtual void UpdateSkinning(const CActorInstance& actor) {}
    // Runs after a skinning update while a refresh is pending.
    virtual void Refresh() {}

    bool m_Shown = true;
    bool m_Visible = true;
    bool m_RefreshPending = false;
};
