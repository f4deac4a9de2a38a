// Tests of relation kinds between two characters of a hand-built family: spouses and first wives, uncles
// married to nieces, half siblings, in-laws, friends, forbidden kin under the religions' marriage rules, and
// the higher-ranked parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"

namespace {

class CharacterRelationTest : public testing::Test
{
protected:
    CCharacter& Person(const char* name, bool female, CCharacter* father = nullptr, CCharacter* mother = nullptr)
    {
        return m_World.MakePerson(name, female, father, mother);
    }
    static void Marry(CCharacter& husband, CCharacter& wife)
    {
        husband.AddSpouse(wife);
        wife.AddSpouse(husband);
    }

    CInstalledTextDatabase m_Texts{"REL_WIFE;wife;\nREL_FIRSTWIFE;first wife;\nREL_FRIEND_MALE;friend;\n"
                                   "REL_COUSIN_FEMALE;cousin;\nREL_COUSIN_MALE;cousin;\n"};
    CTestWorldCharacters m_World;
};

TEST_F(CharacterRelationTest, SpousesUnclesNiecesAndSiblings)
{
    CCharacter& grandfather = Person("Aldric", false);
    CCharacter& grandmother = Person("Adela", true);
    CCharacter& uncle = Person("Benedan", false, &grandfather, &grandmother);
    CCharacter& brother = Person("Corvin", false, &grandfather, &grandmother);
    CCharacter& niece = Person("Celise", true, &brother);
    CCharacter& halfBrother = Person("Darian", false, nullptr, &grandmother);
    CCharacter& stranger = Person("Feron", false);

    const struct
    {
        const CCharacter* subject;
        const CCharacter* other;
        int32_t kind;
    } unmarried[] = {
        {&grandfather, &uncle, 1},         {&uncle, &grandfather, 2},  {&uncle, &brother, 6},
        {&halfBrother, &uncle, 8},         {&uncle, &niece, 14},       {&niece, &uncle, 23},
        {&grandmother, &niece, 11},        {&niece, &grandfather, 19}, {&stranger, &uncle, 59},
        {&uncle, &GetNullCharacter(), 59},
    };
    for (const auto& expected : unmarried) {
        SCOPED_TRACE(expected.subject->GetBirthName() + " / " + expected.other->GetBirthName());
        EXPECT_EQ(expected.subject->GetRelationKind(*expected.other, false), expected.kind);
    }

    // A man married to his brother's daughter: uncle and husband, niece and wife.
    Marry(uncle, niece);
    EXPECT_EQ(uncle.GetRelationKind(niece, false), 52);
    EXPECT_EQ(niece.GetRelationKind(uncle, false), 43);

    // The wife who ends a spouse list of several is the first wife; a sole wife is a wife.
    CCharacter& husband = Person("Galant", false);
    CCharacter& first = Person("Fiora", true);
    Marry(husband, first);
    EXPECT_EQ(first.GetRelationKind(husband, false), 32);
    EXPECT_EQ(husband.GetRelationKind(first, false), 31);
    CCharacter& second = Person("Marise", true);
    Marry(husband, second);
    EXPECT_EQ(second.GetRelationKind(husband, false), 33);
    EXPECT_EQ(first.GetRelationKind(husband, false), 32);
    EXPECT_EQ(second.GetRelationTypeName(husband, false), "first wife");
}

TEST_F(CharacterRelationTest, InLawsCountOnlyLivingSpouses)
{
    CCharacter& father = Person("Hadrien", false);
    CCharacter& wife = Person("Oriane", true, &father);
    CCharacter& husband = Person("Lucan", false);
    Marry(husband, wife);
    EXPECT_EQ(father.GetRelationKind(husband, false), 34);
    EXPECT_EQ(husband.GetRelationKind(father, false), 38);
    CDate death = Date_1_1_1;
    death.Parse("2.1.1");
    wife.SetDeathDate(death);
    m_World.m_World.State().SetDate([] {
        CDate date = Date_1_1_1;
        date.Parse("10.1.1");
        return date;
    }());
    EXPECT_EQ(father.GetRelationKind(husband, false), 59) << "a dead spouse's father is no father-in-law";
}

TEST_F(CharacterRelationTest, FriendsAndRivalsUnlessFriendsAreSkipped)
{
    CCharacter& one = Person("Ivor", false);
    CCharacter& two = Person("Jorvan", false);
    one.GetRulerData()->m_Friends.push_back(&two);
    EXPECT_EQ(one.GetRelationKind(two, false), 57);
    EXPECT_EQ(one.GetRelationKind(two, true), 59);
    EXPECT_EQ(one.GetRelationTypeName(two, false), "friend");
    EXPECT_EQ(two.GetRelationKind(one, false), 59);
    two.GetRulerData()->m_Rivals.push_back(&one);
    EXPECT_EQ(two.GetRelationKind(one, false), 58);
}

TEST_F(CharacterRelationTest, CousinsAreForbiddenKinUnlessTheReligionAllowsIt)
{
    CCharacter& grandfather = Person("Mathis", false);
    CCharacter& father = Person("Orrel", false, &grandfather);
    CCharacter& aunt = Person("Selene", true, &grandfather);
    CCharacter& cousin = Person("Perrin", false, &father);
    CCharacter& other = Person("Elsabet", true, nullptr, &aunt);
    EXPECT_EQ(cousin.GetRelationKind(other, false), 26);
    EXPECT_EQ(other.GetRelationKind(cousin, false), 26);
    EXPECT_EQ(cousin.GetRelationTypeName(other, false), "cousin");

    CReligionGroup group("old_faiths", 1);
    CReligion strict(group, "strict");
    strict.SetSetting(RELIGION_SETTING_cousin_marriage, false);
    cousin.SetReligion(strict);
    other.SetReligion(strict);
    int32_t weight = 0;
    EXPECT_TRUE(cousin.IsForbiddenKinForMarriage(other, &weight));
    EXPECT_EQ(weight, 13);
    CReligion lenient(group, "lenient");
    lenient.SetSetting(RELIGION_SETTING_cousin_marriage, true);
    other.SetReligion(lenient);
    weight = 0;
    EXPECT_FALSE(cousin.IsForbiddenKinForMarriage(other, &weight));
    EXPECT_EQ(weight, 0);
    EXPECT_TRUE(father.IsForbiddenKin(cousin, false, false, false, &weight, false, true, true, true));
    EXPECT_EQ(weight, 50);
}

TEST_F(CharacterRelationTest, CloseFamilyListsEachRelativeOnceAndNeverTheCharacter)
{
    CCharacter& greatGrandfather = Person("Ulric", false);
    CCharacter& greatUncle = Person("Kellan", false, &greatGrandfather);
    CCharacter& grandfather = Person("Aldric", false, &greatGrandfather);
    CCharacter& father = Person("Benedan", false, &grandfather);
    CCharacter& uncle = Person("Corvin", false, &grandfather);
    CCharacter& mother = Person("Adela", true);
    CCharacter& self = Person("Darian", false, &father, &mother);
    CCharacter& sister = Person("Celise", true, &father, &mother);
    CCharacter& nephew = Person("Edmer", false, nullptr, &sister);
    CCharacter& son = Person("Feron", false, &self);
    CCharacter& grandson = Person("Galant", false, &son);

    std::vector<CCharacter*> family;
    self.GetCloseFamily(family, false, false, false, false, false);
    EXPECT_EQ(family, (std::vector<CCharacter*>{&son, &father, &sister, &mother}));
    family.clear();
    self.GetCloseFamily(family, true, true, true, true, true);
    for (CCharacter* relative :
         {&son, &grandson, &father, &sister, &nephew, &grandfather, &uncle, &greatUncle, &mother})
        EXPECT_EQ(std::count(family.begin(), family.end(), relative), 1) << relative->GetBirthName();
    EXPECT_EQ(std::count(family.begin(), family.end(), &self), 0);
    EXPECT_EQ(family.size(), 9u);
}

TEST_F(CharacterRelationTest, TheHigherRankedParentAndTheFatherOnTies)
{
    CCharacter& father = Person("Tancred", false);
    CCharacter& mother = Person("Doriane", true);
    CCharacter& daughter = Person("Berenice", true, &father, &mother);
    m_World.MakeTitle("c_ash", father);
    m_World.MakeTitle("d_ford", mother);
    EXPECT_EQ(&daughter.GetHigherRankedParent(), &mother);
    m_World.MakeTitle("d_high", father);
    EXPECT_EQ(&daughter.GetHigherRankedParent(), &father) << "equal tiers: the father";
}

}  // namespace
