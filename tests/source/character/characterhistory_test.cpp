// Tests of the character history commands: which pass and order they run in, what reading refuses and
// reports, and what each command changes forwards and restores backwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "source/character/character.h"
#include "source/character/characterhistory.h"
#include "source/character/charrulerdata.h"
#include "source/character/killlist.h"
#include "source/character_manager/charactermanager.h"
#include "source/dynasty/dynasty.h"
#include "source/main/gamelogchannel.h"
#include "source/nickname/nicknamedatabase.h"
#include "source/religion/religion.h"
#include "source/trait/trait.h"
#include "tests/support/historyworld.h"
#include "tests/support/logcapture.h"
#include "tests/support/textparser.h"

namespace {
uint16_t TraitIndex(const char* key)
{
    return CTraitDatabase::Instance().FindByKey(key).GetIndex();
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class CharacterHistoryTest : public CHistoryWorldTest
{
protected:
    void SetUp() override
    {
        CHistoryWorldTest::SetUp();
        m_Content.WriteFile("common/traits/traits.txt", "brave = { opposites = { craven } }\n"
                                                        "craven = { opposites = { brave } }\nshy = { }\n");
        m_Content.WriteFile("common/dynasties/a.txt", "1 = { name = \"Ashvale\" culture = plainsfolk }\n"
                                                      "2 = { name = \"Corrin\" culture = plainsfolk }\n");
    }
    // The file as history/characters/a.txt, loaded and replayed through the first pass.
    void LoadCharacters(const std::string& text)
    {
        m_Content.WriteFile("history/characters/a.txt", text);
        Load();
        History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    }
    // The second pass of the set-up to the date, the world's date set first as a campaign start does.
    void ReplayTo(const char* date)
    {
        State().SetDate(Date(date));
        History().ExecuteHistory(Date_2_1_1, Date(date));
    }
    // The types of the character commands of the flat list dated on the day, in running order.
    static std::vector<int32_t> TypesOn(const char* date)
    {
        std::vector<int32_t> types;
        for (const CHistoryNode* entry : History().GetEntries()) {
            if (entry->GetDate() == Date(date) && dynamic_cast<const CCharacterHistoryEntry*>(entry) != nullptr)
                types.push_back(entry->GetType());
        }
        return types;
    }
};

TEST_F(CharacterHistoryTest, UndatedCommandsRunInTheFirstPassBeforeEveryDatedCommand)
{
    LoadCharacters("1 = { 900.1.1 = { martial = 7 } martial = 5 }\n"
                   "2 = { martial = 3 }\n");
    const std::vector<CHistoryNode*>& entries = History().GetEntries();
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0]->GetDate(), Date_1_1_1);
    EXPECT_EQ(entries[1]->GetDate(), Date_1_1_1) << "the other character's undated command comes before the date";
    EXPECT_EQ(Character(1).GetBaseAttributes().Get(ATTRIBUTE_MARTIAL), 5) << "after the first pass only";
    EXPECT_EQ(Character(2).GetBaseAttributes().Get(ATTRIBUTE_MARTIAL), 3);
    ReplayTo("1000.1.1");
    EXPECT_EQ(Character(1).GetBaseAttributes().Get(ATTRIBUTE_MARTIAL), 7);
}

TEST_F(CharacterHistoryTest, CommandsOfOneDateRunInFileOrderWithEmployerAndCapitalLast)
{
    LoadCharacters("1 = { 950.1.1 = { birth = yes } 1000.1.1 = { capital = c_alpha employer = 2 name = Ansel } }\n"
                   "2 = { 1000.1.1 = { who = 1 add_trait = brave } 1000.1.1 = { martial = 4 } }\n");
    EXPECT_EQ(TypesOn("1000.1.1"),
              (std::vector<int32_t>{KW_name, KW_add_trait, KW_martial, KW_capital, KW_employer, KW_employer}));
}

TEST_F(CharacterHistoryTest, AKeyWithALeadingZeroIsAnUnknownCommandAndTheNextKeyIsRead)
{
    CLogCapture log;
    LoadCharacters("1 = {\n"
                   "  0.1.1 = { martial = 9 }\n"
                   "  martial = 6\n"
                   "  sword = yes\n"
                   "}\n");
    const std::vector<std::string> errors = log.Texts(LOG_ERROR);
    EXPECT_TRUE(Contains(errors, "Unknown History Command ==>'0.1.1'<==  for Character history/characters/a.txt "
                                 "at Line 2"))
        << ::testing::PrintToString(errors);
    EXPECT_TRUE(Contains(errors, "Unknown History Command ==>'sword'<==  for Character history/characters/a.txt "
                                 "at Line 4"))
        << ::testing::PrintToString(errors);
    EXPECT_EQ(Character(1).GetBaseAttributes().Get(ATTRIBUTE_MARTIAL), 6) << "the block was skipped whole";
}

