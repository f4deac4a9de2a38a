// Tests of the frame step of animated sprites: only playing ones move, in list order, and a sprite that a
// step destroys leaves the list safely.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "korvathlib/graphics/animatedsprite.h"

namespace {

class CRecordingSprite : public CAnimatedSprite
{
public:
    CRecordingSprite(std::vector<int>& order, int id) : m_Order(order), m_Id(id) {}
    void Step(float frameTime) override
    {
        CAnimatedSprite::Step(frameTime);
        m_Order.push_back(m_Id);
        if (m_Victim != nullptr)
            m_Victim->reset();
    }

    std::unique_ptr<CRecordingSprite>* m_Victim = nullptr;

private:
    std::vector<int>& m_Order;
    int m_Id;
};

TEST(AnimatedSpriteTest, PlayingSpritesStepInListOrderAndOthersWait)
{
    UpdateAnimatedSprites(0.5f);
    std::vector<int> order;
    CRecordingSprite first(order, 1);
    CRecordingSprite paused(order, 2);
    paused.SetPlaying(false);
    CRecordingSprite third(order, 3);
    UpdateAnimatedSprites(0.25f);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_FLOAT_EQ(first.GetTime(), 0.25f);
    EXPECT_FLOAT_EQ(paused.GetTime(), 0.0f);
}

TEST(AnimatedSpriteTest, ASpriteDestroyedDuringTheStepIsNotSteppedAgain)
{
    std::vector<int> order;
    CRecordingSprite killer(order, 1);
    auto victim = std::make_unique<CRecordingSprite>(order, 2);
    killer.m_Victim = &victim;
    UpdateAnimatedSprites(0.1f);
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(order, (std::vector<int>{1}));
    killer.m_Victim = nullptr;
    UpdateAnimatedSprites(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 1}));
}

}  // namespace
