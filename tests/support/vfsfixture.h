// Test support: the virtual file system started for each test, with temporary base, content, user and
// home folders; HOME and the XDG variables point into the temporary home, never the real one.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "qvn_core/virtualfilesystem.h"
#include "tests/support/envoverride.h"
#include "tests/support/tempdir.h"

// The running test binary, the program path PhysFS is started with.
inline std::string TestProgramPath()
{
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

class CVirtualFileSystemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Environment.Set("HOME", m_Home.Path().c_str());
        m_Environment.Set("XDG_CONFIG_HOME", nullptr);
        m_Environment.Set("XDG_DOCUMENTS_DIR", nullptr);
        m_Environment.Set("DISPLAY", nullptr);
        m_Environment.Set("WAYLAND_DISPLAY", nullptr);
        ASSERT_TRUE(CVirtualFileSystem::Init(TestProgramPath().c_str()));
    }
    void TearDown() override { CVirtualFileSystem::Shutdown(); }

    // Mounts the base and content folders (content searched first) and makes the user folder the
    // user directory.
    void MountAll()
    {
        CVirtualFileSystem::MountSearchPaths({m_Base.Path(), m_Content.Path()}, false);
        ASSERT_TRUE(CVirtualFileSystem::SetUserDir(m_User.Path().c_str()));
    }

    CTempDir m_Home;
    CTempDir m_Base;
    CTempDir m_Content;
    CTempDir m_User;
    CEnvironmentOverride m_Environment;
};
