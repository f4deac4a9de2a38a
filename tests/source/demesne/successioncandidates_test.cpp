// Tests of the succession candidate collectors: gender laws, ultimogeniture, bastards in ordinary and
// turkish mode, designated heirs, the ancestor walk's stop, the recursion bound and the division heirs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "tests/support/successionworld.h"
#include "tests/support/textparser.h"

namespace {

using NameList = std::vector<std::string>;

// A king with four children (Anna, Bert, Cara, Dan from the eldest), a grandson through Anna (Ed, whose
// father is of another house) and one through Bert (Finn).
class CandidateFamily : public CSuccessionWorld
{
public:
    CandidateFamily()
        : m_King(Person("King", false, 1050)), m_Queen(Person("Queen", true, 1052)),
          m_Anna(Person("Anna", true, 1070, &m_King, &m_Queen)), m_Bert(Person("Bert", false, 1072, &m_King, &m_Queen)),
          m_Cara(Person("Cara", true, 1074, &m_King, &m_Queen)), m_Dan(Person("Dan", false, 1076, &m_King, &m_Queen)),
          m_Hugo(Person("Hugo", false, 1068)), m_Ed(Person("Ed", false, 1090, &m_Hugo, &m_Anna)),
          m_Finn(Person("Finn", false, 1092, &m_Bert)),
          m_Realm(LawTitle("k_aster", m_King, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC))
    {
        m_Hugo.SetDynasty(m_OtherHouse);
        m_Ed.SetDynasty(m_OtherHouse);
    }

    // The descendants from the king into the two lists.
    void Collect(int32_t gender, bool turkish, bool reverse)
    {
        m_Realm.SetGenderLaw(gender);
        m_King.SetSuccessionScore(UINT32_MAX);
        m_King.GetDemesne();
        m_King.EnsureDemesne().CollectDescendantHeirs(m_King, m_Preferred, m_Other, gender, turkish, m_Realm, m_Realm,
                                                      0, false, reverse);
    }

