// Tests of the marriage rules, the prestige of a match and the wedding itself: the reasons a character may
// not marry, the count of wives and betrothals, the rank terms, the unborn children of the bride, the
// dominant spouse and its court, and the house a lowborn spouse founds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "korvathlib/date.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/character/unbornchild.h"
#include "source/coamanager/coatofarmsmanager.h"
#include "source/console/consolecmdmanager.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/textparser.h"

namespace {

CDate MarriageTestDate(const char* text)
{
    CDate date;
    date.Parse(text);
    return date;
}

void MarkLanded(CCharacter& character)
{
    character.EnsureRulerData().m_Flags2 |= RULER2_HOLDS_TITLES;
}

void Betroth(CCharacter& one, CCharacter& two)
{
    one.EnsureRulerData().m_Betrothed = &two;
    two.EnsureRulerData().m_Betrothed = &one;
}

void Wed(CCharacter& one, CCharacter& two)
{
    one.AddSpouse(two);
    two.AddSpouse(one);
}

class CharacterMarriageTest : public testing::Test
{
protected:
    CharacterMarriageTest()
    {
        m_Realm.m_World.State().SetDate(MarriageTestDate("1100.6.1"));
        m_Theocracy.SetFlags(GOVERNMENT_THEOCRACY);
        m_Many.SetMaxWives(4);
    }
    // The characters go before the houses they belong to.
    ~CharacterMarriageTest() override
    {
        m_RealmOwner.reset();
        CDynastyDatabase::Instance().DeleteCreatedDynasties();
        CCoatOfArmsManager::Instance().Clear();
    }

