// Tests of the attributes: the record read and written, the keys, kinds and texts of each attribute, and
// a character's natural and effective values with modifiers, regent, spouse and council.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "source/modifier/modifierkind.h"
#include "source/title/jobtitle.h"
#include "source/trait/trait.h"
#include "tests/support/testrealm.h"
#include "tests/support/testrecord.h"
#include "tests/support/textdatabase.h"

namespace {

std::string WriteBlock(const CPersistent& record, bool binary)
{
    CByteBuffer buffer;
    CMemoryFile file(&buffer, true, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, false);
    CScriptWriter writer(&file, false);
    record.Write(writer);
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}

TEST(CharacterAttributesTest, KeywordsKindsAndKeysOfEachAttribute)
{
    const struct
    {
        int32_t attribute;
        const char* keyword;
        const char* kind;
        const char* penalty;
        const char* modifierKey;
        const char* nameKey;
        const char* descKey;
    } cases[] = {
        {0, "diplomacy", "diplomacy", "diplomacy_penalty", "DIPLOMACY_MOD", "STAT_DIPLOMACY", "STAT_DIPLOMACY_DESC"},
        {1, "martial", "martial", "martial_penalty", "MARTIAL_MOD", "STAT_MARTIAL", "STAT_MARTIAL_DESC"},
        {2, "stewardship", "stewardship", "stewardship_penalty", "STEWARDSHIP_MOD", "STAT_STEWARDSHIP",
         "STAT_STEWARDSHIP_DESC"},
        {3, "intrigue", "intrigue", "intrigue_penalty", "INTRIGUE_MOD", "STAT_INTRIGUE", "STAT_INTRIGUE_DESC"},
        {4, "learning", "learning", "learning_penalty", "LEARNING_MOD", "STAT_LEARNING", "STAT_LEARNING_DESC"},
        // Other numbers take stewardship's kinds and keys and no description.
        {5, nullptr, "stewardship", "stewardship_penalty", "STEWARDSHIP_MOD", "STAT_STEWARDSHIP", ""},
        {-1, nullptr, "stewardship", "stewardship_penalty", "STEWARDSHIP_MOD", "STAT_STEWARDSHIP", ""},
        {6, nullptr, "combat_rating", "stewardship_penalty", "MODIFIER_COMBAT_RATING", "STAT_STEWARDSHIP", ""},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.attribute);
        if (expected.keyword != nullptr) {
            EXPECT_EQ(AttributeFromKeyword(FindTokenId(expected.keyword)), expected.attribute);
        }
        EXPECT_EQ(GetKeywordText(GetModifierKind(AttributeModifierKind(expected.attribute)).GetKeyId()), expected.kind);
        EXPECT_EQ(GetKeywordText(GetModifierKind(AttributePenaltyModifierKind(expected.attribute)).GetKeyId()),
                  expected.penalty);
        EXPECT_EQ(AttributeModifierKey(expected.attribute), expected.modifierKey);
        EXPECT_EQ(AttributeNameKey(expected.attribute), expected.nameKey);
        EXPECT_EQ(AttributeDescKey(expected.attribute), expected.descKey);
    }
    EXPECT_EQ(AttributeFromKeyword(FindTokenId("health")), ATTRIBUTE_DIPLOMACY);
}

TEST(CharacterAttributesTest, ReadingKeepsValuesBeyondAByte)
{
    CCharacterAttributes attributes;
    ReadRecord("diplomacy = 5 martial = 300 stewardship = -4 ignored = { a = 1 } learning = 12 }", attributes, false);
    EXPECT_EQ(attributes.Get(ATTRIBUTE_DIPLOMACY), 5);
    // One byte would keep only 44 of 300.
    EXPECT_EQ(attributes.Get(ATTRIBUTE_MARTIAL), 300);
    EXPECT_EQ(attributes.Get(ATTRIBUTE_STEWARDSHIP), -4);
    EXPECT_EQ(attributes.Get(ATTRIBUTE_INTRIGUE), 0);
    EXPECT_EQ(attributes.Get(ATTRIBUTE_LEARNING), 12);
    EXPECT_EQ(WriteBlock(attributes, false), "{5 300 -4 0 12}\n");

    attributes.Set(ATTRIBUTE_INTRIGUE, 100000);
    EXPECT_EQ(attributes.Get(ATTRIBUTE_INTRIGUE), 32767);
    attributes.Set(7, 9);
    EXPECT_EQ(attributes.Get(7), 0);
}

