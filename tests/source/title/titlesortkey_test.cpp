// Tests of the order of a character's titles: the rank score, the bonus of a title on the reference
// county's de jure chain, and the references that add nothing.
#include <gtest/gtest.h>

#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titlesortkey.h"
#include "source/title/titletypes.h"

namespace {

class TitleSortKeyTest : public testing::Test
{
protected:
    void TearDown() override { CTitleDatabase::Destroy(); }

    static CLandedTitle& Make(const char* key, CLandedTitle* deJureLiege)
    {
        CLandedTitle& title = CTitleDatabase::Instance().CreateLandedTitle(key, TitleTierFromKey(key), false, nullptr);
        if (deJureLiege != nullptr)
            title.SetDeJureLiege(deJureLiege, true);
        return title;
    }
};

TEST_F(TitleSortKeyTest, AKingdomOnTheReferenceCountysChainGainsAndOthersDoNot)
{
    CLandedTitle& kingdom = Make("k_varrow", nullptr);
    CLandedTitle& duchy = Make("d_ford", &kingdom);
    CLandedTitle& county = Make("c_ash", &duchy);
    CLandedTitle& barony = Make("b_mill", &county);
    CLandedTitle& otherKingdom = Make("k_esmer", nullptr);
    Make("d_marsh", &otherKingdom);
    const struct
    {
        const CLandedTitle* reference;
        const CLandedTitle* title;
        int32_t key;
    } cases[] = {
        {&county, &kingdom, 4250},
        {&county, &duchy, 3250},
        {&county, &otherKingdom, 4000},
        // A barony never gains, whatever the reference.
        {&county, &barony, barony.GetRankScore()},
        {&barony, &county, 2250},
        // The null title and a reference of the same or a higher tier add nothing.
        {&GetNullTitle(), &kingdom, 4000},
        {&otherKingdom, &kingdom, 4000},
        {&kingdom, &duchy, 3000},
    };
    for (const auto& test : cases)
        EXPECT_EQ(TitleSortKey(*test.reference, *test.title), test.key)
            << test.reference->GetKey() << " " << test.title->GetKey();
    EXPECT_EQ(barony.GetRankScore() / 1000, TITLE_TIER_BARONY);
}

}  // namespace