TEST_F(CharacterHistoryTest, ValuesThatFailTheirCheckAreReportedAndDroppedExceptAnUnknownDynasty)
{
    CLogCapture log;
    LoadCharacters("7 = {\n"
                   "  add_trait = fearless\n"
                   "  culture = nowhere\n"
                   "  religion = no_faith\n"
                   "  secret_religion = no_faith\n"
                   "  dynasty = 99\n"
                   "  add_claim = c_nowhere\n"
                   "  give_job_title = job_nothing\n"
                   "  remove_trait = shy\n"
                   "}\n");
    const std::vector<std::string> errors = log.Texts(LOG_ERROR);
    for (const std::string expected : {"Reference to undefined trait.  file: history/characters/a.txt line: 2",
                                       "Failed to read culturechange for character 7 to TAG: nowhere",
                                       "Failed to read religionchange for character 7 to TAG: no_faith",
                                       "Failed to read secret_religion change for character 7 to TAG: no_faith",
                                       "Reference to undefined dynasty.  file: history/characters/a.txt line: 6"})
        EXPECT_TRUE(Contains(errors, expected)) << expected << "\n" << ::testing::PrintToString(errors);
    EXPECT_EQ(TypesOn("1.1.1"), (std::vector<int32_t>{KW_dynasty, KW_remove_trait}));
    EXPECT_TRUE(Contains(errors, "Trying to remove trait 'shy' despite character '7' not having it"));
}

