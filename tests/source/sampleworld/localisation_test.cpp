// Tests of the sample world's localisation tables: they load without a warning in English and French,
// name every month, and fall back to English where French is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/date.h"
#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/localize.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/gamesettings.h"
#include "tests/support/logcapture.h"
#include "tests/support/testdata.h"
#include "tests/support/vfsfixture.h"

class SampleWorldLocalisationTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        const std::string content = (RepositoryFolder() / "content").string();
        CVirtualFileSystem::MountSearchPaths({content}, false);
    }
    void TearDown() override
    {
        CTextDatabase::SetInstance(nullptr);
        CGameSettings::SetInstance(nullptr);
        CVirtualFileSystemTest::TearDown();
    }

    // Every table of the localisation folder joined, each ending with a line feed.
    static CString JoinedTables()
    {
        std::vector<CString> files;
        CVirtualFileSystem::ListFiles("localisation", files, ".csv", 0);
        EXPECT_FALSE(files.empty());
        CString joined;
        for (const CString& file : files) {
            CByteBuffer bytes;
            CVirtualFileSystem::ReadWholeFile("localisation/" + file, bytes);
            joined.append(reinterpret_cast<const char*>(bytes.GetData()), size_t(bytes.GetLength()));
            if (!joined.empty() && joined.back() != '\n')
                joined += '\n';
        }
        return joined;
    }
};

namespace {

TEST_F(SampleWorldLocalisationTest, EveryOfferedLanguageLoadsCleanly)
{
    const char* const monthKeys[] = {"January",   "February", "March",    "April",    "May", "June", "July", "August",
                                     "September", "October",  "November", "December", "Jan", "Feb",  "Mar",  "Apr",
                                     "Jun",       "Jul",      "Aug",      "Sep",      "Oct", "Nov",  "Dec"};
    for (const int32_t language : {LANGUAGE_ENGLISH, LANGUAGE_FRENCH}) {
        CLogCapture log;
        CreateTextDatabase(JoinedTables(), language);
        for (const auto& line : log.Lines())
            EXPECT_NE(line.channel, uint32_t(LOG_TEXT_WARNINGS)) << line.text;
        EXPECT_TRUE(HasLocalization(GetLanguageName(language) + "_SUPPORTED"));
        for (const char* key : monthKeys)
            EXPECT_TRUE(HasLocalization(key)) << key;
    }
}

TEST_F(SampleWorldLocalisationTest, FrenchFallsBackToEnglish)
{
    CreateTextDatabase(JoinedTables(), LANGUAGE_ENGLISH);
    EXPECT_EQ(Date_867_1_1.ToLocalizedString(false), "1 January, 867");
    EXPECT_EQ(LocalizeLanguageName(LANGUAGE_FRENCH), "French");
    CreateTextDatabase(JoinedTables(), LANGUAGE_FRENCH);
    CGameSettings::Instance()->GetGuiSettings().m_Language = LANGUAGE_FRENCH;
    CDate august = Date_867_1_1;
    AddMonthsToDate(august, 7);
    EXPECT_EQ(august.ToLocalizedString(false), "1 ao\xFBt, 867");
    EXPECT_EQ(august.ToLocalizedString(true), "1 Aug, 867");
    // clang-format off
    EXPECT_EQ(LocalizeLanguageName(LANGUAGE_FRENCH), "Fran\xE7" "ais");
    // clang-format on
}

}  // namespace
