// Tests of betrothals, spouses, consorts, lovers and children; the marriage ties and the lists of allies
// through marriage and divorce; divorce with the court a divorced character goes to; taking consorts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/character/characterhandle.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/character/opinionrecord.h"
#include "source/character/unbornchild.h"
#include "source/culture/culture.h"
#include "source/decision/decisiondatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/modifier/opinionmodifier.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/religion/religion.h"
#include "source/war/war.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

class CharacterSpousesTest : public testing::Test
{
protected:
    CharacterSpousesTest()
    {
        CEventManager::Instance().AccessOnActions().ReadEntries(
            *TextParser("on_betrothal = { }\non_divorce = { }\non_forced_consort = { }\n"));
        OnAction::ResetFireCounts();
    }
    ~CharacterSpousesTest() override
    {
        OnAction::ResetFireCounts();
        CDecisionDatabase::Instance().ClearGovernments();
    }

    // An adult of the sex given, the child of the parents given.
    CCharacter& Person(const char* name, bool female, CCharacter* father = nullptr, CCharacter* mother = nullptr)
    {
        CCharacter& person = m_World.MakePerson(name, female, father, mother);
        person.SetAge(30);
        return person;
    }
    // Holds a county of its own and keeps its court.
    CCharacter& Ruler(const char* name, bool female, const char* county, CCharacter* father = nullptr)
    {
        CCharacter& ruler = Person(name, female, father);
        m_World.MakeTitle(county, ruler);
        return ruler;
    }
    static void Employ(CCharacter& courtier, CCharacter& employer)
    {
        courtier.SetEmployer(employer);
        courtier.SetHost(employer);
    }
    static void Marry(CCharacter& husband, CCharacter& wife)
    {
        husband.AddSpouse(wife, true);
        wife.AddSpouse(husband, true);
        CCharacter::AddMarriageTies(husband, wife, false);
    }
    static std::vector<CCharacter*> Allies(const CCharacter& character)
    {
        std::vector<CCharacter*> allies;
        CCharacter::GetAllies(character, allies);
        return allies;
    }
    // A government whose men may keep three consorts.
    static const CGovernment& ConsortGovernment()
    {
        CDecisionDatabase& database = CDecisionDatabase::Instance();
        database.ReadGovernmentFile(
            *TextParser("feudal_governments = { clan = { men_can_take_consorts = yes max_consorts = 3 } }\n",
                        "common/governments/test.txt"));
        database.ResolveGovernments();
        return database.FindGovernment("clan");
    }

    CTestWorldCharacters m_World;
};

TEST_F(CharacterSpousesTest, DivorcingTheNullCharacterDoesNothing)
{
    CCharacter& husband = Person("Aldo", false);
    CCharacter& wife = Person("Berta", true);
    Marry(husband, wife);
    CCharacter::DivorceWithOnAction(husband, GetNullCharacter());
    EXPECT_EQ(husband.GetSpouses(), std::vector<CCharacter*>{&wife});
    EXPECT_EQ(OnAction::GetFireCount("on_divorce"), 0) << "not even the on-action";
    CCharacter::DivorceWithOnAction(husband, wife);
    EXPECT_TRUE(husband.GetSpouses().empty());
    EXPECT_TRUE(wife.GetSpouses().empty());
    EXPECT_EQ(OnAction::GetFireCount("on_divorce"), 1);
}