TEST(CharacterAttributesTest, SetClampedHoldsTheWholeValueWithinZeroToAHundred)
{
    const struct
    {
        int32_t value;
        int32_t stored;
    } cases[] = {{-5, 0}, {0, 0}, {57, 57}, {100, 100}, {120, 100}, {200, 100}, {300, 100}};
    for (const auto& expected : cases) {
        CCharacterAttributes attributes;
        attributes.SetClamped(ATTRIBUTE_MARTIAL, expected.value);
        EXPECT_EQ(attributes.Get(ATTRIBUTE_MARTIAL), expected.stored) << expected.value;
    }
}

TEST(CharacterAttributesTest, LevelDescriptionsChangeAtFourEightTenAndSixteen)
{
    CInstalledTextDatabase texts("STAT_DESC_1;Poor;\nSTAT_DESC_2;Fair;\nSTAT_DESC_3;Good;\nSTAT_DESC_4;Great;\n"
                                 "STAT_DESC_5;Legendary;\nSTAT_MARTIAL_CHAR_DESC;Martial $VALUE$: $DESC$;\n");
    const struct
    {
        int32_t value;
        const char* text;
    } cases[] = {{0, "Poor"}, {3, "Poor"},   {4, "Fair"},   {7, "Fair"},       {8, "Good"},
                 {9, "Good"}, {10, "Great"}, {15, "Great"}, {16, "Legendary"}, {200, "Legendary"}};
    for (const auto& expected : cases)
        EXPECT_EQ(AttributeLevelDescription(expected.value), expected.text) << expected.value;

    CTestWorldCharacters world;
    CCharacter& character = world.MakeCharacter("Aldric");
    character.AccessBaseAttributes().Set(ATTRIBUTE_MARTIAL, 9);
    character.GetRulerData()->m_ExtraBonus.Set(ATTRIBUTE_MARTIAL, 20);
    EXPECT_EQ(character.GetAttributeDescription(ATTRIBUTE_MARTIAL), "Martial 9: Good");
    EXPECT_EQ(character.GetAttributeDescription(5), "");
}

TEST(CharacterAttributesTest, NaturalValueWithTheModifierTotals)
{
    CTestWorldCharacters world;
    CCharacter& character = world.MakeCharacter("Aldric");
    CModifier& totals = character.GetRulerData()->m_ModifierTotals;
    const struct
    {
        int32_t base;
        int32_t total;
        int32_t penalty;
        int32_t natural;
    } cases[] = {
        {5, 1999, 0, 6}, {5, -1999, 0, 4}, {5, 0, -2500, 3}, {5, 0, 3000, 5}, {1, -4000, 0, 0}, {300, 0, 0, 300},
    };
    for (const auto& expected : cases) {
        character.AccessBaseAttributes().Set(ATTRIBUTE_MARTIAL, expected.base);
        totals.SetValue(MODIFIER_KIND_MARTIAL, CFixedPoint::FromRaw(expected.total));
        totals.SetValue(MODIFIER_KIND_MARTIAL_PENALTY, CFixedPoint::FromRaw(expected.penalty));
        EXPECT_EQ(character.GetNaturalAttribute(ATTRIBUTE_MARTIAL), expected.natural)
            << expected.base << " " << expected.total << " " << expected.penalty;
        EXPECT_EQ(character.GetAttribute(ATTRIBUTE_MARTIAL), expected.natural);
    }
}

