// A character's government: the choice for a human player once the game runs, the fresh choice of an old
// save, and a change to the government already held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/decision/decisiondatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

class CharacterGovernmentTest : public ::testing::Test
{
protected:
    CharacterGovernmentTest()
    {
        // The count holds a castle; the governments are those of the file.
        m_Realm.m_CountBarony.SetHolding(m_Realm.MakeHolding(HOLDING_CASTLE));
    }
    ~CharacterGovernmentTest() override
    {
        State().SetLoadingSaveVersion({});
        CDecisionDatabase::Instance().ClearGovernments();
    }

    static void Load(const std::string& text)
    {
        CDecisionDatabase& database = CDecisionDatabase::Instance();
        database.ReadGovernmentFile(*TextParser(text, "common/governments/test.txt"));
        database.ResolveGovernments();
    }
    static const CGovernment& Find(const char* key) { return CDecisionDatabase::Instance().FindGovernment(key); }
    CCurrentGameState& State() { return m_Realm.m_World.State(); }
    CCharacter& Count() { return m_Realm.m_Count; }
    const CGovernment& Choose() const
    {
        return m_Realm.m_Count.ChooseGovernment(false, GetNullGovernment(), true, true, true, true, false);
    }

    CTestRealm m_Realm;
};

TEST_F(CharacterGovernmentTest, AHumanPlayerTakesNoTheocracyOrPlainRepublicOnceTheGameRuns)
{
    Load("theocracy_governments = { temple_rule = { preferred_holdings = { castle } allowed_holdings = { castle } } }\n"
         "republic_governments = { city_rule = { preferred_holdings = { castle } allowed_holdings = { castle } } }\n");
    const struct
    {
        bool human;
        bool running;
        const char* expected;
    } cases[] = {
        {false, true, "temple_rule"},
        {true, false, "temple_rule"},
        // Nothing fits a human player: the fallback, the database's default.
        {true, true, "nogovernment"},
    };
    for (const auto& test : cases) {
        Count().SetPlayer(test.human);
        State().SetGameRunning(test.running);
        EXPECT_EQ(Choose().GetKey(), test.expected) << test.human << test.running;
    }
    // A merchant republic is still open to him.
    CDecisionDatabase::Instance().ClearGovernments();
    Load("theocracy_governments = { temple_rule = { preferred_holdings = { castle } } }\n"
         "republic_governments = { city_rule = { preferred_holdings = { castle } }\n"
         "    trade_rule = { merchant_republic = yes preferred_holdings = { castle } } }\n");
    EXPECT_EQ(Choose().GetKey(), "trade_rule");
    State().SetGameRunning(false);
}

TEST_F(CharacterGovernmentTest, AnOldSaveChoosesEveryGovernmentAfresh)
{
    // The count is tribal, which allows his castle but prefers tribal holdings; feudal prefers castles.
    Load("feudal_governments = { feudal_rule = { preferred_holdings = { castle } allowed_holdings = { castle } } }\n"
         "tribal_governments = { tribal_rule = { preferred_holdings = { tribal } allowed_holdings = { castle } } }\n");
    Count().SetGovernment(Find("tribal_rule"));
    ASSERT_EQ(Count().GetGovernment().GetKey(), "tribal_rule");
    const struct
    {
        std::vector<int32_t> version;
        bool running;
        const char* expected;
    } cases[] = {
        {{2, 3}, false, "feudal_rule"},
        {{2, 3, 6, 1}, false, "feudal_rule"},
        {{2, 4, 0, 0}, false, "tribal_rule"},
        {{2, 4, 1}, false, "tribal_rule"},
        {{3, 0}, false, "tribal_rule"},
        // A running game keeps it whatever save it came from.
        {{2, 3}, true, "tribal_rule"},
    };
    for (const auto& test : cases) {
        State().SetLoadingSaveVersion(test.version);
        State().SetGameRunning(test.running);
        EXPECT_EQ(Choose().GetKey(), test.expected) << test.version.size() << test.running;
    }
    State().SetGameRunning(false);
    State().SetLoadingSaveVersion({2, 3});
    Count().UpdateGovernment();
    EXPECT_EQ(Count().GetGovernment().GetKey(), "feudal_rule");
}

TEST_F(CharacterGovernmentTest, SettingTheCurrentGovernmentChangesNothing)
{
    Load("feudal_governments = { feudal_rule = { } other_rule = { } }\n");
    Count().SetGovernment(Find("feudal_rule"));
    CCharRulerData& ruler = *Count().GetRulerData();
    ruler.m_Flags2 &= uint8_t(~RULER2_MODIFIERS_DIRTY);
    Count().SetGovernment(Find("feudal_rule"));
    EXPECT_EQ(ruler.m_Flags2 & RULER2_MODIFIERS_DIRTY, 0);
    EXPECT_NE(Count().GetFlags() & CHARACTER_GOVERNMENT_IDLE, 0);
    EXPECT_EQ(Count().GetGovernment().GetKey(), "feudal_rule");
    // A different one does mark the modifiers.
    Count().SetGovernment(Find("other_rule"));
    EXPECT_NE(ruler.m_Flags2 & RULER2_MODIFIERS_DIRTY, 0);
    EXPECT_NE(Count().GetFlags() & CHARACTER_GOVERNMENT_IDLE, 0);
}

}  // namespace
