// Tests of the culture database and cultures: look-ups and null objects, cultures defined twice, name
// lists and weights, shared name keys, the grammar transform, the saved name and deprecated keys.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/bytebuffer.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/culture/culturegroup.h"
#include "source/main/gamelogchannel.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrecord.h"
#include "tests/support/textparser.h"

namespace {

class CultureDatabaseTest : public testing::Test
{
protected:
    void SetUp() override { CCultureDatabase::Instance().Clear(); }
    void TearDown() override { CCultureDatabase::Instance().Clear(); }

    static CCultureDatabase& Read(const std::string& text)
    {
        CCultureDatabase& database = CCultureDatabase::Instance();
        auto parser = TextParser(text);
        database.ReadCultureFile(*parser);
        return database;
    }

    static const CCulture& Culture(const char* key)
    {
        const CCulture* culture = CCultureDatabase::Instance().GetCulture(key);
        EXPECT_NE(culture, nullptr) << key;
        return culture != nullptr ? *culture : GetNullCulture();
    }
};

TEST_F(CultureDatabaseTest, LookUpsGiveTheNullObjectsOrNothing)
{
    CCultureDatabase& database = Read("north = { fjord = { } }");
    EXPECT_EQ(database.GetCulture("noculture"), &GetNullCulture());
    EXPECT_FALSE(GetNullCulture().IsValid());
    EXPECT_EQ(database.GetCulture("nowhere"), nullptr);
    EXPECT_EQ(&database.FindCulture("nowhere"), &GetNullCulture());
    EXPECT_EQ(&database.GetCultureGroup("nowhere"), &GetNullCultureGroup());
    EXPECT_EQ(&database.GetCultureGroup("noculturegroup"), &GetNullCultureGroup());
    EXPECT_FALSE(GetNullCultureGroup().IsValid());
    EXPECT_EQ(&GetNullCulture().GetGroup(), &GetNullCultureGroup());
    EXPECT_EQ(database.GetGroups().front(), &GetNullCultureGroup());
    EXPECT_EQ(database.GetCultureGroup("north").GetNumber(), 1);
    EXPECT_EQ(&Culture("fjord").GetGroup(), &database.GetCultureGroup("north"));
}

TEST_F(CultureDatabaseTest, ACultureDefinedAgainStaysInItsFirstGroupWithBothNameLists)
{
    CCultureDatabase& database =
        Read("north = { fjord = { male_names = { Arn } } } south = { dune = { } fjord = { male_names = { Bor } } } "
             "north = { ice = { } }");
    const CCulture& fjord = Culture("fjord");
    EXPECT_EQ(fjord.GetGroup().GetKey(), "north");
    EXPECT_EQ(fjord.GetMaleNames().names, (std::vector<CString>{"Arn", "Bor"}));
    const CCultureGroup& south = database.GetCultureGroup("south");
    ASSERT_EQ(south.GetCultures().size(), 1u);
    EXPECT_EQ(south.GetCultures()[0]->GetKey(), "dune");
    EXPECT_EQ(database.GetCultureGroup("north").GetCultures().size(), 2u) << "a group key again continues it";
    EXPECT_EQ(database.GetGroups().size(), 3u);
}

TEST_F(CultureDatabaseTest, NameEntriesGiveNamesKeysAndWeights)
{
    Read("north = { fjord = { male_names = { Arn Bor_BORKEY:7 Cal:abc Dag:-5 Eik_EIKKEY_extra:7 Fen:12x } } }");
    const SCultureNameList& names = Culture("fjord").GetMaleNames();
    EXPECT_EQ(names.names, (std::vector<CString>{"Arn", "Bor", "Cal", "Dag", "Eik", "Fen"}));
    EXPECT_EQ(names.keys, (std::vector<CString>{"", "BORKEY", "", "", "EIKKEY", ""}));
    EXPECT_EQ(names.weights, (std::vector<int32_t>{100, 7, 0, 0, 7, 12}));
    EXPECT_EQ(names.weightSum, 126);
}

TEST_F(CultureDatabaseTest, RandomNamesFollowTheWeightsAndAllZeroGivesNone)
{
    Read("north = { fjord = { female_names = { Ase:1 } male_names = { Arn:2 Bor:0 Cal:1 } } "
         "ice = { male_names = { Arn:0 Bor:0 } } }");
    const CCulture& fjord = Culture("fjord");
    EXPECT_EQ(fjord.GetRandomName(0), "Ase");
    EXPECT_EQ(fjord.GetRandomName(1), "Arn");
    EXPECT_EQ(fjord.GetRandomName(2), "Arn");
    EXPECT_EQ(fjord.GetRandomName(3), "Cal");
    EXPECT_EQ(fjord.GetRandomName(4), "Ase");
    EXPECT_EQ(Culture("ice").GetRandomName(12345), "");
}

TEST_F(CultureDatabaseTest, ALocalNameKeepsTheKeyOfItsFirstCulture)
{
    CCultureDatabase& database =
        Read("north = { fjord = { male_names = { Arn_ARNULF Asa_ASTA } female_names = { Asa_ASA } } "
             "ice = { male_names = { Arn_OTHER Arnulfo_ARNULF } } }");
    EXPECT_EQ(database.GetMaleNameKey("Arn"), "ARNULF");
    EXPECT_EQ(database.GetMaleNameKey("Asa"), "ASTA");
    EXPECT_EQ(database.GetFemaleNameKey("Asa"), "ASA");
    EXPECT_EQ(database.GetMaleNameKey("Nobody"), "");
    EXPECT_EQ(TranslateNameToCulture(Culture("ice"), Culture("fjord"), false, " Arn\n"), "Arnulfo");
    EXPECT_EQ(TranslateNameToCulture(Culture("ice"), Culture("fjord"), true, "Asa"), "");
    EXPECT_EQ(TranslateNameToCulture(Culture("ice"), GetNullCulture(), false, "Arn"), "");
}

TEST_F(CultureDatabaseTest, TheGrammarTransformIsReadLowerCased)
{
    Read("north = { a = { grammar_transform = FRENCH } b = { grammar_transform = Russian } "
         "c = { grammar_transform = klingon } d = { } }");
    EXPECT_EQ(Culture("a").GetGrammarTransform(), GRAMMAR_FRENCH);
    EXPECT_EQ(Culture("b").GetGrammarTransform(), GRAMMAR_RUSSIAN);
    EXPECT_EQ(Culture("c").GetGrammarTransform(), GRAMMAR_NONE);
    EXPECT_EQ(Culture("d").GetGrammarTransform(), GRAMMAR_NONE);
}

TEST_F(CultureDatabaseTest, FlagsChancesAndAffixesAreReadWithTheirDefaults)
{
    Read("north = { a = { seafarer = yes used_for_random = no father_name_chance = 55 from_dynasty_prefix = \"of \" "
         "color = { 255 0 0 } parent = b secondary_event_pictures = b } b = { } }");
    const CCulture& a = Culture("a");
    const CCulture& b = Culture("b");
    EXPECT_TRUE(a.HasFlag(CULTURE_SEAFARER));
    EXPECT_FALSE(a.HasFlag(CULTURE_USED_FOR_RANDOM));
    EXPECT_TRUE(b.HasFlag(CULTURE_USED_FOR_RANDOM));
    EXPECT_TRUE(b.HasFlag(CULTURE_ALLOW_IN_YENDRIM));
    EXPECT_FALSE(b.HasFlag(CULTURE_PREFIX));
    EXPECT_EQ(a.GetNamingChances()[2], 55);
    EXPECT_EQ(b.GetNamingChances()[0], 30);
    EXPECT_EQ(a.GetFromDynastyPrefix(), "of ");
    EXPECT_EQ(b.GetTribalName(), "TRIBAL_NAME_PROV");
    EXPECT_FLOAT_EQ(a.GetColor()[0], 1.0f);
    EXPECT_FALSE(a.IsWhite());
    EXPECT_TRUE(b.IsWhite());
    EXPECT_FALSE(GetNullCulture().IsWhite());
    EXPECT_EQ(&a.GetParent(), &GetNullCulture()) << "b was not defined yet";
    EXPECT_EQ(&a.GetSecondaryEventPicturesCulture(), &GetNullCulture()) << "resolved when a was read";
}

TEST_F(CultureDatabaseTest, ACultureNamedAfterItsKeyWritesNoName)
{
    Read("north = { a = { name = a } b = { name = bee } }");
    EXPECT_TRUE(Culture("a").GetNameField().empty());
    EXPECT_FALSE(Culture("a").ShouldBeSaved());
    EXPECT_EQ(WriteRecord(Culture("a"), false).find("name"), std::string::npos);
    EXPECT_EQ(Culture("b").GetNameField(), "bee");
    EXPECT_EQ(Culture("b").GetDisplayName(), "bee");
    EXPECT_NE(WriteRecord(Culture("b"), false).find("name=\"bee\""), std::string::npos);
}

TEST_F(CultureDatabaseTest, SavedNamesTravelAndANewGameTakesTheKeysNamesAgain)
{
    CCultureDatabase& database = Read("north = { a = { } b = { } }");
    database.GetCulture("a")->SetName("Riverfolk");
    database.GetCultureGroup("north").SetName("Northfolk");
    CByteBuffer buffer;
    CMemoryFile file(&buffer, true, FILE_MODE_TEXT, false);
    CScriptWriter writer(&file, false);
    database.WriteCultures(writer);
    database.WriteCultureGroups(writer);
    const std::string saved(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
    EXPECT_NE(saved.find("a="), std::string::npos) << saved;
    EXPECT_EQ(saved.find("b="), std::string::npos) << "a culture named by its key is not saved: " << saved;

    database.ResetNames();
    EXPECT_TRUE(Culture("a").GetNameField().empty());
    EXPECT_TRUE(database.GetCultureGroup("north").GetNameField().empty());
    auto parser = TextParser(saved);
    while (parser->GetLexer().Peek().GetKind() != TOKEN_END) {
        parser->ReadAssignment();
        if (parser->GetTokenText() == "north")
            database.ReadSavedCultureGroup(*parser);
        else
            database.ReadSavedCulture(*parser);
    }
    EXPECT_EQ(Culture("a").GetNameField(), "Riverfolk");
    EXPECT_EQ(database.GetCultureGroup("north").GetNameField(), "Northfolk");
}

TEST_F(CultureDatabaseTest, DeprecatedGraphicalCultureKeysAreLoggedAndReadingGoesOn)
{
    CLogCapture capture;
    Read("north = { graphical_culture = nothing a = { unit_graphical_culture = nothing seafarer = yes } }");
    EXPECT_EQ(capture.Texts(LOG_ERROR),
              (std::vector<std::string>{
                  "graphical_culture used for specifying graphical cultures for north culture group. Use "
                  "graphical_cultures instead!",
                  "unit_graphical_culture used for specifying graphical cultures for a culture. Use "
                  "graphical_cultures instead!"}));
    EXPECT_TRUE(Culture("a").HasFlag(CULTURE_SEAFARER));
    EXPECT_TRUE(CCultureDatabase::Instance().GetCultureGroup("north").GetGraphicalCultures().empty())
        << "an unknown graphical culture leaves the list empty";
}

TEST_F(CultureDatabaseTest, BadStatementsAreReportedAndSkipped)
{
    CLogCapture capture;
    CCultureDatabase& database = Read("} north = 3 south = { a = 4 b = { bogus = 1 } } east = { c = { } }");
    EXPECT_EQ(database.GetCulture("a"), nullptr);
    EXPECT_NE(database.GetCulture("b"), nullptr);
    EXPECT_NE(database.GetCulture("c"), nullptr);
}

TEST(CultureVowelTest, LowerCaseAndAccentedVowelsOnly)
{
    EXPECT_TRUE(IsVowel('y'));
    EXPECT_TRUE(IsVowel('a'));
    EXPECT_FALSE(IsVowel('A'));
    EXPECT_FALSE(IsVowel('b'));
    EXPECT_TRUE(IsVowel(233));
    EXPECT_FALSE(IsVowel(226));
}

}  // namespace
