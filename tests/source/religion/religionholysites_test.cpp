// Tests of holy sites: the check after the titles with the parent's sites lent, the title keys that add
// sites and pentarchy seats, the move to a county's held temple barony, the look-up by primary barony and
// the holy-site mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/main/gamelogchannel.h"
#include "source/settlement/settlement.h"
#include "tests/source/religion/religionfixture.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrealm.h"

namespace {

class ReligionHolySiteTest : public ReligionTest
{
protected:
    // Religions go first: the titles of the world refer to them.
    void TearDown() override
    {
        m_World.reset();
        ReligionTest::TearDown();
    }
    CLandedTitle& Title(const std::string& key, int32_t tier = TITLE_TIER_COUNTY)
    {
        return CTitleDatabase::Instance().CreateLandedTitle(key.c_str(), tier, false, nullptr);
    }
    std::vector<CLandedTitle*> Sites(const std::string& prefix, int32_t count)
    {
        std::vector<CLandedTitle*> sites;
        for (int32_t i = 0; i < count; ++i)
            sites.push_back(&Title(prefix + std::to_string(i)));
        return sites;
    }

    std::unique_ptr<CTestWorldCharacters> m_World = std::make_unique<CTestWorldCharacters>();
};

TEST_F(ReligionHolySiteTest, TooFewSitesTakeTheParentsAndAReligionWithoutParentIsReported)
{
    LoadReligions({{"a.txt", "faiths = { base = { } heir = { parent = base } lonely = { } }"}});
    ReligionDatabase& database = ReligionDatabase::Instance();
    const std::vector<CLandedTitle*> parentSites = Sites("c_base", 7);
    for (CLandedTitle* site : parentSites)
        database.AddHolySite(*site, "base");
    for (CLandedTitle* site : Sites("c_heir", 3))
        database.AddHolySite(*site, "heir");
    for (CLandedTitle* site : Sites("c_lonely", 4))
        database.AddHolySite(*site, "lonely");
    database.AddHolySite(Title("c_nobody"), "unknown");

    CLogCapture capture;
    database.CheckHolySites(true);
    database.ResetToTemplates();
    EXPECT_EQ(Religion("heir").GetHolySites(), parentSites);
    EXPECT_EQ(Religion("lonely").GetHolySites().size(), 4u);
    EXPECT_EQ(capture.Texts(LOG_ERROR),
              std::vector<std::string>{"Not enough Holy Sites scripted for religion: lonely"});
    for (CLandedTitle* site : parentSites)
        EXPECT_TRUE(site->HasFlag(TITLE_FLAG_HOLY_SITE));
}

TEST_F(ReligionHolySiteTest, PentarchySeatsGoToPentarchyReligionsOnly)
{
    LoadReligions({{"a.txt", "faiths = { east = { pentarchy = yes } west = { pentarchy = yes } plain = { } }"}});
    ReligionDatabase& database = ReligionDatabase::Instance();
    CLandedTitle& everyone = Title("b_see", TITLE_TIER_BARONY);
    CLandedTitle& eastOnly = Title("b_east", TITLE_TIER_BARONY);
    CLandedTitle& nowhere = Title("b_plain", TITLE_TIER_BARONY);
    database.AddPentarch(everyone, "yes");
    database.AddPentarch(eastOnly, "east");
    database.AddPentarch(nowhere, "plain");
    database.ResetToTemplates();
    EXPECT_EQ(Religion("east").GetPentarchs(), (std::vector<CLandedTitle*>{&everyone, &eastOnly}));
    EXPECT_EQ(Religion("west").GetPentarchs(), std::vector<CLandedTitle*>{&everyone});
    EXPECT_TRUE(Religion("plain").GetPentarchs().empty());
}

TEST_F(ReligionHolySiteTest, ACountySiteMovesToItsFirstHeldTempleBaronyUnlessItsOwnHoldingIsATemple)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { } }"}});
    CTestWorldCharacters& world = *m_World;
    CCharacter& count = world.MakeCharacter("Count");
    CCharacter& priest = world.MakeCharacter("Priest");
    const auto county = [&](const char* key, const std::vector<std::pair<const char*, int32_t>>& baronies,
                            CCharacter& baronyHolder) -> CLandedTitle& {
        CLandedTitle& title = world.MakeTitle(key, count);
        title.SetProvince(uint16_t(CTitleDatabase::Instance().GetTitles().size()));
        for (const auto& [baronyKey, type] : baronies) {
            CLandedTitle& barony = world.MakeTitle(baronyKey, baronyHolder);
            barony.SetDeJureLiege(&title, true);
            barony.SetHolding(world.MakeHolding(type));
        }
        return title;
    };
    CLandedTitle& castleCounty = county("c_keep", {{"b_keep", HOLDING_CASTLE}, {"b_shrine", HOLDING_TEMPLE}}, priest);
    CLandedTitle& templeCounty = county("c_abbey", {{"b_abbey", HOLDING_TEMPLE}}, priest);
    CReligionInstance& lumen = Religion("lumen");
    lumen.AddHolySite(castleCounty);
    lumen.AddHolySite(templeCounty);

    lumen.UpdateHolySiteLocations();
    CLandedTitle& shrine = CTitleDatabase::Instance().FindLandedTitle("b_shrine");
    EXPECT_EQ(lumen.GetHolySites(), (std::vector<CLandedTitle*>{&shrine, &templeCounty}));
    EXPECT_TRUE(shrine.HasFlag(TITLE_FLAG_HOLY_SITE));

    // The temple loses its holder: the site falls back to the county, which finds no other held temple.
    shrine.ChangeHolder(GetNullCharacter());
    lumen.UpdateHolySiteLocations();
    EXPECT_EQ(lumen.GetHolySites(), (std::vector<CLandedTitle*>{&castleCounty, &templeCounty}));
}

