// Tests of what a child is born with: the kinship count of its parents and the inbreeding it risks, the
// traits of its lines, inherited and random traits, purple birth, a house of its own for a bastard parent's
// line, the claims of a posthumous child, its caste and religious branch, and its bloodlines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "korvathlib/random.h"
#include "source/bloodline/bloodline.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/unbornchild.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/defines/defines.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/gamestate/currentgamestate.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/settlement/settlement.h"
#include "source/title/successionlaws.h"
#include "source/title/titletypes.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

class CharacterNewbornTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CEventManager::Instance().AccessOnActions().ReadEntries(
            *TextParser("on_birth = { } on_pregnancy = { } on_post_birth = { } on_post_birth_stillbirth = { }"));
        CCultureDatabase::Instance().Clear();
        CCultureDatabase::Instance().ReadCultureFile(
            *TextParser("north = { fjord = { male_names = { Arn } female_names = { Ase } } }"));
        CTraitDatabase::Instance().ReadFile(
            *TextParser("pregnant = { } bastard = { } twin = { } born_in_the_purple = { } sayyid = { } mirza = { }\n"
                        "inbred_trait = { inbred = yes } lunatic = { }\n"
                        "clubfooted = { inherit_chance = 30 }\n"
                        "giant = { inherit_chance = 0 both_parent_has_trait_inherit_chance = 0 }\n"
                        "fair = { inherit_chance = 10 birth = 500 }\n"
                        "strong = { inherit_chance = 50 opposites = { weak } }\n"
                        "weak = { inherit_chance = 50 opposites = { strong } }\n"
                        "sword_line = { agnatic = yes }\n"
                        "spindle_line = { enatic = yes }\n"
                        "warrior_caste = { caste_tier = 2 }\n"
                        "priest_caste = { caste_tier = 3 }\n"
                        "trader_caste = { caste_tier = 1 }\n"
                        "old_rite = { religious_branch = old }\n"
                        "new_rite = { religious_branch = new }\n"));
        CTraitDatabase::Instance().ResolveAll();
        m_Realm = std::make_unique<CTestWorldCharacters>();
        m_Realm->m_World.State().SetDate(DateOf("1000.1.1"));
        m_Fjord = CCultureDatabase::Instance().GetCulture("fjord");
        m_Father = &Person("Egil", false);
        m_Mother = &Person("Hild", true);
        Marry(*m_Father, *m_Mother);
        m_Father->SetDynasty(CDynastyDatabase::Instance().CreateDynasty(*m_Fjord, "Ravn", m_Faith));
    }
    void TearDown() override
    {
        OnAction::ResetFireCounts();
        m_Realm->m_World.State().GetCharacterManager().Clear();
        m_Realm.reset();
        CDynastyDatabase::Instance().Clear();
        CCultureDatabase::Instance().Clear();
    }

    CCharacter& Person(const char* name, bool female, CCharacter* father = nullptr, CCharacter* mother = nullptr)
    {
        CCharacter& person = m_Realm->MakePerson(name, female, father, mother);
        person.SetCulture(*m_Fjord);
        person.SetReligion(m_Faith);
        person.SetBirthDate(DateOf("975.1.1"));
        person.SetAge(25);
        return person;
    }
    static void Marry(CCharacter& husband, CCharacter& wife)
    {
        husband.AddSpouse(wife);
        wife.AddSpouse(husband);
    }
    static uint16_t Trait(const char* key) { return CTraitDatabase::Instance().FindByKey(key).GetIndex(); }
    // The couple's child born today, every draw 0: each positive chance succeeds.
    CCharacter& Born(bool bastard = false, bool knownFather = true)
    {
        CSyncRandomLock locked(true);
        CUnbornChild record;
        record.SetMother(*m_Mother);
        record.SetFather(*m_Father);
        record.m_IsBastard = bastard;
        record.m_FatherKnown = knownFather;
        record.m_Date = DateOf("1000.1.1");
        return record.CreateChild();
    }

    std::unique_ptr<CTestWorldCharacters> m_Realm;
    CReligionGroup m_Faiths{"faiths", 1};
    CReligion m_Faith{m_Faiths, "north_faith"};
    CReligion m_OtherFaith{m_Faiths, "south_faith"};
    const CCulture* m_Fjord = nullptr;
    CCharacter* m_Father = nullptr;
    CCharacter* m_Mother = nullptr;
    int32_t m_TitleCount = 0;
};

