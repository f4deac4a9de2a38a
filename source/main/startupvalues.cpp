// The program-wide start-up values, constructed before the program entry runs.
#include "source/main/startupvalues.h"

CString ProgramPath;
int32_t ThreadCountOption = -1;
CString StartSave;
CString StartDate;
CString StartTitle;
CString PendingGameName;
bool ShatteredWorldOption = false;
bool RandomWorldOption = false;
bool AIEnabled = true;
bool ScriptLog = false;
bool FullHistoricalSetupLog = false;
bool AssertsEnabled = true;
std::vector<CString> ConsoleCommandQueue;
bool SteamAvailable = false;
float ProgramStartTime = 0.0f;
