// Tests of conversion: the secret religion set, cleared and refused, a public conversion with the traits it
// takes away (or keeps between a heresy and its parent faith), the rulers bound to their faith, and the
// culture change a landed nomad is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/random.h"
#include "source/character/charclaim.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/crusade/crusade.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/decision/decisiondatabase.h"
#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlement.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"
#include "source/trait/trait.h"
#include "tests/source/religion/religionfixture.h"
#include "tests/support/dates.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

class CharacterConversionTest : public ReligionTest
{
protected:
    void SetUp() override
    {
        ReligionTest::SetUp();
        LoadReligions({{"a.txt", "faiths = { lumen = { max_wives = 3 } embral = { parent = lumen } "
                                 "ardent = { max_wives = 1 max_consorts = 1 men_can_take_consorts = yes } "
                                 "open_faith = { secret_religion = no } "
                                 "pontific = { can_have_antipopes = yes female_temple_holders = yes } }"}});
        CTraitDatabase::Instance().ReadFile(
            *TextParser("devout = { religious = yes }\nbrave = { personality = yes }\n"));
        CTraitDatabase::Instance().ResolveAll();
        CEventManager::Instance().AccessOnActions().ReadEntries(
            *TextParser("on_character_convert_religion = { }\non_character_convert_secret_religion = { }\n"
                        "on_character_convert_culture = { }\n"));
        OnAction::ResetFireCounts();
        CCultureDatabase::Instance().Clear();
        CCultureDatabase::Instance().AddCulture("plainsfolk");
        CCultureDatabase::Instance().AddCulture("hillfolk");
        m_World = std::make_unique<CTestWorldCharacters>();
        m_World->m_World.State().SetDate(DateOf("1000.1.1"));
    }
    void TearDown() override
    {
        m_World.reset();
        OnAction::ResetFireCounts();
        CEventManager::Instance().AccessOnActions().ReadEntries(*TextParser(""));
        CCultureDatabase::Instance().Clear();
        ReligionTest::TearDown();
    }

    static const CReligion& Faith(const char* key) { return *ReligionDatabase::Instance().GetReligion(key); }
    static const CCulture& Culture(const char* key) { return CCultureDatabase::Instance().FindCulture(key); }
    static uint16_t Trait(const char* key) { return CTraitDatabase::Instance().FindByKey(key).GetIndex(); }
    CCharacter& Believer(const char* name, const char* faith)
    {
        CCharacter& character = m_World->MakeCharacter(name);
        character.SetAge(30);
        character.SetReligion(Faith(faith));
        character.SetCulture(Culture("plainsfolk"));
        return character;
    }

    std::unique_ptr<CTestWorldCharacters> m_World;
};

TEST_F(CharacterConversionTest, ConvertingToTheSecretFaithClearsItAndFiresTheSecretOnAction)
{
    CCharacter& character = Believer("Aodh", "lumen");
    character.SetSecretReligion(Faith("ardent"), true);
    EXPECT_EQ(&character.GetSecretReligion(), &Faith("ardent"));
    EXPECT_EQ(&character.GetTrueReligion(), &Faith("ardent"));
    EXPECT_EQ(OnAction::GetFireCount("on_character_convert_secret_religion"), 1);

    character.ChangeReligion(Faith("ardent"), true, false);
    EXPECT_EQ(&character.GetReligion(), &Faith("ardent"));
    EXPECT_FALSE(character.GetSecretReligion().IsValid());
    EXPECT_EQ(&character.GetTrueReligion(), &Faith("ardent"));
    EXPECT_EQ(OnAction::GetFireCount("on_character_convert_secret_religion"), 2);
    EXPECT_EQ(OnAction::GetFireCount("on_character_convert_religion"), 1);
}