TEST_F(ReligionHolySiteTest, ThePrimaryBaronyOfASiteCountyIsHolyAndAnotherBaronyIsNot)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { } aztec = { } }"}});
    CLandedTitle& county = Title("c_ford");
    CLandedTitle& primary = Title("b_ford", TITLE_TIER_BARONY);
    CLandedTitle& other = Title("b_mill", TITLE_TIER_BARONY);
    primary.SetDeJureLiege(&county, true);
    other.SetDeJureLiege(&county, true);
    primary.SetHolding(m_World->MakeHolding(HOLDING_CASTLE));
    Religion("lumen").AddHolySite(county);
    EXPECT_TRUE(Religion("lumen").HasHolySite(county));
    EXPECT_TRUE(Religion("lumen").HasHolySite(primary));
    EXPECT_FALSE(Religion("lumen").HasHolySite(other));

    Religion("aztec").AddHolySite(county);
    EXPECT_TRUE(Religion("aztec").HasHolySite(county));
    SetExpansionContentActive(ReligionDatabase::AztecReligionContent, false);
    EXPECT_FALSE(Religion("aztec").HasHolySite(county));
}

TEST_F(ReligionHolySiteTest, ATitleKeepsItsMarkWhileAnotherReligionHoldsIt)
{
    LoadReligions({{"a.txt", "faiths = { lumen = { } ardent = { } }"}});
    CLandedTitle& shared = Title("c_shared");
    for (const char* key : {"lumen", "ardent"}) {
        Religion(key).AddHolySite(shared);
        shared.SetFlag(TITLE_FLAG_HOLY_SITE, true);
    }
    Religion("lumen").ClearHolySites();
    EXPECT_TRUE(Religion("lumen").GetHolySites().empty());
    EXPECT_TRUE(shared.HasFlag(TITLE_FLAG_HOLY_SITE));
    Religion("ardent").ClearHolySites();
    EXPECT_FALSE(shared.HasFlag(TITLE_FLAG_HOLY_SITE));
}

}  // namespace
