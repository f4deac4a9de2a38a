// Ids of the keywords that the script reader and writer themselves read and write.
#pragma once

#include <cstdint>

#include "korvathlib/lexer/keywords.h"

enum EScriptKeyword : int32_t
{
    KEYWORD_ID = KW_id,
    KEYWORD_IDTYPE = KW_idtype,
    KEYWORD_MACHINEID = KW_machineid,
    KEYWORD_X = KW_x,
    KEYWORD_Y = KW_y,
    KEYWORD_SIZE = KW_size,
    KEYWORD_TYPE = KW_type,
};