TEST_F(CharacterSpousesTest, MarriageTiesMakeAlliesAndDivorceUndoesThem)
{
    CCharacter& king = Ruler("Corvan", false, "c_crown");
    CCharacter& son = Person("Dorin", false, &king);
    Employ(son, king);
    CCharacter& duke = Ruler("Edmar", false, "c_ford");
    CCharacter& daughter = Person("Fenna", true, &duke);
    Employ(daughter, duke);
    CCharacter& stranger = Ruler("Garet", false, "c_moor");

    Marry(son, daughter);
    EXPECT_TRUE(king.GetRelationWith(daughter).HasMarriageTie(son.GetId(), daughter.GetId()));
    EXPECT_TRUE(duke.GetRelationWith(son).HasMarriageTie(son.GetId(), daughter.GetId()));
    EXPECT_TRUE(king.GetRelationWith(duke).HasMarriageTie(son.GetId(), daughter.GetId()));
    EXPECT_FALSE(son.GetRelationWith(daughter).IsValid()) << "the couple's own record holds no tie";
    EXPECT_EQ(Allies(king), (std::vector<CCharacter*>{&daughter, &duke}));
    EXPECT_EQ(Allies(duke), (std::vector<CCharacter*>{&son, &king}));
    EXPECT_TRUE(Allies(stranger).empty());
    CCharacter* married = nullptr;
    CCharacter* partner = nullptr;
    ASSERT_TRUE(CCharacter::FindMarriageTie(king, duke, married, partner));
    EXPECT_EQ(married, &son);
    EXPECT_EQ(partner, &daughter);
    EXPECT_FALSE(CCharacter::FindMarriageTie(king, stranger, married, partner));

    king.GetRelationWith(duke).SetFlag(DIPLO_ALLIANCE, true);
    CCharacter::DivorceWithOnAction(son, daughter);
    EXPECT_TRUE(son.GetSpouses().empty());
    EXPECT_TRUE(daughter.GetSpouses().empty());
    for (CCharacter* holder : {&king, &duke})
        for (CCharacter* other : {&son, &daughter, &king, &duke})
            EXPECT_TRUE(holder->GetRelationWith(*other).GetMarriageTies().empty())
                << holder->GetBirthName() << " with " << other->GetBirthName();
    EXPECT_TRUE(king.GetRelationWith(duke).Has(DIPLO_ALLIANCE)) << "an explicit alliance outlives its ties";
    EXPECT_EQ(Allies(king), std::vector<CCharacter*>{&duke}) << "only the explicit alliance is left";
    EXPECT_FALSE(CCharacter::FindMarriageTie(king, duke, married, partner));
    EXPECT_EQ(&daughter.GetEmployer(), &duke) << "she stays at her father's court";
}

TEST_F(CharacterSpousesTest, TheFamilyTieCountsForBloodKinButNotForCousins)
{
    CCharacter& grandfather = Person("Hale", false);
    CCharacter& father = Person("Ivor", false, &grandfather);
    CCharacter& ruler = Ruler("Ivo", false, "c_ivo", &father);
    CCharacter& uncle = Person("Jory", false, &grandfather);
    CCharacter& cousin = Person("Kasia", true, &uncle);
    CCharacter& brother = Person("Lenn", false, &father);
    CCharacter& son = Person("Mirek", false, &ruler);
    CCharacter& sister = Person("Nadia", true, &father);
    CCharacter& niece = Person("Oda", true, nullptr, &sister);
    struct SCase
    {
        CCharacter* relative;
        bool ties;
    } cases[] = {{&cousin, false}, {&brother, true}, {&son, true}, {&niece, true}};
    for (const SCase& test : cases) {
        CCharacter& outsider = Person("Pell", !test.relative->IsFemale());
        outsider.AddSpouse(*test.relative, true);
        test.relative->AddSpouse(outsider, true);
        CCharacter* married = nullptr;
        CCharacter* partner = nullptr;
        EXPECT_EQ(CCharacter::IsMarriedIntoFamilyOf(outsider, ruler, married, partner), test.ties)
            << test.relative->GetBirthName();
        if (test.ties) {
            EXPECT_EQ(married, &outsider);
            EXPECT_EQ(partner, test.relative);
        }
    }

    // The first counting spouse decides, dead or alive.
    CCharacter& widow = Person("Runa", true);
    CCharacter& dead = Person("Sten", false, &ruler);
    CCharacter& living = Person("Tomas", false, &ruler);
    for (CCharacter* husband : {&dead, &living}) {
        widow.AddSpouse(*husband, true);
        husband->AddSpouse(widow, true);
    }
    dead.SetDying(true);
    CCharacter* married = nullptr;
    CCharacter* partner = nullptr;
    EXPECT_FALSE(CCharacter::IsMarriedIntoFamilyOf(widow, ruler, married, partner));
    EXPECT_EQ(partner, &dead);
}

