// The clipboard's text for the interface's text fields, in the Windows-1252 bytes every text of the game
// uses.
#pragma once

#include <string_view>

#include "korvathlib/base/cstring.h"

// A copy of the text on the system clipboard; empty when there is none.
CString GetClipboardText();
// UTF-8 as Windows-1252: a character the code page lacks, and every malformed byte, becomes '?'.
CString Utf8ToWindows1252(std::string_view text);
