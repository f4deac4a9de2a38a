// Tests of the trait database: indices and the default trait, opposites and opinions resolved by key,
// the lists and slots traits are sorted into, the derived customisation cost, and keys defined twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "source/defines/defines.h"
#include "source/main/gamelogchannel.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/fixed.h"
#include "tests/support/logcapture.h"
#include "tests/support/textparser.h"

namespace {

class TraitDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override { CTraitDatabase::Destroy(); }
    void TearDown() override
    {
        CTraitDatabase::Destroy();
        ResetDefines();
    }

    static CTraitDatabase& Database() { return CTraitDatabase::Instance(); }
    static void Load(const std::string& text)
    {
        Database().ReadFile(*TextParser(text));
        Database().ResolveAll();
    }
    static const CTrait& Trait(const char* key) { return Database().FindByKey(key); }
    static bool Lists(ETraitList list, const CTrait& trait)
    {
        const std::vector<const CTrait*>& traits = Database().GetList(list);
        return std::find(traits.begin(), traits.end(), &trait) != traits.end();
    }
    static int32_t Starting(const std::vector<std::string>& lines, const std::string& text)
    {
        return int32_t(std::count_if(lines.begin(), lines.end(),
                                     [&text](const std::string& line) { return line.rfind(text, 0) == 0; }));
    }
};

TEST_F(TraitDatabaseTest, TheFirstTraitIsIndexOneAndIndicesOutsideGiveTheDefaultTrait)
{
    CLogCapture log;
    Load("brave = { }\ncraven = { }\n");
    EXPECT_EQ(Trait("brave").GetIndex(), 1);
    EXPECT_EQ(Trait("craven").GetIndex(), 2);
    ASSERT_EQ(Database().GetCount(), 3);
    for (const int32_t index : {0, -1, Database().GetCount()}) {
        EXPECT_EQ(&Database().GetTrait(index), &GetDefaultTrait()) << index;
        EXPECT_FALSE(Database().GetTrait(index).IsValid()) << index;
    }
    EXPECT_EQ(&Database().GetTrait(2), &Trait("craven"));
    EXPECT_EQ(&Trait(""), &GetDefaultTrait());
    EXPECT_EQ(&Trait("Brave"), &GetDefaultTrait());
    const std::vector<std::string> setup = log.Texts(LOG_SETUP);
    EXPECT_EQ(setup.front(), "Trait #0 tag =  name = ");
    EXPECT_EQ(setup.back(), "Trait #2 tag = craven name = craven");
}

TEST_F(TraitDatabaseTest, OppositesAreMadeSymmetricOnce)
{
    CLogCapture log;
    Load("a = { opposites = { b } }\nb = { }\nc = { opposites = { d } }\nd = { opposites = { c } }\n"
         "e = { opposites = { nobody a a } }\n");
    EXPECT_EQ(Trait("a").GetOppositeIndices(), (std::vector<int32_t>{Trait("b").GetIndex(), Trait("e").GetIndex()}));
    EXPECT_EQ(Trait("b").GetOppositeIndices(), (std::vector<int32_t>{Trait("a").GetIndex()}));
    EXPECT_EQ(Trait("c").GetOppositeIndices(), (std::vector<int32_t>{Trait("d").GetIndex()}));
    EXPECT_EQ(Trait("d").GetOppositeIndices(), (std::vector<int32_t>{Trait("c").GetIndex()}));
    EXPECT_EQ(Trait("e").GetOppositeIndices(), (std::vector<int32_t>{Trait("a").GetIndex()}));
    EXPECT_TRUE(Trait("a").GetOppositeNames().empty());
    const std::vector<std::string> setup = log.Texts(LOG_SETUP);
    EXPECT_EQ(Starting(setup, "Made "), 4) << "a-b once, c-d twice, e-a once";
    EXPECT_EQ(Starting(setup, "Made b into opposite of a"), 1);
    EXPECT_EQ(Starting(log.Texts(LOG_ERROR), "Try to make unknown trait nobody into opposite of e"), 1);
}