TEST_F(CharacterNewbornTest, TheKinshipCountSavesTheSlotsOfSharedForebears)
{
    // Two brothers' children are first cousins; a brother and sister are siblings.
    CCharacter& grandmother = Person("Gunn", true);
    CCharacter& grandfather = Person("Gorm", false);
    CCharacter& uncleA = Person("Ulf", false, &grandfather, &grandmother);
    CCharacter& uncleB = Person("Ubbe", false, &grandfather, &grandmother);
    CCharacter& auntA = Person("Asa", true);
    CCharacter& auntB = Person("Alva", true);
    CCharacter& cousinA = Person("Kari", true, &uncleA, &auntA);
    CCharacter& cousinB = Person("Knut", false, &uncleB, &auntB);
    CCharacter& brother = Person("Bo", false, &uncleA, &auntA);
    CCharacter& stranger = Person("Sten", false);
    struct SCase
    {
        const char* what;
        const CCharacter* first;
        const CCharacter* second;
        int32_t count;
        bool found;
    };
    // A full pedigree fills 31 slots, missing parents included. Cousins share two grandparents: the second
    // pedigree loses them and their 2 x 6 forebears' slots (31 - 14 = 17). A sibling keeps only itself.
    const SCase cases[] = {
        {"strangers", &cousinA, &stranger, 62, false},
        {"no second", &cousinA, &GetNullCharacter(), 62, false},
        {"no first", &GetNullCharacter(), &stranger, 62, false},
        {"first cousins", &cousinA, &cousinB, 48, true},
        {"siblings", &cousinA, &brother, 32, true},
    };
    for (const SCase& test : cases) {
        bool found = false;
        EXPECT_EQ(CCharacter::CountDistinctAncestors(*test.first, *test.second, found), test.count) << test.what;
        EXPECT_EQ(found, test.found) << test.what;
    }
}

TEST_F(CharacterNewbornTest, ParentsOfOneBloodRiskInbreedingAndStrangersNever)
{
    CCharacter& grandmother = Person("Gunn", true);
    CCharacter& grandfather = Person("Gorm", false);
    CCharacter& uncleA = Person("Ulf", false, &grandfather, &grandmother);
    CCharacter& uncleB = Person("Ubbe", false, &grandfather, &grandmother);
    struct SCase
    {
        bool cousins;
        int32_t factor;
        bool inbred;
    };
    // Cousins: 62 - 48 = 14, a third, times 10 is 46 in a thousand; a factor of 0.02 leaves less than 1.
    for (const SCase& test : {SCase{false, 1000, false}, SCase{true, 1000, true}, SCase{true, 20, false}}) {
        const CFixedPoint saved = NDefines::NCharacter::INBRED_TRAIT_CHANCE_FACTOR;
        NDefines::NCharacter::INBRED_TRAIT_CHANCE_FACTOR = CFixedPoint::FromRaw(test.factor);
        if (test.cousins) {
            m_Father->SetFather(uncleA);
            m_Mother->SetFather(uncleB);
        }
        CCharacter& child = Born();
        NDefines::NCharacter::INBRED_TRAIT_CHANCE_FACTOR = saved;
        EXPECT_EQ(child.HasTrait(Trait("inbred_trait")), test.inbred) << test.cousins << " " << test.factor;
        EXPECT_EQ(child.HasTrait(Trait("lunatic")), test.cousins) << test.cousins;
        m_Father->SetFather(GetNullCharacter());
        m_Mother->SetFather(GetNullCharacter());
    }
}

TEST_F(CharacterNewbornTest, TraitsPassByTheirLinesAndChancesAndOnlyTheUninheritingGetARandomOne)
{
    struct SCase
    {
        std::vector<const char*> fathers;
        std::vector<const char*> mothers;
        std::vector<const char*> gained;
        std::vector<const char*> notGained;
    };
    const SCase cases[] = {
        // An inherited trait: no random birth trait.
        {{"clubfooted"}, {}, {"clubfooted"}, {"fair"}},
        // Nothing to inherit: the first trait with an inherit chance whose birth chance beats the draw.
        {{"giant"}, {}, {"fair"}, {"giant", "clubfooted"}},
        // Of two opposites the father's comes first and shuts out the mother's.
        {{"strong"}, {"weak"}, {"strong"}, {"weak"}},
        // Line traits: the father's agnatic, the mother's enatic, never the other way round.
        {{"sword_line", "spindle_line"}, {"spindle_line"}, {"sword_line", "spindle_line"}, {}},
        {{}, {"sword_line"}, {}, {"sword_line"}},
        // A sayyid mother's child is a mirza.
        {{}, {"sayyid"}, {"mirza"}, {"sayyid"}},
    };
    for (const SCase& test : cases) {
        for (const char* key : test.fathers)
            m_Father->AddTrait(Trait(key));
        for (const char* key : test.mothers)
            m_Mother->AddTrait(Trait(key));
        CCharacter& child = Born();
        for (const char* key : test.gained)
            EXPECT_TRUE(child.HasTrait(Trait(key))) << key;
        for (const char* key : test.notGained)
            EXPECT_FALSE(child.HasTrait(Trait(key))) << key;
        for (CCharacter* parent : {m_Father, m_Mother}) {
            while (!parent->GetTraits().empty())
                parent->RemoveTrait(parent->GetTraits().front());
        }
    }
}

