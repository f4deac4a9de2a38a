// Tests of a ruler keeping its land when it is about to become unlanded: a vassal's barony taken back and
// the baronies that are never taken, the vassals released and the titles vacated when nothing can be
// taken, and the vassal county chosen by its score.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "source/character/charrulerdata.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/settlement/settlement.h"
#include "tests/support/testrealm.h"

namespace {

class CharacterKeepLandTest : public ::testing::Test
{
protected:
    // A province of its own (no map) whose county is the title given, with one holding of the value (in
    // thousandths) in the barony given, listed in the holder's demesne.
    CProvince& MakeProvince(CLandedTitle& county, CLandedTitle& barony, int32_t value)
    {
        const uint16_t id = uint16_t(m_Provinces.size() + 1);
        m_Templates.push_back(std::make_unique<CProvinceTemplate>(id, uint32_t(id), CString("PROV")));
        m_Provinces.push_back(std::make_unique<CProvince>(id, *m_Templates.back()));
        CProvince& province = *m_Provinces.back();
        province.SetMaxSettlements(3);
        province.SetCountyTitle(county);
        CSettlement& holding = m_Realm.MakeHolding(0);
        barony.SetHolding(holding);
        holding.SetProvince(&province);
        holding.SetSettlementValue(value);
        province.AddSettlement(holding.GetHandle());
        county.GetHolder().EnsureDemesne().AddProvince(province);
        return province;
    }

