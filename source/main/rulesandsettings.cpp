// The program entry's reading of the game rules and the user settings.
#include "source/main/rulesandsettings.h"

#include "source/gamerules.h"
#include "source/gamesettings.h"

void LoadRulesAndSettings(CGameSettings& settings, const CString& file)
{
    CGameRuleDatabase::Instance().Load();
    settings.Load(file);
}