TEST(CharacterAttributesTest, NaturalValueWithoutRulerDataSumsTheTraitsOneByOne)
{
    CTestWorldCharacters world;
    auto trait = [](const char* key, int32_t martial, int32_t penalty) {
        auto made = std::make_unique<CTrait>(key);
        made->SetValue(MODIFIER_KIND_MARTIAL, CFixedPoint::FromRaw(martial));
        made->SetValue(MODIFIER_KIND_MARTIAL_PENALTY, CFixedPoint::FromRaw(penalty));
        return CTraitDatabase::Instance().Add(std::move(made)).GetIndex();
    };
    CCharacter character(false, false);
    character.AccessBaseAttributes().Set(ATTRIBUTE_MARTIAL, 10);
    for (uint16_t index : {trait("a", 1500, -1500), trait("b", 1500, -1500)})
        character.AddTrait(index);
    // A living character gains ruler data with its first trait.
    character.ReleaseRulerData();
    ASSERT_EQ(character.GetRulerData(), nullptr);
    // 1 + 1 from the traits' values taken one by one, -3 from the summed penalty.
    EXPECT_EQ(character.GetNaturalAttribute(ATTRIBUTE_MARTIAL), 9);
    EXPECT_EQ(character.GetAttribute(ATTRIBUTE_MARTIAL), 9);
}

TEST(CharacterAttributesTest, ARegentActsWithItsOwnValuesExceptInItsCouncilJob)
{
    CJobTitle chancellor("job_chancellor", 1);
    chancellor.SetAttribute(ATTRIBUTE_DIPLOMACY);
    CTestWorldCharacters world;
    CCharacter& ward = world.MakeCharacter("Ward");
    CCharacter& regent = world.MakeCharacter("Regent");
    regent.GetRulerData()->m_Job = &chancellor;
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute) {
        ward.AccessBaseAttributes().Set(attribute, 2);
        regent.AccessBaseAttributes().Set(attribute, 10 + attribute);
        ward.GetRulerData()->m_ExtraBonus.Set(attribute, 1);
        ward.GetRulerData()->m_SpouseBonus.Set(attribute, 5);
    }
    ward.SetRegent(regent);
    EXPECT_EQ(ward.GetAttribute(ATTRIBUTE_DIPLOMACY), 1);
    EXPECT_EQ(ward.GetAttribute(ATTRIBUTE_MARTIAL), 12);
    // A regent who is the latest spouse brings the spouse bonus too.
    ward.AddSpouse(regent);
    EXPECT_EQ(ward.GetAttribute(ATTRIBUTE_MARTIAL), 17);
    EXPECT_EQ(ward.GetAttribute(ATTRIBUTE_DIPLOMACY), 1);
}

TEST(CharacterAttributesTest, TheSpouseBonusCountsOnlyForALivingSpouseOutsideItsCouncilJob)
{
    CJobTitle marshal("job_marshal", 1);
    marshal.SetAttribute(ATTRIBUTE_MARTIAL);
    CTestWorldCharacters world;
    CCharacter& ruler = world.MakeCharacter("Ruler");
    CCharacter& spouse = world.MakeCharacter("Spouse");
    ruler.AddSpouse(spouse);
    ruler.AccessBaseAttributes().Set(ATTRIBUTE_MARTIAL, 4);
    ruler.GetRulerData()->m_SpouseBonus.Set(ATTRIBUTE_MARTIAL, 3);
    world.m_World.State().SetDate(Date_867_1_1);
    EXPECT_EQ(ruler.GetAttribute(ATTRIBUTE_MARTIAL), 7);

    spouse.GetRulerData()->m_Job = &marshal;
    spouse.SetLiege(ruler);
    EXPECT_EQ(ruler.GetAttribute(ATTRIBUTE_MARTIAL), 4);
    spouse.SetLiege(spouse);
    EXPECT_EQ(ruler.GetAttribute(ATTRIBUTE_MARTIAL), 7);

    spouse.GetRulerData()->m_Flags1 |= RULER1_DEATH_PENDING;
    EXPECT_EQ(ruler.GetAttribute(ATTRIBUTE_MARTIAL), 4);
    spouse.GetRulerData()->m_Flags1 &= uint8_t(~RULER1_DEATH_PENDING);
    spouse.SetDeathDate(Date_769_1_1);
    EXPECT_EQ(ruler.GetAttribute(ATTRIBUTE_MARTIAL), 4);
}

}  // namespace