TEST_F(CharacterHistoryTest, AParentBornOnOrAfterTheChildIsRefused)
{
    CLogCapture log;
    LoadCharacters("1 = { name = Berin 970.3.1 = { birth = yes } }\n"
                   "2 = { name = Maud 971.1.1 = { birth = yes } }\n"
                   "3 = { name = Tam father = 1 mother = 2 970.3.1 = { birth = yes } }\n"
                   "4 = { name = Ida father = 1 mother = 2 990.1.1 = { birth = yes } }\n");
    const std::vector<std::string> errors = log.Texts(LOG_ERROR);
    EXPECT_TRUE(Contains(errors, "Bad Father for character: Tam (3)")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(Contains(errors, "Bad Mother for character: Tam (3)"));
    EXPECT_FALSE(Character(3).GetFather().IsValid());
    EXPECT_FALSE(Character(3).GetMother().IsValid());
    EXPECT_EQ(&Character(4).GetFather(), &Character(1));
    EXPECT_EQ(&Character(4).GetMother(), &Character(2));
    History().ExecuteHistory(Date_2_1_1, Date_Minus1_1_1);
    EXPECT_FALSE(Character(4).GetFather().IsValid()) << "backwards the parent is taken away";
}

TEST_F(CharacterHistoryTest, ASpouseNotYetBornIsReportedAndMarriedOnlyOnceBorn)
{
    CLogCapture log;
    LoadCharacters("1 = { 950.1.1 = { birth = yes } 980.5.1 = { add_spouse = 2 } 980.5.3 = { add_spouse = 2 } }\n"
                   "2 = { female = yes 980.5.2 = { birth = yes } }\n");
    ReplayTo("980.5.2");
    EXPECT_EQ(log.Texts(LOG_HISTORICAL_SETUP_ERRORS),
              std::vector<std::string>{"Adding spouse that has not been born yet. ID:1 wants to marry unborn ID: 2"});
    EXPECT_FALSE(Character(1).IsSpouse(Character(2)));
    History().ExecuteHistory(Date("980.5.2"), Date("980.5.3"));
    EXPECT_TRUE(Character(1).IsSpouse(Character(2)));
    EXPECT_TRUE(Character(2).IsSpouse(Character(1)));
    History().ExecuteHistory(Date("980.5.3"), Date("980.5.2"));
    EXPECT_FALSE(Character(1).IsSpouse(Character(2))) << "running back divorces them";
    EXPECT_FALSE(Character(2).IsSpouse(Character(1)));
}

TEST_F(CharacterHistoryTest, AttributesAreHeldWithinZeroToAHundredAndRestoredBackwards)
{
    LoadCharacters("1 = { martial = 12 diplomacy = 8 1000.1.1 = { martial = 150 diplomacy = -3 } }\n");
    struct SCase
    {
        int32_t attribute;
        int32_t before;
        int32_t after;
    };
    const SCase cases[] = {{ATTRIBUTE_MARTIAL, 12, 100}, {ATTRIBUTE_DIPLOMACY, 8, 0}};
    ReplayTo("1000.1.1");
    for (const SCase& test : cases)
        EXPECT_EQ(Character(1).GetBaseAttributes().Get(test.attribute), test.after) << test.attribute;
    History().ExecuteHistory(Date("1000.1.1"), Date_2_1_1);
    for (const SCase& test : cases)
        EXPECT_EQ(Character(1).GetBaseAttributes().Get(test.attribute), test.before) << test.attribute;
}

TEST_F(CharacterHistoryTest, DecadenceStopsAtSeventyFiveAndRunningBackTakesAwayWhatWasAdded)
{
    LoadCharacters("1 = { dynasty = 1 1000.1.1 = { decadence = 70 } 1001.1.1 = { decadence = 20 } }\n");
    CDynasty& dynasty = Character(1).GetDynasty();
    ASSERT_TRUE(dynasty.IsValid());
    const int64_t one = CFixedPoint64::Scale;
    ReplayTo("1000.1.1");
    EXPECT_EQ(dynasty.GetDecadence().GetRaw(), 70 * one);
    History().ExecuteHistory(Date("1000.1.1"), Date("1001.1.1"));
    EXPECT_EQ(dynasty.GetDecadence().GetRaw(), 75 * one);
    EXPECT_EQ(dynasty.GetEventDecadence().GetRaw(), 90 * one) << "the running total counts the whole 20";
    History().ExecuteHistory(Date("1001.1.1"), Date("1000.1.1"));
    EXPECT_EQ(dynasty.GetDecadence().GetRaw(), 70 * one) << "only the 5 really added are taken back";
    EXPECT_EQ(dynasty.GetEventDecadence().GetRaw(), 70 * one);
    History().ExecuteHistory(Date("1000.1.1"), Date_2_1_1);
    EXPECT_EQ(dynasty.GetDecadence().GetRaw(), 0);
    EXPECT_EQ(dynasty.GetEventDecadence().GetRaw(), 0);
}

TEST_F(CharacterHistoryTest, ANicknameComesFromItsDefinitionAndRunningBackGivesTheOldOneBack)
{
    CNicknameDatabase::Instance().ReadEntries(*TextParser("nick_bold = { is_prefix = yes } nick_wise = { }"));
    LoadCharacters("1 = { 1000.1.1 = { give_nickname = nick_bold } 1001.1.1 = { give_nickname = nick_wise } "
                   "1002.1.1 = { give_nickname = nick_unknown } }\n");
    CCharacter& character = Character(1);
    EXPECT_FALSE(character.GetNickname().IsValid());
    ReplayTo("1000.1.1");
    EXPECT_EQ(character.GetNickname().GetKey(), "nick_bold");
    EXPECT_TRUE(character.GetNickname().IsPrefix());
    struct SStep
    {
        const char* from;
        const char* to;
        const char* nickname;  // empty: none
    };
    const SStep steps[] = {
        {"1000.1.1", "1001.1.1", "nick_wise"},
        {"1001.1.1", "1002.1.1", ""},
        {"1002.1.1", "1001.1.1", "nick_wise"},
        {"1001.1.1", "1000.1.1", "nick_bold"},
    };
    for (const SStep& step : steps) {
        History().ExecuteHistory(Date(step.from), Date(step.to));
        EXPECT_EQ(character.GetNickname().GetKey(), step.nickname) << step.from << " to " << step.to;
        EXPECT_EQ(character.GetNickname().IsValid(), *step.nickname != 0);
    }
    EXPECT_TRUE(character.GetNickname().IsPrefix()) << "nick_bold stands before the name";
    History().ExecuteHistory(Date("1000.1.1"), Date_2_1_1);
    EXPECT_FALSE(character.GetNickname().IsValid()) << "before its first nickname it had none";
    CNicknameDatabase::Instance().Clear();
}

TEST_F(CharacterHistoryTest, TraitsAreGivenAndTakenWithTheirWarnings)
{
    CLogCapture log;
    LoadCharacters("1 = { trait = brave 1000.1.1 = { add_trait = craven } 1001.1.1 = { remove_trait = brave } }\n");
    ReplayTo("1001.1.1");
    EXPECT_TRUE(Contains(log.Texts(LOG_ERROR),
                         "Trying to add trait 'craven' despite character '1' already having the opposite of it."))
        << ::testing::PrintToString(log.Texts(LOG_ERROR));
    EXPECT_FALSE(Character(1).HasTrait(TraitIndex("brave")));
    EXPECT_TRUE(Character(1).HasTrait(TraitIndex("craven")));
    History().ExecuteHistory(Date("1001.1.1"), Date_2_1_1);
    EXPECT_TRUE(Character(1).HasTrait(TraitIndex("brave")));
    EXPECT_FALSE(Character(1).HasTrait(TraitIndex("craven")));
}

TEST_F(CharacterHistoryTest, BirthAndDeathMoveTheCharacterBetweenTheListsAndDeathRecordsItsKiller)
{
    CLogCapture log;
    LoadCharacters(
        "1 = { 950.1.1 = { birth = yes } }\n"
        "2 = { 960.1.1 = { birth = yes } 990.1.1 = { death = { death_reason = death_murder killer = 1 } } }\n"
        "3 = { 970.1.1 = { birth = yes death = yes } }\n");
    const CCharacterManager& manager = State().GetCharacterManager();
    const auto living = [&manager](uint32_t id) {
        const std::vector<CCharacter*>& list = manager.GetLivingCharacters();
        return std::find(list.begin(), list.end(), &Character(id)) != list.end();
    };
    const auto dead = [&manager](uint32_t id) {
        const std::vector<CCharacter*>& list = manager.GetDeadCharacters();
        return std::find(list.begin(), list.end(), &Character(id)) != list.end();
    };
    ReplayTo("980.1.1");
    EXPECT_TRUE(living(2));
    EXPECT_EQ(Character(3).GetDeathCause(), int32_t(KW_death_natural)) << "death = yes dies naturally";
    EXPECT_EQ(Character(3).GetKillerId(), 0u);
    EXPECT_TRUE(Contains(log.Texts(LOG_ERROR), "SERIOUS: Bad Birth and Death dates for character:  (3)"))
        << ::testing::PrintToString(log.Texts(LOG_ERROR));
    History().ExecuteHistory(Date("980.1.1"), Date("1000.1.1"));
    EXPECT_TRUE(dead(2));
    EXPECT_FALSE(living(2));
    EXPECT_EQ(Character(2).GetDeathDate(), Date("990.1.1"));
    EXPECT_EQ(Character(2).GetKillerId(), 1u);
    ASSERT_NE(Character(1).GetKillList(), nullptr);
    History().ExecuteHistory(Date("1000.1.1"), Date("955.1.1"));
    EXPECT_FALSE(dead(2));
    EXPECT_FALSE(living(2)) << "not yet born";
    EXPECT_EQ(Character(2).GetDeathDate(), Date_1_1_1);
    EXPECT_EQ(Character(2).GetDeathCause(), -1);
    EXPECT_EQ(Character(1).GetKillList(), nullptr);
    EXPECT_TRUE(living(1));
}

TEST_F(CharacterHistoryTest, AnEmployerOfNoCharacterDoesNothingAndAYoungGuardianIsIgnored)
{
    LoadCharacters("1 = { 950.1.1 = { birth = yes } }\n"
                   "2 = { 990.1.1 = { birth = yes } }\n"
                   "3 = { 995.1.1 = { birth = yes } 998.1.1 = { employer = 444 guardian = 2 } "
                   "999.1.1 = { guardian = 1 } }\n");
    ReplayTo("998.1.1");
    EXPECT_EQ(&Character(3).GetEmployer(), &Character(3));
    ASSERT_NE(Character(3).GetRulerData(), nullptr);
    EXPECT_FALSE(Character(3).GetRulerData()->m_Guardian->IsValid());
    History().ExecuteHistory(Date("998.1.1"), Date("999.1.1"));
    EXPECT_EQ(Character(3).GetRulerData()->m_Guardian, &Character(1));
    History().ExecuteHistory(Date("999.1.1"), Date("998.1.1"));
    EXPECT_FALSE(Character(3).GetRulerData()->m_Guardian->IsValid());
}

TEST_F(CharacterHistoryTest, ADateBlockInsideAnotherIsReportedAndRunsAtTheOuterDate)
{
    CLogCapture log;
    LoadCharacters("1 = {\n"
                   "  1000.1.1 = {\n"
                   "    1005.1.1 = { martial = 9 }\n"
                   "  }\n"
                   "}\n");
    EXPECT_TRUE(Contains(log.Texts(LOG_ERROR), "Putting date entry within another date entry ==>'1005.1.1'<==  for "
                                               "Title in history/characters/a.txt at Line 3"))
        << ::testing::PrintToString(log.Texts(LOG_ERROR));
    EXPECT_EQ(TypesOn("1000.1.1"), std::vector<int32_t>{KW_martial});
}

TEST_F(CharacterHistoryTest, ValueCommandsSetTheirValueAndRestoreTheOldOneBackwards)
{
    LoadCharacters("1 = { name = Osric female = no wealth = 12.5 health = 0 fertility = 0.3 prestige = 40 "
                   "immortal_age = -4 dynasty = 1\n"
                   "1000.1.1 = { name = Oswin female = yes wealth = 3 health = 6 prestige = 2 immortal_age = 30 "
                   "dynasty = 2 religion = old_way } }\n");
    CCharacter& character = Character(1);
    const CCharRulerData& ruler = *character.GetRulerData();
    EXPECT_EQ(character.GetFirstName(), "Osric");
    EXPECT_EQ(character.GetWealth().GetRaw(), 12 * CFixedPoint64::Scale + CFixedPoint64::Scale / 2);
    EXPECT_EQ(ruler.m_Health.GetRaw(), 1) << "a health of 0 is stored as 0.001";
    EXPECT_EQ(ruler.m_Fertility.GetRaw(), 300);
    EXPECT_EQ(ruler.m_Prestige.GetRaw(), 40000);
    EXPECT_EQ(character.GetImmortalAge(), 0);
    EXPECT_EQ(character.GetDynasty().GetName(), "Ashvale");
    ReplayTo("1000.1.1");
    EXPECT_EQ(character.GetFirstName(), "Oswin");
    EXPECT_EQ(character.GetBirthName(), "Osric");
    EXPECT_TRUE(character.IsFemale());
    EXPECT_EQ(character.GetWealth().GetRaw(), 3 * CFixedPoint64::Scale);
    EXPECT_EQ(ruler.m_Health.GetRaw(), 6000);
    EXPECT_EQ(character.GetImmortalAge(), 30);
    EXPECT_EQ(character.GetDynasty().GetName(), "Corrin");
    EXPECT_EQ(character.GetReligion().GetKey(), "old_way");
    History().ExecuteHistory(Date("1000.1.1"), Date_2_1_1);
    EXPECT_EQ(character.GetFirstName(), "Osric");
    EXPECT_FALSE(character.IsFemale());
    EXPECT_EQ(character.GetWealth().GetRaw(), 12 * CFixedPoint64::Scale + CFixedPoint64::Scale / 2);
    EXPECT_EQ(ruler.m_Health.GetRaw(), 1);
    EXPECT_EQ(ruler.m_Prestige.GetRaw(), 40000);
    EXPECT_EQ(character.GetImmortalAge(), 0);
    EXPECT_EQ(character.GetDynasty().GetName(), "Ashvale");
    EXPECT_FALSE(character.GetReligion().IsValid());
}

TEST_F(CharacterHistoryTest, ConsortsAreTakenAndReleased)
{
    CLogCapture log;
    LoadCharacters("1 = { 950.1.1 = { birth = yes } 980.1.1 = { add_consort = 2 } 985.1.1 = { remove_consort = 2 } }\n"
                   "2 = { female = yes 960.1.1 = { birth = yes } }\n"
                   "3 = { 960.1.1 = { birth = yes } 980.1.1 = { add_consort = 4 } }\n"
                   "4 = { 960.1.1 = { birth = yes } }\n");
    ReplayTo("980.1.1");
    EXPECT_TRUE(Character(1).IsConsort(Character(2)));
    EXPECT_TRUE(Contains(log.Texts(LOG_ERROR), "Same sex consort. ID:3 is consort to ID: 4"));
    History().ExecuteHistory(Date("980.1.1"), Date("985.1.1"));
    EXPECT_FALSE(Character(1).IsConsort(Character(2)));
    History().ExecuteHistory(Date("985.1.1"), Date("970.1.1"));
    EXPECT_FALSE(Character(1).IsConsort(Character(2)));
}
}  // namespace
