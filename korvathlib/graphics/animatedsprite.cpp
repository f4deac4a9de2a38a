// CAnimatedSprite: the program-wide list of animated sprites and its frame step.
#include "korvathlib/graphics/animatedsprite.h"

#include "korvathlib/pointerlist.h"

namespace {

CPointerList<CAnimatedSprite>& AnimatedSprites()
{
    static CPointerList<CAnimatedSprite> sprites;
    return sprites;
}

}  // namespace

CAnimatedSprite::CAnimatedSprite()
{
    AnimatedSprites().PushBack(this);
}

CAnimatedSprite::~CAnimatedSprite()
{
    AnimatedSprites().Remove(this);
}

void UpdateAnimatedSprites(float frameTime)
{
    CPointerList<CAnimatedSprite>& sprites = AnimatedSprites();
    // A sprite that a step destroys is only marked, and leaves the list when the walk ends.
    sprites.BeginWalk();
    for (auto* node = sprites.GetHead(); node != nullptr; node = node->next) {
        if (!node->removed && node->value->IsPlaying())
            node->value->Step(frameTime);
    }
    sprites.EndWalk();
}
