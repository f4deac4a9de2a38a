// Tests of posting messages: which messages reach the window, which only the log and which nothing, the
// interest rules, and posting from several threads at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/character_player_data/charplayerdata.h"
#include "source/messagehandler/gamemessage.h"
#include "source/messagehandler/messagehandler.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"

namespace {

constexpr const char* Types = R"(
BATTLE_WON = { message_log = yes }
QUIET = { close_priority = 5 interest_priority = 5 priority = 5 message_log = yes }
UNLOGGED = { }
OWN_POPUP = { close_priority = 1 close_pause = yes priority = 4 }
THREAD = { }
)";

std::unique_ptr<CParser> TextParser(const std::string& text)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(text.data(), int32_t(text.size()));
    return std::make_unique<CParser>(new CTextLexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true),
                                     "UNNAMED_SESSION", true);
}

// The duke of the test realm is the local player; a stranger rules alone on an island.
class MessagePostingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CMessageHandler::SetInstance(new CMessageHandler);
        Handler().CreateNullMessageType();
        Handler().ReadMessageTypes(TextParser(Types), false);
        m_Realm.m_World.Player().SetCharacter(m_Realm.m_Duke.GetPersistentId());
        m_Realm.m_World.State().SetInGame(true);
    }
    void TearDown() override { CMessageHandler::SetInstance(nullptr); }

    static CMessageHandler& Handler() { return CMessageHandler::Instance(); }
    COrvelIdler& View() { return m_Realm.m_World.m_View; }
    void Post(const char* type, std::vector<CCharacter*> recipients, bool force = false)
    {
        Handler().PostMessage(type, CMessageVariables(), recipients, recipients.empty() ? nullptr : recipients[0],
                              nullptr, nullptr, 0, nullptr, force);
    }

    CTestRealm m_Realm;
    CCharacter& m_Stranger = m_Realm.MakeCharacter("Stranger");
    CInstalledTextDatabase m_Texts{"BATTLE_WON_LOG;A battle was won.;\nTHREAD_LOG;$THREAD$ $NUM$;\n"};
};

TEST_F(MessagePostingTest, MessageAboutACharacterOfNoInterestReachesOnlyTheLogWhenItRules)
{
    // An independent ruler: the log; a vassal: nothing.
    Post("BATTLE_WON", {&m_Stranger});
    Post("BATTLE_WON", {&m_Realm.m_Baron});
    Handler().Update();
    EXPECT_TRUE(View().GetMessages().empty());
    ASSERT_EQ(View().GetMessageLog().size(), 1u);
    EXPECT_NE(View().GetMessageLog()[0].find(": A battle was won."), CString::npos);

    // A type without message_log keeps even the ruler's message out of the log.
    Post("UNLOGGED", {&m_Stranger});
    Handler().Update();
    EXPECT_EQ(View().GetMessageLog().size(), 1u);
}

TEST_F(MessagePostingTest, ForcedMessageReachesTheWindow)
{
    Post("BATTLE_WON", {&m_Realm.m_Baron}, true);
    Handler().Update();
    ASSERT_EQ(View().GetMessages().size(), 1u);
    EXPECT_EQ(View().GetMessages()[0]->GetText(), "A battle was won.");
    EXPECT_EQ(View().GetMessages()[0]->GetRecipients(), (std::vector<CCharacter*>{&m_Realm.m_Baron}));
}

TEST_F(MessagePostingTest, TypeThatIsOffEverywhereIsNeverQueued)
{
    Post("QUIET", {&m_Stranger}, true);
    Post("QUIET", {&m_Realm.m_Duke});
    Handler().Update();
    EXPECT_TRUE(View().GetMessages().empty());
    EXPECT_TRUE(View().GetMessageLog().empty());
}

TEST_F(MessagePostingTest, UnknownTypeIsLoggedAndPostsNothing)
{
    CLogCapture log;
    Post("NO_SUCH_TYPE", {&m_Realm.m_Duke}, true);
    Handler().Update();
    EXPECT_TRUE(View().GetMessages().empty());
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0].text, "Failed to find message type: NO_SUCH_TYPE");
}

TEST_F(MessagePostingTest, NothingIsPostedOutsideTheGameOrWhileObserving)
{
    m_Realm.m_World.State().SetInGame(false);
    Post("BATTLE_WON", {&m_Realm.m_Duke}, true);
    m_Realm.m_World.State().SetInGame(true);
    Handler().SetAccepting(false);
    Post("BATTLE_WON", {&m_Realm.m_Duke}, true);
    Handler().SetAccepting(true);
    m_Realm.m_World.Player().SetCharacter(GetNullCharacter());
    Post("BATTLE_WON", {&m_Realm.m_Duke}, true);
    Handler().Update();
    EXPECT_TRUE(View().GetMessages().empty());
}

TEST_F(MessagePostingTest, NullRecipientsAreLeftOut)
{
    Post("OWN_POPUP", {nullptr, &m_Realm.m_Duke, nullptr}, true);
    Handler().Update();
    ASSERT_EQ(View().GetMessages().size(), 1u);
    EXPECT_EQ(View().GetMessages()[0]->GetRecipients(), (std::vector<CCharacter*>{&m_Realm.m_Duke}));
    // The player's own group: a popup, with its pause.
    EXPECT_EQ(View().GetMessages()[0]->GetDisplayLevel(), 1);
    EXPECT_TRUE(View().IsPaused());
    EXPECT_EQ(View().GetMessageLog().size(), 1u);
}

