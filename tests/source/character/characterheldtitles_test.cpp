// Tests of what a character holds and what follows from it: first barony, commanders, unlanded sons, a house
// for a new ruler, consorts, prestige, the automatic minor titles, council jobs, where a character is and who
// educates a child.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "source/character/charrealmblock.h"
#include "source/character_action/characteraction.h"
#include "source/culture/culture.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/title/jobtitle.h"
#include "source/title/minortitle.h"
#include "source/title/successionlaws.h"
#include "source/trait/trait.h"
#include "source/unit/unit.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/titlefiles.h"

namespace {

// The gain effects the runner was asked to run.
int32_t GainEffects = 0;
int32_t RetireEffects = 0;

void CountEffects(const CTitle&, int32_t effect, CCharacter&, CCharacter&)
{
    GainEffects += effect == TITLE_EFFECT_GAIN ? 1 : 0;
    RetireEffects += effect == TITLE_EFFECT_RETIRE ? 1 : 0;
}

class CharacterHeldTitlesTest : public CTitleFilesTest
{
protected:
    void SetUp() override
    {
        CTitleFilesTest::SetUp();
        m_Content.WriteFile("common/minor_titles/a.txt",
                            "title_regent = { }\ntitle_prince = { gain_effect = { } }\ntitle_queen_mother = { }\n"
                            "title_commander = { grant_limit = 4 }\n");
        m_Content.WriteFile("common/job_titles/a.txt",
                            "job_marshal = { is_marshal = yes is_voter = yes gain_effect = { } retire_effect = { } }\n"
                            "job_chancellor = { is_chancellor = yes is_voter = yes gain_effect = { } }\n");
        Mount();
        m_Realm = std::make_unique<CTestRealm>();
        CTitleDatabase::Instance().LoadMinorTitles();
        CTitleDatabase::Instance().LoadJobTitles();
        m_Feudal.SetFlags(GOVERNMENT_FEUDAL);
        for (CCharacter* ruler : {&m_Realm->m_Emperor, &m_Realm->m_King, &m_Realm->m_Duke, &m_Realm->m_Count})
            ruler->SetGovernment(m_Feudal);
        GainEffects = 0;
        RetireEffects = 0;
        m_PreviousRunner = CTitle::SetEffectRunner(&CountEffects);
    }
    void TearDown() override
    {
        CTitle::SetEffectRunner(m_PreviousRunner);
        m_Realm.reset();
        CDynastyDatabase::Instance().Clear();
        CTitleFilesTest::TearDown();
    }

    CMinorTitle& Minor(const char* key) { return CTitleDatabase::Instance().FindMinorTitle(key); }
    // A child of the parents, of the father's house, at the father's court.
    CCharacter& Child(const char* name, CCharacter& father, CCharacter& mother, int32_t age, bool female = false)
    {
        CCharacter& child = m_Realm->MakeCharacter(name);
        child.SetFemale(female);
        child.SetAge(age);
        child.SetFather(father);
        child.SetMother(mother);
        father.AddChild(child);
        mother.AddChild(child);
        child.SetDynasty(father.GetDynasty());
        child.SetLiege(father);
        child.SetEmployer(father);
        child.SetHost(father);
        return child;
    }
    uint16_t BastardTrait()
    {
        const CTrait& found = CTraitDatabase::Instance().FindByKey("bastard");
        if (found.IsValid())
            return found.GetIndex();
        return CTraitDatabase::Instance().Add(std::make_unique<CTrait>("bastard")).GetIndex();
    }

