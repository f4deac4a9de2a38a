// The content folders: the fixed index of every database folder and its path in the virtual file system.
#pragma once

#include <cstdint>

// X(index name, path) in index order. The indices are part of the interface: callers in every part of
// the game name folders by them, so the order is neither alphabetical nor grouped and never changes.
#define KORVATH_CONTENT_FOLDERS(X) \
    X(FOLDER_COMMON, "common") \
    X(FOLDER_EVENTS, "events") \
    X(FOLDER_GFX, "gfx") \
    X(FOLDER_HISTORY, "history") \
    X(FOLDER_HISTORY_CHARACTERS, "history/characters") \
    X(FOLDER_HISTORY_TITLES, "history/titles") \
    X(FOLDER_HISTORY_OFFMAP_POWERS, "history/offmap_powers") \
    X(FOLDER_HISTORY_PROVINCES, "history/provinces") \
    X(FOLDER_HISTORY_TECHNOLOGY, "history/technology") \
    X(FOLDER_HISTORY_WARS, "history/wars") \
    X(FOLDER_INTERFACE, "interface") \
    X(FOLDER_LOCALISATION, "localisation") \
    X(FOLDER_MAP, "map") \
    X(FOLDER_SOUND, "sound") \
    X(FOLDER_MISSIONS, "missions") \
    X(FOLDER_DECISIONS, "decisions") \
    X(FOLDER_COMMON_STORIES, "common/stories") \
    X(FOLDER_COMMON_TRAITS, "common/traits") \
    X(FOLDER_COMMON_OPINION_MODIFIERS, "common/opinion_modifiers") \
    X(FOLDER_COMMON_ON_ACTIONS, "common/on_actions") \
    X(FOLDER_COMMON_NICKNAMES, "common/nicknames") \
    X(FOLDER_COMMON_MINOR_TITLES, "common/minor_titles") \
    X(FOLDER_COMMON_RELIGIOUS_TITLES, "common/religious_titles") \
    X(FOLDER_COMMON_EVENT_MODIFIERS, "common/event_modifiers") \
    X(FOLDER_COMMON_LANDED_TITLES, "common/landed_titles") \
    X(FOLDER_COMMON_DYNASTIES, "common/dynasties") \
    X(FOLDER_COMMON_CULTURES, "common/cultures") \
    X(FOLDER_COMMON_RELIGIONS, "common/religions") \
    X(FOLDER_COMMON_BUILDINGS, "common/buildings") \
    X(FOLDER_COMMON_OBJECTIVES, "common/objectives") \
    X(FOLDER_COMMON_RETINUE_SUBUNITS, "common/retinue_subunits") \
    X(FOLDER_COMMON_GRAPHICALCULTURETYPES, "common/graphicalculturetypes") \
    X(FOLDER_COMMON_CB_TYPES, "common/cb_types") \
    X(FOLDER_COMMON_RELIGION_MODIFIERS, "common/religion_modifiers") \
    X(FOLDER_COMMON_MERCENARIES, "common/mercenaries") \
    X(FOLDER_COMMON_SPECIAL_TROOPS, "common/special_troops") \
    X(FOLDER_COMMON_GOVERNMENTS, "common/governments") \
    X(FOLDER_COMMON_TRADE_ROUTES, "common/trade_routes") \
    X(FOLDER_COMMON_BOOKMARKS, "common/bookmarks") \
    X(FOLDER_COMMON_COMBAT_TACTICS, "common/combat_tactics") \
    X(FOLDER_COMMON_DISEASE, "common/disease") \
    X(FOLDER_COMMON_JOB_ACTIONS, "common/job_actions") \
    X(FOLDER_COMMON_JOB_TITLES, "common/job_titles") \
    X(FOLDER_COMMON_REGION_COLORS, "common/region_colors") \
    X(FOLDER_COMMON_TRIGGERED_MODIFIERS, "common/triggered_modifiers") \
    X(FOLDER_COMMON_SCRIPTED_TRIGGERS, "common/scripted_triggers") \
    X(FOLDER_COMMON_SCRIPTED_EFFECTS, "common/scripted_effects") \
    X(FOLDER_COMMON_DEFINES, "common/defines") \
    X(FOLDER_COMMON_MODIFIER_DEFINITIONS, "common/modifier_definitions") \
    X(FOLDER_COMMON_LAWS, "common/laws") \
    X(FOLDER_COMMON_COUNCIL_POSITIONS, "common/council_positions") \
    X(FOLDER_COMMON_COUNCIL_VOTING, "common/council_voting") \
    X(FOLDER_COMMON_GOVERNMENT_FLAVOR, "common/government_flavor") \
    X(FOLDER_COMMON_DEATH, "common/death") \
    X(FOLDER_COMMON_DEATH_TEXT, "common/death_text") \
    X(FOLDER_COMMON_EXECUTION_METHODS, "common/execution_methods") \
    X(FOLDER_COMMON_GAME_RULES, "common/game_rules") \
    X(FOLDER_COMMON_HEIR_TEXT, "common/heir_text") \
    X(FOLDER_LOCALISATION_CUSTOMIZABLE_LOCALISATION, "localisation/customizable_localisation") \
    X(FOLDER_COMMON_SOCIETIES, "common/societies") \
    X(FOLDER_COMMON_ARTIFACTS, "common/artifacts") \
    X(FOLDER_COMMON_ARTIFACT_SPAWNS, "common/artifact_spawns") \
    X(FOLDER_INTERFACE_PORTRAIT_PROPERTIES, "interface/portrait_properties") \
    X(FOLDER_COMMON_SAVE_CONVERSION, "common/save_conversion") \
    X(FOLDER_COMMON_OFFMAP_POWERS, "common/offmap_powers") \
    X(FOLDER_COMMON_OFFMAP_POWERS_POLICIES, "common/offmap_powers/policies") \
    X(FOLDER_COMMON_OFFMAP_POWERS_STATUSES, "common/offmap_powers/statuses") \
    X(FOLDER_COMMON_HOLDING_TYPES, "common/holding_types") \
    X(FOLDER_COMMON_TRIBUTARY_TYPES, "common/tributary_types") \
    X(FOLDER_COMMON_ALTERNATE_START, "common/alternate_start") \
    X(FOLDER_COMMON_BLOODLINES, "common/bloodlines") \
    X(FOLDER_DLC_METADATA_DLC_CHARACTERS, "dlc_metadata/dlc_characters") \
    X(FOLDER_DLC_METADATA_DLC_RECOMMENDATIONS, "dlc_metadata/dlc_recommendations") \
    X(FOLDER_COMMON_SUCCESSION_VOTING, "common/succession_voting") \
    X(FOLDER_COMMON_RELIGION_FEATURES, "common/religion_features") \
    X(FOLDER_COMMON_SCRIPTED_SCORE_VALUES, "common/scripted_score_values") \
    X(FOLDER_INTERFACE_COAT_OF_ARMS, "interface/coat_of_arms") \
    X(FOLDER_GFX_FLAGS, "gfx/flags") \
    X(FOLDER_CACHE, "cache") \
    X(FOLDER_MOSS_TOWER_RULER_FEATS, "moss_tower/ruler_feats") \
    X(FOLDER_COMMON_WONDERS, "common/wonders") \
    X(FOLDER_COMMON_WONDER_UPGRADES, "common/wonder_upgrades") \
    X(FOLDER_COMMON_MONARCHS_JOURNEY, "common/monarchs_journey") \
    X(FOLDER_DLC_METADATA_SUGGESTED_CHARACTERS, "dlc_metadata/suggested_characters")

#define KORVATH_CONTENT_FOLDER_INDEX(name, path) name,
enum EContentFolder : int32_t
{
    KORVATH_CONTENT_FOLDERS(KORVATH_CONTENT_FOLDER_INDEX) CONTENT_FOLDER_COUNT
};
#undef KORVATH_CONTENT_FOLDER_INDEX
