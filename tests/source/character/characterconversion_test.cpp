// Tests of conversion: the secret religion set, cleared and refused, a public conversion with the traits it
// takes away (or keeps between a heresy and its parent faith), the rulers bound to their faith, and the
// culture change a landed nomad is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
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
                                 "open_faith = { secret_religion = no } }"}});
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

}  // namespace
