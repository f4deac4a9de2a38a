// The user's documents folder, found as xdg-user-dir finds DOCUMENTS.
#pragma once

#include <string>
#include <string_view>

// $XDG_DOCUMENTS_DIR, else the DOCUMENTS entry of ${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs,
// else $HOME/Documents. Empty when no home folder is known.
std::string GetDocumentsFolder();

// The value of XDG_<key>_DIR in the text of a user-dirs.dirs file ("$HOME" expanded at the start),
// empty when the key is missing or its line is malformed. Later lines win, as when the shell sources it.
std::string ParseUserDirsFile(std::string_view text, std::string_view key, const std::string& home);
