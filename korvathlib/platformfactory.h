// CPlatformFactory: the engine's device factory (clocks, sound system, host file questions), the
// process-wide one with its clock, and opening web links.
#pragma once

#include <cstdint>
#include <memory>

#include "korvathlib/base/cstring.h"

class CClock;
class CKeyboard;
class CMouse;
class CSoundSystem;

// This base is the default factory: device-less objects, FileExists false and the other host file
// operations failing. Installed, replaced and read on the main thread.
class CPlatformFactory
{
public:
    CPlatformFactory();
    virtual ~CPlatformFactory();

    virtual CClock* CreateClock();
    virtual CSoundSystem* CreateSoundSystem();
    virtual CKeyboard* CreateKeyboard();
    // fullScreen: the window covers the screen.
    virtual CMouse* CreateMouse(bool fullScreen);
    virtual bool FileExists(const CString& path);
    // Host paths; 0 on success, as the C runtime's rename.
    virtual int32_t RenameFile(const CString& oldPath, const CString& newPath);
    virtual bool MakeFileWritable(const CString& path);
    virtual bool MakeDirectory(const CString& path);
    bool FileExists(const char* path) { return path != nullptr && FileExists(CString(path)); }

    // Makes the factory the process-wide one (owned from now on, the previous one destroyed) and
    // creates and starts the process-wide clock with its CreateClock.
    static void Install(CPlatformFactory* factory);
    // The process-wide factory; a default one is installed first when there is none.
    static CPlatformFactory& Instance();
    // The process-wide clock.
    CClock& GetClock() { return *m_Clock; }

private:
    std::unique_ptr<CClock> m_Clock;
};

// The factory of this desktop platform: SDL's high-performance clock, SDL's keyboard and mouse, the
// SDL_mixer sound system, files of the search path, and the host file system for the host operations.
class CDesktopPlatformFactory : public CPlatformFactory
{
public:
    using CPlatformFactory::FileExists;
    CClock* CreateClock() override;
    // Without an audio device the silent system, after the line "Failed to initialize sound. Sound card
    // not installed.".
    CSoundSystem* CreateSoundSystem() override;
    CKeyboard* CreateKeyboard() override;
    CMouse* CreateMouse(bool fullScreen) override;
    // The path is not empty and is found on the search path.
    bool FileExists(const CString& path) override;
    int32_t RenameFile(const CString& oldPath, const CString& newPath) override;
    // Adds the owner's write permission.
    bool MakeFileWritable(const CString& path) override;
    bool MakeDirectory(const CString& path) override;
};

// The process-wide clock's time in seconds; installs the default factory first when none is installed.
double GetPlatformTime();

// Opens a web link in the user's browser: only links whose scheme is http or https (in any case) are
// opened, so no file or program is ever started through it. False for any other text, or when the
// browser could not be started.
bool OpenURL(const char* url);