TEST_F(CharacterSpousesTest, ANewBetrothalEndsTheOldOneAndTiesTheFamilies)
{
    CCharacter& lord = Ruler("Ulric", false, "c_ulric");
    CCharacter& heir = Person("Viggo", false, &lord);
    Employ(heir, lord);
    CCharacter& first = Person("Wanda", true);
    CCharacter& lady = Ruler("Xenia", true, "c_xenia");
    CCharacter& bride = Person("Yrsa", true, nullptr, &lady);
    Employ(bride, lady);

    CCharacter::Betroth(heir, first);
    EXPECT_EQ(&heir.GetBetrothed(), &first);
    EXPECT_EQ(&first.GetBetrothed(), &heir);
    EXPECT_EQ(OnAction::GetFireCount("on_betrothal"), 2) << "once for each side";

    CCharacter::Betroth(heir, bride);
    EXPECT_FALSE(first.GetBetrothed().IsValid()) << "the earlier betrothal ended first";
    EXPECT_EQ(&heir.GetBetrothed(), &bride);
    EXPECT_EQ(&bride.GetBetrothed(), &heir);
    EXPECT_TRUE(lord.GetRelationWith(lady).HasMarriageTie(heir.GetId(), bride.GetId()));
    EXPECT_EQ(Allies(lord), (std::vector<CCharacter*>{&bride, &lady}));

    heir.BreakBetrothal(false, true);
    EXPECT_FALSE(heir.GetBetrothed().IsValid());
    EXPECT_FALSE(bride.GetBetrothed().IsValid());
    EXPECT_TRUE(lord.GetRelationWith(lady).GetMarriageTies().empty());
    EXPECT_TRUE(lord.GetRelationWith(bride).GetMarriageTies().empty());
    EXPECT_TRUE(Allies(lord).empty());

    // A dead first partner with a living second changes nothing; both dead proceeds.
    CCharacter& ghost = Person("Zeno", false);
    ghost.SetDying(true);
    CCharacter::Betroth(ghost, first);
    EXPECT_FALSE(first.GetBetrothed().IsValid());
    CCharacter& otherGhost = Person("Adela", true);
    otherGhost.SetDying(true);
    CCharacter::Betroth(ghost, otherGhost);
    EXPECT_EQ(&ghost.GetBetrothed(), &otherGhost);
}

TEST_F(CharacterSpousesTest, SpouseListsKeepThePrimarySpouseFirst)
{
    CCharacter& husband = Person("Bram", false);
    CCharacter& first = Person("Cilla", true);
    CCharacter& second = Person("Dana", true);
    CCharacter& third = Person("Elin", true);
    husband.AddSpouse(first, true);
    husband.AddSpouse(second, false);
    husband.AddSpouse(third, true);
    husband.AddSpouse(second, true);
    EXPECT_EQ(husband.GetSpouses(), (std::vector<CCharacter*>{&second, &first, &third}));
    CCharacter& dead = Person("Frida", true);
    dead.SetDying(true);
    husband.AddSpouse(dead, true);
    EXPECT_EQ(husband.GetSpouses().size(), 3u) << "a dead spouse is never added";

    husband.AddDeadSpouse(dead);
    husband.AddDeadSpouse(dead);
    EXPECT_EQ(husband.GetFormerSpouses(), std::vector<CCharacter*>{&dead});
    husband.ForgetSpouse(first);
    husband.ForgetSpouse(dead);
    EXPECT_EQ(husband.GetSpouses(), (std::vector<CCharacter*>{&second, &third}));
    EXPECT_TRUE(husband.GetFormerSpouses().empty());
    EXPECT_TRUE(first.GetSpouses().empty()) << "the other side is not touched";
}

TEST_F(CharacterSpousesTest, ALowbornPartnerWhoPassesOnTheHouseFoundsOneInTheSpousesCulture)
{
    CCulture culture("highland");
    CDynasty& house = CDynastyDatabase::Instance().CreateDynasty(culture, "Varn", GetNullReligion());
    CCharacter& man = Person("Gunnar", false);
    CCharacter& wife = Person("Hilde", true);
    wife.SetCulture(culture);
    wife.SetDynasty(house);
    man.AddSpouse(wife, true);
    ASSERT_TRUE(man.GetDynasty().IsValid());
    EXPECT_NE(&man.GetDynasty(), &house);
    EXPECT_EQ(&man.GetDynasty().GetCulture(), &culture);

    // In a matrilineal union the lowborn woman founds it instead.
    CCharacter& lord = Person("Ivar", false);
    lord.SetCulture(culture);
    lord.SetDynasty(house);
    CCharacter& woman = Person("Jorun", true);
    woman.GetOrCreateRelationWith(lord, true).SetFlag2(DIPLO2_MATRILINEAL_UNION, true);
    lord.AddSpouse(woman, true);
    EXPECT_EQ(&lord.GetDynasty(), &house);
    woman.AddSpouse(lord, true);
    EXPECT_TRUE(woman.GetDynasty().IsValid());
    EXPECT_TRUE(lord.IsMatrilinealPartnerOf(woman));
    CCharacter::DivorceWithOnAction(lord, woman);
    EXPECT_EQ(lord.GetRelationWith(woman).GetFlags2() & DIPLO2_MATRILINEAL_UNION, 0) << "divorce clears the mark";
    CDynastyDatabase::Instance().Clear();
}

