// Tests of portrait DNA and properties: the same id draws the same on every run, twins nearly copy each
// other, DNA comes from children when parents have none, and bad letters from saves are handled.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "korvathlib/graphics/portraittype.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/portrait/portraitdna.h"
#include "source/portrait/portraitpropertydatabase.h"
#include "source/portrait/portraittypetable.h"
#include "source/script/scope.h"
#include "tests/support/dates.h"
#include "tests/support/faketriggers.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

class CharacterDnaTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedLength = NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES;
        NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES = 11;
        CreatePortraitPropertyDatabase().ReadEntries(
            *TextParser("hair = { a = { factor = 10 } b = { factor = 0 } c = { } }\n"
                        "beard = { a = { } b = { } }\n"
                        "eyes = { }\n"
                        "clothes = { a = { factor = 5 } b = { factor = 5 } }\n"
                        "headgear = { a = { } b = { } c = { } }\n"));
        ReadTypeName();
        m_Type.GetLayers() = {{"GFX_hair:p0:k"}, {"GFX_beard:p1"}, {"GFX_clothes:p3:k"}};
        CPortraitTypeTable::Instance().Add(m_Type);
    }
    void TearDown() override
    {
        CPortraitTypeTable::Instance().Clear();
        NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES = m_SavedLength;
    }
    void ReadTypeName()
    {
        auto parser = TextParser("portraitType = { name = \"PORTRAIT_northfolk\" }\n");
        parser->ReadAssignment();
        m_Type.Read(*parser);
    }

    CCharacter& Person(const char* name, CCharacter* father, CCharacter* mother)
    {
        CCharacter& person = m_World.MakeCharacter(name);
        person.SetGraphicalCulture(m_Culture);
        if (father != nullptr) {
            person.SetFather(*father);
            father->AddChild(person);
        }
        if (mother != nullptr) {
            person.SetMother(*mother);
            mother->AddChild(person);
        }
        return person;
    }

    int32_t m_SavedLength = 0;
    CTestWorldCharacters m_World;
    CCulture m_Culture{"northfolk"};
    CPortraitType m_Type;
};

TEST_F(CharacterDnaTest, TheSameIdDrawsTheSameDnaAndProperties)
{
    CCharacter& person = Person("Aldric", nullptr, nullptr);
    GenerateDNA(person, 4, nullptr, nullptr, nullptr);
    person.GeneratePortraitProperties();
    const CString dna = person.GetDna();
    const CString properties = person.GetPortraitProperties();
    EXPECT_EQ(dna.size(), 11u);
    EXPECT_EQ(properties.size(), 5u);
    EXPECT_NE(properties[0], 'a') << "the option of weight 0 (stored as 'a') is never picked";
    person.SetDna(CString());
    person.SetPortraitProperties(CString());
    GenerateDNA(person, 4, nullptr, nullptr, nullptr);
    person.GeneratePortraitProperties();
    EXPECT_EQ(person.GetDna(), dna);
    EXPECT_EQ(person.GetPortraitProperties(), properties);
    EXPECT_FALSE(person.ArePortraitPropertiesPending());
}

TEST_F(CharacterDnaTest, ATwinCopiesTheFirstWithAFewLettersChanged)
{
    NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES = 2000;
    CCharacter& father = Person("Benedan", nullptr, nullptr);
    CCharacter& mother = Person("Celise", nullptr, nullptr);
    GenerateDNA(father, 0, nullptr, nullptr, nullptr);
    GenerateDNA(mother, 0, nullptr, nullptr, nullptr);
    CCharacter& first = Person("Darian", &father, &mother);
    CCharacter& second = Person("Elsabet", &father, &mother);
    first.SetBirthDate(DateOf("1050.5.5"));
    second.SetBirthDate(DateOf("1050.5.5"));
    GenerateDNA(first, 4, nullptr, nullptr, nullptr);
    GenerateDNA(second, 4, nullptr, nullptr, nullptr);
    ASSERT_EQ(second.GetDna().size(), 2000u);
    int32_t different = 0;
    for (size_t index = 0; index < 2000; ++index)
        different += first.GetDna()[index] != second.GetDna()[index];
    // About 5 % drawn afresh, of which a 26th lands on the same letter.
    EXPECT_GT(different, 50);
    EXPECT_LT(different, 150);
}