TEST_F(CharacterConversionTest, TheSecretFaithIsClearedByThePublicOneAndRefusedWhereItCannotBeHidden)
{
    CCharacter& character = Believer("Bran", "lumen");
    character.SetSecretReligion(Faith("open_faith"), true);
    EXPECT_FALSE(character.GetSecretReligion().IsValid()) << "a faith that cannot be held in secret";
    character.SetSecretReligion(Faith("embral"), false);
    EXPECT_EQ(&character.GetReligionByKind(1), &Faith("embral"));
    character.SetSecretReligion(Faith("embral"), true);
    EXPECT_EQ(OnAction::GetFireCount("on_character_convert_secret_religion"), 0) << "no change, no fire";
    character.SetSecretReligion(Faith("lumen"), true);
    EXPECT_FALSE(character.GetSecretReligion().IsValid()) << "the public faith clears the secret";
    EXPECT_EQ(OnAction::GetFireCount("on_character_convert_secret_religion"), 1);
    EXPECT_EQ(&character.GetReligionByKind(0), &Faith("lumen"));
    EXPECT_EQ(&character.GetReligionByKind(2), &Faith("lumen"));
    EXPECT_FALSE(character.GetReligionByKind(3).IsValid());

    character.ReleaseRulerData();
    character.SetSecretReligion(Faith("ardent"), true);
    EXPECT_FALSE(character.GetSecretReligion().IsValid());
}

TEST_F(CharacterConversionTest, AHeresyAndItsParentFaithKeepEachOthersReligiousTraits)
{
    const struct
    {
        const char* from;
        const char* to;
        bool keeps;
    } cases[] = {
        {"lumen", "embral", true}, {"embral", "lumen", true}, {"lumen", "ardent", false}, {"embral", "ardent", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.from << " to " << test.to);
        CCharacter& character = Believer("Cathal", test.from);
        character.AddTrait(Trait("devout"));
        character.AddTrait(Trait("brave"));
        character.ChangeReligion(Faith(test.to), false, false);
        EXPECT_EQ(&character.GetReligion(), &Faith(test.to));
        EXPECT_EQ(character.HasTrait(Trait("devout")), test.keeps);
        EXPECT_TRUE(character.HasTrait(Trait("brave")));
    }
    EXPECT_EQ(OnAction::GetFireCount("on_character_convert_religion"), 0) << "no fire asked";
}

TEST_F(CharacterConversionTest, RebelsOrdersAndReligiousHeadsKeepTheirFaithUnlessForced)
{
    const struct
    {
        bool rebel;
        bool mercenary;
        bool head;
        bool force;
        bool converts;
    } cases[] = {{false, false, false, false, true},
                 {true, false, false, false, false},
                 {false, true, false, false, false},
                 {false, false, true, false, false},
                 {true, true, true, true, true}};
    int32_t number = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.rebel << test.mercenary << test.head << test.force);
        CCharacter& ruler = Believer("Dubhan", "lumen");
        const std::string key = "d_moor_" + std::to_string(++number);
        CLandedTitle& title = m_World->MakeTitle(key.c_str(), ruler);
        title.SetRebel(test.rebel);
        title.SetFlag(TITLE_FLAG_MERCENARY, test.mercenary);
        if (test.head)
            CTitleDatabase::Instance().SetReligiousHeadTitle(Faith("lumen"), title);
        ruler.ChangeReligion(Faith("ardent"), true, test.force);
        EXPECT_EQ(&ruler.GetReligion(), &Faith(test.converts ? "ardent" : "lumen"));
    }
}

TEST_F(CharacterConversionTest, WivesBeyondTheNewFaithsNumberAreDivorcedAndOneStaysAsConsort)
{
    CCharacter& husband = Believer("Lorcan", "lumen");
    std::vector<CCharacter*> wives;
    for (const char* name : {"Aine", "Brid", "Cliodhna"}) {
        CCharacter& wife = Believer(name, "lumen");
        wife.SetFemale(true);
        husband.AddSpouse(wife);
        wife.AddSpouse(husband);
        wives.push_back(&wife);
    }
    husband.ChangeReligion(Faith("ardent"), false, false);
    EXPECT_EQ(husband.GetSpouses(), std::vector<CCharacter*>{wives[0]});
    EXPECT_EQ(husband.GetRulerData()->m_Consorts, std::vector<CCharacter*>{wives[2]}) << "the last divorced first";
    EXPECT_EQ(wives[2]->GetRulerData()->m_ConsortOf, &husband);
    EXPECT_TRUE(wives[1]->GetSpouses().empty());
    EXPECT_EQ(wives[1]->GetRulerData()->m_ConsortOf, &GetNullCharacter());

    // A faith of several wives allows no consorts: converting back lets the consort go.
    husband.ChangeReligion(Faith("lumen"), false, false);
    EXPECT_TRUE(husband.GetRulerData()->m_Consorts.empty());
    EXPECT_EQ(wives[2]->GetRulerData()->m_ConsortOf, &GetNullCharacter());
    EXPECT_EQ(husband.GetSpouses(), std::vector<CCharacter*>{wives[0]});
}