TEST_F(CharacterSpousesTest, ChildrenAreOrderedByBirthThenName)
{
    CCharacter& mother = Person("Kara", true);
    const auto child = [&](const char* birthName, const char* name, int32_t year) -> CCharacter& {
        CCharacter& made = m_World.MakeCharacter(birthName);
        made.SetBirthDate(DateOf((std::to_string(year) + ".1.1").c_str()));
        if (name != nullptr)
            made.SetNameOverride(name);
        mother.AddChild(made);
        return made;
    };
    CCharacter& late = child("Aaron", nullptr, 990);
    CCharacter& bea = child("Zed", "Bea", 980);
    CCharacter& al = child("Al", nullptr, 980);
    CCharacter& alan = child("Alan", nullptr, 980);
    CCharacter& early = child("Yves", nullptr, 970);
    mother.AddChild(al);
    EXPECT_EQ(mother.GetChildren(), (std::vector<CCharacter*>{&early, &al, &alan, &bea, &late}));
}

TEST_F(CharacterSpousesTest, AConsortFollowsItsNewHolder)
{
    CCharacter& first = Person("Lars", false);
    CCharacter& second = Person("Magnus", false);
    CCharacter& consort = Person("Nora", true);
    first.AddConsort(consort);
    EXPECT_TRUE(first.IsConsort(consort));
    EXPECT_TRUE(consort.IsConsortOf(first));
    second.AddConsort(consort);
    EXPECT_FALSE(first.IsConsort(consort));
    EXPECT_TRUE(second.IsConsort(consort));
    EXPECT_TRUE(consort.IsConsortOf(second));
    CCharacter& man = Person("Olaf", false);
    man.AddConsort(second);
    EXPECT_FALSE(man.IsConsort(second)) << "two of one sex";

    // A fatherless pregnancy conceived long before the link counts as of the union; a recent one not.
    CCharRulerData& ruler = *consort.GetRulerData();
    for (int32_t months : {7, 8}) {
        auto unborn = std::make_unique<CUnbornChild>();
        unborn->m_FatherKnown = false;
        unborn->m_Date = CCharacter::Today();
        AddMonthsToDate(unborn->m_Date, months);
        ruler.m_Unborn.push_back(std::move(unborn));
    }
    first.AddConsort(consort);
    EXPECT_TRUE(ruler.m_Unborn[0]->m_MarriedSince);
    EXPECT_FALSE(ruler.m_Unborn[1]->m_MarriedSince);

    CCharacter& other = Person("Pia", true);
    first.AddConsort(other);
    first.ReleaseAllConsorts();
    EXPECT_FALSE(first.HasConsorts());
    EXPECT_FALSE(consort.IsConsortOf(first));
    EXPECT_FALSE(other.IsConsortOf(first));
}

TEST_F(CharacterSpousesTest, AWomanTakenFromThePrisonIsForcedFreedDivorcedAndMoved)
{
    CCharacter& taker = Ruler("Quill", false, "c_quill");
    CCharacter& keeper = Ruler("Rolf", false, "c_rolf");
    CCharacter& husband = Person("Sigur", false);
    Employ(husband, keeper);
    CCharacter& woman = Person("Tova", true, &keeper);
    Employ(woman, keeper);
    Marry(husband, woman);
    CCharacter& suitor = Person("Ulf", false);
    woman.GetRulerData()->m_Betrothed = &suitor;
    suitor.GetRulerData()->m_Betrothed = &woman;
    CCharacter& own = Person("Vidar", false);
    woman.AddConsort(own);
    woman.GetRulerData()->m_Flags1 |= RULER1_PRISONER;
    woman.SetHost(taker);
    taker.SetGovernment(ConsortGovernment());
    ASSERT_TRUE(taker.CanTakeConsorts());

    EXPECT_TRUE(CCharacter::CanTakeAsConsort(taker, woman, true, true)) << "her own prisoner, wed or not";
    TakeConsort(taker, woman, true);
    EXPECT_EQ(OnAction::GetFireCount("on_forced_consort"), 1);
    EXPECT_EQ(OnAction::GetFireCount("on_divorce"), 1);
    EXPECT_FALSE(woman.IsImprisoned());
    EXPECT_TRUE(woman.GetSpouses().empty());
    EXPECT_TRUE(husband.GetSpouses().empty());
    EXPECT_FALSE(woman.GetBetrothed().IsValid());
    EXPECT_FALSE(suitor.GetBetrothed().IsValid());
    EXPECT_FALSE(woman.HasConsorts());
    EXPECT_FALSE(own.IsConsortOf(woman));
    EXPECT_TRUE(taker.IsConsort(woman));
    EXPECT_TRUE(woman.IsConsortOf(taker));
    EXPECT_EQ(&woman.GetEmployer(), &taker);
    EXPECT_EQ(&woman.GetHost(), &taker);

    // A consort from no prison fires nothing.
    CCharacter& free = Person("Wenke", true);
    TakeConsort(taker, free, false);
    EXPECT_EQ(OnAction::GetFireCount("on_forced_consort"), 1);
    EXPECT_TRUE(taker.IsConsort(free));
}