TEST_F(CharacterDnaTest, DnaComesFromAChildWhenTheParentsHaveNone)
{
    CCharacter& parent = Person("Feron", nullptr, nullptr);
    CCharacter& other = Person("Galia", nullptr, nullptr);
    CCharacter& child = Person("Hadrien", &parent, &other);
    child.SetDna("abcdefghijk");
    other.SetDna("kjihgfedcba");
    GenerateDNA(parent, 4, nullptr, nullptr, nullptr);
    int32_t fromFamily = 0;
    for (size_t index = 0; index < 11; ++index)
        fromFamily +=
            parent.GetDna()[index] == child.GetDna()[index] || parent.GetDna()[index] == other.GetDna()[index];
    EXPECT_GE(fromFamily, 8) << parent.GetDna();

    // The combination reads '0' past the end of a short parent.
    uint32_t seed = 7;
    const CString combined = CombineDna("ab", "cd", 0.0, seed, 4);
    EXPECT_EQ(combined.substr(2), "00");
}

TEST_F(CharacterDnaTest, BadLettersFromASaveArePickedAgainAndNeverUsedAsAnIndex)
{
    CCharacter& person = Person("Ivor", nullptr, nullptr);
    const struct
    {
        const char* properties;
        const char* dna;
    } cases[] = {{"~~~~~", "ab!d\xff"}, {"z", "a"}, {"", ""}, {"\x80\x01", "AZaz09"}};
    for (const auto& input : cases) {
        SCOPED_TRACE(input.properties);
        person.SetDna(input.dna);
        person.CheckDna();
        for (char letter : person.GetDna())
            EXPECT_TRUE(letter == '0' || (letter >= 'a' && letter <= 'z')) << person.GetDna();
        person.SetPortraitProperties(input.properties);
        CheckPortraitProperties(person, false);
        const CString& checked = person.GetPortraitProperties();
        // The kept layers (hair, clothes) hold a known option afterwards.
        ASSERT_GE(checked.size(), 4u);
        EXPECT_TRUE(checked[0] == '0' || checked[0] == 'b') << checked;
        EXPECT_TRUE(checked[3] == '0' || checked[3] == 'a') << checked;
    }
}

TEST_F(CharacterDnaTest, AForcedPortraitKeepsItsBeardAndHair)
{
    CCharacter& person = Person("Jorvan", nullptr, nullptr);
    person.SetForcedPortrait(true);
    person.SetPortraitProperties("zz0a0");
    CheckPortraitProperties(person, true);
    EXPECT_EQ(person.GetPortraitProperties().substr(0, 2), "zz");
}

TEST(PortraitPropertyTest, OptionsWeighInTheScopeAsWeightedValues)
{
    CTestWorldCharacters world;
    CFakeTriggers triggers;
    CPortraitPropertyDatabase& database = CreatePortraitPropertyDatabase();
    database.ReadEntries(*TextParser("faces = {\n"
                                     "  a = { factor = 10 }\n"
                                     "  b = { }\n"
                                     "  c = { factor = 4 modifier = { factor = 0 holds = yes } }\n"
                                     "  d = { factor = 3 modifier = { factor = 2 holds = no } }\n"
                                     "  e = { trigger = { holds = no } factor = 7 }\n"
                                     "  f = { factor = 2 modifier = { factor = 3 holds = yes } }\n"
                                     "}\n"));
    ASSERT_EQ(database.GetEntries().size(), 1u);
    const CPortraitProperty& faces = *database.GetEntries().front();
    CScope scope(world.MakeCharacter("Sitter"), GetNullTitle());
    const int32_t weights[] = {10000, 1000, 0, 3000, 0, 6000};
    ASSERT_EQ(faces.GetOptionCount(), 6);
    for (int32_t option = 0; option < 6; ++option)
        EXPECT_EQ(faces.GetOptionWeight(option, scope), weights[option]) << "option " << option;
    EXPECT_EQ(faces.GetOptionWeight(6, scope), 0);
    EXPECT_EQ(faces.GetOptionWeight(-1, scope), 0);
    // Draws fall into the weights in order, modulo their total of 20000; options of weight 0 never come.
    const struct
    {
        int32_t draw;
        int32_t option;
    } picks[] = {{0, 0}, {9999, 0}, {10000, 1}, {10999, 1}, {11000, 3}, {13999, 3}, {14000, 5}, {19999, 5}, {20000, 0}};
    for (const auto& pick : picks)
        EXPECT_EQ(faces.PickOption(pick.draw, scope), pick.option) << "draw " << pick.draw;
}

}  // namespace
