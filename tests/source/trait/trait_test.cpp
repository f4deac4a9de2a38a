// Tests of the trait reader: yes/no and number keys, visibility, attributes, tolerated religions, the
// flags a trait's key gives, texts and the defaults that hold unless the file says no.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/base/log/logchannel.h"
#include "source/modifier/modifiertypes.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/trait/trait.h"
#include "tests/support/logcapture.h"
#include "tests/support/textparser.h"

namespace {

int32_t CountTraitLines(const std::vector<std::string>& lines, const std::string& text)
{
    int32_t count = 0;
    for (const std::string& line : lines)
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

std::unique_ptr<CTrait> ReadTrait(const char* key, const std::string& text)
{
    auto trait = std::make_unique<CTrait>(key, 1);
    trait->Read(*TextParser(text));
    return trait;
}

TEST(TraitTest, RandomTakesYesOrNoAndReportsAnythingElse)
{
    struct SCase
    {
        const char* text;
        bool notRandom;
        int32_t malformed;
    };
    const SCase cases[] = {{"random = no", true, 0},
                           {"random = NO", true, 0},
                           {"random = no random = yes", false, 0},
                           {"random = sometimes", false, 1},
                           {"random = no random = 1", true, 1}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.text);
        CLogCapture log;
        const auto trait = ReadTrait("leader_trait", test.text);
        EXPECT_EQ(trait->HasFlag(TRAIT_NOT_RANDOM), test.notRandom);
        EXPECT_EQ(CountTraitLines(log.Texts(LOG_KORVATH_ERROR), "Malformed"), test.malformed);
    }
}

TEST(TraitTest, TheLastVisibilityKeyThatSaysYesWins)
{
    struct SCase
    {
        const char* text;
        int32_t visibility;
    };
    const SCase cases[] = {{"", TRAIT_VISIBLE},
                           {"hidden_from_others = yes hidden = no", TRAIT_VISIBLE_TO_HOLDER},
                           {"hidden = yes same_trait_visibility = yes", TRAIT_VISIBLE_TO_SAME},
                           {"same_trait_visibility = yes hidden = yes", TRAIT_NEVER_VISIBLE},
                           {"hidden = yes hidden_from_others = no", TRAIT_NEVER_VISIBLE}};
    for (const SCase& test : cases)
        EXPECT_EQ(ReadTrait("secret", test.text)->GetVisibility(), test.visibility) << test.text;
}

TEST(TraitTest, AnAttributeThatNamesNoAttributeIsDiplomacy)
{
    struct SCase
    {
        const char* text;
        int32_t attribute;
    };
    const SCase cases[] = {{"attribute = martial", ATTRIBUTE_MARTIAL},
                           {"attribute = stewardship", ATTRIBUTE_STEWARDSHIP},
                           {"attribute = intrigue", ATTRIBUTE_INTRIGUE},
                           {"attribute = learning", ATTRIBUTE_LEARNING},
                           {"attribute = martial attribute = charisma", ATTRIBUTE_DIPLOMACY},
                           {"education = yes", ATTRIBUTE_DIPLOMACY}};
    for (const SCase& test : cases)
        EXPECT_EQ(ReadTrait("schooled", test.text)->GetAttribute(), test.attribute) << test.text;
    EXPECT_EQ(ReadTrait("fighter", "combat = wedge")->GetCombatTactic(), TRAIT_TACTIC_WEDGE);
    EXPECT_EQ(ReadTrait("fighter", "combat = charge")->GetCombatTactic(), TRAIT_TACTIC_NONE);
}

class TraitReligionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ReligionDatabase::Instance().Clear();
        ReligionDatabase::Instance().ReadReligionFile(*TextParser("dawn_faiths = { sunlit = { } }\n"));
    }
    void TearDown() override { ReligionDatabase::Instance().Clear(); }
};

