// CGameSettings: the program-wide settings object.
#include "source/gamesettings.h"

#include <memory>

namespace {

// Deletes the settings at exit.
std::unique_ptr<CGameSettings>& InstalledGameSettings()
{
    static std::unique_ptr<CGameSettings> settings;
    return settings;
}

}  // namespace

CGameSettings* CGameSettings::Instance()
{
    if (InstalledGameSettings() == nullptr)
        SetInstance(new CGameSettings);
    return InstalledGameSettings().get();
}

void CGameSettings::SetInstance(CGameSettings* settings)
{
    std::unique_ptr<CGameSettings>& installed = InstalledGameSettings();
    if (installed.get() == settings)
        return;
    CSystemSettings::Install(settings);
    installed.reset(settings);
}