TEST_F(CharacterSpousesTest, AConsortOfRankGivesPrestigeWhileYoung)
{
    const CGovernment& clan = ConsortGovernment();
    CCharacter& taker = Ruler("Xander", false, "c_xander");
    taker.SetGovernment(clan);
    struct SCase
    {
        int32_t age;
        // A father's county counts as tier 2 of her family.
        bool landedFather;
        int32_t prestige;
    } cases[] = {{20, true, 40}, {35, true, 40}, {36, true, 0}, {20, false, 0}};
    int32_t index = 0;
    for (const SCase& test : cases) {
        const std::string county = "c_house_" + std::to_string(index++);
        CCharacter& father = test.landedFather ? Ruler("Yann", false, county.c_str()) : Person("Yann", false);
        CCharacter& consort = Person("Zora", true, &father);
        consort.SetAge(test.age);
        const CFixedPoint before = taker.GetPrestige();
        TakeConsort(taker, consort, true);
        EXPECT_EQ((taker.GetPrestige() - before).GetInt(), test.prestige) << test.age << " " << test.landedFather;
    }
}

TEST_F(CharacterSpousesTest, TheConsortTestGuardsPrisonersAndWives)
{
    const CGovernment& clan = ConsortGovernment();
    CCharacter& taker = Ruler("Aric", false, "c_aric");
    taker.SetGovernment(clan);
    CCharacter& jailer = Ruler("Bodo", false, "c_bodo");
    CCharacter& prisoner = Person("Cara", true);
    prisoner.GetRulerData()->m_Flags1 |= RULER1_PRISONER;
    prisoner.SetHost(jailer);
    EXPECT_TRUE(CCharacter::CanTakeAsConsort(taker, prisoner, true, false));
    EXPECT_FALSE(CCharacter::CanTakeAsConsort(taker, prisoner, true, true));

    CCharacter& wife = Person("Dora", true);
    CCharacter& husband = Person("Egon", false);
    wife.AddSpouse(husband, true);
    EXPECT_FALSE(CCharacter::CanTakeAsConsort(taker, wife, true, true));
    CCharacter& girl = Person("Fae", true);
    girl.SetAge(12);
    EXPECT_FALSE(CCharacter::CanTakeAsConsort(taker, girl, true, true));
    CCharacter& man = Person("Gord", false);
    EXPECT_FALSE(CCharacter::CanTakeAsConsort(taker, man, true, true));
    CCharacter& free = Person("Hana", true);
    EXPECT_TRUE(CCharacter::CanTakeAsConsort(taker, free, true, true));
    taker.GetRulerData()->m_Flags1 |= RULER1_IN_HIDING;
    EXPECT_FALSE(CCharacter::CanTakeAsConsort(taker, free, true, true)) << "a taker in hiding";
}