    CTestRealm m_Realm;
    // Templates outlive their provinces, and the provinces free their holdings before the realm goes.
    std::vector<std::unique_ptr<CProvinceTemplate>> m_Templates;
    std::vector<std::unique_ptr<CProvince>> m_Provinces;
};

TEST_F(CharacterKeepLandTest, ACountWithoutAHoldingTakesBackItsVassalsBarony)
{
    m_Realm.m_Barony.SetHolding(m_Realm.MakeHolding(0));
    const std::vector<CCharacter*> vassals{&m_Realm.m_Baron};
    EXPECT_TRUE(m_Realm.m_Count.KeepLandAsNomad(&vassals, GetNullCharacter(), nullptr));
    EXPECT_EQ(&m_Realm.m_Barony.GetHolder(), &m_Realm.m_Count);
    EXPECT_EQ(&m_Realm.m_County.GetHolder(), &m_Realm.m_Count);
}

TEST_F(CharacterKeepLandTest, SomeBaroniesAreNeverTakenBack)
{
    const std::vector<CCharacter*> vassals{&m_Realm.m_Baron};
    EXPECT_FALSE(m_Realm.m_Count.ChooseVassalBaronyToTake(vassals).IsValid()) << "a barony without a holding";
    m_Realm.m_Barony.SetHolding(m_Realm.MakeHolding(0));
    EXPECT_EQ(&m_Realm.m_Count.ChooseVassalBaronyToTake(vassals), &m_Realm.m_Barony);

    struct SCase
    {
        const char* what;
        int32_t flag;
    };
    const SCase cases[] = {
        {"a mercenary band's barony", TITLE_FLAG_MERCENARY},
        {"a holy order's barony", TITLE_FLAG_HOLY_ORDER},
        {"a family palace", TITLE_FLAG_FAMILY_PALACE_BARONY},
        {"a temporary barony", TITLE_FLAG_TEMPORARY},
        {"a dynamic barony", TITLE_FLAG_DYNAMIC},
    };
    for (const SCase& test : cases) {
        m_Realm.m_Barony.SetFlag(test.flag, true);
        EXPECT_FALSE(m_Realm.m_Count.ChooseVassalBaronyToTake(vassals).IsValid()) << test.what;
        m_Realm.m_Barony.SetFlag(test.flag, false);
    }

    CCharacter& occupier = m_Realm.MakeCharacter("Occupier");
    m_Realm.m_Barony.GetHolding().SetController(occupier, true);
    EXPECT_FALSE(m_Realm.m_Count.ChooseVassalBaronyToTake(vassals).IsValid()) << "a barony someone else occupies";
    m_Realm.m_Barony.GetHolding().SetController(m_Realm.m_Count, true);
    EXPECT_EQ(&m_Realm.m_Count.ChooseVassalBaronyToTake(vassals), &m_Realm.m_Barony) << "the count occupies it";
}

TEST_F(CharacterKeepLandTest, WithNothingToTakeTheVassalsGoToTheLiegeAndTheTitlesAreVacated)
{
    // The vassal's barony has no holding to take.
    const std::vector<CCharacter*> vassals{&m_Realm.m_Baron};
    EXPECT_FALSE(m_Realm.m_Count.KeepLandAsNomad(&vassals, GetNullCharacter(), nullptr));
    EXPECT_EQ(&m_Realm.m_Baron.GetLiege(), &m_Realm.m_Duke) << "the count's liege takes its vassal";
    EXPECT_EQ(&m_Realm.m_Barony.GetHolder(), &m_Realm.m_Baron);
    EXPECT_FALSE(m_Realm.m_County.GetHolder().IsValid());
    EXPECT_FALSE(m_Realm.m_CountBarony.GetHolder().IsValid());
}

TEST_F(CharacterKeepLandTest, AnIndependentCountsVassalsBecomeIndependent)
{
    CCharacter& count = m_Realm.MakeCharacter("Count");
    CCharacter& baron = m_Realm.MakeCharacter("Baron");
    CLandedTitle& county = m_Realm.MakeTitle("c_reed", count);
    m_Realm.MakeTitle("b_reed", count, county);
    CLandedTitle& barony = m_Realm.MakeTitle("b_weir", baron, county);
    CTestWorldCharacters::MakeVassal(baron, count);
    const std::vector<CCharacter*> vassals{&baron};
    EXPECT_FALSE(count.KeepLandAsNomad(&vassals, GetNullCharacter(), nullptr)) << "the vassal's barony has no holding";
    EXPECT_EQ(&baron.GetLiege(), &baron);
    EXPECT_EQ(&barony.GetHolder(), &baron);
    EXPECT_FALSE(county.GetHolder().IsValid());
}

TEST_F(CharacterKeepLandTest, ADukeWithoutACountyTakesTheVassalCountyThatScoresLowest)
{
    // The duke holds only its duchy; two counts under it hold a county each, with one holding each.
    CCharacter& second = m_Realm.MakeCharacter("Second count");
    CLandedTitle& elm = m_Realm.MakeTitle("c_elm", second, m_Realm.m_Duchy);
    CLandedTitle& elmBarony = m_Realm.MakeTitle("b_elm", second, elm);
    CTestRealm::MakeVassal(second, m_Realm.m_Duke);
    MakeProvince(m_Realm.m_County, m_Realm.m_CountBarony, 4000);
    MakeProvince(elm, elmBarony, 2000);
    const std::vector<CCharacter*> vassals{&m_Realm.m_Count, &second};

    EXPECT_EQ(&m_Realm.m_Duke.ChooseVassalCountyToTake(vassals, true, GetNullCharacter()), &elm)
        << "the poorer county scores lower";
    second.GetRulerData()->m_Flags2 |= RULER2_HUMAN;
    EXPECT_EQ(&m_Realm.m_Duke.ChooseVassalCountyToTake(vassals, true, GetNullCharacter()), &m_Realm.m_County)
        << "a player's only county weighs 2000, not 1000";
    EXPECT_EQ(&m_Realm.m_Duke.ChooseVassalCountyToTake(vassals, true, m_Realm.m_Count), &elm)
        << "the court the duke goes to keeps its county";
    EXPECT_FALSE(m_Realm.m_Duke.ChooseVassalCountyToTake({&m_Realm.m_Baron}, true, GetNullCharacter()).IsValid())
        << "a baron has no county to give";

    EXPECT_TRUE(m_Realm.m_Duke.KeepLandAsNomad(&vassals, GetNullCharacter(), nullptr));
    EXPECT_EQ(&m_Realm.m_County.GetHolder(), &m_Realm.m_Duke);
    EXPECT_EQ(&m_Realm.m_Duchy.GetHolder(), &m_Realm.m_Duke);
}

}  // namespace