    CCharacter& m_King;
    CCharacter& m_Queen;
    CCharacter& m_Anna;
    CCharacter& m_Bert;
    CCharacter& m_Cara;
    CCharacter& m_Dan;
    CCharacter& m_Hugo;
    CCharacter& m_Ed;
    CCharacter& m_Finn;
    CLandedTitle& m_Realm;
    CPointerList<CCharacter> m_Preferred;
    CPointerList<CCharacter> m_Other;
};

struct SDescentCase
{
    const char* name;
    int32_t gender;
    bool reverse;
    NameList preferred;
    NameList other;
};

class DescendantHeirsTest : public testing::TestWithParam<SDescentCase>
{
};

TEST_P(DescendantHeirsTest, ListsEachLineUnderItsLaw)
{
    const SDescentCase& test = GetParam();
    CandidateFamily family;
    family.Collect(test.gender, false, test.reverse);
    EXPECT_EQ(CSuccessionWorld::NamesOf(family.m_Preferred), test.preferred);
    EXPECT_EQ(CSuccessionWorld::NamesOf(family.m_Other), test.other);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescendantHeirsTest,
    testing::Values(
        // The children of a woman are neither listed nor followed.
        SDescentCase{"Agnatic", GENDER_AGNATIC, false, {"Bert", "Finn", "Dan"}, {}},
        // Ed follows his mother's line but with a hundredth of the score: behind every son's line.
        SDescentCase{"Cognatic", GENDER_COGNATIC, false, {"Bert", "Finn", "Dan", "Ed"}, {"Anna", "Cara"}},
        SDescentCase{"TrueCognatic", GENDER_TRUE_COGNATIC, false, {"Anna", "Ed", "Bert", "Finn", "Cara", "Dan"}, {}},
        SDescentCase{"Enatic", GENDER_ENATIC, false, {"Anna", "Cara"}, {}},
        SDescentCase{"UltimogenitureAgnatic", GENDER_AGNATIC, true, {"Dan", "Bert", "Finn"}, {}},
        SDescentCase{"UltimogenitureTrueCognatic",
                     GENDER_TRUE_COGNATIC,
                     true,
                     {"Dan", "Cara", "Bert", "Finn", "Anna", "Ed"},
                     {}}),
    [](const testing::TestParamInfo<SDescentCase>& info) { return info.param.name; });

TEST(SuccessionCandidatesTest, CognaticScoreOfAWomansChildIsAHundredth)
{
    CandidateFamily family;
    family.Collect(GENDER_COGNATIC, false, false);
    const uint32_t anna = 0xFFFFFFFFu - 107374182u;
    EXPECT_EQ(family.m_Anna.GetSuccessionScore(), anna);
    EXPECT_EQ(family.m_Ed.GetSuccessionScore(), (anna - 3355443u) / 100u);
    EXPECT_EQ(family.m_Finn.GetSuccessionScore(), 0xFFFFFFFFu - 2u * 107374182u - 3355443u);
}

TEST(SuccessionCandidatesTest, ABastardIsNotListedButInTurkishModeWithATenth)
{
    {
        CandidateFamily family;
        family.MakeBastard(family.m_Bert);
        family.Collect(GENDER_AGNATIC, false, false);
        // Not listed, and his son not followed.
        EXPECT_EQ(CSuccessionWorld::NamesOf(family.m_Preferred), (NameList{"Dan"}));
    }
    {
        CandidateFamily family;
        family.MakeBastard(family.m_Bert);
        family.Collect(GENDER_AGNATIC, true, false);
        // Turkish scores: realm tier score x 1000 + age; nobody holds land, so the age decides.
        EXPECT_EQ(family.m_Bert.GetSuccessionScore(), 28u / 10u);
        EXPECT_EQ(family.m_Dan.GetSuccessionScore(), 24u);
        EXPECT_EQ(CSuccessionWorld::NamesOf(family.m_Preferred), (NameList{"Dan", "Finn", "Bert"}));
    }
}

TEST(SuccessionCandidatesTest, ADesignatedHeirComesFirstAndTheOthersKeepTheirOrder)
{
    CReligion religion(GetNullReligionGroup(), "designating");
    auto parser = TextParser("has_heir_designation = yes");
    religion.Read(*parser);
    CandidateFamily family;
    family.m_King.SetReligion(religion);
    ASSERT_TRUE(family.m_King.CanDesignateHeir());
    family.m_King.EnsureDemesne().SetDesignatedHeir(family.m_Dan);
    family.Collect(GENDER_AGNATIC, false, false);
    EXPECT_EQ(CSuccessionWorld::NamesOf(family.m_Preferred), (NameList{"Dan", "Bert", "Finn"}));
}

TEST(SuccessionCandidatesTest, TheAncestorWalkStopsAtSixPreferredCandidates)
{
    CSuccessionWorld world;
    // Three generations up, each ancestor with three more sons: the walk stops at the first level that
    // reaches six.
    CCharacter& greatGrandfather = world.Person("Great", false, 990);
    CCharacter& grandfather = world.Person("Grand", false, 1020, &greatGrandfather);
    for (const char* name : {"GreatUncle1", "GreatUncle2", "GreatUncle3"})
        world.Person(name, false, 1022, &greatGrandfather);
    CCharacter& father = world.Person("Father", false, 1040, &grandfather);
    for (const char* name : {"Uncle1", "Uncle2", "Uncle3", "Uncle4"})
        world.Person(name, false, 1042, &grandfather);
    CCharacter& holder = world.Person("Holder", false, 1060, &father);
    world.Person("Brother", false, 1062, &father);
    CLandedTitle& realm = world.LawTitle("d_aster", holder, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC);
    CPointerList<CCharacter> preferred;
    CPointerList<CCharacter> other;
    holder.EnsureDemesne().CollectAncestorLineHeirs(holder, preferred, other, GENDER_AGNATIC, false, realm, realm, 0,
                                                    false);
    // Each level is collected into lists of its own, so the grandfather's walk lists his son's line again;
    // the recalculation drops the repeats when it appends. With nine, the great-grandfather's level is
    // never walked.
    EXPECT_EQ(CSuccessionWorld::NamesOf(preferred),
              (NameList{"Father", "Brother", "Grand", "Father", "Brother", "Uncle1", "Uncle2", "Uncle3", "Uncle4"}));
}

TEST(SuccessionCandidatesTest, RecursionStopsAtDepthFiveHundred)
{
    CSuccessionWorld world;
    CCharacter& holder = world.Person("Holder", false, 1000);
    CCharacter* parent = &holder;
    for (int32_t generation = 0; generation < 600; ++generation)
        parent = &world.Person("Heir", false, 1001, parent);
    CLandedTitle& realm = world.LawTitle("c_aster", holder, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC);
    CPointerList<CCharacter> preferred;
    CPointerList<CCharacter> other;
    holder.SetSuccessionScore(UINT32_MAX);
    holder.EnsureDemesne().CollectDescendantHeirs(holder, preferred, other, GENDER_AGNATIC, false, realm, realm, 0,
                                                  false, false);
    // Depths 0 to 500 each list one generation.
    EXPECT_EQ(preferred.GetCount(), 501);
}

TEST(SuccessionCandidatesTest, ADeadSonIsRepresentedByHisEldestLivingSonAmongTheDivisionHeirs)
{
    CandidateFamily family;
    CSuccessionWorld::Kill(family.m_Bert);
    family.Person("Finn2", false, 1094, &family.m_Bert);
    CPointerList<CCharacter> preferred;
    CPointerList<CCharacter> other;
    family.m_King.EnsureDemesne().CollectDivisionHeirs(family.m_King, preferred, other, GENDER_COGNATIC,
                                                       family.m_Realm);
    EXPECT_EQ(CSuccessionWorld::NamesOf(preferred), (NameList{"Dan", "Finn"}));
    EXPECT_EQ(CSuccessionWorld::NamesOf(other), (NameList{"Anna", "Cara"}));
}

TEST(SuccessionCandidatesTest, UnderElectiveGavelkindTheMostVotedComesFirst)
{
    CandidateFamily family;
    family.m_Realm.SetSuccessionLaw(SUCCESSION_ELECTIVE_GAVELKIND);
    family.m_Realm.AddSuccessionVote(family.m_Queen, family.m_Dan, 2);
    family.m_Realm.AddSuccessionVote(family.m_Hugo, family.m_Bert, 1);
    family.m_Realm.AddSuccessionVote(family.m_King, family.m_Dan, 1);
    CPointerList<CCharacter> preferred;
    CPointerList<CCharacter> other;
    family.m_King.EnsureDemesne().CollectDivisionHeirs(family.m_King, preferred, other, GENDER_AGNATIC, family.m_Realm);
    EXPECT_EQ(CSuccessionWorld::NamesOf(preferred), (NameList{"Dan", "Bert"}));
    EXPECT_EQ(family.m_Dan.GetSuccessionScore(), 3u);
}

TEST(SuccessionCandidatesTest, RealmTierScoreCountsTitlesAndTheirVassalTitles)
{
    CSuccessionWorld world;
    CCharacter& king = world.Person("King", false, 1050);
    CCharacter& count = world.Person("Count", false, 1060);
    CLandedTitle& kingdom = world.MakeTitle("k_aster", king);
    world.MakeTitle("c_home", king, kingdom);
    world.MakeTitle("c_vassal", count, kingdom);
    EXPECT_EQ(king.GetDemesne().GetRealmTierScore(false), 600);
    // The kingdom's vassal titles: both counties (tier 2 each); the king's county has none.
    EXPECT_EQ(king.GetDemesne().GetRealmTierScore(true), 1000);
    EXPECT_TRUE(GetNullTitle().AllDeJureCountiesHaveHoldings());
}

}  // namespace
