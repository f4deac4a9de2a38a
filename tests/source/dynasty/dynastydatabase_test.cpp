// Tests of the dynasty database: definition files, ids, saves, creation, the yearly pruning, the statistics
// and the dynasty names.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/date.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/coamanager/coatofarmsmanager.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/dynasty/dynastyname.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/testrecord.h"
#include "tests/support/textparser.h"

namespace {

CDate DatabaseDate(const char* text)
{
    CDate date;
    date.Parse(text);
    return date;
}

class DynastyDatabaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CCultureDatabase::Instance().Clear();
        m_World = std::make_unique<CTestWorldCharacters>();
        m_Aurelan = &CCultureDatabase::Instance().AddCulture("aurelan");
        m_Varrish = &CCultureDatabase::Instance().AddCulture("varrish");
    }
    void TearDown() override
    {
        m_World.reset();
        CDynastyDatabase::Instance().DeleteCreatedDynasties();
        ReadDefinitions("");
        CCultureDatabase::Instance().Clear();
        CCoatOfArmsManager::Instance().Clear();
    }

    // Replaces the definitions by the text, as loading the folder does.
    static CDynastyDatabase& ReadDefinitions(const std::string& text)
    {
        CDynastyDatabase& database = CDynastyDatabase::Instance();
        database.DeleteCreatedDynasties();
        database.Clear();
        auto parser = TextParser(text, "common/dynasties/test.txt");
        database.ReadDefinitionFile(*parser);
        SetDynastyIdCounter(database.GetHighestDefinedId());
        database.Renumber();
        return database;
    }

    CDate Today() const { return CCurrentGameState::AccessInstance()->GetCurrentDate(); }

    std::unique_ptr<CTestWorldCharacters> m_World;
    CCulture* m_Aurelan = nullptr;
    CCulture* m_Varrish = nullptr;
};

TEST_F(DynastyDatabaseTest, IdsBelowOneAreReportedAndARepeatedIdReadsIntoTheFirst)
{
    CLogCapture capture;
    CDynastyDatabase& database = ReadDefinitions(
        "0 = { name = \"Zero\" }\n1 = { name = \"Castemar\" culture = aurelan }\n1 = { culture = varrish }\n"
        "7 = { name = \"Torvikid\" culture = nowhere }");
    const std::vector<std::string> errors = capture.Texts(LOG_ERROR);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Out of bounds dynasty ID.  file: common/dynasties/test.txt line: 1");
    EXPECT_EQ(errors[1], "Invalid culture of origin in dynasty: Torvikid");
    ASSERT_EQ(database.GetDefinedDynasties().size(), 3u);
    const CDynasty& first = database.GetDynasty(1);
    EXPECT_EQ(first.GetName(), "Castemar");
    EXPECT_EQ(&first.GetCulture(), m_Varrish) << "the second definition updates the first";
    EXPECT_TRUE(first.IsDefined());
    EXPECT_EQ(database.GetHighestDefinedId(), 7);
    EXPECT_FALSE(database.GetDynasty(99).IsValid());
}

TEST_F(DynastyDatabaseTest, ReadingTheDefinitionsAgainDeletesTheDynastiesFirst)
{
    CDynastyDatabase& database = ReadDefinitions("1 = { name = \"Castemar\" } 2 = { name = \"Valdrenne\" }");
    database.CreateDynasty(*m_Aurelan, "Newhouse", GetNullReligion());
    ReadDefinitions("1 = { name = \"Castemar\" } 2 = { name = \"Valdrenne\" }");
    EXPECT_EQ(database.GetDefinedDynasties().size(), 2u);
    EXPECT_TRUE(database.GetCreatedDynasties().empty());
    EXPECT_EQ(database.FindDynastyByName("Newhouse"), nullptr);
    EXPECT_EQ(database.GetDynasty(2).GetName(), "Valdrenne");
}

