// Test support of the start-up tests: the game application over a content folder (the sample world or
// the test's own), SDL on its dummy drivers, a platform factory whose sound system and mouse the test
// sees, the loading pool of a chosen size and every start-up log line.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/qvninput/mouse.h"
#include "korvathlib/sound/silentsoundsystem.h"
#include "qvn_core/luainterface.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/directorysettings/directorysettings.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/loadingscreen/loadingscreen.h"
#include "source/loadingtaskpool.h"
#include "source/main/startupvalues.h"
#include "source/vl_application/gameapplication.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworld.h"
#include "tests/support/vfsfixture.h"

// A silent sound system that remembers the music it was asked to play.
class CRecordingSoundSystem : public CSilentSoundSystem
{
public:
    bool LoadMusic(const CString& file, float volumeFactor) override
    {
        m_Music.push_back(file);
        return true;
    }
    void PlayMusic() override { ++m_PlayCalls; }

    std::vector<CString> m_Music;
    int32_t m_PlayCalls = 0;
};

// A mouse whose frames the test scripts: each Update runs the next step, if any.
class CScriptedMouse : public CMouse
{
public:
    bool Update() override
    {
        if (m_Updates < m_Steps.size())
            m_Steps[m_Updates](*this);
        ++m_Updates;
        return false;
    }

    std::vector<std::function<void(CScriptedMouse&)>> m_Steps;
    size_t m_Updates = 0;
};

class CTestPlatformFactory : public CPlatformFactory
{
public:
    CSoundSystem* CreateSoundSystem() override
    {
        ++m_SoundSystemsMade;
        m_Sound = new CRecordingSoundSystem;
        return m_Sound;
    }
    CMouse* CreateMouse(bool) override
    {
        m_Mouse = new CScriptedMouse;
        m_Mouse->m_Steps = m_MouseSteps;
        return m_Mouse;
    }

    int32_t m_SoundSystemsMade = 0;
    CRecordingSoundSystem* m_Sound = nullptr;
    CScriptedMouse* m_Mouse = nullptr;
    std::vector<std::function<void(CScriptedMouse&)>> m_MouseSteps;
};

class CApplicationTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        m_Environment.Set("SDL_VIDEODRIVER", "dummy");
        m_Environment.Set("SDL_AUDIODRIVER", "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        CreateLuaState(GetLuaState());
        m_Settings = new CGameSettings;
        CGameSettings::SetInstance(m_Settings);
        m_Settings->GetGuiSettings().m_HasSetLanguage = true;
    }
    void TearDown() override
    {
        m_Application.reset();
        DeleteLoadingTaskPool();
        CCurrentGameState::Destroy();
        ThreadCountOption = -1;
        CTextDatabase::SetInstance(nullptr);
        CGameSettings::SetInstance(nullptr);
        SDL_Quit();
        CVirtualFileSystemTest::TearDown();
    }

    // The sample world, or the test's content folder, with the user folder.
    void MountContent(bool sampleWorld)
    {
        const std::string content = sampleWorld ? SampleWorldPath() : m_Content.Path();
        CVirtualFileSystem::MountSearchPaths({content}, false);
        ASSERT_TRUE(CVirtualFileSystem::SetUserDir(m_User.Path().c_str()));
        CDirectorySettings::Create();
    }

    // The program entry's part: the pool of threads= slots and the texts; then the application.
    CGameApplication& MakeApplication(int32_t threads)
    {
        ThreadCountOption = threads;
        CreateLoadingTaskPool();
        EXPECT_TRUE(LoadLocalisation(false));
        m_Settings->Load(CString("settings.txt"));
        m_Application = std::make_unique<CGameApplication>(m_Factory, *m_Settings);
        return *m_Application;
    }

    CTestPlatformFactory m_Factory;
    CGameSettings* m_Settings = nullptr;
    std::unique_ptr<CGameApplication> m_Application;
};