TEST_F(TraitDatabaseTest, AnOpinionOfNoTraitIsLoggedAndDropped)
{
    CLogCapture log;
    Load("a = { opinions = { b = 10 ghost = -5 } }\nb = { opinions = { a = -3 } }\n");
    ASSERT_EQ(Trait("a").GetOpinionEntries().size(), 1u);
    EXPECT_EQ(Trait("a").GetOpinionEntries()[0].traitIndex, Trait("b").GetIndex());
    EXPECT_EQ(Trait("a").GetOpinionEntries()[0].value, 10);
    EXPECT_EQ(Trait("b").GetOpinionEntries()[0].traitIndex, Trait("a").GetIndex());
    EXPECT_EQ(log.Texts(LOG_ERROR), (std::vector<std::string>{"Illegal opinion of ghost for trait a"}));
}

TEST_F(TraitDatabaseTest, TraitsAreSortedIntoTheirListsAndSlots)
{
    Load("bastard = { education = yes attribute = martial }\n"
         "legit_bastard = { }\n"
         "decadent = { education = yes }\n"
         "drilled = { education = yes attribute = martial }\n"
         "envoy = { education = yes }\n"
         "raider = { leader = yes random = no }\n"
         "scout = { leader = yes }\n"
         "broken = { incapacitating = yes }\n"
         "heir = { inherit_chance = 20 personality = yes }\n"
         "sickly = { is_health = yes is_epidemic = yes is_symptom = yes }\n"
         "lowborn = { caste_tier = 2 }\n"
         "wanderer = { lifestyle = yes childhood = yes religious_branch = dawn }\n"
         "cousin_born = { inbred = yes }\n"
         "lunatic = { }\n");
    EXPECT_EQ(&Database().GetSlot(TRAIT_SLOT_BASTARD), &Trait("bastard"));
    EXPECT_EQ(&Database().GetSlot(TRAIT_SLOT_LEGIT_BASTARD), &Trait("legit_bastard"));
    EXPECT_TRUE(Trait("bastard").HasFlag(TRAIT_BASTARD));
    EXPECT_TRUE(Trait("legit_bastard").HasFlag(TRAIT_BASTARD));
    EXPECT_FALSE(Trait("drilled").HasFlag(TRAIT_BASTARD));
    EXPECT_EQ(&Database().GetSlot(TRAIT_SLOT_DECADENT), &Trait("decadent"));
    EXPECT_EQ(&Database().GetSlot(TRAIT_SLOT_CASTE_TIER_2), &Trait("lowborn"));
    EXPECT_EQ(&Database().GetSlot(TRAIT_SLOT_INBRED), &Trait("cousin_born"));
    EXPECT_EQ(&Database().GetSlot(TRAIT_SLOT_LUNATIC), &Trait("lunatic"));
    EXPECT_FALSE(Database().GetSlot(TRAIT_SLOT_TWIN).IsValid());

    // A special name or decadent keeps a trait out of the education lists.
    EXPECT_EQ(Database().GetList(TRAIT_LIST_EDUCATION),
              (std::vector<const CTrait*>{&Trait("drilled"), &Trait("envoy")}));
    EXPECT_EQ(Database().GetList(TRAIT_LIST_MARTIAL_EDUCATION), (std::vector<const CTrait*>{&Trait("drilled")}));
    EXPECT_EQ(Database().GetList(TRAIT_LIST_DIPLOMACY_EDUCATION), (std::vector<const CTrait*>{&Trait("envoy")}));
    EXPECT_FALSE(Lists(TRAIT_LIST_GENERAL, Trait("bastard")));

    EXPECT_EQ(Database().GetList(TRAIT_LIST_RANDOM_LEADER), (std::vector<const CTrait*>{&Trait("scout")}));
    EXPECT_FALSE(Lists(TRAIT_LIST_GENERAL, Trait("broken")));
    EXPECT_TRUE(Lists(TRAIT_LIST_GENERAL, Trait("raider")));
    EXPECT_TRUE(Lists(TRAIT_LIST_INHERITABLE, Trait("heir")));
    EXPECT_TRUE(Lists(TRAIT_LIST_PERSONALITY, Trait("heir")));
    EXPECT_TRUE(Lists(TRAIT_LIST_HEALTH, Trait("sickly")));
    EXPECT_TRUE(Lists(TRAIT_LIST_EPIDEMIC, Trait("sickly")));
    EXPECT_TRUE(Lists(TRAIT_LIST_SYMPTOM, Trait("sickly")));
    EXPECT_TRUE(Lists(TRAIT_LIST_CASTE, Trait("lowborn")));
    EXPECT_TRUE(Lists(TRAIT_LIST_LIFESTYLE, Trait("wanderer")));
    EXPECT_TRUE(Lists(TRAIT_LIST_CHILDHOOD, Trait("wanderer")));
    EXPECT_TRUE(Lists(TRAIT_LIST_RELIGIOUS_BRANCH, Trait("wanderer")));
}