TEST_F(DynastyDatabaseTest, ASaveNamingAnUnknownIdCreatesItAndRaisesTheCounter)
{
    CDynastyDatabase& database = ReadDefinitions("1 = { name = \"Castemar\" } 2 = { name = \"Valdrenne\" }");
    ReadRecord("1 = { decadence = 2.0 } 40 = { name = \"Saved\" culture = varrish }", database, false);
    EXPECT_EQ(database.GetDynasty(1).GetDecadence().GetRaw(), 2 * 32768);
    ASSERT_EQ(database.GetCreatedDynasties().size(), 1u);
    EXPECT_EQ(database.GetCreatedDynasties()[0]->GetName(), "Saved");
    EXPECT_EQ(GetDynastyIdCounter(), 40);
    EXPECT_EQ(database.GetCreatedDynasties()[0]->GetListPosition(), 2);
    CDynasty& next = database.CreateDynasty(*m_Aurelan, "Later", GetNullReligion());
    EXPECT_EQ(next.GetId(), 41u);

    // Written again, read into a fresh set of definitions, written once more: the same text.
    const std::string written = WriteRecord(database, false);
    ReadDefinitions("1 = { name = \"Castemar\" } 2 = { name = \"Valdrenne\" }");
    ReadRecord(written, database, false);
    EXPECT_EQ(WriteRecord(database, false), written);
}

TEST_F(DynastyDatabaseTest, CreatedDynastiesTakeTheNextIdAndUnusedOnesAreFoundByCulture)
{
    CDynastyDatabase& database =
        ReadDefinitions("3 = { name = \"Castemar\" culture = aurelan used_for_random = no } "
                        "5 = { name = \"Valdrenne\" culture = aurelan } 6 = { name = \"Torvikid\" culture = varrish }");
    EXPECT_EQ(&database.FindUnusedDynasty(*m_Aurelan), &GetNullDynasty()) << "before the campaign runs";
    CCurrentGameState::AccessInstance()->SetCampaignStarted(true);
    EXPECT_EQ(database.FindUnusedDynasty(*m_Aurelan).GetName(), "Valdrenne");
    EXPECT_EQ(database.FindUnusedDynasty(GetNullCulture()).GetName(), "Valdrenne");
    m_World->MakeCharacter("Member").SetDynasty(database.GetDynasty(5));
    EXPECT_EQ(&database.FindUnusedDynasty(*m_Aurelan), &GetNullDynasty());
    EXPECT_EQ(database.FindUnusedDynasty(GetNullCulture()).GetName(), "Torvikid");

    CDynasty& created = database.CreateDynasty(*m_Varrish, "Newhouse", GetNullReligion());
    EXPECT_EQ(created.GetId(), 7u);
    EXPECT_FALSE(created.IsDefined());
    EXPECT_EQ(database.FindDynastyByName("Newhouse"), &created);
    EXPECT_EQ(GetRandomDynastyName(*m_Aurelan, 1), "Valdrenne");
    EXPECT_EQ(GetRandomDynastyName(GetNullCulture(), 1), "");
    database.DeleteCreatedDynasties();
    EXPECT_EQ(GetDynastyIdCounter(), 6);
}