    CInstalledTextDatabase m_Texts{"CANNOT_MARRY_DEAD;is dead;\nCANNOT_MARRY_IMPRISON;is imprisoned;\n"
                                   "CANNOT_MARRY_HIDING;is in hiding;\nCANNOT_MARRY_LANDLESS;is landless;\n"
                                   "CANNOT_MARRY_HOLY_ORDER;serves a holy order;\nCANNOT_MARRY_TRAITS;has a vow;\n"
                                   "CANNOT_MARRY_PRIEST;is a priest;\n"
                                   "NO_PRESTIGE_MUSLIM_MARRIAGE;No prestige from this match;\n"
                                   "MARRYING_INTO_HOUSE;Into $HOUSE$: $PRESTIGE$;\n"
                                   "MARRYING_PERSON_PRESTIGE;Marrying a $PERSON_DESC$: $PRESTIGE$;\n"};
    // Faiths and a government outlive the characters that name them.
    CReligionGroup m_Group{"faiths", 1};
    CReligion m_Faith{m_Group, "faith"};
    CReligion m_Many{m_Group, "many"};
    CGovernment m_Theocracy{"theocracy_government"};
    std::unique_ptr<CTestRealm> m_RealmOwner = std::make_unique<CTestRealm>();
    CTestRealm& m_Realm = *m_RealmOwner;
};

TEST_F(CharacterMarriageTest, OnlyTheFirstRuleThatFailsGivesItsReason)
{
    CGovernment& theocracy = m_Theocracy;
    CReligion& faith = m_Faith;
    auto celibacy = std::make_unique<CTrait>("celibate");
    celibacy->SetFlag(TRAIT_CANNOT_MARRY, true);
    const uint16_t celibate = CTraitDatabase::Instance().Add(std::move(celibacy)).GetIndex();
    CLandedTitle& order = m_Realm.MakeTitle("d_vigil", m_Realm.m_Duke);
    order.SetFlag(TITLE_FLAG_HOLY_ORDER, true);

    const struct
    {
        const char* name;
        std::function<void(CCharacter&)> setUp;
        const char* reason;
    } cases[] = {
        {"free", [](CCharacter&) {}, ""},
        {"prisoner in hiding", [](CCharacter& c) { c.GetRulerData()->m_Flags1 |= RULER1_PRISONER | RULER1_IN_HIDING; },
         "is imprisoned"},
        {"dead prisoner", [](CCharacter& c) { c.GetRulerData()->m_Flags1 |= RULER1_PRISONER | RULER1_DEAD; },
         "is dead"},
        {"past the death date", [](CCharacter& c) { c.SetDeathDate(MarriageTestDate("1100.6.1")); }, "is dead"},
        {"in hiding", [](CCharacter& c) { c.GetRulerData()->m_Flags1 |= RULER1_IN_HIDING; }, "is in hiding"},
        {"under a holy order's master", [this](CCharacter& c) { c.SetLiege(m_Realm.m_Duke); }, "serves a holy order"},
        {"vowed", [celibate](CCharacter& c) { c.AddTrait(celibate); }, "has a vow"},
        {"priest",
         [&theocracy, &faith](CCharacter& c) {
             c.SetReligion(faith);
             c.SetGovernment(theocracy);
         },
         "is a priest"},
        {"priest of a faith whose priests marry",
         [&theocracy, &faith](CCharacter& c) {
             faith.SetSetting(RELIGION_SETTING_priests_can_marry, true);
             c.SetReligion(faith);
             c.SetGovernment(theocracy);
         },
         ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CCharacter& character = m_Realm.MakePerson(test.name, true);
        test.setUp(character);
        CString reason;
        const bool allowed = character.IsMarriageAllowed(&reason);
        EXPECT_EQ(allowed, *test.reason == '\0');
        EXPECT_EQ(reason, test.reason);
        EXPECT_EQ(character.IsMarriageAllowed(nullptr), allowed);
    }
}

TEST_F(CharacterMarriageTest, ACharacterWithoutRulerDataIsStillBoundByTheVowsOfItsOffice)
{
    CCharacter priest(false, false);
    priest.AssignNewIdentity();
    priest.SetGovernment(m_Theocracy);
    ASSERT_EQ(priest.GetRulerData(), nullptr);
    CString reason;
    EXPECT_FALSE(priest.IsMarriageAllowed(&reason));
    EXPECT_EQ(reason, "is a priest");
    EXPECT_EQ(priest.GetRulerData(), nullptr) << "asking creates nothing";
}

TEST_F(CharacterMarriageTest, ARulerWithoutLandMayNotMarryUntilHeHoldsAHolding)
{
    CCharacter& count = m_Realm.m_Count;
    CString reason;
    EXPECT_FALSE(count.IsMarriageAllowed(&reason));
    EXPECT_EQ(reason, "is landless");
    m_Realm.m_CountBarony.SetHolding(m_Realm.MakeHolding(HOLDING_CASTLE));
    reason.clear();
    EXPECT_TRUE(count.IsMarriageAllowed(&reason));
    EXPECT_EQ(reason, "");
}

TEST_F(CharacterMarriageTest, AManOfFourWivesWithThreeAndABetrothedMayMarryOnlyHer)
{
    CReligion& many = m_Many;
    CCharacter& man = m_Realm.MakePerson("Tancred", false);
    man.SetReligion(many);
    for (const char* name : {"Adela", "Berthe", "Celise"})
        Wed(man, m_Realm.MakePerson(name, true));
    CCharacter& betrothed = m_Realm.MakePerson("Doria", true);
    CCharacter& fifth = m_Realm.MakePerson("Emeline", true);
    Betroth(man, betrothed);
    EXPECT_EQ(man.GetMaxWives(), 4);
    EXPECT_EQ(betrothed.GetMaxWives(), 1);
    EXPECT_TRUE(CCharacter::CanMarryWith(man, betrothed, false, true, true));
    EXPECT_FALSE(CCharacter::CanMarryWith(man, fifth, false, true, true));
    EXPECT_FALSE(CCharacter::CanMarryWith(fifth, man, false, true, true)) << "his count counts from her side too";
    EXPECT_TRUE(CCharacter::CanMarryWith(man, fifth, false, true, false));
    EXPECT_FALSE(CCharacter::CanMarryWith(m_Realm.MakePerson("Fulk", false), betrothed, false, true, true))
        << "a woman betrothed to another may not marry";
    EXPECT_FALSE(CCharacter::CanMarryWith(man, GetNullCharacter(), false, false, false));
}

TEST_F(CharacterMarriageTest, AgeSexAndKinRules)
{
    CReligion& faith = m_Faith;
    CCharacter& father = m_Realm.MakePerson("Aldric", false);
    CCharacter& brother = m_Realm.MakePerson("Benedan", false, &father);
    CCharacter& sister = m_Realm.MakePerson("Celise", true, &father);
    CCharacter& stranger = m_Realm.MakePerson("Darian", false);
    for (CCharacter* person : {&brother, &sister, &stranger})
        person->SetReligion(faith);

    EXPECT_TRUE(CCharacter::CanMarryWith(stranger, sister, false, true, true));
    EXPECT_TRUE(CCharacter::CanMarryWith(stranger, brother, false, false, false)) << "without the sex rule";
    EXPECT_FALSE(CCharacter::CanMarryWith(stranger, brother, false, true, false));
    sister.SetAge(CCharacter::GetMarriageAge(true) - 1);
    stranger.SetAge(CCharacter::GetMarriageAge(false));
    EXPECT_FALSE(CCharacter::CanMarryWith(stranger, sister, true, true, true));
    sister.SetAge(CCharacter::GetMarriageAge(true));
    EXPECT_TRUE(CCharacter::CanMarryWith(stranger, sister, true, true, true));

    EXPECT_FALSE(CCharacter::CanMarryWith(brother, sister, false, true, true));
    SetMarryAnyoneMode(true);
    EXPECT_TRUE(CCharacter::CanMarryWith(brother, sister, false, true, true));
    SetMarryAnyoneMode(false);
    faith.SetSetting(RELIGION_SETTING_bs_marriage, true);
    EXPECT_TRUE(CCharacter::CanMarryWith(brother, sister, false, true, true));
}

class MarriagePrestigeTest : public CharacterMarriageTest
{
protected:
    MarriagePrestigeTest() : m_Saved(NDefines::TitleTierDefines[NDefines::TIER_TITLE_DYNASTY_PRESTIGE][1])
    {
        NDefines::TitleTierDefines[NDefines::TIER_TITLE_DYNASTY_PRESTIGE][1] = CFixedPoint::FromRaw(300000);
        for (CCharacter* ruler : {&m_Realm.m_King, &m_Realm.m_Count})
            MarkLanded(*ruler);
    }
    ~MarriagePrestigeTest() override { NDefines::TitleTierDefines[NDefines::TIER_TITLE_DYNASTY_PRESTIGE][1] = m_Saved; }

    CCharacter& Countess()
    {
        CCharacter& countess = m_Realm.MakePerson("Oriane", true);
        m_Realm.MakeTitle("c_birch", countess);
        MarkLanded(countess);
        return countess;
    }

    CFixedPoint m_Saved;
    const int32_t m_Mult = NDefines::NCharacter::MARRIAGE_TIER_DIFF_PRESTIGE_MULT;
};

TEST_F(MarriagePrestigeTest, ALossIsOneTierSmallerThanTheGain)
{
    CFixedPoint king;
    CFixedPoint count;
    CString text;
    GetMarriagePrestige(m_Realm.m_King, m_Realm.m_Count, king, count, &text);
    EXPECT_EQ(king.GetRaw(), -1 * m_Mult * 1000);
    EXPECT_EQ(count.GetRaw(), 2 * m_Mult * 1000);
    const CString loss = "\xA7R-" + ToString(m_Mult) + "\xA7!";
    EXPECT_EQ(text, CString("Marrying a ") + m_Realm.m_Count.GetTitle(true) + ": " + loss)
        << "no house line for a partner without a house";

    text.clear();
    GetMarriagePrestige(m_Realm.m_Count, m_Realm.m_King, count, king, &text);
    EXPECT_EQ(count.GetRaw(), 2 * m_Mult * 1000);
    const CString gain = "\xA7G+" + ToString(2 * m_Mult) + "\xA7!";
    EXPECT_EQ(text, CString("Marrying a ") + m_Realm.m_King.GetTitle(true) + ": " + gain);
}

TEST_F(MarriagePrestigeTest, EqualTiersGiveOnlyTheHouseLine)
{
    CCharacter& countess = Countess();
    CDynasty& house = CDynastyDatabase::Instance().CreateDynasty(GetNullCulture(), "Varn", GetNullReligion());
    countess.SetDynasty(house);
    ASSERT_EQ(house.GetTitleScore().GetRaw(), 300000);
    CFixedPoint husband;
    CFixedPoint wife;
    CString text;
    GetMarriagePrestige(m_Realm.m_Count, countess, husband, wife, &text);
    EXPECT_EQ(husband.GetRaw(), 3000) << "her house's score over the divisor";
    EXPECT_EQ(wife.GetRaw(), 0);
    EXPECT_EQ(text, "Into Varn: \xA7G+3\xA7!");
}

TEST_F(MarriagePrestigeTest, AHusbandOfManyWivesGivesAndGetsNothing)
{
    CReligion& many = m_Many;
    m_Realm.m_King.SetReligion(many);
    CFixedPoint king = CFixedPoint::FromRaw(7);
    CFixedPoint count = CFixedPoint::FromRaw(9);
    CString text = "old";
    GetMarriagePrestige(m_Realm.m_King, m_Realm.m_Count, king, count, &text);
    EXPECT_EQ(king.GetRaw(), 7);
    EXPECT_EQ(count.GetRaw(), 9);
    EXPECT_EQ(text, "No prestige from this match");
    GetMarriagePrestige(m_Realm.m_Count, m_Realm.m_King, count, king, nullptr);
    EXPECT_EQ(count.GetRaw(), 2 * m_Mult * 1000) << "only the first spouse's faith is asked";
}

TEST_F(MarriagePrestigeTest, TheCountIsDominantOverTheCountessUnlessTheUnionIsMatrilineal)
{
    CCharacter& countess = Countess();
    EXPECT_EQ(m_Realm.m_Count.GetMarriageScore(false), 2500);
    EXPECT_EQ(countess.GetMarriageScore(false), 2000);
    EXPECT_EQ(m_Realm.m_Count.GetMarriageScore(true), 2000);
    EXPECT_EQ(countess.GetMarriageScore(true), 2500);
    EXPECT_EQ(m_Realm.MakePerson("Lucan", false).GetMarriageScore(false), 500);

    CEventManager::Instance().AccessOnActions().ReadEntries(*TextParser("on_marriage = { }\n"));
    OnAction::ResetFireCounts();
    // Both landed: nobody moves.
    Marry(m_Realm.m_Count, countess, true, false, false);
    EXPECT_EQ(OnAction::GetFireCount("on_marriage"), 2) << "once for each side";
    EXPECT_TRUE(m_Realm.m_Count.IsSpouse(countess));
    EXPECT_TRUE(countess.IsSpouse(m_Realm.m_Count));
    EXPECT_EQ(&countess.GetEmployer(), &countess);
    EXPECT_EQ(&m_Realm.m_Count.GetEmployer(), &m_Realm.m_Count);

    // A wedding without its full course fires nothing, and a bride who shares her husband's court stays.
    CCharacter& second = m_Realm.MakePerson("Marise", true);
    second.SetEmployer(m_Realm.m_Count);
    Marry(m_Realm.m_Count, second, false, false, false);
    EXPECT_EQ(OnAction::GetFireCount("on_marriage"), 2);
    EXPECT_EQ(&second.GetEmployer(), &m_Realm.m_Count);
}

TEST_F(MarriagePrestigeTest, ADaughterMovesToTheDominantHusbandAndHerFatherSharesHerPrestige)
{
    CCharacter& duke = m_Realm.m_Duke;
    MarkLanded(duke);
    CCharacter& daughter = m_Realm.MakePerson("Celise", true, &duke);
    daughter.SetEmployer(duke);
    daughter.SetHost(duke);
    CCharacter& niece = m_Realm.MakePerson("Marise", true);
    niece.SetEmployer(duke);
    niece.SetHost(duke);
    const int32_t dukeBefore = duke.GetPrestige().GetRaw();

    Marry(m_Realm.m_King, daughter, true, false, false);
    EXPECT_EQ(&daughter.GetEmployer(), &m_Realm.m_King);
    EXPECT_EQ(daughter.GetPrestige().GetRaw(), m_Mult * 1000) << "a king's bride from a duke's family";
    EXPECT_EQ(m_Realm.m_King.GetPrestige().GetRaw(), 0);
    EXPECT_EQ(duke.GetPrestige().GetRaw() - dukeBefore, m_Mult * 1000);

    const CFixedPoint dukeBeforeNiece = duke.GetPrestige();
    Marry(m_Realm.m_Emperor, niece, true, false, false);
    EXPECT_GT(niece.GetPrestige().GetRaw(), 0);
    EXPECT_EQ(duke.GetPrestige().GetRaw(), dukeBeforeNiece.GetRaw()) << "no kin of the court she leaves";
}

TEST_F(CharacterMarriageTest, ABrideConceivedMoreThanFortyFiveDaysAgoBearsInWedlock)
{
    CCharacter& husband = m_Realm.MakePerson("Galant", false);
    CCharacter& wife = m_Realm.MakePerson("Fiora", true);
    const CDate today = MarriageTestDate("1100.6.1");
    const struct
    {
        int32_t daysAgo;
        bool fatherKnown;
        bool married;
    } children[] = {{40, false, false}, {50, false, true}, {50, true, false}};
    for (const auto& child : children) {
        auto unborn = std::make_unique<CUnbornChild>();
        CDate due = CDate::FromHours(today.GetHours() - child.daysAgo * CDate::HoursPerDay);
        AddMonthsToDate(due, 9);
        unborn->m_Date = due;
        unborn->m_FatherKnown = child.fatherKnown;
        wife.GetRulerData()->m_Unborn.push_back(std::move(unborn));
    }
    Marry(husband, wife, false, false, false);
    for (size_t index = 0; index < std::size(children); ++index) {
        SCOPED_TRACE(children[index].daysAgo);
        EXPECT_EQ(wife.GetRulerData()->m_Unborn[index]->m_MarriedSince, children[index].married);
    }
    EXPECT_EQ(husband.GetSpouses().size(), 1u);
    EXPECT_EQ(wife.GetSpouses().size(), 1u);
}

TEST_F(CharacterMarriageTest, MarryingTheBetrothedEndsTheBetrothalAndASecondWifeLeadsTheList)
{
    CReligion& many = m_Many;
    CCharacter& man = m_Realm.MakePerson("Tancred", false);
    man.SetReligion(many);
    CCharacter& first = m_Realm.MakePerson("Adela", true);
    CCharacter& promised = m_Realm.MakePerson("Berthe", true);
    CCharacter& third = m_Realm.MakePerson("Celise", true);
    Marry(man, first, false, false, false);
    Betroth(man, promised);
    Marry(man, third, false, false, false);
    EXPECT_EQ(&man.GetBetrothed(), &promised) << "one wife, room for more: the betrothal stays";
    ASSERT_EQ(man.GetSpouses().size(), 2u);
    EXPECT_EQ(man.GetSpouses().front(), &third);
    Marry(man, promised, false, false, false);
    EXPECT_FALSE(man.GetBetrothed().IsValid());
    EXPECT_FALSE(promised.GetBetrothed().IsValid());
    EXPECT_EQ(man.GetSpouses().front(), &promised);
    Marry(man, promised, false, false, false);
    EXPECT_EQ(man.GetSpouses().size(), 3u) << "marrying again adds nobody twice";
    Marry(man, man, true, false, false);
    Marry(man, GetNullCharacter(), true, false, false);
    EXPECT_EQ(man.GetSpouses().size(), 3u) << "nobody marries himself or nobody";

    man.DivorceLastSpouse();
    EXPECT_FALSE(man.IsSpouse(first));
    EXPECT_FALSE(first.IsSpouse(man));
    CCharacter& single = m_Realm.MakePerson("Darian", false);
    single.DivorceLastSpouse();
    EXPECT_TRUE(single.GetSpouses().empty());
}

TEST_F(CharacterMarriageTest, AMatrilinealWeddingGivesTheMothersHouseToTheHusbandsUnbornChildrenOnly)
{
    CCharacter& wife = m_Realm.MakePerson("Oriane", true);
    CCharacter& husband = m_Realm.MakePerson("Lucan", false);
    CCharacter& lover = m_Realm.MakePerson("Feron", false);
    for (CCharacter* father : {&husband, &lover}) {
        auto unborn = std::make_unique<CUnbornChild>();
        unborn->SetMother(wife);
        unborn->SetFather(*father);
        unborn->m_Date = MarriageTestDate("1101.1.1");
        wife.GetRulerData()->m_Unborn.push_back(std::move(unborn));
    }
    Marry(wife, husband, false, true, false);
    EXPECT_TRUE(wife.GetRulerData()->m_Unborn[0]->m_MothersSide);
    EXPECT_FALSE(wife.GetRulerData()->m_Unborn[1]->m_MothersSide);
    EXPECT_NE(husband.GetRelationWith(wife).GetFlags2() & DIPLO2_MATRILINEAL_UNION, 0);
}

TEST_F(MarriagePrestigeTest, TheHouseScoreWeighsTheTitlesOfItsLivingMembers)
{
    NDefines::TitleTierDefines[NDefines::TIER_TITLE_DYNASTY_PRESTIGE][0] = CFixedPoint::FromRaw(50000);
    CDynasty& house = CDynastyDatabase::Instance().CreateDynasty(GetNullCulture(), "Varn", GetNullReligion());
    EXPECT_EQ(house.GetTitleScore().GetRaw(), 0);
    m_Realm.m_Count.SetDynasty(house);
    EXPECT_EQ(house.GetTitleScore().GetRaw(), 300000) << "the county; a barony without a holding is nobody's second";
    CCharacter& dead = m_Realm.MakePerson("Aldric", false);
    dead.SetDynasty(house);
    m_Realm.MakeTitle("c_oak", dead);
    dead.SetDeathDate(MarriageTestDate("1090.1.1"));
    EXPECT_EQ(house.GetTitleScore().GetRaw(), 300000) << "the dead count by their own titles, none here";
    EXPECT_EQ(GetNullDynasty().GetTitleScore().GetRaw(), 0);
    NDefines::TitleTierDefines[NDefines::TIER_TITLE_DYNASTY_PRESTIGE][0] = CFixedPoint();
}

class LowbornSpouseTest : public CharacterMarriageTest
{
protected:
    LowbornSpouseTest()
    {
        CCultureDatabase::Instance().Clear();
        m_Aurelan = &CCultureDatabase::Instance().AddCulture("aurelan");
        m_Varrish = &CCultureDatabase::Instance().AddCulture("varrish");
        CDynastyDatabase& database = CDynastyDatabase::Instance();
        database.DeleteCreatedDynasties();
        database.Clear();
        auto parser =
            TextParser("1 = { name = \"Castemar\" culture = aurelan used_for_random = no } "
                       "2 = { name = \"Valdrenne\" culture = aurelan } 3 = { name = \"Torvik\" culture = varrish }",
                       "common/dynasties/test.txt");
        database.ReadDefinitionFile(*parser);
        SetDynastyIdCounter(database.GetHighestDefinedId());
        database.Renumber();
    }
    ~LowbornSpouseTest() override
    {
        m_RealmOwner.reset();
        CDynastyDatabase& database = CDynastyDatabase::Instance();
        database.DeleteCreatedDynasties();
        database.Clear();
        CCultureDatabase::Instance().Clear();
    }

    CCulture* m_Aurelan = nullptr;
    CCulture* m_Varrish = nullptr;
};

TEST_F(LowbornSpouseTest, TheLowbornSpouseOfTheLineFoundsAHouseNamedInThePartnersCulture)
{
    CDynasty& noble = CDynastyDatabase::Instance().GetDynasty(1);
    ASSERT_TRUE(noble.IsValid());
    const struct
    {
        const char* name;
        bool lowbornFemale;
        bool matrilineal;
        bool founds;
    } cases[] = {
        {"lowborn husband", false, false, true},
        {"lowborn wife", true, false, false},
        {"lowborn wife of a matrilineal union", true, true, true},
        {"lowborn husband of a matrilineal union", false, true, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CCharacter& lowborn = m_Realm.MakePerson("Ivor", test.lowbornFemale);
        CCharacter& highborn = m_Realm.MakePerson("Oriane", !test.lowbornFemale);
        lowborn.SetCulture(*m_Varrish);
        highborn.SetCulture(*m_Aurelan);
        highborn.SetDynasty(noble);
        // The spouse of the sex that carries the line comes first.
        CCharacter& first = test.matrilineal == test.lowbornFemale ? lowborn : highborn;
        Marry(first, &first == &lowborn ? highborn : lowborn, false, test.matrilineal, false);
        ASSERT_TRUE(lowborn.IsSpouse(highborn));
        EXPECT_EQ(lowborn.GetDynasty().IsValid(), test.founds);
        if (!test.founds)
            continue;
        EXPECT_NE(&lowborn.GetDynasty(), &noble);
        EXPECT_EQ(lowborn.GetDynasty().GetName(), "Valdrenne");
        EXPECT_EQ(&lowborn.GetDynasty().GetCulture(), m_Aurelan);
        EXPECT_EQ(&highborn.GetDynasty(), &noble);
    }
}

}  // namespace
