// The defines loader: runs the game constants' Lua files and copies NDefines into the program-wide variables.
#pragma once

// Runs common/defines.lua, then every .lua file of the content folder common/defines in listing order, in
// the program's Lua state, and copies every key of the catalogue and the built-key tables into its variable.
// A missing file or a Lua error is logged on the "Error" channel and nothing is copied: every constant keeps
// the value it had. A missing or malformed group and a value of the wrong Lua type are logged and keep
// their constants' values; a key that is absent keeps its value silently. True when everything was read.
// Main thread only.
bool LoadDefines();
