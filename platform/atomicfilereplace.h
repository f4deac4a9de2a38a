// Replacing a file by a newly written one so that a crash leaves either the old or the new file whole.
#pragma once

#include <string>

// Flushes the source to the disc, renames it over the target and flushes the folder. False (the
// target untouched) when the rename fails.
bool ReplaceFileAtomically(const std::string& source, const std::string& target);