    CInstalledTextDatabase m_Texts{"DEAD_SINCE_DESC;Dead since $DATE$;\n"
                                   "CANNOT_ASSIGN_JOB_WHILE_GENERAL;Not while leading troops;\n"};
    std::unique_ptr<CTestRealm> m_Realm;
    CGovernment m_Feudal{"feudal_government"};
    TitleEffectRunner m_PreviousRunner = nullptr;
};

TEST_F(CharacterHeldTitlesTest, TheFirstBaronyIsNeverACountyAndCommandersNeedLand)
{
    CTestRealm& realm = *m_Realm;
    EXPECT_FALSE(realm.m_Count.GetFirstBarony().IsValid()) << "a barony without a holding does not count";
    realm.m_CountBarony.SetHolding(realm.MakeHolding(HOLDING_CASTLE));
    EXPECT_EQ(&realm.m_Count.GetFirstBarony(), &realm.m_CountBarony);
    EXPECT_FALSE(realm.m_Duke.GetFirstBarony().IsValid());

    CGovernment generous("generous_government");
    generous.SetCommanderLimit(3);
    CCharacter& courtier = realm.MakeCharacter("Mathis");
    courtier.SetGovernment(generous);
    EXPECT_EQ(courtier.GetMaxCommanders(), 0) << "an unlanded character appoints none";
    realm.m_Count.SetGovernment(generous);
    EXPECT_EQ(realm.m_Count.GetMaxCommanders(), 3);
}

TEST_F(CharacterHeldTitlesTest, UnlandedSonsCountUnlessTheRealmIsDividedAmongThem)
{
    CTestRealm& realm = *m_Realm;
    CCharacter& king = realm.m_King;
    king.GetRulerData()->m_Flags4 |= RULER4_PLAYABLE;
    CCharacter& queen = realm.MakeCharacter("Adela");
    CCharacter& son = Child("Corvin", king, queen, 20);
    Child("Darian", king, queen, 10);
    CCharacter& bastard = Child("Feron", king, queen, 22);
    bastard.AddTrait(BastardTrait());
    realm.m_Kingdom.SetSuccessionLaw(SUCCESSION_PRIMOGENITURE);
    EXPECT_TRUE(son.IsUnlandedSonOf(king));
    EXPECT_EQ(king.CountUnlandedSons(), 1) << "the child and the bastard are not counted";
    for (int32_t law : {SUCCESSION_GAVELKIND, SUCCESSION_ELECTIVE_GAVELKIND, SUCCESSION_TURKISH}) {
        realm.m_Kingdom.SetSuccessionLaw(law);
        EXPECT_EQ(king.CountUnlandedSons(), 0) << law;
    }
}

TEST_F(CharacterHeldTitlesTest, ANewDynastyPassesToLegitimateChildrenAndTheirChildren)
{
    CTestRealm& realm = *m_Realm;
    realm.m_World.State().SetCampaignStarted(true);
    CCharacter& count = realm.m_Count;
    CCharacter& wife = realm.MakeCharacter("Oriane");
    CCharacter& heir = Child("Perrin", count, wife, 30);
    CCharacter& bastard = Child("Galant", count, wife, 28);
    bastard.AddTrait(BastardTrait());
    CCharacter& grandson = Child("Lucan", heir, wife, 5);
    CCharacter& bastardsSon = Child("Ivor", bastard, wife, 4);
    ASSERT_TRUE(count.NeedsDynasty());
    count.EnsureDynasty();
    const CDynasty& house = count.GetDynasty();
    ASSERT_TRUE(house.IsValid());
    EXPECT_EQ(&heir.GetDynasty(), &house);
    EXPECT_EQ(&grandson.GetDynasty(), &house);
    EXPECT_FALSE(bastard.GetDynasty().IsValid());
    EXPECT_FALSE(bastardsSon.GetDynasty().IsValid());
    EXPECT_FALSE(count.NeedsDynasty());
}

TEST_F(CharacterHeldTitlesTest, ConsortsPrestigeAndPiety)
{
    CReligionGroup group("many_faiths", 1);
    CReligion many(group, "many");
    many.SetMaxWives(4);
    many.SetMaxConsorts(3);
    CCharacter& man = m_Realm->MakeCharacter("Tancred");
    man.SetReligion(many);
    EXPECT_TRUE(man.CanTakeConsorts());
    EXPECT_EQ(man.GetMarriageDemand(true), 0) << "a man who may marry several wives takes no consorts";
    EXPECT_EQ(man.GetMarriageDemand(false), 3);
    many.SetMaxConsorts(-1);
    EXPECT_EQ(man.GetMarriageDemand(false), 0);

    CCharacter light(false, false);
    light.AddPrestige(CFixedPoint::FromRaw(5000));
    EXPECT_EQ(light.GetRulerData(), nullptr);
    EXPECT_EQ(light.GetPrestige().GetRaw(), 0);
    man.AddPrestige(CFixedPoint::FromRaw(5000));
    man.AddPrestige(CFixedPoint::FromRaw(-2000));
    EXPECT_EQ(man.GetPrestige().GetRaw(), 3000);
    man.AddPiety(CFixedPoint::FromRaw(0));
    man.AddPiety(CFixedPoint::FromRaw(1500));
    EXPECT_EQ(man.GetPiety().GetRaw(), 1500);
}

TEST_F(CharacterHeldTitlesTest, PrincesAndTheQueenMother)
{
    CTestRealm& realm = *m_Realm;
    CCharacter& king = realm.m_King;
    CDynasty& house = CDynastyDatabase::Instance().CreateDynasty(GetNullCulture(), "Varr", GetNullReligion());
    king.SetDynasty(house);
    CCharacter& mother = realm.MakeCharacter("Elsabet");
    mother.SetFemale(true);
    CCharacter& prince = Child("Aldric", king, mother, 12);
    CCharacter& bastard = Child("Benedan", king, mother, 14);
    bastard.AddTrait(BastardTrait());
    prince.UpdateAutomaticMinorTitles(false);
    bastard.UpdateAutomaticMinorTitles(false);
    EXPECT_TRUE(prince.HoldsMinorTitle(Minor("title_prince")));
    EXPECT_FALSE(bastard.HoldsMinorTitle(Minor("title_prince"))) << "a bastard of a king is no prince";
    EXPECT_EQ(GainEffects, 1);
    EXPECT_FALSE(prince.UpdateAutomaticMinorTitles(true)) << "nothing is left to change";

    // The king's mother lives at his court: the title comes once she is old enough and goes with his crown.
    CCharacter& queenMother = realm.MakeCharacter("Ilsandre");
    queenMother.SetFemale(true);
    king.SetMother(queenMother);
    queenMother.SetLiege(king);
    queenMother.SetAge(CCharacter::GetMarriageAge(true) - 1);
    EXPECT_FALSE(queenMother.UpdateAutomaticMinorTitles(true));
    queenMother.SetAge(CCharacter::GetMarriageAge(true));
    EXPECT_TRUE(queenMother.UpdateAutomaticMinorTitles(true));
    EXPECT_FALSE(queenMother.HoldsMinorTitle(Minor("title_queen_mother"))) << "the check changes nothing";
    queenMother.UpdateAutomaticMinorTitles(false);
    EXPECT_TRUE(queenMother.HoldsMinorTitle(Minor("title_queen_mother")));
    realm.MakeTitle("d_crown", king);
    realm.m_Kingdom.ChangeHolder(GetNullCharacter());
    ASSERT_EQ(king.GetPrimaryTitle().GetTier(), TITLE_TIER_DUCHY);
    queenMother.UpdateAutomaticMinorTitles(false);
    EXPECT_FALSE(queenMother.HoldsMinorTitle(Minor("title_queen_mother")));
    king.SetDynasty(GetNullDynasty());
    for (CCharacter* child : {&prince, &bastard})
        child->SetDynasty(GetNullDynasty());
}

TEST_F(CharacterHeldTitlesTest, JobsAreGivenOnceAndNeverToTheirOwnHost)
{
    CTestRealm& realm = *m_Realm;
    CCharacter& king = realm.m_King;
    CCharacter& councillor = realm.MakeCharacter("Jorvan");
    councillor.SetLiege(king);
    councillor.SetEmployer(king);
    councillor.SetHost(king);
    const CJobTitle& marshal = CTitleDatabase::Instance().FindJobTitle("job_marshal");
    councillor.GiveJobTitle(marshal);
    EXPECT_EQ(&councillor.GetJob(), &marshal);
    EXPECT_EQ(GainEffects, 1);
    const std::vector<CCharacter*>& voters = king.GetDemesne().GetCouncillors();
    EXPECT_EQ(std::count(voters.begin(), voters.end(), &councillor), 1);
    councillor.GiveJobTitle(marshal);
    EXPECT_EQ(GainEffects, 1) << "a job held already runs no gain effect";
    EXPECT_EQ(RetireEffects, 0);

    // Serving at a court that is not its liege's, the job is taken away and given back without its gain.
    councillor.SetHost(realm.m_Emperor);
    councillor.GiveJobTitle(marshal);
    EXPECT_EQ(RetireEffects, 1);
    EXPECT_EQ(GainEffects, 1);

    king.GiveJobTitle(CTitleDatabase::Instance().FindJobTitle("job_chancellor"));
    EXPECT_FALSE(king.GetJob().IsValid()) << "a character that is its own host gets no job";

    councillor.RemoveJobTitle(0);
    EXPECT_FALSE(councillor.GetJob().IsValid());
}

TEST_F(CharacterHeldTitlesTest, WhereACharacterIsAndWhoEducatesAChild)
{
    CTestRealm& realm = *m_Realm;
    CCharacter light(false, false);
    CString text;
    EXPECT_EQ(light.GetActionLocationDesc(&text), 0);
    EXPECT_EQ(text.substr(0, 10), "Dead since") << text;

    CCharacter& general = realm.MakeCharacter("Haldor");
    CUnit unit;
    general.GetRulerData()->m_Unit = &unit;
    CString reason;
    EXPECT_FALSE(general.CanBeAssignedJob(&reason));
    EXPECT_EQ(reason, "Not while leading troops");
    general.GetRulerData()->m_Unit = nullptr;

    // Both parents live at the court: the higher title educates, the father on ties.
    CCharacter& father = realm.m_Count;
    CCharacter& mother = realm.MakeCharacter("Doriane");
    mother.SetFemale(true);
    mother.SetHost(father);
    CCharacter& child = Child("Edmer", father, mother, 6);
    EXPECT_EQ(&child.GetEducator(), &father);
    realm.MakeTitle("d_vale", mother);
    // A new title holder moves into its own court; she stays at his.
    EXPECT_EQ(&mother.GetHost(), &mother);
    mother.SetHost(father);
    EXPECT_EQ(&child.GetEducator(), &mother);
    realm.MakeTitle("d_hill", father);
    EXPECT_EQ(&child.GetEducator(), &father);
    child.SetAge(30);
    EXPECT_FALSE(child.GetEducator().IsValid()) << "an adult has no educator";
}

}  // namespace

