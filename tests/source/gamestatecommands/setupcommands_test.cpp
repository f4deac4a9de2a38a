// Tests of the set-up commands startgame and clearbookmark: each reads back through the prototypes from
// its text and binary forms, says whether a joining player may send it, and reaches the registered set-up
// state on execution (and nothing without one).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/order/orderfactory.h"
#include "source/gamestate/commandprototypes.h"
#include "source/gamestatecommands/clearbookmarkcommand.h"
#include "source/gamestatecommands/setupcommandreceiver.h"
#include "source/gamestatecommands/startgamecommand.h"
#include "tests/support/commandworld.h"

namespace {
class CCountingReceiver : public CSetupCommandReceiver
{
public:
    void OnStartRequested() override { ++m_Starts; }
    void OnClearBookmark() override { ++m_Clears; }

    int32_t m_Starts = 0;
    int32_t m_Clears = 0;
};

struct SSetupCommandCase
{
    const char* keyword;
    std::function<CGameCommand*()> make;
    bool allowedWhileJoining;
    int32_t starts;
    int32_t clears;
};

const std::vector<SSetupCommandCase>& Cases()
{
    static const std::vector<SSetupCommandCase> cases = {
        {"startgame", [] { return new CStartGameCommand; }, true, 1, 0},
        {"clearbookmark", [] { return new CClearBookmarkCommand; }, false, 0, 1},
    };
    return cases;
}

class SetupCommandsTest : public testing::Test
{
protected:
    void SetUp() override { RegisterCommandPrototypes(); }
    void TearDown() override
    {
        SetSetupCommandReceiver(nullptr);
        ClearCommandPrototypes();
    }
};

TEST_F(SetupCommandsTest, EachReadsBackAndReachesTheSetUpState)
{
    for (const SSetupCommandCase& test : Cases()) {
        SCOPED_TRACE(test.keyword);
        std::unique_ptr<CGameCommand> command(test.make());
        command->SetTickstamp(3);
        command->SetIdentity(41);
        const std::string text = WriteCommandText(*command).c_str();
        EXPECT_EQ(text.rfind(std::string(test.keyword) + "=", 0), 0u) << text;
        EXPECT_TRUE(command->IsValid());
        EXPECT_TRUE(command->CanSend());
        EXPECT_EQ(command->IsAllowedWhileJoining(), test.allowedWhileJoining);

        std::vector<std::unique_ptr<CGameCommand>> copies;
        copies.push_back(ReadCommandText(text));
        copies.push_back(ReadCommandBinary(*command));
        copies.emplace_back(command->Clone("Sender"));
        CCountingReceiver receiver;
        SetSetupCommandReceiver(&receiver);
        for (std::unique_ptr<CGameCommand>& copy : copies) {
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->GetType(), command->GetType());
            EXPECT_EQ(std::string(WriteCommandText(*copy).c_str()), text);
            copy->Execute();
        }
        EXPECT_EQ(receiver.m_Starts, 3 * test.starts);
        EXPECT_EQ(receiver.m_Clears, 3 * test.clears);
        // Without a set-up state the command does nothing.
        SetSetupCommandReceiver(nullptr);
        command->Execute();
        EXPECT_EQ(receiver.m_Starts, 3 * test.starts);
    }
}

TEST_F(SetupCommandsTest, AReceiverLeavingUnregistersItself)
{
    auto receiver = std::make_unique<CCountingReceiver>();
    SetSetupCommandReceiver(receiver.get());
    receiver.reset();
    EXPECT_EQ(GetSetupCommandReceiver(), nullptr);
    CStartGameCommand().Execute();

    // A receiver that is not the registered one leaves the registration alone.
    CCountingReceiver registered;
    SetSetupCommandReceiver(&registered);
    {
        CCountingReceiver other;
    }
    EXPECT_EQ(GetSetupCommandReceiver(), &registered);
}
}  // namespace
