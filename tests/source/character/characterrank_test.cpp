// Tests of a character's capital province and of the court titles that make it purple born or a patrician's
// heir.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "source/character/charrealmblock.h"
#include "source/title/minortitle.h"
#include "tests/support/testrealm.h"
#include "tests/support/titlefiles.h"

namespace {

class CharacterRankTest : public CTitleFilesTest
{
protected:
    void SetUp() override
    {
        CTitleFilesTest::SetUp();
        m_Content.WriteFile("common/minor_titles/a.txt", "title_porphyry = { counts_as_purple_born = yes }\n"
                                                         "title_merchant_heir = { patrician_heir = yes }\n"
                                                         "title_steward = { }\n");
        Mount();
        m_Realm = std::make_unique<CTestRealm>();
        CTitleDatabase::Instance().LoadMinorTitles();
    }
    void TearDown() override
    {
        m_Realm.reset();
        CTitleFilesTest::TearDown();
    }

    static CMinorTitle& Minor(const char* key) { return CTitleDatabase::Instance().FindMinorTitle(key); }

    std::unique_ptr<CTestRealm> m_Realm;
};

TEST_F(CharacterRankTest, WithoutRulerDataNothingIsHeldAndNothingIsMade)
{
    auto commoner = std::make_unique<CCharacter>(false, false);
    ASSERT_EQ(commoner->GetRulerData(), nullptr);
    EXPECT_FALSE(commoner->HoldsPurpleBornTitle());
    EXPECT_FALSE(commoner->HoldsPatricianHeirTitle());
    EXPECT_EQ(commoner->GetTriggeredModifiers(), nullptr);
    EXPECT_EQ(commoner->GetRulerData(), nullptr);
    EXPECT_EQ(commoner->GetCapital(), 0);
    commoner->SetCapitalProvince(17);
    ASSERT_NE(commoner->GetRulerData(), nullptr);
    EXPECT_EQ(commoner->GetTriggeredModifiers(), &commoner->GetRulerData()->m_TriggeredModifiers)
        << "the ruler data's list once there is one";
    ASSERT_NE(commoner->GetRealmBlock(), nullptr);
    EXPECT_EQ(commoner->GetCapital(), 17);
    commoner->SetCapitalProvince(4);
    EXPECT_EQ(commoner->GetCapital(), 4);
}

TEST_F(CharacterRankTest, HeldCourtTitlesDecidePurpleBirthAndThePatricianHeir)
{
    const struct
    {
        std::vector<const char*> held;
        bool purpleBorn;
        bool patricianHeir;
    } cases[] = {
        {{}, false, false},
        {{"title_steward"}, false, false},
        {{"title_steward", "title_porphyry"}, true, false},
        {{"title_merchant_heir"}, false, true},
        {{"title_porphyry", "title_merchant_heir"}, true, true},
    };
    for (const auto& test : cases) {
        CCharacter& character = m_Realm->MakeCharacter("Holder");
        for (const char* key : test.held) {
            ASSERT_TRUE(Minor(key).IsValid()) << key;
            character.GetRulerData()->m_MinorTitles.push_back(&Minor(key));
        }
        EXPECT_EQ(character.HoldsPurpleBornTitle(), test.purpleBorn) << test.held.size();
        EXPECT_EQ(character.HoldsPatricianHeirTitle(), test.patricianHeir) << test.held.size();
    }
}

}  // namespace