namespace {

TEST_F(CharacterHeldTitlesTest, RegentsMarriageArrangersAndHeirsOfTheHouse)
{
    CTestRealm& realm = *m_Realm;
    CCharacter& king = realm.m_King;
    CCharacter& steward = realm.MakeCharacter("Orrel");
    steward.SetAge(30);
    steward.SetLiege(king);
    EXPECT_TRUE(steward.CanBeRegentOf(king));
    EXPECT_FALSE(king.CanBeRegentOf(king));
    steward.SetAge(10);
    EXPECT_FALSE(steward.CanBeRegentOf(king)) << "a child needs a regent itself";
    steward.SetAge(30);
    steward.GetRulerData()->m_Flags1 |= RULER1_PRISONER;
    EXPECT_FALSE(steward.CanBeRegentOf(king));
    steward.GetRulerData()->m_Flags1 &= uint8_t(~RULER1_PRISONER);
    steward.SetLiege(realm.m_Emperor);
    EXPECT_FALSE(steward.CanBeRegentOf(king)) << "the regent must be the ruler's own subject";

    // The duke's grandfather is the emperor; the tiers rise on the way up, so he may arrange the marriage.
    CCharacter& duke = realm.m_Duke;
    CCharacter& father = realm.MakeCharacter("Hadrien");
    duke.SetFather(father);
    father.SetFather(realm.m_Emperor);
    EXPECT_TRUE(duke.CanMarriageAiArrangeFor(realm.m_Emperor, false, nullptr));
    CString reason;
    EXPECT_FALSE(duke.CanMarriageAiArrangeFor(father, false, &reason)) << "the father is no liege of the duke";
    EXPECT_EQ(reason, "MARRIAGE_AI_NOT_VASSAL");
    EXPECT_FALSE(duke.CanMarriageAiArrangeFor(realm.m_King, false, nullptr)) << "a liege who is no relative";
    EXPECT_TRUE(realm.MakeCharacter("Lucan").CheckMarriageAiRulerRule(nullptr)) << "an unlanded character passes";
    king.SetPlayer(true);
    EXPECT_FALSE(king.CheckMarriageAiRulerRule(nullptr));

    // Before play every heir continues the house; in play only a legitimate member of it.
    CCharacter& bastard = realm.MakeCharacter("Feron");
    EXPECT_TRUE(king.IsDynasticHeir(bastard, SUCCESSION_PRIMOGENITURE));
    realm.m_World.State().SetCampaignStarted(true);
    CDynasty& house = CDynastyDatabase::Instance().CreateDynasty(GetNullCulture(), "Varr", GetNullReligion());
    king.SetDynasty(house);
    bastard.SetDynasty(house);
    EXPECT_TRUE(king.IsDynasticHeir(bastard, SUCCESSION_PRIMOGENITURE));
    bastard.AddTrait(BastardTrait());
    EXPECT_FALSE(king.IsDynasticHeir(bastard, SUCCESSION_PRIMOGENITURE));
    EXPECT_TRUE(king.IsDynasticHeir(bastard, SUCCESSION_OPEN_ELECTIVE));
    EXPECT_FALSE(king.IsDynasticHeir(realm.MakeCharacter("Ivor"), SUCCESSION_PRIMOGENITURE));
    king.SetDynasty(GetNullDynasty());
    bastard.SetDynasty(GetNullDynasty());
}

TEST_F(CharacterHeldTitlesTest, ANewHolderTakesANameOfTheTitle)
{
    CTestRealm& realm = *m_Realm;
    ReadTitleBlock(realm.m_Kingdom, "k_north", "male_names = { Otto }");
    CCharacter& king = realm.m_King;
    king.TakeTitleName(GetNullTitle(), CString());
    EXPECT_EQ(king.GetBirthName(), "King");
    EXPECT_EQ(king.GetFirstName(), "Otto");
    king.TakeTitleName(GetNullTitle(), "Konrad");
    EXPECT_EQ(king.GetFirstName(), "Otto") << "a character with an adopted name keeps it";
    realm.m_Duke.TakeTitleName(realm.m_Duchy, CString());
    EXPECT_EQ(realm.m_Duke.GetFirstName(), "Duke") << "a title without names gives none";
}

}  // namespace

