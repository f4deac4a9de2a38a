// The enabled-content flags: one yes/no per expansion content bit, set once at start-up, which the script
// condition has_dlc and the game's rules read by number.
#pragma once

#include <cstdint>

// The bits the rules read by number.
enum EExpansionContent : int32_t
{
    // Heresies take over from their parents; cardinals and petitions of the religious head.
    CONTENT_HERESY_TAKEOVER = 8,
    // The invasion from the west with its religion; its holy sites count only with it.
    CONTENT_AZTEC_RELIGION = 10,
    // Religion features, the reformation design and saints.
    CONTENT_RELIGION_FEATURES = 18,
    CONTENT_FLAG_COUNT = 19,
};

// False for a number outside the flags. Every flag is on until the start-up says otherwise: the game's
// own content has every part.
bool IsExpansionContentEnabled(int32_t flag);
void SetExpansionContentEnabled(int32_t flag, bool enabled);