TEST_F(CharacterSpousesTest, ADivorcedWifeGoesToHerLandedMother)
{
    CCharacter& father = Person("Ivan", false);
    father.SetDying(true);
    CCharacter& mother = Ruler("Jana", true, "c_jana");
    CCharacter& husband = Ruler("Kurt", false, "c_kurt");
    CCharacter& wife = Person("Lina", true, &father, &mother);
    Employ(wife, husband);
    Marry(husband, wife);
    CCharacter::DivorceWithOnAction(husband, wife);
    EXPECT_EQ(&wife.GetEmployer(), &mother);
    EXPECT_EQ(&husband.GetEmployer(), &husband) << "a landed character stays";

    // One whose spouse list still ends with a living husband stays.
    CCharacter& second = Ruler("Mads", false, "c_mads");
    CCharacter& third = Person("Nils", false);
    Employ(wife, second);
    Marry(second, wife);
    Marry(third, wife);
    CCharacter::DivorceWithOnAction(second, wife);
    EXPECT_EQ(&wife.GetEmployer(), &second);
}

TEST_F(CharacterSpousesTest, LoversGainAndLoseTheirOpinion)
{
    COpinionModifierDatabase::Instance().ReadOpinionModifiers(
        *TextParser("opinion_lover = { opinion = 25 }\nopinion_former_lover = { opinion = 10 }\n"));
    const COpinionModifierDatabase& modifiers = COpinionModifierDatabase::Instance();
    const COpinionModifier& lover = modifiers.FindOpinionModifier("opinion_lover");
    const COpinionModifier& former = modifiers.FindOpinionModifier("opinion_former_lover");
    ASSERT_TRUE(lover.IsValid());
    CCharacter& one = Person("Orla", true);
    CCharacter& two = Person("Per", false);
    one.AddLover(two, true);
    two.AddLover(one, true);
    one.AddLover(two, true);
    EXPECT_EQ(one.GetLovers(), std::vector<CCharacter*>{&two});
    EXPECT_TRUE(one.HasOpinionModifier(two, lover));
    one.AddLover(one, true);
    EXPECT_EQ(one.GetLovers().size(), 1u) << "never its own lover";

    one.EndAllLoverRelations();
    EXPECT_TRUE(one.GetLovers().empty());
    EXPECT_TRUE(two.GetLovers().empty());
    for (CCharacter* side : {&one, &two}) {
        CCharacter& other = side == &one ? two : one;
        EXPECT_TRUE(side->HasOpinionModifier(other, former));
        int32_t formerCount = 0;
        for (const auto& instance : side->GetOpinionRecord(other).GetInstances())
            formerCount += &instance->GetModifier() == &former && !instance->m_Removed ? 1 : 0;
        EXPECT_EQ(formerCount, 1) << "once, however often the link ends";
    }
}

TEST_F(CharacterSpousesTest, TheTieHeadIsALiegeBrotherBeforeAnOlderLandedSister)
{
    CCharacter& father = Person("Quinn", false);
    CCharacter& sister = Ruler("Rhea", true, "c_rhea", &father);
    CCharacter& brother = Ruler("Sven", false, "d_sven", &father);
    CCharacter& self = Person("Tarn", false, &father);
    self.SetLiege(brother);
    EXPECT_EQ(&CCharacter::GetMarriageTieHead(self), &brother);
    self.SetLiege(self);
    EXPECT_EQ(&CCharacter::GetMarriageTieHead(self), &sister) << "else the first sibling who outranks";
    CCharacter& lone = Person("Ulla", true);
    EXPECT_EQ(&CCharacter::GetMarriageTieHead(lone), &lone);
    m_World.MakeTitle("k_quinn", father);
    EXPECT_EQ(&CCharacter::GetMarriageTieHead(self), &father) << "an outranking father first";
}

TEST_F(CharacterSpousesTest, OnlyTheLeaderOfAWarSideHasWarAllies)
{
    CCharacter& leader = Ruler("Vala", true, "c_vala");
    CCharacter& joined = Ruler("Wulf", false, "c_wulf");
    CCharacter& enemy = Ruler("Xavi", false, "c_xavi");
    auto war = std::make_unique<CWar>();
    war->AddAttacker(leader);
    war->AddAttacker(joined);
    war->AddDefender(enemy);
    m_World.m_World.State().AddActiveWar(std::move(war));
    for (CCharacter* character : {&leader, &joined, &enemy})
        character->EnsureRealmBlock().m_Flags |= REALM_AT_WAR;
    std::vector<CCharacter*> allies;
    CCharacter::GetWarAllies(leader, allies);
    EXPECT_EQ(allies, std::vector<CCharacter*>{&joined});
    allies.clear();
    CCharacter::GetWarAllies(joined, allies);
    EXPECT_TRUE(allies.empty());
    CCharacter::GetWarAllies(enemy, allies);
    EXPECT_TRUE(allies.empty());
}

}  // namespace