namespace {

TEST_F(CharacterHeldTitlesTest, WhoMayReceiveATitleAndWhichTitlesComeFirst)
{
    CTestRealm& realm = *m_Realm;
    CCharacter& king = realm.m_King;
    CCharacter& courtier = realm.MakeCharacter("Mathis");
    courtier.SetLiege(king);
    const CJobTitle& marshal = CTitleDatabase::Instance().FindJobTitle("job_marshal");
    EXPECT_TRUE(courtier.CanReceiveTitle(marshal, king, false, false, false, false));
    EXPECT_FALSE(courtier.CanReceiveTitle(marshal, realm.m_Emperor, false, false, false, false))
        << "only the liege hands out jobs";
    EXPECT_FALSE(king.CanReceiveTitle(marshal, king, false, false, false, false));
    CMinorTitle& prince = Minor("title_prince");
    EXPECT_TRUE(courtier.CanReceiveTitle(prince, king, false, false, false, false));
    courtier.GiveMinorTitle(prince, false);
    EXPECT_FALSE(courtier.CanReceiveTitle(prince, king, false, false, false, false));
    EXPECT_TRUE(courtier.CanReceiveTitle(prince, king, false, false, true, false));
    courtier.GetRulerData()->m_Flags1 |= RULER1_PRISONER;
    EXPECT_FALSE(courtier.CanReceiveTitle(prince, king, false, false, true, false)) << "a prisoner gets no honour";
    EXPECT_FALSE(courtier.CanReceiveTitle(Minor("title_regent"), king, false, false, false, false));

    // A county comes before the barony beside it.
    std::vector<const CTitle*> titles;
    realm.m_Count.GetPrimaryTitles(titles, 3);
    EXPECT_EQ(titles, (std::vector<const CTitle*>{&realm.m_County, &realm.m_CountBarony}));
    titles.clear();
    realm.m_Count.GetPrimaryTitles(titles, 1);
    EXPECT_EQ(titles, (std::vector<const CTitle*>{&realm.m_County}));
}

TEST_F(CharacterHeldTitlesTest, AJobActionWorksWhereItIsSetAndANewOneWaits)
{
    CDate today = Date_1_1_1;
    today.Parse("1000.1.1");
    m_Realm->m_World.State().SetDate(today);
    CCharacter& councillor = m_Realm->MakeCharacter("Ivor");
    EXPECT_TRUE(councillor.CanBeAssignedJob(nullptr));
    const CCharacterAction statecraft("action_statecraft", 1);
    councillor.SetJobAction(&statecraft, 7, true);
    EXPECT_TRUE(councillor.IsJobActionInProvince(7));
    EXPECT_FALSE(councillor.IsJobActionInProvince(8));
    CString reason;
    EXPECT_FALSE(councillor.CanBeAssignedJob(&reason)) << "a job assigned today waits its days";
    EXPECT_EQ(reason.substr(0, 24), "CANNOT_ASSIGN_JOB_BEFORE");
    councillor.SetJobAction(nullptr, 7, false);
    EXPECT_FALSE(councillor.IsJobActionInProvince(7));
}

}  // namespace
