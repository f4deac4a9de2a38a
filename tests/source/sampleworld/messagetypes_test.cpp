// Tests of the sample world's message types: they load without a complaint, and every type has its log
// text and its settings title, as the chat lines of the lag control have theirs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/localize.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/gamesettings.h"
#include "source/localizationhelpers.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagetype.h"
#include "tests/support/logcapture.h"
#include "tests/support/sampleworld.h"
#include "tests/support/vfsfixture.h"

namespace {

class SampleWorldMessageTypesTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        CVirtualFileSystem::MountSearchPaths({SampleWorldPath()}, false);
        ASSERT_TRUE(CVirtualFileSystem::SetUserDir(m_User.Path().c_str()));
        CMessageHandler::SetInstance(new CMessageHandler);
    }
    void TearDown() override
    {
        CMessageHandler::SetInstance(nullptr);
        CTextDatabase::SetInstance(nullptr);
        CGameSettings::SetInstance(nullptr);
        CVirtualFileSystemTest::TearDown();
    }
};

TEST_F(SampleWorldMessageTypesTest, TypesLoadAndEveryTypeHasItsTexts)
{
    CLogCapture log;
    CMessageHandler& handler = CMessageHandler::Instance();
    handler.LoadMessageTypes();
    for (const auto& line : log.Lines())
        ADD_FAILURE() << line.text;
    const std::vector<CMessageType*> types = handler.GetMessageTypes();
    EXPECT_GE(types.size(), 20u);
    for (const char* name : {"PLAYER_SUCCESSOR_CHANGED", "FORT_CONSTRUCTION_ABANDONED", "NEWBORN", "NEWBORN_PURPLE",
                             "LANDBATTLEOVER_WIN", "SIEGEOVER_LOSS", "NOTIFICATION_EVENT"})
        EXPECT_NE(handler.FindMessageType(name), nullptr) << name;
    EXPECT_EQ(handler.m_Vassals, 1);

    CreateTextDatabase(JoinedLocalisationTables(), LANGUAGE_ENGLISH);
    for (const CMessageType* type : types) {
        EXPECT_TRUE(HasLocalization(type->GetName() + "_LOG")) << type->GetName();
        EXPECT_TRUE(HasLocalization(type->GetName() + "_SETUP")) << type->GetName();
    }
    EXPECT_EQ(LocalizeWithVar("LAG_DECREASE_SPEED", "PLAYER", "Aldwin"),
              "Aldwin is falling behind: the game slows down.");
    EXPECT_NE(LocalizeWithVar("LAG_PAUSE", "PLAYER", "Aldwin").find("Aldwin"), CString::npos);
}

}  // namespace