TEST_F(MessagePostingTest, DisplayLevelFollowsTheRecipientsGroup)
{
    CCharacter& child = m_Realm.MakeCharacter("Child");
    child.SetFather(m_Realm.m_Duke);
    m_Realm.m_Duke.AddChild(child);
    CMessageType& type = *Handler().FindMessageType("OWN_POPUP");
    type.m_InterestPriority = 2;
    m_Realm.m_Duke.EnsurePlayerData().AddSpecialInterest(m_Stranger.GetPersistentId());
    struct SCase
    {
        CCharacter* recipient;
        int32_t level;
    };
    for (const SCase& c :
         {SCase{&child, 1}, SCase{&m_Realm.m_Duke, 1}, SCase{&m_Stranger, 2}, SCase{&m_Realm.m_Baron, 4}}) {
        CGameMessage message(type, CMessageVariables(), c.recipient, nullptr, nullptr, nullptr);
        message.AddRecipient(c.recipient);
        EXPECT_EQ(message.GetDisplayLevel(), c.level) << c.recipient->GetBirthName();
    }
    // Without recipients: the others' group.
    EXPECT_EQ(CGameMessage(type, CMessageVariables(), nullptr, nullptr, nullptr, nullptr).GetDisplayLevel(), 4);
}

TEST_F(MessagePostingTest, InterestSettingsDecideWhoConcernsThePlayer)
{
    CCharacter& prisoner = m_Realm.MakeCharacter("Prisoner");
    prisoner.SetHost(m_Realm.m_Duke);
    prisoner.GetRulerData()->m_Flags1 |= RULER1_PRISONER;
    CCharacter& courtier = m_Realm.MakeCharacter("Courtier");
    courtier.SetHost(m_Realm.m_Duke);
    struct SCase
    {
        const char* name;
        int32_t vassals, dynasty, independent, liege;
        CCharacter* character;
        bool interest;
    };
    CTestRealm& r = m_Realm;
    const SCase cases[] = {
        {"the player himself", 0, 0, 0, 0, &r.m_Duke, true},
        {"a stranger", 0, 0, 0, 0, &m_Stranger, false},
        {"the player's prisoner", 0, 0, 0, 0, &prisoner, true},
        {"a guest who is no prisoner", 0, 0, 0, 0, &courtier, false},
        {"an independent stranger, all independents", 0, 0, 2, 0, &m_Stranger, true},
        {"the player's liege, direct liege", 0, 0, 0, 1, &r.m_King, true},
        {"the emperor, direct liege only", 0, 0, 0, 1, &r.m_Emperor, false},
        {"the emperor, liege walk", 0, 0, 0, 2, &r.m_Emperor, true},
        {"a direct vassal", 1, 0, 0, 0, &r.m_Count, true},
        {"a vassal's vassal, direct vassals only", 1, 0, 0, 0, &r.m_Baron, false},
        {"a vassal's vassal, vassal walk", 2, 0, 0, 0, &r.m_Baron, true},
        {"a vassal, setting off", 3, 3, 3, 3, &r.m_Count, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Handler().m_Vassals = c.vassals;
        Handler().m_Dynasty = c.dynasty;
        Handler().m_IndependentRulers = c.independent;
        Handler().m_Liege = c.liege;
        EXPECT_EQ(c.character->IsOfMessageInterest(), c.interest);
    }
    // Without ruler data nobody is of interest, whatever the settings.
    CCharacter withoutRulerData(false, false);
    withoutRulerData.SetLiege(withoutRulerData);
    Handler().m_IndependentRulers = 2;
    EXPECT_FALSE(withoutRulerData.IsOfMessageInterest());
    EXPECT_FALSE(GetNullCharacter().IsOfMessageInterest());
}

TEST_F(MessagePostingTest, PostingFromSeveralThreadsLosesNothingAndKeepsEachThreadsOrder)
{
    constexpr int32_t Threads = 4;
    constexpr int32_t PerThread = 250;
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < Threads; ++t) {
        threads.emplace_back([this, t] {
            for (int32_t i = 0; i < PerThread; ++i) {
                CMessageVariables variables;
                variables.Add("THREAD", std::to_string(t)).Add("NUM", std::to_string(i));
                CCharacter* const recipients[] = {&m_Realm.m_Baron};
                Handler().PostMessage("THREAD", variables, recipients, nullptr, nullptr, nullptr, 0, nullptr, true);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    Handler().Update();
    ASSERT_EQ(View().GetMessages().size(), size_t(Threads * PerThread));
    std::vector<int32_t> next(Threads, 0);
    for (const auto& message : View().GetMessages()) {
        const std::string text = message->GetText();
        const size_t space = text.find(' ');
        ASSERT_NE(space, std::string::npos) << text;
        const int32_t thread = std::stoi(text.substr(0, space));
        EXPECT_EQ(std::stoi(text.substr(space + 1)), next[size_t(thread)]++);
    }
}

}  // namespace
