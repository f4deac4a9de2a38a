// Tests of comparing interactions: actor, recipient, type and, when asked, the secondary type.
#include <gtest/gtest.h>

#include "korvathlib/lexer/keywords.h"
#include "source/characterinteraction/characterinteraction.h"
#include "tests/support/testrealm.h"

namespace {

class CTestInteraction : public CCharacterInteraction
{
public:
    CTestInteraction(int32_t type, int32_t secondary) : m_Type(type), m_Secondary(secondary) {}
    int32_t GetType() const override { return m_Type; }
    int32_t GetSecondaryType() const override { return m_Secondary; }

private:
    int32_t m_Type;
    int32_t m_Secondary;
};

TEST(CharacterInteractionTest, SameCharactersAndTypeOrSecondaryTypeWhenAsked)
{
    CTestWorldCharacters world;
    CCharacter& actor = world.MakeCharacter("Actor");
    CCharacter& recipient = world.MakeCharacter("Recipient");
    CImprisonCharacterInteraction imprison;
    imprison.SetActor(actor);
    imprison.SetRecipient(recipient);
    EXPECT_EQ(imprison.GetType(), KW_imprison_character_interaction);
    EXPECT_EQ(imprison.GetSecondaryType(), KW_imprison_character_interaction);

    CTestInteraction sameSecondary(7, KW_imprison_character_interaction);
    sameSecondary.SetActor(actor);
    sameSecondary.SetRecipient(recipient);
    EXPECT_FALSE(imprison.IsSameAs(sameSecondary, false));
    EXPECT_TRUE(imprison.IsSameAs(sameSecondary, true));

    CImprisonCharacterInteraction reversed;
    reversed.SetActor(recipient);
    reversed.SetRecipient(actor);
    EXPECT_FALSE(imprison.IsSameAs(reversed, true));
    CImprisonCharacterInteraction same;
    same.SetActor(actor);
    same.SetRecipient(recipient);
    EXPECT_TRUE(imprison.IsSameAs(same, false));
}

}  // namespace
