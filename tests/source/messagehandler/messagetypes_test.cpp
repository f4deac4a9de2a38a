// Tests of the message-type files: the user's file read before the shipped one and merged with it, its
// checksum against the shipped file, saving and resetting the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/version.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagetype.h"
#include "tests/support/logcapture.h"
#include "tests/support/vfsfixture.h"

namespace {

constexpr const char* Shipped = R"(MESSAGE_INTEREST = { vassals = 1 dynasty = 1 liege = 1 }
BATTLE_WON = {
	category = cat_military
	priority = 2
	close_pause = yes
	option = yes
	show_in_settings = no
	sound = "battle_won"
}
NEWBORN = { category = cat_dynasty close_priority = 1 }
TITLE_LOST = { category = "no such category" }
)";

class MessageTypesTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
        m_Content.WriteFile("interface/messagetypes.txt", Shipped);
        CMessageHandler::SetInstance(new CMessageHandler);
    }
    void TearDown() override
    {
        CMessageHandler::SetInstance(nullptr);
        CVirtualFileSystemTest::TearDown();
    }

    // A user file that names the shipped file as it is now.
    void WriteCustom(const std::string& body)
    {
        m_User.WriteFile("interface/messagetypes_custom.txt",
                         "checksum = " + std::to_string(ChecksumFile("interface/messagetypes.txt")) + "\n" + body);
    }
    bool CustomExists() const { return std::filesystem::exists(m_User / "interface/messagetypes_custom.txt"); }
    std::string CustomText() const
    {
        std::ifstream file(m_User / "interface/messagetypes_custom.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static CMessageHandler& Handler() { return CMessageHandler::Instance(); }
    static std::vector<std::string> TypeNames()
    {
        std::vector<std::string> names;
        for (const CMessageType* type : Handler().GetMessageTypes())
            names.push_back(type->GetName());
        return names;
    }
};

TEST_F(MessageTypesTest, ShippedFileAloneGivesItsTypesAndInterest)
{
    CLogCapture log;
    Handler().LoadMessageTypes();
    EXPECT_EQ(TypeNames(), (std::vector<std::string>{"BATTLE_WON", "NEWBORN", "TITLE_LOST"}));
    const CMessageType* won = Handler().FindMessageType("BATTLE_WON");
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->m_Category, MESSAGE_CATEGORY_MILITARY);
    EXPECT_EQ(won->m_Priority, 2);
    EXPECT_EQ(won->m_ClosePriority, 3);
    EXPECT_TRUE(won->m_ClosePause);
    EXPECT_FALSE(won->m_ShowInSettings);
    EXPECT_EQ(won->m_Sound, "battle_won");
    EXPECT_EQ(Handler().FindMessageType("TITLE_LOST")->m_Category, MESSAGE_CATEGORY_OTHER);
    EXPECT_EQ(Handler().m_Vassals, 1);
    EXPECT_EQ(Handler().m_IndependentRulers, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MessageTypesTest, UserFileKeepsItsLevelsAndFlagsAndTheShippedFileItsCategoryAndOptions)
{
    WriteCustom(R"(MESSAGE_INTEREST = { independent_rulers = 2 }
BATTLE_WON = { category = cat_intrigue priority = 4 close_pause = no option = no sound = "horn" }
MY_OWN = { priority = 1 }
)");
    Handler().LoadMessageTypes();
    const CMessageType* won = Handler().FindMessageType("BATTLE_WON");
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->m_Priority, 4);
    EXPECT_FALSE(won->m_ClosePause);
    EXPECT_EQ(won->m_Sound, "horn");
    EXPECT_EQ(won->m_Category, MESSAGE_CATEGORY_MILITARY);
    EXPECT_TRUE(won->m_Option);
    EXPECT_FALSE(won->m_ShowInSettings);
    // The user's interest block wins whole: the shipped one's keys count for nothing.
    EXPECT_EQ(Handler().m_IndependentRulers, 2);
    EXPECT_EQ(Handler().m_Vassals, 0);
    EXPECT_EQ(Handler().m_Dynasty, 0);
    // The user's types first, in their order, then those only the shipped file has.
    EXPECT_EQ(TypeNames(), (std::vector<std::string>{"BATTLE_WON", "MY_OWN", "NEWBORN", "TITLE_LOST"}));
    EXPECT_TRUE(CustomExists());
}

