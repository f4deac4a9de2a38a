// Small types of the game rules: a choice of an option for a rule, by keyword ids.
#pragma once

#include <cstdint>

class CGameRules;

struct SGameRuleChoice
{
    // The keyword ids of the rule's key and of the chosen option's key; option -1 counts as no choice.
    int32_t rule;
    int32_t option;

    bool operator==(const SGameRuleChoice&) const = default;
};
