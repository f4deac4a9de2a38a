// CPlatformFactory: the default and desktop factories, the process-wide factory and link opening.
#include "korvathlib/platformfactory.h"

#include <physfs.h>
#include <sys/stat.h>

#include <cstdio>
#include <ostream>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/highperformanceclock.h"
#include "korvathlib/qvninput/sdlkeyboard.h"
#include "korvathlib/qvninput/sdlmouse.h"
#include "korvathlib/qvnsound/mixersoundsystem.h"
#include "korvathlib/sound/silentsoundsystem.h"
#include "platform/openlink.h"

namespace {
std::unique_ptr<CPlatformFactory>& InstalledFactory()
{
    static std::unique_ptr<CPlatformFactory> factory;
    return factory;
}
}  // namespace

CPlatformFactory::CPlatformFactory() = default;

CPlatformFactory::~CPlatformFactory() = default;

CClock* CPlatformFactory::CreateClock()
{
    return new CClock;
}

CSoundSystem* CPlatformFactory::CreateSoundSystem()
{
    return new CSilentSoundSystem;
}

CKeyboard* CPlatformFactory::CreateKeyboard()
{
    return new CKeyboard;
}

CMouse* CPlatformFactory::CreateMouse(bool)
{
    return new CMouse;
}

bool CPlatformFactory::FileExists(const CString&)
{
    return false;
}

int32_t CPlatformFactory::RenameFile(const CString&, const CString&)
{
    return -1;
}

bool CPlatformFactory::MakeFileWritable(const CString&)
{
    return false;
}

bool CPlatformFactory::MakeDirectory(const CString&)
{
    return false;
}

void CPlatformFactory::Install(CPlatformFactory* factory)
{
    factory->m_Clock.reset(factory->CreateClock());
    factory->m_Clock->Start();
    std::unique_ptr<CPlatformFactory>& installed = InstalledFactory();
    if (installed.get() != factory)
        installed.reset(factory);
}

CPlatformFactory& CPlatformFactory::Instance()
{
    if (InstalledFactory() == nullptr)
        Install(new CPlatformFactory);
    return *InstalledFactory();
}

CClock* CDesktopPlatformFactory::CreateClock()
{
    return new CHighPerformanceClock;
}

CSoundSystem* CDesktopPlatformFactory::CreateSoundSystem()
{
    auto* mixer = new CMixerSoundSystem;
    if (mixer->IsAudioOpen())
        return mixer;
    delete mixer;
    LOG_LINE(LOG_KORVATH_ERROR) << "Failed to initialize sound. Sound card not installed." << std::endl;
    return new CSilentSoundSystem;
}

CKeyboard* CDesktopPlatformFactory::CreateKeyboard()
{
    return new CSdlKeyboard;
}

CMouse* CDesktopPlatformFactory::CreateMouse(bool fullScreen)
{
    return new CSdlMouse(fullScreen);
}

bool CDesktopPlatformFactory::FileExists(const CString& path)
{
    return !path.empty() && PHYSFS_isInit() != 0 && PHYSFS_exists(path.c_str()) != 0;
}

int32_t CDesktopPlatformFactory::RenameFile(const CString& oldPath, const CString& newPath)
{
    return std::rename(oldPath.c_str(), newPath.c_str());
}

bool CDesktopPlatformFactory::MakeFileWritable(const CString& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && chmod(path.c_str(), status.st_mode | S_IWUSR) == 0;
}

bool CDesktopPlatformFactory::MakeDirectory(const CString& path)
{
    return mkdir(path.c_str(), 0777) == 0;
}

double GetPlatformTime()
{
    return CPlatformFactory::Instance().GetClock().GetTime();
}

bool OpenURL(const char* url)
{
    if (url == nullptr || *url == '\0')
        return false;
    CString scheme(url);
    for (char& c : scheme) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        else if (uint8_t(c) == 0xDE)
            c = char(0xFE);
    }
    if (scheme.rfind("http://", 0) != 0 && scheme.rfind("https://", 0) != 0)
        return false;
    return OpenLinkInBrowser(url);
}
