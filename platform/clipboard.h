// The text on the system clipboard, as SDL hands it over.
#pragma once

#include <string>

// The clipboard's text in UTF-8; empty when there is none or no video subsystem runs.
std::string ReadClipboardText();
