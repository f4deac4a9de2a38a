// The program entry's reading of the game rule definitions and the user settings, in the order the
// settings' rule choices need.
#pragma once

#include "korvathlib/base/cstring.h"

class CGameSettings;

// The game rule definitions, then the user settings from the file: the rule choices of the settings take
// effect only when the definitions are there when the file is read.
void LoadRulesAndSettings(CGameSettings& settings, const CString& file);
