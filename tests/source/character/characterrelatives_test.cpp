// Tests of the family questions of death and succession: the closest living relative, the surviving
// spouse's titles, the cached age, the realms of relatives refreshed, and the closeness tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/character/charrealmblock.h"
#include "source/demesne/demesne.h"
#include "source/title/minortitle.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
#include "tests/support/titlefiles.h"

namespace {

class CharacterRelativesTest : public testing::Test
{
protected:
    CCharacter& Person(const char* name, bool female, CCharacter* father = nullptr, CCharacter* mother = nullptr)
    {
        return m_World.MakePerson(name, female, father, mother);
    }
    uint16_t Bastard()
    {
        const CTrait& found = CTraitDatabase::Instance().FindByKey("bastard");
        if (found.IsValid())
            return uint16_t(found.GetIndex());
        return uint16_t(CTraitDatabase::Instance().Add(std::make_unique<CTrait>("bastard")).GetIndex());
    }
    // A ruler with a real demesne and the ruling mark.
    // Gives the character a county of its own.
    void Rule(CCharacter& character)
    {
        const std::string key = "c_realm_" + std::to_string(character.GetId());
        m_World.MakeTitle(key.c_str(), character);
        character.GetRulerData()->m_Flags2 |= RULER2_HOLDS_TITLES;
    }

    CTestWorldCharacters m_World;
};

TEST_F(CharacterRelativesTest, TheClosestLivingRelativePrefersLegitimateSons)
{
    const uint16_t bastard = Bastard();
    CCharacter& father = Person("Aldric", false);
    CCharacter& mother = Person("Adela", true);
    CCharacter& self = Person("Benedan", false, &father, &mother);
    CCharacter& daughter = Person("Celise", true, &self);
    CCharacter& son = Person("Corvin", false, &self);
    EXPECT_EQ(&self.GetClosestLivingRelative(), &son) << "the earlier daughter is passed over for a son";

    CCharacter& other = Person("Darian", false);
    CCharacter& legitimateDaughter = Person("Elsabet", true, &other);
    CCharacter& bastardSon = Person("Feron", false, &other);
    bastardSon.AddTrait(bastard);
    EXPECT_EQ(&other.GetClosestLivingRelative(), &legitimateDaughter);
    CCharacter& grandson = Person("Galant", false, nullptr, &legitimateDaughter);
    EXPECT_EQ(&other.GetClosestLivingRelative(), &grandson) << "her legitimate son comes first";

    // Only bastards: the first living parent, the father when his tier is at least the mother's.
    CCharacter& lonely = Person("Hadrien", false, &father, &mother);
    Person("Ivor", false, &lonely).AddTrait(bastard);
    EXPECT_EQ(&lonely.GetClosestLivingRelative(), &father);
    m_World.MakeTitle("d_ford", mother);
    EXPECT_EQ(&lonely.GetClosestLivingRelative(), &mother) << "the mother outranks him";

    // A dead child counts for nothing.
    CCharacter& widower = Person("Jorvan", false);
    CCharacter& dead = Person("Kellan", false, &widower);
    dead.SetDying(true);
    EXPECT_FALSE(widower.GetClosestLivingRelative().IsValid());
    (void)daughter;
}

TEST_F(CharacterRelativesTest, AWidowKeepsHerOwnMinorTitlesAndLosesThoseOfTheMarriage)
{
    CMinorTitle consort("title_consort_test", 1);
    ReadTitleBlock(consort, "title_consort_test", "spouse_context = yes");
    CMinorTitle ownTitle("title_own_test", 2);
    ReadTitleBlock(ownTitle, "title_own_test", "");
    CCharacter& husband = Person("Lucan", false);
    CCharacter& wife = Person("Oriane", true);
    husband.AddSpouse(wife);
    wife.AddSpouse(husband);
    wife.GetRulerData()->m_MinorTitles = {&consort, &ownTitle};

    wife.OnSpouseDied(husband);
    EXPECT_FALSE(wife.HoldsMinorTitle(consort));
    EXPECT_TRUE(wife.HoldsMinorTitle(ownTitle));
    EXPECT_TRUE(wife.GetSpouses().empty());
    EXPECT_EQ(wife.GetFormerSpouses(), std::vector<CCharacter*>{&husband});
    wife.OnSpouseDied(husband);
    EXPECT_EQ(wife.GetFormerSpouses().size(), 1u) << "a former spouse is listed once";
}

TEST_F(CharacterRelativesTest, TheAgeCountsFromTheBirthday)
{
    CCharacter& person = Person("Perrin", false);
    person.SetBirthDate(DateOf("1040.3.10"));
    const struct
    {
        const char* today;
        int32_t age;
    } cases[] = {{"1066.3.9", 25}, {"1066.3.10", 26}, {"1066.12.31", 26}, {"1040.3.10", 0}, {"1039.1.1", 0}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.today);
        m_World.m_World.State().SetDate(DateOf(expected.today));
        person.UpdateAge();
        EXPECT_EQ(person.GetAge(), expected.age);
    }

