// Tests of the platform factories, the process-wide clock and opening links.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "korvathlib/base/clock.h"
#include "korvathlib/platformfactory.h"
#include "korvathlib/sound/soundsystem.h"
#include "tests/support/envoverride.h"
#include "tests/support/tempdir.h"
#include "tests/support/vfsfixture.h"

namespace {
TEST(PlatformFactoryTest, TheDefaultFactoryMakesDevicelessObjects)
{
    CPlatformFactory factory;
    std::unique_ptr<CClock> clock(factory.CreateClock());
    clock->Start();
    EXPECT_EQ(clock->GetTime(), 0.0);
    EXPECT_FALSE(clock->IsRunning());
    std::unique_ptr<CSoundSystem> sound(factory.CreateSoundSystem());
    EXPECT_NE(sound, nullptr);
    EXPECT_FALSE(factory.FileExists("anything"));
    EXPECT_NE(factory.RenameFile("a", "b"), 0);
}

TEST(PlatformFactoryTest, InstallingStartsTheProcessWideClock)
{
    CPlatformFactory::Install(new CDesktopPlatformFactory);
    EXPECT_TRUE(CPlatformFactory::Instance().GetClock().IsRunning());
    const double start = GetPlatformTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(GetPlatformTime(), start);
    CPlatformFactory::Install(new CPlatformFactory);
    EXPECT_EQ(GetPlatformTime(), 0.0);
}

TEST(PlatformFactoryTest, DesktopHostFileOperations)
{
    CTempDir folder;
    CDesktopPlatformFactory factory;
    const std::string file = folder.WriteFile("a.txt", "x");
    chmod(file.c_str(), 0444);
    EXPECT_TRUE(factory.MakeFileWritable(file));
    EXPECT_NE(std::filesystem::status(file).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    EXPECT_EQ(factory.RenameFile(file, folder / "b.txt"), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "b.txt"));
    EXPECT_TRUE(factory.MakeDirectory(folder / "sub"));
    EXPECT_FALSE(factory.MakeDirectory(folder / "missing/sub"));
}

class DesktopFactoryFileTest : public CVirtualFileSystemTest
{
};

TEST_F(DesktopFactoryFileTest, FileExistsOnTheSearchPath)
{
    MountAll();
    m_Content.WriteFile("common/defines.lua", "");
    CDesktopPlatformFactory factory;
    EXPECT_TRUE(factory.FileExists("common/defines.lua"));
    EXPECT_FALSE(factory.FileExists("common/missing.lua"));
    EXPECT_FALSE(factory.FileExists(CString()));
    EXPECT_FALSE(factory.FileExists(static_cast<const char*>(nullptr)));
}

// xdg-open replaced by a script that records its arguments, one per line; the record appears whole
// (renamed into place), so the test never reads it half written.
class OpenURLTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Bin.WriteFile("xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                        m_Bin / "opening" + "' && mv '" + m_Bin / "opening" + "' '" + m_Bin / "opened" +
                                        "'\n");
        chmod((m_Bin / "xdg-open").c_str(), 0755);
        m_Environment.Set("PATH", (m_Bin.Path() + ":/usr/bin:/bin").c_str());
    }

    std::string Opened()
    {
        for (int i = 0; i < 200 && !std::filesystem::exists(m_Bin / "opened"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return m_Bin.ReadFile("opened");
    }

    CTempDir m_Bin;
    CEnvironmentOverride m_Environment;
};

TEST_F(OpenURLTest, OnlyWebLinksAreOpened)
{
    for (const char* refused : {"", "file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "ftp://host",
                                "http:/one-slash", " http://leading.space"})
        EXPECT_FALSE(OpenURL(refused)) << refused;
    EXPECT_FALSE(OpenURL(nullptr));
    EXPECT_FALSE(std::filesystem::exists(m_Bin / "opened"));
}

TEST_F(OpenURLTest, TheLinkReachesTheOpenerAsOneArgumentWithoutAShell)
{
    const std::string link = "HTTPS://example.org/a b;touch '" + m_Bin / "pwned" + "'$(id)";
    EXPECT_TRUE(OpenURL(link.c_str()));
    EXPECT_EQ(Opened(), link + "\n");
    EXPECT_FALSE(std::filesystem::exists(m_Bin / "pwned"));
}

TEST_F(OpenURLTest, NoOpenerIsAFailure)
{
    m_Environment.Set("PATH", m_Bin.Path().c_str());
    std::filesystem::remove(m_Bin / "xdg-open");
    EXPECT_FALSE(OpenURL("http://example.org"));
}
}  // namespace