TEST_F(DynastyDatabaseTest, PruningRemovesForgottenCreatedDynastiesOnly)
{
    CCurrentGameState& state = *CCurrentGameState::AccessInstance();
    state.SetDate(DatabaseDate("1100.1.1"));
    CDynastyDatabase& database = ReadDefinitions("1 = { name = \"Castemar\" }");
    const auto deadDaysAgo = [&](const char* name, int32_t days) -> CDynasty& {
        CDynasty& dynasty = database.CreateDynasty(*m_Aurelan, name, GetNullReligion());
        CCharacter& member = m_World->MakeCharacter(name);
        member.SetBirthDate(DatabaseDate("1000.1.1"));
        member.SetDeathDate(CDate::FromHours(Today().GetHours() - days * CDate::HoursPerDay));
        member.SetDynasty(dynasty);
        return dynasty;
    };
    deadDaysAgo("Recent", 1824);
    deadDaysAgo("Forgotten", 1825);
    CDynasty& titled = deadDaysAgo("Titled", 4000);
    CLandedTitle& title = m_World->MakeTitle("c_hollow", GetNullCharacter());
    title.SetDynasty(titled);
    database.CreateDynasty(*m_Aurelan, "Empty", GetNullReligion());
    CDynasty& living = database.CreateDynasty(*m_Aurelan, "Living", GetNullReligion());
    m_World->MakeCharacter("Alive").SetDynasty(living);

    m_World->m_World.m_View.SetMultiplayer(true);
    database.PruneDynasties();
    EXPECT_EQ(database.GetCreatedDynasties().size(), 5u) << "a multiplayer game never prunes";
    m_World->m_World.m_View.SetMultiplayer(false);

    database.PruneDynasties();
    std::vector<CString> kept;
    for (const auto& dynasty : database.GetCreatedDynasties())
        kept.push_back(dynasty->GetName());
    EXPECT_EQ(kept, (std::vector<CString>{"Recent", "Titled", "Living"}));
    EXPECT_TRUE(titled.IsImmuneToPruning());
    EXPECT_EQ(database.GetDefinedDynasties().size(), 1u);

    const CString statistics = database.LogStatistics();
    EXPECT_NE(statistics.find("\nDynamic: 3"), CString::npos) << statistics;
    EXPECT_NE(statistics.find("Dynasties that are immune to pruning: 1"), CString::npos) << statistics;
}

TEST_F(DynastyDatabaseTest, ANewGameDeletesCreatedDynastiesAndResetsDefinedOnes)
{
    CDynastyDatabase& database =
        ReadDefinitions("1 = { name = \"Castemar\" divine_blood = yes coat_of_arms = { data = { 0 1 0 0 2 5 6 } } }");
    CDynasty& defined = database.GetDynasty(1);
    EXPECT_TRUE(defined.IsArmsFixed());
    CCharacter& member = m_World->MakeCharacter("Member");
    member.SetDynasty(defined);
    defined.AddBattleDecadence(CFixedPoint64::FromRaw(32768));
    ReadRecord("divine_blood_override = no is_modified = yes", defined, false);
    database.CreateDynasty(*m_Aurelan, "Newhouse", GetNullReligion());
    database.ResetForNewGame();
    EXPECT_TRUE(database.GetCreatedDynasties().empty());
    EXPECT_EQ(GetDynastyIdCounter(), 1);
    EXPECT_TRUE(defined.GetMembers().empty());
    EXPECT_EQ(&member.GetDynasty(), &GetNullDynasty());
    EXPECT_EQ(defined.GetDecadence().GetRaw(), 0);
    EXPECT_FALSE(defined.IsModified());
    EXPECT_TRUE(defined.HasDivineBlood());
    EXPECT_TRUE(defined.GetCoatOfArms().IsSet());
}

TEST_F(DynastyDatabaseTest, StatisticsOfAnEmptyListAreZeros)
{
    EXPECT_EQ(CDynastyDatabase::GetListStatistics({}),
              "\nLiving people in dynasties: 0\nDead people in dynasties: 0\nTotal people in dynasties: 0\n"
              "\nDynasties with only one member: 0\nDynasties with no members: 0\nDynasties with only dead "
              "members: 0\nDynasties that are immune to pruning: 0");
}

class DynastyNameTest : public DynastyDatabaseTest
{
protected:
    CString FounderName(const char* birthName, bool female = false, uint32_t random = 1,
                        const CLandedTitle& title = GetNullTitle())
    {
        CCharacter& founder = m_World->MakeCharacter(birthName);
        founder.SetFemale(female);
        return GenerateDynastyName(*m_Varrish, title, GetNullCharacter(), GetNullCharacter(), false, false, random,
                                   founder);
    }
};

