// Tests of the music manager: the songs of the music folder and finding them by path.
#include <gtest/gtest.h>

#include "source/musicmanager/musicmanager.h"
#include "source/musicmanager/song.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworld.h"
#include "tests/support/vfsfixture.h"

namespace {
class MusicManagerTest : public CVirtualFileSystemTest
{
protected:
    void TearDown() override
    {
        m_Manager.Clear();
        CVirtualFileSystemTest::TearDown();
    }

    CMusicManager m_Manager;
};

TEST_F(MusicManagerTest, SongBlocksOfTheFolderAreReadAndOtherKeysSkipped)
{
    m_Content.WriteFile("music/a.txt", "song = { name = \"one.ogg\" song_name = \"One\" volume = 0.5 }\n"
                                       "playlist = { x = 1 }\n"
                                       "song = { name = \"two.ogg\" chance = { factor = 2 } }\n");
    m_Content.WriteFile("music/deeper/b.txt", "song = { name = \"three.ogg\" }\n");
    MountAll();
    CLogCapture capture;
    m_Manager.LoadMusicFolder();
    ASSERT_EQ(m_Manager.GetSongs().size(), 2u) << "the folder's files, not its sub-folders'";
    const CSong* one = m_Manager.FindSong("music/one.ogg");
    ASSERT_NE(one, nullptr);
    EXPECT_FLOAT_EQ(one->GetVolume(), 0.5f);
    EXPECT_EQ(one->GetDisplayName(), "One");
    EXPECT_EQ(m_Manager.FindSong("music/two.ogg")->GetDisplayName(), "music/two.ogg");
    EXPECT_EQ(m_Manager.FindSong("one.ogg"), nullptr);
    EXPECT_EQ(capture.Lines().back().text, "Loaded 2 songs.\n");
}

TEST_F(MusicManagerTest, TheSampleWorldHasItsTitleSong)
{
    CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
    m_Manager.LoadMusicFolder();
    const CSong* title = m_Manager.FindSong(CMusicManager::TitleSong);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(CVirtualFileSystem::Exists(title->GetPath()));
}
}  // namespace
