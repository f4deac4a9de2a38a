// Tests of the actor update: visibility from the entity, the entity's own work before the actor
// advances, node matrices only for visible actors, skinning with the pending refresh, and the
// per-frame update.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/graphics/actorentity.h"
#include "korvathlib/graphics/actorinstance.h"
#include "korvathlib/graphics/actormanager.h"
#include "korvathlib/graphics/animationsystem.h"

namespace {
class CRecordingEntity : public CActorEntity
{
public:
    void Update(CActorInstance& actor, float seconds) override
    {
        m_Calls.push_back("update at " + std::to_string(actor.GetTime()) + " by " + std::to_string(seconds));
    }
    void UpdateSkinning(const CActorInstance& actor) override
    {
        m_Calls.push_back("skinning at " + std::to_string(actor.GetTime()));
    }
    void Refresh() override { m_Calls.push_back("refresh"); }

    std::vector<std::string> m_Calls;
};

SMatrix4 Translation(float x)
{
    SMatrix4 matrix = SActorNode().local;
    matrix[3] = x;
    return matrix;
}

TEST(ActorManagerTest, EachActorIsUpdatedThroughTheCallbackInItsThreeSteps)
{
    CRecordingEntity entity;
    entity.m_RefreshPending = true;
    CActorInstance actor(
        &entity, {SActorNode{-1, Translation(1)}, SActorNode{0, Translation(2)}, SActorNode{5, Translation(4)}});
    CActorManager manager;
    manager.AddActor(&actor);
    manager.AddActor(&actor);
    manager.Update(0.5f);
    EXPECT_TRUE(entity.m_Calls.empty());

    manager.SetUpdateCallback(std::make_unique<CActorUpdateCallback>());
    manager.Update(0.5f);
    EXPECT_EQ(entity.m_Calls,
              (std::vector<std::string>{"update at 0.000000 by 0.500000", "skinning at 0.500000", "refresh"}));
    EXPECT_FALSE(entity.m_RefreshPending);
    EXPECT_TRUE(actor.IsVisible());
    EXPECT_EQ(actor.GetNodeMatrices()[1][3], 3.0f);
    // A parent that does not come first makes a root.
    EXPECT_EQ(actor.GetNodeMatrices()[2][3], 4.0f);

    // Hidden: the time runs on, the matrices stay.
    entity.m_Visible = false;
    actor.GetNodes()[0].local = Translation(10);
    manager.Update(0.25f);
    EXPECT_FALSE(actor.IsVisible());
    EXPECT_DOUBLE_EQ(actor.GetTime(), 0.75);
    EXPECT_EQ(actor.GetNodeMatrices()[1][3], 3.0f);
    entity.m_Visible = true;
    manager.Update(0.0f);
    EXPECT_EQ(actor.GetNodeMatrices()[1][3], 12.0f);

    manager.RemoveActor(&actor);
    entity.m_Calls.clear();
    manager.Update(1.0f);
    EXPECT_TRUE(entity.m_Calls.empty());
}

TEST(AnimationSystemTest, TheManagerLivesWithTheSystemAndTheFirstUpdateAdvancesByNothing)
{
    EXPECT_EQ(GetActorManager(), nullptr);
    CRecordingEntity entity;
    CActorInstance actor(&entity, {});
    {
        CAnimationSystem system;
        ASSERT_NE(GetActorManager(), nullptr);
        GetActorManager()->AddActor(&actor);
        UpdateAnimation();
        EXPECT_LT(actor.GetTime(), 0.01);
    }
    EXPECT_EQ(GetActorManager(), nullptr);
    UpdateAnimation();
}
}  // namespace
