// Tests of the sample world's successions: after the set-up to the start date every held title has a line
// of at most six heirs, and each kingdom and duchy has the first heir its laws call for.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "source/character/character.h"
#include "source/gamestate/history.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titledatabase.h"
#include "tests/support/dates.h"
#include "tests/support/sampleworldreplay.h"
#include "tests/support/sampleworldtest.h"

namespace {

class SampleWorldSuccessionTest : public CSampleWorldTest
{
protected:
    void SetUp() override
    {
        CSampleWorldTest::SetUp();
        ReplaySampleWorld(*CCurrentGameState::AccessInstance(), DateOf("1000.1.1"));
        CHistory::AccessInstance().ApplyToWorld(DateOf("1000.1.1"));
    }
    static CLandedTitle& Title(const char* key) { return CTitleDatabase::Instance().FindLandedTitle(key); }
};

TEST_F(SampleWorldSuccessionTest, EveryHeldTitleHasALineOfAtMostSixHeirs)
{
    int32_t held = 0;
    for (const CLandedTitle* title : CTitleDatabase::Instance().GetTitles()) {
        if (!title->IsValid() || !title->GetHolder().IsValid() ||
            (title->GetTier() == TITLE_TIER_BARONY && title->IsPrimaryBarony()))
            continue;
        ++held;
        EXPECT_FALSE(title->GetLineOfSuccession().empty()) << title->GetKey();
        EXPECT_LE(title->GetLineOfSuccession().size(), 6u) << title->GetKey();
        for (const CCharacter* heir : title->GetLineOfSuccession())
            EXPECT_NE(heir, &title->GetHolder()) << title->GetKey();
    }
    EXPECT_GT(held, 40);
}

struct SFirstHeirCase
{
    const char* title;
    int32_t law;
    int32_t gender;
    uint32_t holder;
    uint32_t heir;
    const char* why;
};

class SampleWorldFirstHeirTest : public SampleWorldSuccessionTest, public testing::WithParamInterface<SFirstHeirCase>
{
};

TEST_P(SampleWorldFirstHeirTest, TheLawsOfTheHistoryGiveTheExpectedHeir)
{
    const SFirstHeirCase& test = GetParam();
    const CLandedTitle& title = Title(test.title);
    ASSERT_TRUE(title.IsValid());
    EXPECT_EQ(title.GetSuccessionLaw(), test.law);
    EXPECT_EQ(title.GetGenderLaw(), test.gender);
    EXPECT_EQ(title.GetHolder().GetId(), test.holder);
    EXPECT_EQ(title.GetHeir().GetId(), test.heir) << test.why;
}

INSTANTIATE_TEST_SUITE_P(
    Realms, SampleWorldFirstHeirTest,
    testing::Values(SFirstHeirCase{"e_aurelan", SUCCESSION_PRIMOGENITURE, GENDER_COGNATIC, 1, 25,
                                   "the emperor's eldest son"},
                    SFirstHeirCase{"k_varrow", SUCCESSION_SENIORITY, GENDER_AGNATIC, 3, 29,
                                   "the oldest living man of the king's house, his eldest son"},
                    SFirstHeirCase{"k_esmer", SUCCESSION_GAVELKIND, GENDER_COGNATIC, 45, 103,
                                   "the main heir of the division receives the main title"},
                    SFirstHeirCase{"k_dawnseat", SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC, 2, 69, "the eldest child"},
                    SFirstHeirCase{"d_coldbrook", SUCCESSION_ULTIMOGENITURE, GENDER_AGNATIC, 7, 39,
                                   "the youngest son, not the daughter born after him"},
                    SFirstHeirCase{"d_esmerfell", SUCCESSION_PRIMOGENITURE, GENDER_COGNATIC, 13, 49, "the eldest son"},
                    SFirstHeirCase{"d_harrowmere", SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC, 85, 33,
                                   "a childless duke's line goes up to his living father"},
                    SFirstHeirCase{"d_quellisle", SUCCESSION_FEUDAL_ELECTIVE, GENDER_AGNATIC, 19, 61,
                                   "without votes the elective duchy follows descent"},
                    SFirstHeirCase{"d_saltreach", SUCCESSION_GAVELKIND, GENDER_AGNATIC, 15, 53,
                                   "every son is landed: the main heir of the division is the eldest"},
                    SFirstHeirCase{"d_tarnvale", SUCCESSION_SENIORITY, GENDER_AGNATIC, 9, 41,
                                   "the oldest living man of the house, the duke's wife being none"}),
    [](const testing::TestParamInfo<SFirstHeirCase>& info) { return std::string(info.param.title); });

}  // namespace