TEST_F(MessageTypesTest, UserFileOfAnotherShippedFileIsDeletedAndTheShippedSettingsApply)
{
    struct SCase
    {
        const char* name;
        std::string first;
    };
    // The checksum of a shipped file that differs by one byte; a file without the checksum statement.
    std::string older = Shipped;
    older[older.find("priority = 2")] = 'P';
    m_Content.WriteFile("interface/older.txt", older);
    const SCase cases[] = {
        {"changed by one byte", "checksum = " + std::to_string(ChecksumFile("interface/older.txt")) + "\n"},
        {"no checksum", ""},
        {"checksum not a number", "checksum = yesterday\n"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageHandler::SetInstance(new CMessageHandler);
        m_User.WriteFile("interface/messagetypes_custom.txt",
                         c.first + "MESSAGE_INTEREST = { vassals = 2 }\nBATTLE_WON = { priority = 5 }\n");
        Handler().LoadMessageTypes();
        EXPECT_FALSE(CustomExists());
        EXPECT_EQ(Handler().FindMessageType("BATTLE_WON")->m_Priority, 2);
        EXPECT_EQ(Handler().m_Vassals, 1);
    }
}

TEST_F(MessageTypesTest, SavedSettingsComeBackAndNeverCarryShowInSettings)
{
    Handler().LoadMessageTypes();
    CMessageType* won = Handler().FindMessageType("BATTLE_WON");
    won->m_InterestPriority = 1;
    won->m_PauseGame = true;
    Handler().m_Liege = 2;
    Handler().SaveSettings();
    const std::string saved = CustomText();
    EXPECT_EQ(saved.rfind("checksum=" + std::to_string(ChecksumFile("interface/messagetypes.txt")), 0), 0u) << saved;
    EXPECT_NE(saved.find("MESSAGE_INTEREST="), std::string::npos);
    EXPECT_EQ(saved.find("show_in_settings"), std::string::npos);
    EXPECT_NE(saved.find("category=\"cat_other\""), std::string::npos);

    CMessageHandler::SetInstance(new CMessageHandler);
    CLogCapture log;
    Handler().LoadMessageTypes();
    EXPECT_TRUE(log.Lines().empty());
    const CMessageType* again = Handler().FindMessageType("BATTLE_WON");
    EXPECT_EQ(again->m_InterestPriority, 1);
    EXPECT_TRUE(again->m_PauseGame);
    EXPECT_FALSE(again->m_ShowInSettings);
    EXPECT_EQ(Handler().m_Liege, 2);
    EXPECT_EQ(Handler().m_Vassals, 1);
    EXPECT_EQ(TypeNames(), (std::vector<std::string>{"BATTLE_WON", "NEWBORN", "TITLE_LOST"}));
}

TEST_F(MessageTypesTest, ResetForgetsTheUserSettings)
{
    WriteCustom("MESSAGE_INTEREST = { liege = 2 }\nBATTLE_WON = { priority = 5 }\nMY_OWN = { }\n");
    Handler().LoadMessageTypes();
    CMessageType* before = Handler().FindMessageType("BATTLE_WON");
    Handler().ResetToDefaults(
        std::make_unique<CParser>(new CTextLexer(CString("interface/messagetypes.txt")), "UNNAMED_SESSION", true));
    EXPECT_EQ(Handler().m_Liege, 1);
    EXPECT_EQ(Handler().FindMessageType("MY_OWN"), nullptr);
    EXPECT_EQ(Handler().FindMessageType("BATTLE_WON")->m_Priority, 2);
    // A message still shown may hold the old type: it stays alive.
    EXPECT_EQ(before->GetName(), "BATTLE_WON");
}

TEST_F(MessageTypesTest, BrokenTypeStopsTheFileWhereItIs)
{
    m_Content.WriteFile("interface/messagetypes.txt",
                        "FIRST = { priority = 2 }\nSECOND = { colour = red }\nTHIRD = { priority = 1 }\n");
    CLogCapture log;
    Handler().LoadMessageTypes();
    EXPECT_EQ(TypeNames(), (std::vector<std::string>{"FIRST"}));
    bool reported = false;
    for (const auto& line : log.Lines())
        reported |= line.text == "Failed to read message types";
    EXPECT_TRUE(reported);
}

TEST_F(MessageTypesTest, UnknownNameGivesTheInvalidDefaultType)
{
    Handler().LoadMessageTypes();
    CLogCapture log;
    const CMessageType* type = Handler().GetMessageType("NO_SUCH_TYPE");
    ASSERT_NE(type, nullptr);
    EXPECT_FALSE(type->IsValid());
    EXPECT_EQ(type->GetName(), "NULL_MESSAGE");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Failed to find message type: NO_SUCH_TYPE");
    EXPECT_TRUE(Handler().FindMessageType("BATTLE_WON")->IsValid());
}

}  // namespace