TEST_F(CharacterConversionTest, TheDeadAreNotConverted)
{
    CCharacter& character = Believer("Eithne", "lumen");
    character.SetBirthDate(DateOf("950.1.1"));
    character.SetDeathDate(DateOf("990.1.1"));
    character.ChangeReligion(Faith("ardent"), true, true);
    character.ChangeCulture(Culture("hillfolk"), true);
    EXPECT_EQ(&character.GetReligion(), &Faith("lumen"));
    EXPECT_EQ(&character.GetCulture(), &Culture("plainsfolk"));
    EXPECT_EQ(OnAction::GetFireCount("on_character_convert_religion"), 0);
}

TEST_F(CharacterConversionTest, ALandedNomadKeepsItsCultureAndSaysSo)
{
    const int32_t savedNomads = NDefines::NNomad::ALWAYS_GENERATE_NOMADS;
    NDefines::NNomad::ALWAYS_GENERATE_NOMADS = 1;
    CGovernment nomadic("nomadic_government");
    nomadic.SetFlags(GOVERNMENT_NOMADIC);
    CCharacter& khan = Believer("Fearghal", "lumen");
    m_World->MakeTitle("c_steppe", khan);
    khan.SetGovernment(nomadic);
    CCharacter& wanderer = Believer("Gormlaith", "lumen");
    wanderer.SetGovernment(nomadic);
    {
        CLogCapture log;
        khan.ChangeCulture(Culture("hillfolk"), true);
        wanderer.ChangeCulture(Culture("hillfolk"), true);
        EXPECT_EQ(log.Texts(LOG_ERROR), std::vector<std::string>{"Character '" + std::to_string(khan.GetId()) +
                                                                 "' is a nomad and can therefore not change culture."});
    }
    EXPECT_EQ(&khan.GetCulture(), &Culture("plainsfolk"));
    EXPECT_EQ(khan.GetBirthName(), "Fearghal");
    EXPECT_EQ(&wanderer.GetCulture(), &Culture("hillfolk")) << "an unlanded nomad may change";
    EXPECT_EQ(&wanderer.GetGraphicalCulture(), &Culture("hillfolk"));
    EXPECT_EQ(OnAction::GetFireCount("on_character_convert_culture"), 1);
    khan.SetGovernment(GetNullGovernment());
    wanderer.SetGovernment(GetNullGovernment());
    NDefines::NNomad::ALWAYS_GENERATE_NOMADS = savedNomads;
}

TEST_F(CharacterConversionTest, LeavingAFaithWithAntipopesEndsTheOfficeOnTheFirstSuchClaim)
{
    CCharacter& holder = Believer("Holder", "pontific");
    CCharacter& antipope = Believer("Antipope", "pontific");
    CLandedTitle& plain = m_World->MakeTitle("d_plain_see", holder);
    CLandedTitle& first = m_World->MakeTitle("d_first_see", holder);
    CLandedTitle& second = m_World->MakeTitle("d_second_see", holder);
    first.SetControlledReligion(Faith("pontific"));
    second.SetControlledReligion(Faith("pontific"));
    for (CLandedTitle* title : {&plain, &first, &second})
        antipope.AddClaim(*title, true, false);
    std::vector<CLandedTitle*>& offices = antipope.GetRulerData()->m_AntipopeTitles;
    offices = {&first, &second};
    antipope.ChangeReligion(Faith("lumen"), true, false);
    ASSERT_EQ(&antipope.GetReligion(), &Faith("lumen"));
    EXPECT_EQ(offices, std::vector<CLandedTitle*>{&second});

    // A faith without antipopes ends no office.
    CCharacter& other = Believer("Other", "lumen");
    other.AddClaim(first, true, false);
    other.GetRulerData()->m_AntipopeTitles = {&first};
    other.ChangeReligion(Faith("ardent"), true, false);
    EXPECT_EQ(other.GetRulerData()->m_AntipopeTitles.size(), 1u);
}

