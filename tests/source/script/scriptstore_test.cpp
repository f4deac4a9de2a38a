// Tests of the script variables and saved event targets that characters and landed titles keep: their
// place in the owners' save blocks, text and binary, older saves without them, and what a title's return
// to its file state does to them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "korvathlib/lexer/tokenregistry.h"
#include "source/character/charrulerdata.h"
#include "source/script/scriptstore.h"
#include "source/title/landedtitle.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
#include "tests/support/titlesave.h"

namespace {

int32_t TargetName(const char* text)
{
    return int32_t(GetOrAddTokenId(text));
}

// Two variables (one of them 0, which a save leaves out), a character target and a title target.
void FillStore(CScriptStore& store, const CCharacter& character, CLandedTitle& title)
{
    store.SetVariable("war_chest", CFixedPoint::FromRaw(2500));
    store.SetVariable("unused_count", CFixedPoint());
    store.SetVariable("debt", CFixedPoint::FromRaw(-750));
    CEventScopeValue rival;
    rival.SetCharacterId(character.GetPersistentId());
    store.SaveEventTarget(TargetName("old_rival"), rival);
    CEventScopeValue seat;
    seat.SetTitle(title);
    store.SaveEventTarget(TargetName("seat_of_power"), seat);
}

// What a filled store shows after a save: the 0 variable is gone, the rest as they were.
void ExpectFilledStore(const CScriptStore& store, const CCharacter& character, const CLandedTitle& title)
{
    ASSERT_NE(store.FindVariable("war_chest"), nullptr);
    EXPECT_EQ(store.FindVariable("war_chest")->value.GetRaw(), 2500);
    ASSERT_NE(store.FindVariable("debt"), nullptr);
    EXPECT_EQ(store.FindVariable("debt")->value.GetRaw(), -750);
    EXPECT_EQ(store.FindVariable("unused_count"), nullptr);
    const CEventScopeValue* rival = store.FindEventTarget(TargetName("old_rival"));
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(&rival->GetCharacter(), &character);
    const CEventScopeValue* seat = store.FindEventTarget(TargetName("seat_of_power"));
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(&seat->GetTitle(), &title);
}

class ScriptStoreSaveTest : public testing::Test
{
protected:
    void SetUp() override { m_Realm.m_World.State().SetDate(DateOf("1000.1.1")); }

    // A character read from the block text into a fresh record.
    static std::unique_ptr<CCharacter> ReadCharacter(const std::string& text, bool binary)
    {
        auto character = std::make_unique<CCharacter>(false, false);
        character->AssignNewIdentity();
        ReadRecord(*character, text, binary);
        return character;
    }

    CTestRealm m_Realm;
};

TEST_F(ScriptStoreSaveTest, ACharactersVariablesAndTargetsComeBackFromItsSaveBlock)
{
    CCharacter& count = m_Realm.m_Count;
    ASSERT_NE(count.GetRulerData(), nullptr);
    FillStore(count.GetRulerData()->m_ScriptStore, m_Realm.m_King, m_Realm.m_Duchy);
    for (const bool binary : {false, true}) {
        const std::string text = WriteRecord("1", count, binary);
        const auto read = ReadCharacter(text, binary);
        ASSERT_NE(read->GetRulerData(), nullptr) << binary;
        ExpectFilledStore(read->GetRulerData()->m_ScriptStore, m_Realm.m_King, m_Realm.m_Duchy);
        EXPECT_EQ(WriteRecord("1", *read, binary).find("unused_count"), std::string::npos);
    }
}

TEST_F(ScriptStoreSaveTest, ATitlesStoreComesBackAndItsReturnToTheFilesForgetsIt)
{
    CLandedTitle& county = m_Realm.m_County;
    FillStore(county.AccessScriptStore(), m_Realm.m_Baron, m_Realm.m_Kingdom);
    for (const bool binary : {false, true}) {
        const std::string first = WriteRecord(county.GetKey(), county, binary);
        county.ResetToFileState();
        EXPECT_TRUE(county.GetScriptStore().IsEmpty()) << "the title files know no variables";
        ReadRecord(county, first, binary);
        ExpectFilledStore(county.GetScriptStore(), m_Realm.m_Baron, m_Realm.m_Kingdom);
        EXPECT_EQ(WriteRecord(county.GetKey(), county, binary), first) << "a second save writes the same";
    }
}

TEST_F(ScriptStoreSaveTest, OlderSavesAndOddBlocksReadWithoutLosingTheRest)
{
    const std::string king = std::to_string(m_Realm.m_King.GetId());
    const struct
    {
        const char* name;
        std::string block;
        const char* variable;
        int32_t raw;
        bool hasTarget;
    } cases[] = {
        {"a save from before the store", "bn=\"Old\"", nullptr, 0, false},
        {"variables is read as vars", "variables={ tally=3.5 }", "tally", 3500, false},
        {"a target and a variable", "vars={ tally=-2 } saved_event_target={ name=\"ally\" char=" + king + " }", "tally",
         -2000, true},
        {"a target without a name is dropped", "saved_event_target={ char=" + king + " }", nullptr, 0, false},
        {"a target without an object is dropped", "saved_event_target={ name=\"ally\" }", nullptr, 0, false},
        {"a target of a kind not held yet", "saved_event_target={ name=\"ally\" province=4 }", nullptr, 0, false},
        {"vars that is no block", "vars=7 bn=\"After\"", nullptr, 0, false},
    };
    for (const auto& test : cases) {
        const auto read = ReadCharacter("1 = { " + test.block + " }", false);
        const CCharRulerData* ruler = read->GetRulerData();
        const CScriptStore empty;
        const CScriptStore& store = ruler != nullptr ? ruler->m_ScriptStore : empty;
        if (test.variable != nullptr) {
            ASSERT_NE(store.FindVariable(test.variable), nullptr) << test.name;
            EXPECT_EQ(store.FindVariable(test.variable)->value.GetRaw(), test.raw) << test.name;
        }
        const CEventScopeValue* target = store.FindEventTarget(TargetName("ally"));
        EXPECT_EQ(target != nullptr, test.hasTarget) << test.name;
        if (target != nullptr)
            EXPECT_EQ(&target->GetCharacter(), &m_Realm.m_King) << test.name;
        if (test.variable == nullptr && !test.hasTarget)
            EXPECT_TRUE(store.IsEmpty()) << test.name;
    }
    EXPECT_EQ(ReadCharacter("1 = { vars=7 bn=\"After\" }", false)->GetBirthName(), "After")
        << "the keys after a malformed one are read";
}

TEST_F(ScriptStoreSaveTest, AStoreWhoseVariablesAreAllZeroWritesAnEmptyBlockAndNoTargetsWithoutObjects)
{
    CScriptStore& store = m_Realm.m_Duchy.AccessScriptStore();
    store.SetVariable("spent", CFixedPoint());
    store.SaveEventTarget(TargetName("nobody"), CEventScopeValue());
    const std::string text = WriteRecord(m_Realm.m_Duchy.GetKey(), m_Realm.m_Duchy);
    EXPECT_NE(text.find("vars={"), std::string::npos) << text;
    EXPECT_EQ(text.find("spent"), std::string::npos) << text;
    EXPECT_EQ(text.find("saved_event_target"), std::string::npos) << text;
}

}  // namespace
