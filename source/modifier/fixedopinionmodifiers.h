// The opinion modifiers the opinion rules name, each reached through a fixed slot that the opinion-modifier
// database fills by key whenever it indexes its definitions.
#pragma once

#include <cstdint>

// One list, from which the slots and their keys both come.
#define KORVATH_FIXED_OPINION_MODIFIERS(X) \
    X(opinion_at_war) \
    X(opinion_mother_child) \
    X(opinion_mother_of_child) \
    X(opinion_father_child) \
    X(opinion_father_of_child) \
    X(opinion_brother_muslim) \
    X(opinion_half_brother_muslim) \
    X(opinion_realm_foreign_culture) \
    X(opinion_realm_related_culture) \
    X(opinion_rebel_leader) \
    X(opinion_fellow_rebel) \
    X(opinion_imprisoned) \
    X(opinion_brother) \
    X(opinion_half_brother) \
    X(opinion_sister) \
    X(opinion_half_sister) \
    X(opinion_grandfather) \
    X(opinion_grandmother) \
    X(opinion_grandchild) \
    X(opinion_uncle) \
    X(opinion_aunt) \
    X(opinion_nephew) \
    X(opinion_niece) \
    X(same_dynasty) \
    X(opinion_infidel) \
    X(opinion_heretic) \
    X(opinion_related_religion) \
    X(opinion_infidel_tribal_liege) \
    X(opinion_heretic_tribal_liege) \
    X(opinion_related_religion_tribal_liege) \
    X(opinion_rightful_rel_head) \
    X(opinion_foreign_conqueror) \
    X(opinion_divine_blood_marriage) \
    X(opinion_non_divine_marriage) \
    X(opinion_religious_divine_blood_marriage) \
    X(opinion_priest_religious_divine_blood_marriage) \
    X(opinion_defending_my_titles) \
    X(opinion_defending_vs_infidel) \
    X(opinion_defending_vs_foreigners) \
    X(opinion_demesne_too_big) \
    X(opinion_female_ruler) \
    X(opinion_female_heir) \
    X(opinion_count_wrong_gov_vs_liege) \
    X(opinion_patrician_wo_council_position) \
    X(opinion_heir_guardian_my_culture) \
    X(opinion_heir_guardian_foreign_culture) \
    X(opinion_powerful_vassal_not_voter) \
    X(opinion_recently_fired) \
    X(opinion_resigned_from_council) \
    X(opinion_inherited) \
    X(opinion_inherited_negative)

enum EFixedOpinionModifier : int32_t
{
#define KORVATH_FIXED_OPINION_ENUM(key) FIXED_##key,
    KORVATH_FIXED_OPINION_MODIFIERS(KORVATH_FIXED_OPINION_ENUM)
#undef KORVATH_FIXED_OPINION_ENUM
        FIXED_OPINION_MODIFIER_COUNT,
};

// The key of the slot.
const char* FixedOpinionModifierKey(EFixedOpinionModifier slot);