TEST_F(TraitReligionTest, ToleratesNamesAReligionOrIsAnUndefinedModifier)
{
    ASSERT_NE(ReligionDatabase::Instance().GetReligion("sunlit"), nullptr);
    CLogCapture log;
    const auto trait = ReadTrait("open_minded", "tolerates_sunlit = no\ntolerates_moonlit = yes\ndiplomacy = 1\n");
    ASSERT_EQ(trait->GetToleratedReligions().size(), 1u) << "whatever the value";
    EXPECT_EQ(trait->GetToleratedReligions()[0], ReligionDatabase::Instance().GetReligion("sunlit"));
    const std::vector<std::string> errors = log.Texts(LOG_KORVATH_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Undefined modifier type!"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("tolerates_moonlit"), std::string::npos) << errors[0];
    EXPECT_EQ(trait->GetValue(MODIFIER_KIND_DIPLOMACY).GetRaw(), 1000) << "reading goes on";
}

TEST(TraitTest, LunaticAndDecadentTakeTheirFlagsFromTheKeyAlone)
{
    struct SCase
    {
        const char* key;
        bool lunatic;
        bool decadent;
    };
    const SCase cases[] = {
        {"lunatic", true, false}, {"decadent", false, true}, {"Lunatic", false, false}, {"decadent_x", false, false}};
    for (const SCase& test : cases) {
        const CTrait trait(test.key, 1);
        EXPECT_EQ(trait.HasFlag(TRAIT_LUNATIC), test.lunatic) << test.key;
        EXPECT_EQ(trait.HasFlag(TRAIT_DECADENT), test.decadent) << test.key;
    }
}

TEST(TraitTest, EachTextKeyFillsItsOwnText)
{
    const auto trait = ReadTrait("bright", "child_compliment_adj = TEXT_A\nfemale_compliment = TEXT_B\n");
    EXPECT_EQ(trait->GetText(TRAIT_TEXT_CHILD_COMPLIMENT_ADJ), "TEXT_A");
    EXPECT_EQ(trait->GetText(TRAIT_TEXT_FEMALE_COMPLIMENT), "TEXT_B");
    EXPECT_EQ(trait->GetText(TRAIT_TEXT_FEMALE_COMPLIMENT_ADJ), "");
    EXPECT_EQ(trait->GetText(TRAIT_TEXT_CHILD_COMPLIMENT), "");
}

TEST(TraitTest, HoldingTitlesAndTheCustomizerAreOnUnlessTheFileSaysNo)
{
    const auto plain = ReadTrait("plain", "");
    EXPECT_TRUE(plain->HasFlag(TRAIT_CAN_HOLD_TITLES));
    EXPECT_TRUE(plain->IsCustomizer());
    const auto barred = ReadTrait("barred", "can_hold_titles = no customizer = no");
    EXPECT_FALSE(barred->HasFlag(TRAIT_CAN_HOLD_TITLES));
    EXPECT_FALSE(barred->IsCustomizer());
    const auto kept = ReadTrait("kept", "can_hold_titles = maybe customizer = yes");
    EXPECT_TRUE(kept->HasFlag(TRAIT_CAN_HOLD_TITLES));
    EXPECT_TRUE(kept->IsCustomizer());
}

TEST(TraitTest, NumbersListsAndModifiersOfATraitBlock)
{
    CLogCapture log;
    const auto trait =
        ReadTrait("valiant", "inherit_chance = 15\nbirth = 0x10\nai_honor = 5\nai_zeal = many\n"
                             "opposites = { craven coward }\nopinions = { craven = -10 fool = x }\n"
                             "church_opinion = -5\nmartial = 2\ncountry = { global_tax_modifier = 0.1 }\n"
                             "personality = yes\ncongenital = perhaps\nyendrim_cost = 7\n");
    EXPECT_EQ(trait->GetInheritChance(), 15);
    EXPECT_EQ(trait->GetBirth(), 16);
    EXPECT_EQ(trait->GetAIValue(TRAIT_AI_HONOR), 5);
    EXPECT_EQ(trait->GetAIValue(TRAIT_AI_ZEAL), 0);
    EXPECT_EQ(trait->GetOppositeNames(), (std::vector<CString>{"craven", "coward"}));
    ASSERT_EQ(trait->GetOpinionEntries().size(), 2u);
    EXPECT_EQ(trait->GetOpinionEntries()[0].traitKey, "craven");
    EXPECT_EQ(trait->GetOpinionEntries()[0].value, -10);
    EXPECT_EQ(trait->GetOpinionEntries()[1].value, 0) << "a value that is no number";
    EXPECT_EQ(trait->GetOpinion(TRAIT_OPINION_CHURCH), -5);
    EXPECT_EQ(trait->GetValue(MODIFIER_KIND_MARTIAL).GetRaw(), 2000);
    EXPECT_FALSE(trait->GetCountryModifier().IsEmpty());
    EXPECT_TRUE(trait->IsPersonality());
    EXPECT_TRUE(trait->HasCustomisationCost());
    EXPECT_EQ(trait->GetCustomisationCost(), 7);
    EXPECT_EQ(CountTraitLines(log.Texts(LOG_KORVATH_ERROR), "Malformed"), 2) << "ai_zeal and congenital";
}

}  // namespace
