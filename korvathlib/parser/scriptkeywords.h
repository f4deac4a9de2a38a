// Ids of the keywords that the script reader and writer themselves read and write.
#pragma once

#include <cstdint>

enum EScriptKeyword : int32_t
{
    KEYWORD_ID = 11,
    KEYWORD_IDTYPE = 21,
    KEYWORD_MACHINEID = 22,
    KEYWORD_X = 32,
    KEYWORD_Y = 33,
    KEYWORD_SIZE = 47,
    KEYWORD_TYPE = 218,
};
