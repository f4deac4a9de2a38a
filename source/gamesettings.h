// CGameSettings: the game's user settings over the engine's, one program-wide object.
#pragma once

#include "korvathlib/internationalizedtext/textform.h"
#include "korvathlib/systemsettings.h"

// The engine's keys are read and written by CSystemSettings; the game's own keys follow them in the
// file. The object is also the one the engine reads the user's language from.
class CGameSettings : public CSystemSettings
{
public:
    // The program's settings, created with the defaults on first use.
    static CGameSettings* Instance();
    // Installs the settings (null: none) and deletes a different previous object.
    static void SetInstance(CGameSettings* settings);

    // The form in which interface texts are shown: the chosen language, number, case and gender 0.
    CTextForm GetTextForm() const { return GetGuiSettings().GetTextForm(); }
};
