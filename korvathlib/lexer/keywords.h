// The named keyword ids: KW_<text> is the id of the keyword <text> (KW_name, KW_fullScreen,
// KW_3dButtonType), made from the one keyword list in keywords.def. Readers and writers name their
// keys with these; no id is written by hand.
#pragma once

#include <cstdint>

enum EKeyword : int32_t
{
#define KEYWORD(id, text) KW_##text = id,
#include "korvathlib/lexer/keywords.def"
#undef KEYWORD
};