TEST_F(DynastyNameTest, FounderNamedCulturesShortenTheFoundersName)
{
    m_Varrish->SetFlag(CULTURE_FOUNDER_NAMED_DYNASTIES, true);
    const std::pair<const char*, const char*> cases[] = {
        {"Knut", "Knutid"},    {"Olga", "Olgaid"},     {"Helga", "Helgid"},  {"Amleth", "Amle"},
        {"Jonah", "Jonahid"},  {"Harald", "Haraldid"}, {"Ingrid", "Ingrid"}, {"Sveinn", "Sveinn"},
        {"Jean-Luc", "Lucid"}, {" Ulf ", "Ulfid"},     {"Ola Dag", "Dagid"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(FounderName(name), expected) << name;

    CLandedTitle& title = m_World->MakeTitle("c_hollow", GetNullCharacter());
    title.SetName("Hollowmere", false);
    EXPECT_EQ(FounderName("Knut", true, 1, title), "Hollowmere") << "a woman's house takes the title";
    EXPECT_EQ(FounderName("Knut", false, 8, title), "Hollowmere") << "a random value divisible by 4";
    EXPECT_EQ(FounderName("Knut", false, 9, title), "Knutid");
    EXPECT_EQ(FounderName("'''"), "Smith") << "nothing left of the name: the other rules";
}

TEST_F(DynastyNameTest, TitleBastardAndDefinedDynastyRules)
{
    CLandedTitle& title = m_World->MakeTitle("c_hollow", GetNullCharacter());
    title.SetName("Hollowmere", false);
    const CCharacter& none = GetNullCharacter();
    EXPECT_EQ(GenerateDynastyName(*m_Aurelan, GetNullTitle(), none, none, false, false, 3, none), "Smith");
    EXPECT_EQ(GenerateDynastyName(GetNullCulture(), title, none, none, false, false, 3, none), "Hollowmere");

    ReadDefinitions("1 = { name = \"Castemar\" culture = aurelan } 2 = { name = \"Teluric\" culture = aurelan "
                    "used_for_random = no } 3 = { name = \"Valdrenne\" culture = aurelan }");
    EXPECT_EQ(GenerateDynastyName(*m_Aurelan, GetNullTitle(), none, none, false, false, 3, none), "Valdrenne");
    EXPECT_EQ(GenerateDynastyName(*m_Aurelan, GetNullTitle(), none, none, false, false, 0xFFFFFFFF, none), "Valdrenne")
        << "the position is an unsigned remainder";

    auto parser = TextParser("g = { fr = { grammar_transform = french from_dynasty_prefix = \"de \" "
                             "from_dynasty_suffix = \"s\" bastard_dynasty_prefix = \"Fitz\" } }");
    CCultureDatabase::Instance().ReadCultureFile(*parser);
    const CCulture& french = CCultureDatabase::Instance().FindCulture("fr");
    const std::pair<const char*, const char*> titles[] = {
        {"Anjou", "d'Anjous"}, {"Le;Mans", "du manss"}, {"Le Mans", "de Le Manss"}, {"Hollowmere", "de Hollowmeres"}};
    for (const auto& [name, expected] : titles) {
        title.SetName(name, false);
        EXPECT_EQ(GenerateDynastyName(french, title, none, none, false, false, 3, none), expected) << name;
    }
    CCharacter& father = m_World->MakeCharacter("Ormund");
    EXPECT_EQ(GenerateDynastyName(french, title, father, none, true, true, 3, none), "FitzOrmund");
    EXPECT_EQ(GenerateDynastyName(french, title, father, none, true, false, 3, none), "FitzHollowmere");
    EXPECT_EQ(GenerateDynastyName(*m_Aurelan, title, father, none, true, true, 3, none), "Hollowmere")
        << "without a bastard prefix the title rule names the house";
}

}  // namespace