    // A dead character keeps the difference of the calendar years.
    CCharacter& dead = Person("Selene", true);
    dead.SetBirthDate(DateOf("1000.12.20"));
    dead.SetDeathDate(DateOf("1001.12.19"));
    m_World.m_World.State().SetDate(DateOf("1066.1.1"));
    dead.UpdateAge();
    EXPECT_EQ(dead.GetAge(), 1);
}

TEST_F(CharacterRelativesTest, AGreatGrandchildsRealmIsRefreshedAndAGreatGreatGrandchildsNot)
{
    m_World.m_World.State().SetCampaignStarted(true);
    CCharacter& self = Person("Tancred", false);
    CCharacter& child = Person("Ulric", false, &self);
    CCharacter& grandchild = Person("Vesna", true, &child);
    CCharacter& greatGrandchild = Person("Wendel", false, nullptr, &grandchild);
    CCharacter& greatGreatGrandchild = Person("Yara", true, &greatGrandchild);
    for (CCharacter* relative : {&child, &grandchild, &greatGrandchild, &greatGreatGrandchild})
        Rule(*relative);

    self.RefreshRelativesRealms(true, false);
    EXPECT_EQ(greatGrandchild.GetDemesne().GetRealmUpdateCount(), 1);
    EXPECT_EQ(greatGreatGrandchild.GetDemesne().GetRealmUpdateCount(), 0);

    // Before the campaign starts every refresh is only marked for later.
    m_World.m_World.State().SetCampaignStarted(false);
    self.RefreshRelativesRealms(true, false);
    EXPECT_EQ(child.GetDemesne().GetRealmUpdateCount(), 1);
    EXPECT_TRUE(child.GetDemesne().IsRealmUpdatePending());
}

TEST_F(CharacterRelativesTest, CloseFamilyCloseRelativesAndSiblings)
{
    CCharacter& grandfather = Person("Mathis", false);
    CCharacter& father = Person("Orrel", false, &grandfather);
    CCharacter& aunt = Person("Selene", true, &grandfather);
    CCharacter& mother = Person("Doriane", true);
    CCharacter& self = Person("Berenice", true, &father, &mother);
    CCharacter& sister = Person("Celise", true, &father, &mother);
    CCharacter& cousin = Person("Perrin", false, nullptr, &aunt);
    CCharacter& nephew = Person("Edmer", false, nullptr, &sister);
    CCharacter& husband = Person("Galant", false);
    husband.AddSpouse(self);
    self.AddSpouse(husband);

    EXPECT_TRUE(self.IsCloseTo(husband, true));
    EXPECT_TRUE(self.IsCloseTo(husband, false));
    m_World.MakeTitle("c_ash", self);
    EXPECT_FALSE(self.IsCloseTo(husband, false)) << "a landed wife only when landed characters count";
    EXPECT_TRUE(self.IsCloseRelative(husband));

    EXPECT_TRUE(aunt.IsCloseRelative(self)) << "an aunt";
    EXPECT_TRUE(nephew.IsCloseRelative(self)) << "a nephew";
    EXPECT_TRUE(sister.IsCloseRelative(self));
    EXPECT_FALSE(cousin.IsCloseRelative(self)) << "a cousin is no close relative";

    std::vector<CCharacter*> siblings;
    self.GetSiblings(siblings);
    EXPECT_EQ(siblings, std::vector<CCharacter*>{&sister}) << "a full sibling once, though both parents list her";

    CCharacter* array[2] = {&sister, nullptr};
    int32_t count = 1;
    father.AppendChildren(array, count, 2, GetNullCharacter());
    EXPECT_EQ(count, 2);
    EXPECT_EQ(array[1], &self);
}

}  // namespace