TEST_F(CharacterNewbornTest, AChildOfAPurpleBornTitleHolderIsBornInThePurpleUnlessAKnownBastard)
{
    CLandedTitle& kingdom = m_Realm->MakeTitle("k_north", *m_Father);
    EXPECT_FALSE(Born().HasTrait(Trait("born_in_the_purple"))) << "the title does not give it";
    kingdom.SetFlag(TITLE_FLAG_PURPLE_BORN_HEIRS, true);
    EXPECT_TRUE(Born().HasTrait(Trait("born_in_the_purple")));
    m_Mother->RemoveSpouse(*m_Father);
    m_Father->RemoveSpouse(*m_Mother);
    EXPECT_FALSE(Born(true, true).HasTrait(Trait("born_in_the_purple")));
}

TEST_F(CharacterNewbornTest, APosthumousChildClaimsItsFathersTitlesOfHisPrimaryTier)
{
    CLandedTitle& north = m_Realm->MakeTitle("k_north", *m_Father);
    CLandedTitle& south = m_Realm->MakeTitle("k_south", *m_Father);
    CLandedTitle& elected = m_Realm->MakeTitle("k_isles", *m_Father);
    CLandedTitle& duchy = m_Realm->MakeTitle("d_ford", *m_Father);
    elected.SetSuccessionLaw(SUCCESSION_OPEN_ELECTIVE);
    CCharacter& living = Born();
    EXPECT_FALSE(living.HasClaim(south, true, true, true)) << "a living father's child claims nothing";
    // Dead as a history death leaves him: his titles are still his until the title history moves them.
    m_Father->EnsureRulerData().m_Flags1 |= RULER1_DEAD;
    m_Father->SetDeathDate(DateOf("999.12.1"));
    CCharacter& child = Born();
    ASSERT_EQ(m_Father->GetPrimaryTitle().GetTier(), TITLE_TIER_KINGDOM);
    EXPECT_TRUE(child.HasClaim(north, true, true, false));
    EXPECT_TRUE(child.HasClaim(south, true, true, false));
    EXPECT_FALSE(child.HasClaim(elected, true, true, true)) << "elective titles are claimed by no birth";
    EXPECT_FALSE(child.HasClaim(duchy, true, true, true)) << "only his primary title's tier";
}

TEST_F(CharacterNewbornTest, ABastardParentFoundsAHouseForItselfItsChildrenAndTheNewborn)
{
    CDynasty& old = m_Father->GetDynasty();
    CCharacter& head = Person("Ragn", false);
    head.SetBirthDate(DateOf("950.1.1"));
    head.SetDynasty(old);
    CCharacter& elder = Person("Eldar", false, m_Father, m_Mother);
    elder.SetBirthDate(DateOf("995.1.1"));
    elder.SetDynasty(old);
    CCharacter& plain = Born();
    EXPECT_EQ(&plain.GetDynasty(), &old) << "a legitimate father's line";
    m_Father->AddTrait(Trait("bastard"));
    CCharacter& child = Born();
    CDynasty& house = m_Father->GetDynasty();
    EXPECT_NE(&house, &old);
    EXPECT_TRUE(house.IsValid());
    EXPECT_EQ(&child.GetDynasty(), &house);
    EXPECT_EQ(&elder.GetDynasty(), &house) << "his living child of the old house follows him";
    EXPECT_EQ(&head.GetDynasty(), &old);
    CCharacter& next = Born();
    EXPECT_EQ(&next.GetDynasty(), &house) << "heading his own house he founds no other";
}

