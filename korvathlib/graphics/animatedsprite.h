// CAnimatedSprite: a sprite that moves on by itself; every live one is in the program-wide list that the
// frame's UpdateAnimatedSprites steps.
#pragma once

class CAnimatedSprite
{
public:
    // Enters the program-wide list; main thread.
    CAnimatedSprite();
    CAnimatedSprite(const CAnimatedSprite&) = delete;
    CAnimatedSprite& operator=(const CAnimatedSprite&) = delete;
    // Leaves the list, also while it is being stepped.
    virtual ~CAnimatedSprite();

    virtual bool IsPlaying() const { return m_Playing; }
    void SetPlaying(bool playing) { m_Playing = playing; }
    // Moves the animation on by the frame time (seconds).
    virtual void Step(float frameTime) { m_Time += frameTime; }
    float GetTime() const { return m_Time; }

private:
    bool m_Playing = true;
    float m_Time = 0.0f;
};

// Steps every playing sprite of the list, in list order, by the frame time. Once a frame, main thread.
void UpdateAnimatedSprites(float frameTime);
