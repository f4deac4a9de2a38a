// Keyword ids of the expansion and mod descriptors and of the expansion metadata file.
#pragma once

#include <cstdint>

#include "korvathlib/lexer/keywords.h"

enum EDLCKeyword : int32_t
{
    DLC_KEY_NAME = KW_name,
    DLC_KEY_ICON = KW_icon,
    DLC_KEY_GUI = KW_gui,
    DLC_KEY_FRAME = KW_frame,
    DLC_KEY_PATH = KW_path,
    DLC_KEY_DEPENDENCIES = KW_dependencies,
    DLC_KEY_STEAM_ID = KW_steam_id,
    DLC_KEY_QVN_ID = KW_qvn_id,
    DLC_KEY_ARCHIVE = KW_archive,
    DLC_KEY_CHECKSUM = KW_checksum,
    DLC_KEY_AFFECTS_CHECKSUM = KW_affects_checksum,
    DLC_KEY_GAMERSGATE_ID = KW_gamersgate_id,
    DLC_KEY_REPLACE_PATH = KW_replace_path,
    DLC_KEY_USER_DIR = KW_user_dir,
    DLC_KEY_TAGS = KW_tags,
    DLC_KEY_PICTURE = KW_picture,
    DLC_KEY_SUPPORTED_CHECKSUMS = KW_supported_checksums,
    DLC_KEY_DLCS = KW_dlcs,
    DLC_KEY_CATEGORIES = KW_categories,
    DLC_KEY_CATEGORY = KW_category,
    DLC_KEY_SHOW_HEADER = KW_show_header,
    DLC_KEY_DEFAULT_CATEGORY = KW_default_category,
    DLC_KEY_SHOW_EXAMPLE_IMAGE = KW_show_example_image,
    DLC_KEY_RECOMMENDATIONS = KW_recommendations,
    DLC_KEY_INTERESTING_CHARACTERS = KW_interesting_characters,
    DLC_KEY_REQUIRED_DLC = KW_required_dlc,
    DLC_KEY_SHOW_EXAMPLE_IMAGE_TOOLTIPS = KW_show_example_image_tooltips,
    DLC_KEY_CHANGE_LANDINGPAGE = KW_change_landingpage,
};