TEST_F(CharacterNewbornTest, ACasteComesFromTheParentsByLandHoldingsAndTheUnionsLine)
{
    struct SCase
    {
        const char* what;
        const char* fathers;
        const char* mothers;
        int32_t fathersHolding;  // HOLDING_NONE: unlanded
        int32_t mothersHolding;
        const char* caste;
    };
    const SCase cases[] = {
        {"unlanded, he has none", nullptr, "priest_caste", HOLDING_NONE, HOLDING_NONE, "priest_caste"},
        {"unlanded, patrilineal", "warrior_caste", "priest_caste", HOLDING_NONE, HOLDING_NONE, "warrior_caste"},
        {"his castle fits", "warrior_caste", "priest_caste", HOLDING_CASTLE, HOLDING_TEMPLE, "warrior_caste"},
        {"only her temple fits", "trader_caste", "priest_caste", HOLDING_CASTLE, HOLDING_TEMPLE, "priest_caste"},
        {"her caste fits his holding", "priest_caste", "warrior_caste", HOLDING_CASTLE, HOLDING_CITY, "warrior_caste"},
        {"the higher tier", "trader_caste", "priest_caste", HOLDING_CASTLE, HOLDING_CASTLE, "priest_caste"},
    };
    for (const SCase& test : cases) {
        CCharacter& father = Person("F", false);
        CCharacter& mother = Person("M", true);
        Marry(father, mother);
        if (test.fathers != nullptr)
            father.AddTrait(Trait(test.fathers));
        if (test.mothers != nullptr)
            mother.AddTrait(Trait(test.mothers));
        for (const auto& [parent, type] : {std::pair{&father, test.fathersHolding}, {&mother, test.mothersHolding}}) {
            if (type == HOLDING_NONE)
                continue;
            const std::string key = "b_caste" + std::to_string(m_TitleCount++);
            CLandedTitle& barony = m_Realm->MakeTitle(key.c_str(), *parent);
            barony.SetHolding(m_Realm->MakeHolding(type));
        }
        CCharacter& child = Person("C", false);
        child.SetParents(father, mother);
        EXPECT_EQ(CTraitDatabase::Instance().GetTrait(child.GetCasteTrait().GetIndex()).GetKey(), test.caste)
            << test.what;
    }
}

TEST_F(CharacterNewbornTest, TheReligiousBranchIsTheHusbandsOfTheFaithOrTheMothersAndNoneFromPrison)
{
    struct SCase
    {
        const char* what;
        bool fatherIsHusband;
        bool motherInPrison;
        const CReligion* fathersFaith;
        const char* branch;
    };
    const SCase cases[] = {
        {"the husband's", true, false, &m_Faith, "new_rite"},
        {"not her husband", false, false, &m_Faith, "old_rite"},
        {"the husband of another faith", true, false, &m_OtherFaith, "old_rite"},
        {"born in prison", true, true, &m_Faith, nullptr},
    };
    for (const SCase& test : cases) {
        CCharacter& father = Person("F", false);
        CCharacter& mother = Person("M", true);
        father.SetReligion(*test.fathersFaith);
        father.AddTrait(Trait("new_rite"));
        mother.AddTrait(Trait("old_rite"));
        if (test.fatherIsHusband)
            Marry(father, mother);
        if (test.motherInPrison)
            mother.GetRulerData()->m_Flags1 |= RULER1_PRISONER;
        CCharacter& child = Person("C", false);
        child.SetParents(father, mother);
        child.SetReligion(m_Faith);
        child.InheritReligiousBranch();
        const CTrait& branch = child.GetReligiousBranchTrait();
        if (test.branch == nullptr) {
            EXPECT_FALSE(branch.IsValid()) << test.what;
        } else {
            EXPECT_EQ(branch.GetKey(), test.branch) << test.what;
        }
    }
}