TEST_F(TraitDatabaseTest, TheCostIsDerivedUnlessTheFileGivesOne)
{
    NDefines::NRulerDesigner::COST_ATTRIB = Fixed(5000);
    NDefines::NRulerDesigner::COST_FERTILITY = Fixed(5000);
    NDefines::NRulerDesigner::COST_CHURCH_OPINION = Fixed(250);
    NDefines::NRulerDesigner::COST_COMBAT_RATING = Fixed(1000);
    Load("envoy = { diplomacy = 2 }\n"
         "free = { diplomacy = 2 yendrim_cost = 0 }\n"
         "barren = { fertility = -20 }\n"
         "fertile = { fertility = 5 }\n"
         "pious = { church_opinion = 2 }\n"
         "clumsy = { combat_rating = -3 }\n"
         "penalised = { martial = 1 martial_penalty = -2 }\n");
    struct SCase
    {
        const char* key;
        int32_t cost;
    };
    // diplomacy 2: 2000 x 5000 / 1000 = 10000 thousandths; fertility -20 would give -100000 but the term
    // stops at -50000; a church opinion of 2 gives 2000 x 250 / 1000 = 500, rounded half away from zero;
    // a negative combat rating counts twice; the penalty adds only when negative.
    const SCase cases[] = {{"envoy", 10}, {"free", 0},    {"barren", -50},  {"fertile", 25},
                           {"pious", 1},  {"clumsy", -6}, {"penalised", -5}};
    for (const SCase& test : cases)
        EXPECT_EQ(Trait(test.key).GetCustomisationCost(), test.cost) << test.key;
}

TEST_F(TraitDatabaseTest, AKeyDefinedTwiceGivesTwoTraitsAndTheLookUpFindsTheLater)
{
    Load("brave = { martial = 1 }\nbrave = { martial = 3 personality = yes }\n");
    ASSERT_EQ(Database().GetCount(), 3);
    EXPECT_EQ(Trait("brave").GetIndex(), 2);
    EXPECT_EQ(Database().GetTrait(1).GetKey(), "brave");
    EXPECT_EQ(Database().GetList(TRAIT_LIST_GENERAL).size(), 2u);
}

TEST_F(TraitDatabaseTest, CachedHoldersAreEmptiedForCachedTraitsOnly)
{
    Load("marked = { cached = yes }\nplain = { }\n");
    const_cast<CTrait&>(Trait("marked")).GetCachedHolders().push_back(7);
    const_cast<CTrait&>(Trait("plain")).GetCachedHolders().push_back(8);
    Database().ClearCachedHolders();
    EXPECT_TRUE(const_cast<CTrait&>(Trait("marked")).GetCachedHolders().empty());
    EXPECT_EQ(const_cast<CTrait&>(Trait("plain")).GetCachedHolders().size(), 1u);
}

}  // namespace
