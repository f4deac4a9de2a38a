// Tests of whether a character may create an unheld title: the title's marks, the creator's primary title,
// its top liege, the count of its leading titles and the share of the de jure counties it holds.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "source/defines/defines.h"
#include "tests/support/testrealm.h"

namespace {

// An independent duke who holds two of the three counties of the unheld, active kingdom k_new, all in its de
// jure duchy d_new.
struct SCreationWorld
{
    SCreationWorld()
        : founder(world.MakeCharacter("Founder")), seat(world.MakeTitle("d_seat", founder)),
          kingdom(world.MakeTitle("k_new", GetNullCharacter()))
    {
        kingdom.SetFlag(TITLE_FLAG_ACTIVE, true);
        CLandedTitle& land = world.MakeTitle("d_new", GetNullCharacter());
        land.SetDeJureLiege(&kingdom, true);
        const char* keys[] = {"c_one", "c_two", "c_three"};
        for (const char* key : keys) {
            CLandedTitle& county =
                world.MakeTitle(key, key == keys[2] ? other : founder, key == keys[2] ? GetNullTitle() : seat);
            county.SetDeJureLiege(&land, true);
            counties.push_back(&county);
        }
    }

    CTestWorldCharacters world;
    CCharacter& other = world.MakeCharacter("Other");
    CCharacter& founder;
    CLandedTitle& seat;
    CLandedTitle& kingdom;
    std::vector<CLandedTitle*> counties;
};

TEST(LandedTitleCreationTest, TheFirstFailingRuleRefuses)
{
    const CFixedPoint savedLimit = NDefines::NTitle::DEJURE_COUNTY_LIMIT_TO_CREATE;
    const int32_t savedDuchies = NDefines::NTitle::REQ_DUCHIES_FOR_KINGDOM_CREATION;
    NDefines::NTitle::DEJURE_COUNTY_LIMIT_TO_CREATE = CFixedPoint::FromRaw(500);
    NDefines::NTitle::REQ_DUCHIES_FOR_KINGDOM_CREATION = 2;
    const struct
    {
        const char* what;
        std::function<void(SCreationWorld&)> change;
        bool checkRequiredTitles;
        bool allowed;
    } cases[] = {
        {"two of three counties", [](SCreationWorld&) {}, false, true},
        {"one duchy where two are required", [](SCreationWorld&) {}, true, false},
        {"two duchies", [](SCreationWorld& w) { w.world.MakeTitle("d_second", w.founder); }, true, true},
        {"a holder", [](SCreationWorld& w) { w.kingdom.ChangeHolder(w.other); }, false, false},
        {"not in use", [](SCreationWorld& w) { w.kingdom.SetFlag(TITLE_FLAG_ACTIVE, false); }, false, false},
        {"a mercenary title", [](SCreationWorld& w) { w.kingdom.SetFlag(TITLE_FLAG_MERCENARY, true); }, false, false},
        {"a holy order creator", [](SCreationWorld& w) { w.seat.SetFlag(TITLE_FLAG_HOLY_ORDER, true); }, false, false},
        {"a primary title not above it", [](SCreationWorld& w) { w.seat.SetFlag(TITLE_FLAG_PRIMARY, true); }, false,
         false},
        {"one of three counties",
         [](SCreationWorld& w) {
             w.counties[1]->ChangeHolder(w.other);
             w.counties[1]->SetLiege(GetNullTitle(), false);
         },
         false, false},
        {"a county held through a vassal",
         [](SCreationWorld& w) {
             // Its counties' liege title is the founder's duchy.
             CCharacter& vassal = w.world.MakeCharacter("Vassal");
             w.counties[1]->ChangeHolder(vassal);
             w.counties[2]->ChangeHolder(vassal);
             w.counties[2]->SetLiege(w.seat, false);
         },
         false, true},
        {"a creator under a king",
         [](SCreationWorld& w) {
             CCharacter& king = w.world.MakeCharacter("King");
             w.world.MakeTitle("k_old", king);
             CTestWorldCharacters::MakeVassal(w.founder, king);
         },
         false, false},
        {"a creator under an emperor",
         [](SCreationWorld& w) {
             CCharacter& emperor = w.world.MakeCharacter("Emperor");
             w.world.MakeTitle("e_old", emperor);
             CTestWorldCharacters::MakeVassal(w.founder, emperor);
         },
         false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        SCreationWorld world;
        test.change(world);
        EXPECT_EQ(world.kingdom.CanBeCreatedBy(world.founder, test.checkRequiredTitles), test.allowed);
    }

    SCreationWorld world;
    EXPECT_FALSE(world.kingdom.CanBeCreatedBy(world.other, false)) << "a ruler of counties alone";
    EXPECT_FALSE(world.counties[0]->CanBeCreatedBy(world.founder, false)) << "below duchy tier";
    CLandedTitle& titular = world.world.MakeTitle("k_titular", GetNullCharacter());
    titular.SetFlag(TITLE_FLAG_ACTIVE, true);
    EXPECT_FALSE(titular.CanBeCreatedBy(world.founder, false)) << "a titular title without a capital";
    titular.SetCapitalFromHistory(7);
    EXPECT_TRUE(titular.CanBeCreatedBy(world.founder, false));
    NDefines::NTitle::DEJURE_COUNTY_LIMIT_TO_CREATE = savedLimit;
    NDefines::NTitle::REQ_DUCHIES_FOR_KINGDOM_CREATION = savedDuchies;
}

}  // namespace