TEST_F(CharacterConversionTest, AConvertLeavesItsCrusadeAndTheCrusadesAgainstItAreCheckedAgain)
{
    CCharacter& knight = Believer("Knight", "lumen");
    CCharacter& target = Believer("Target", "lumen");
    m_World->MakeTitle("d_target_land", target);
    CCrusade& lumens = Faith("lumen").GetInstance().GetOrCreateCrusade();
    CCrusade& ardents = Faith("ardent").GetInstance().GetOrCreateCrusade();
    lumens.AddParticipant(knight);
    lumens.AddParticipant(target);
    knight.ChangeReligion(Faith("ardent"), true, false);
    EXPECT_EQ(lumens.GetParticipants(), std::vector<CCharacter*>{&target});

    // The lumen crusade is still being prepared against the target; the ardent one is under way.
    lumens.SetTargetCharacter(target);
    ardents.SetTargetCharacter(target);
    ardents.SetActive(true);
    target.UpdateCrusadeTargetMark();
    ASSERT_NE(target.GetRealmBlock()->m_Flags2 & REALM2_CRUSADE_TARGET, 0);
    target.ChangeReligion(Faith("embral"), true, false);
    EXPECT_FALSE(lumens.GetTargetCharacter().IsValid());
    EXPECT_EQ(&ardents.GetTargetCharacter(), &target);
    EXPECT_TRUE(ardents.IsActive());
    EXPECT_NE(target.GetRealmBlock()->m_Flags2 & REALM2_CRUSADE_TARGET, 0);
    EXPECT_TRUE(lumens.GetParticipants().empty());

    // A crusade under way aimed at nobody ends when checked again.
    ardents.ChangeTarget(target, GetNullCharacter());
    EXPECT_EQ(target.GetRealmBlock()->m_Flags2 & REALM2_CRUSADE_TARGET, 0);
    ardents.Revalidate();
    EXPECT_FALSE(ardents.IsActive());
}

TEST_F(CharacterConversionTest, ATheocratsTemplesGoToNewPriestsOfItsLordsFaith)
{
    CSyncRandomLock unlocked(false);
    m_World->m_World.State().SetCampaignStarted(true);
    CDecisionDatabase& governments = CDecisionDatabase::Instance();
    governments.ReadGovernmentFile(*TextParser(
        "theocracy_governments = { abbey_rule = { allowed_holdings = { temple } preferred_holdings = { temple } } }\n",
        "common/governments/test.txt"));
    governments.ResolveGovernments();
    const CGovernment& theocracy = governments.FindGovernment("abbey_rule");
    ASSERT_TRUE(theocracy.IsTheocracy());
    CCharacter& lord = Believer("Lord", "pontific");
    lord.SetCulture(Culture("hillfolk"));
    CCharacter& prior = Believer("Prior", "lumen");
    prior.SetGovernment(theocracy);
    CLandedTitle& duchy = m_World->MakeTitle("d_abbey", prior);
    CLandedTitle& temple = m_World->MakeTitle("c_chapel", prior, duchy);
    CLandedTitle& castle = m_World->MakeTitle("c_keep", prior, duchy);
    temple.SetHolding(m_World->MakeHolding(HOLDING_TEMPLE));
    castle.SetHolding(m_World->MakeHolding(HOLDING_CASTLE));
    CTestWorldCharacters::MakeVassal(prior, lord);
    prior.GetRulerData()->m_Flags2 |= RULER2_HOLDS_TITLES;
    ASSERT_TRUE(prior.IsLanded());
    int32_t women = 0;
    int32_t runs = 0;
    for (int32_t seed = 1; seed <= 24; ++seed) {
        SetSyncRandomSeed(seed);
        prior.SetReligion(Faith("lumen"));
        if (&temple.GetHolder() != &prior)
            temple.ChangeHolder(prior);
        prior.SetGovernment(theocracy);
        prior.ChangeReligion(Faith("pontific"), false, true);
        ASSERT_TRUE(prior.GetGovernment().IsTheocracy()) << seed;
        const CCharacter& priest = temple.GetHolder();
        ASSERT_NE(&priest, &prior) << seed;
        EXPECT_EQ(&priest.GetReligion(), &Faith("pontific"));
        EXPECT_EQ(&priest.GetCulture(), &Culture("hillfolk"));
        EXPECT_EQ(&castle.GetHolder(), &prior);
        EXPECT_EQ(&duchy.GetHolder(), &prior);
        women += priest.IsFemale() ? 1 : 0;
        ++runs;
    }
    // Both sexes may hold temples in the lord's faith: about one priest in four is a woman.
    EXPECT_GT(women, 0);
    EXPECT_LT(women, runs / 2);
    // The priests the manager made go while the titles they hold still exist.
    m_World->m_World.State().GetCharacterManager().Clear();
    governments.ClearGovernments();
}

}  // namespace