TEST_F(CharacterNewbornTest, BloodlinesPassByTheirInheritanceTheOverrideAndTheFounder)
{
    CCurrentGameState& state = m_Realm->m_World.State();
    struct SCase
    {
        const char* what;
        int32_t inheritance;
        bool override;
        bool fromMother;
        bool consortFather;
        bool founder;
        bool passes;
    };
    const SCase cases[] = {
        {"all descendants, father", BLOODLINE_ALL_DESCENDANTS, false, false, false, false, true},
        {"all descendants, mother", BLOODLINE_ALL_DESCENDANTS, false, true, false, false, true},
        {"patrilineal, mother", BLOODLINE_PATRILINEAL, false, true, false, false, false},
        {"patrilineal, father", BLOODLINE_PATRILINEAL, false, false, false, false, true},
        {"matrilineal, father", BLOODLINE_MATRILINEAL, false, false, false, false, false},
        {"patrilineal, mother of a consort's child", BLOODLINE_PATRILINEAL, true, true, true, false, true},
        {"patrilineal, mother of a husband's child", BLOODLINE_PATRILINEAL, true, true, false, false, false},
        {"patrilineal, founding mother", BLOODLINE_PATRILINEAL, false, true, false, true, true},
        {"no inheritance, founder", BLOODLINE_NO_INHERITANCE, false, false, false, true, false},
    };
    for (const SCase& test : cases) {
        CCharacter& father = Person("F", false);
        CCharacter& mother = Person("M", true);
        if (test.consortFather)
            father.EnsureRulerData().m_ConsortOf = &mother;
        else
            Marry(father, mother);
        CCharacter& parent = test.fromMother ? mother : father;
        CBloodline& bloodline = state.CreateBloodline("test_line");
        ASSERT_TRUE(bloodline.IsValid());
        bloodline.SetInheritance(test.inheritance);
        bloodline.SetMatrilinealOverride(test.override);
        bloodline.AddMember(parent);
        if (test.founder)
            bloodline.SetFounder(parent);
        CCharacter& child = Person("C", false);
        child.SetFather(father);
        child.SetMother(mother);
        parent.PassBloodlinesTo(child);
        EXPECT_EQ(bloodline.IsMember(child), test.passes) << test.what;
        father.EnsureRulerData().m_ConsortOf = &GetNullCharacter();
    }
    // A bastard joins only a bloodline that allows bastards.
    CBloodline& strict = state.CreateBloodline("strict_line");
    CBloodline& open = state.CreateBloodline("open_line");
    open.SetAllowsBastards(true);
    strict.AddMember(*m_Father);
    open.AddMember(*m_Father);
    CCharacter& bastard = Person("B", false, m_Father);
    bastard.AddTrait(Trait("bastard"));
    m_Father->PassBloodlinesTo(bastard);
    EXPECT_FALSE(strict.IsMember(bastard));
    EXPECT_TRUE(open.IsMember(bastard));
    // Born of a pregnancy the child joins its parents' bloodlines.
    EXPECT_TRUE(strict.IsMember(Born()));
}

TEST_F(CharacterNewbornTest, AChildBornInPrisonIsItsMothersJailersPrisonerOfHisFaithAndCulture)
{
    CCultureDatabase::Instance().ReadCultureFile(*TextParser("south = { dune = { male_names = { Cal } } }"));
    const CCulture& dune = *CCultureDatabase::Instance().GetCulture("dune");
    CCharacter& jailer = Person("Jarl", false);
    jailer.SetCulture(dune);
    jailer.SetReligion(m_OtherFaith);
    m_Father->SetEmployer(*m_Father);
    m_Mother->SetEmployer(*m_Father);
    CCharacter& free = Born();
    EXPECT_FALSE(free.IsImprisoned());
    EXPECT_EQ(&free.GetHost(), m_Father);
    m_Mother->SetHost(jailer);
    m_Mother->Imprison(true, false);
    CCharacter& child = Born();
    EXPECT_TRUE(child.IsImprisoned());
    EXPECT_EQ(&child.GetHost(), &jailer);
    EXPECT_EQ(&child.GetEmployer(), m_Father);
    EXPECT_EQ(&child.GetCulture(), &dune);
    EXPECT_EQ(&child.GetReligion(), &m_OtherFaith);
}

TEST_F(CharacterNewbornTest, ANewbornHasAPortraitAndItsBirthdayInItsRulerData)
{
    const int32_t savedLength = NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES;
    NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES = 11;
    m_Realm->m_World.State().SetDate(DateOf("1000.3.17"));
    CCharacter& child = Born();
    NDefines::NGraphics::NUMBER_OF_DNA_PROPERTIES = savedLength;
    EXPECT_EQ(child.GetDna().size(), 11u);
    EXPECT_EQ(child.GetRulerData()->m_BirthDay, DateOf("1000.3.17").GetDay());
    EXPECT_EQ(child.GetRulerData()->m_BirthMonth, DateOf("1000.3.17").GetMonth());
}

}  // namespace
