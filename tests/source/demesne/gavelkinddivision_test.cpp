// Tests of the gavelkind division of a realm: who receives the capital county and the main title, that
// every son gets land, the six-heir cap of the filled lines, religious head titles, ties, and the kingdoms
// an elective gavelkind realm creates for its heirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "source/character/charrealmblock.h"
#include "source/culture/culture.h"
#include "source/culture/culturegroup.h"
#include "source/defines/defines.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "tests/support/successionworld.h"

namespace {

using NameList = std::vector<std::string>;

// A duke of four counties of his de jure duchy, the third his capital, with three sons.
class DivisionFamily : public CSuccessionWorld
{
public:
    DivisionFamily()
        : m_Duke(Person("Duke", false, 1040)), m_Bert(Person("Bert", false, 1065, &m_Duke)),
          m_Carl(Person("Carl", false, 1067, &m_Duke)), m_Dan(Person("Dan", false, 1069, &m_Duke)),
          m_Duchy(LawTitle("d_aster", m_Duke, SUCCESSION_GAVELKIND, GENDER_AGNATIC))
    {
        for (int32_t index = 0; index < 4; ++index) {
            CLandedTitle& county = LawTitle(("c_county" + std::to_string(index + 1)).c_str(), m_Duke,
                                            SUCCESSION_GAVELKIND, GENDER_AGNATIC, m_Duchy);
            county.SetDeJureLiege(&m_Duchy, true);
            county.SetProvince(uint16_t(index + 1));
            m_Counties.push_back(&county);
        }
        m_Duke.EnsureRealmBlock().m_Capital = 3;
    }

    const CCharacter& HeirOf(const CLandedTitle& title) const { return title.GetHeir(); }
    void Update() { m_Duke.EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, false); }

    CCharacter& m_Duke;
    CCharacter& m_Bert;
    CCharacter& m_Carl;
    CCharacter& m_Dan;
    CLandedTitle& m_Duchy;
    std::vector<CLandedTitle*> m_Counties;
};

TEST(GavelkindDivisionTest, TheMainHeirTakesTheCapitalAndTheDuchyAndEverySonACounty)
{
    DivisionFamily family;
    family.Update();
    EXPECT_EQ(&family.HeirOf(family.m_Duchy), &family.m_Bert);
    EXPECT_EQ(&family.HeirOf(*family.m_Counties[2]), &family.m_Bert);
    // The others take the least entangled counties in turn; the last county is a tie that the earlier
    // heir wins.
    EXPECT_EQ(&family.HeirOf(*family.m_Counties[0]), &family.m_Carl);
    EXPECT_EQ(&family.HeirOf(*family.m_Counties[1]), &family.m_Dan);
    EXPECT_EQ(&family.HeirOf(*family.m_Counties[3]), &family.m_Bert);
    for (const CCharacter* son : {&family.m_Bert, &family.m_Carl, &family.m_Dan}) {
        int32_t counties = 0;
        for (const CLandedTitle* county : family.m_Counties)
            counties += &county->GetHeir() == son ? 1 : 0;
        EXPECT_GE(counties, 1) << son->GetBirthName();
    }
    // The rest of each line: the heir's brothers.
    EXPECT_EQ(CSuccessionWorld::NamesOf(family.m_Counties[0]->GetLineOfSuccession()),
              (NameList{"Carl", "Bert", "Dan"}));
}

TEST(GavelkindDivisionTest, FilledLinesStopAtSix)
{
    DivisionFamily family;
    for (int32_t index = 0; index < 8; ++index)
        family.Person(("Grandson" + std::to_string(index)).c_str(), false, 1085 + index, &family.m_Bert);
    family.Update();
    for (const CLandedTitle* title : family.m_Duke.GetDemesne().GetTitles()) {
        EXPECT_LE(title->GetLineOfSuccession().size(), 6u) << title->GetKey();
        EXPECT_FALSE(title->GetLineOfSuccession().empty()) << title->GetKey();
    }
    EXPECT_EQ(CSuccessionWorld::NamesOf(family.m_Duchy.GetLineOfSuccession()),
              (NameList{"Bert", "Grandson0", "Grandson1", "Grandson2", "Grandson3", "Grandson4"}));
}

TEST(GavelkindDivisionTest, TheMainTitleAndAReligiousHeadTitleGoToTheFirstHeir)
{
    CReligion faith(GetNullReligionGroup(), "old_faith");
    CSuccessionWorld world;
    CCharacter& king = world.Person("King", false, 1040);
    CCharacter& first = world.Person("First", false, 1065, &king);
    world.Person("Second", false, 1067, &king);
    world.Person("Third", false, 1069, &king);
    CLandedTitle& crown = world.LawTitle("k_crown", king, SUCCESSION_GAVELKIND, GENDER_AGNATIC);
    CLandedTitle& church = world.LawTitle("k_church", king, SUCCESSION_GAVELKIND, GENDER_AGNATIC);
    church.SetControlledReligion(faith);
    int32_t made = 0;
    for (CLandedTitle* kingdom : {&crown, &church}) {
        for (int32_t index = 0; index < 2; ++index, ++made) {
            CLandedTitle& county = world.LawTitle(("c_land" + std::to_string(made)).c_str(), king, SUCCESSION_GAVELKIND,
                                                  GENDER_AGNATIC, *kingdom);
            county.SetDeJureLiege(&world.MakeTitle(("d_land" + std::to_string(made)).c_str(), GetNullCharacter()),
                                  true);
        }
    }
    king.EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, false);
    EXPECT_EQ(&crown.GetHeir(), &first);
    EXPECT_EQ(&church.GetHeir(), &first);
}

TEST(GavelkindDivisionTest, AChildlessHoldersHeirsComeFromHisDeadFather)
{
    CSuccessionWorld world;
    CCharacter& father = world.Person("Father", false, 1010);
    CCharacter& duke = world.Person("Duke", false, 1040, &father);
    CCharacter& brother = world.Person("Brother", false, 1042, &father);
    CSuccessionWorld::Kill(father);
    CLandedTitle& duchy = world.LawTitle("d_lone", duke, SUCCESSION_GAVELKIND, GENDER_AGNATIC);
    duke.EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, false);
    // The dead father's division heirs are the duke's heirs.
    EXPECT_EQ(&duchy.GetHeir(), &brother);
}

// An elective gavelkind king of one kingdom and a number of sons, who holds the one county of each of four
// unheld kingdoms: one of his culture, one of his culture group, one foreign, and one of his culture whose
// county has no holding.
class CreatableKingdoms : public CSuccessionWorld
{
public:
    explicit CreatableKingdoms(int32_t sons)
        : m_King(Person("King", false, 1040)),
          m_Crown(LawTitle("k_crown", m_King, SUCCESSION_ELECTIVE_GAVELKIND, GENDER_AGNATIC))
    {
        NDefines::NTitle::DEJURE_COUNTY_LIMIT_TO_CREATE = CFixedPoint::FromRaw(500);
        m_King.SetCulture(m_Own);
        for (int32_t index = 0; index < sons; ++index)
            Person(("Son" + std::to_string(index)).c_str(), false, 1065 + index, &m_King);
        Kingdom("home", GetNullCulture(), true, &m_Crown);
        m_Foreign = &Kingdom("foreign", m_ForeignCulture, true);
        m_NoHolding = &Kingdom("bare", m_Own, false);
        m_Kin = &Kingdom("kin", m_KinCulture, true);
        m_Home = &Kingdom("own", m_Own, true);
    }
    ~CreatableKingdoms() { NDefines::NTitle::DEJURE_COUNTY_LIMIT_TO_CREATE = m_SavedLimit; }

    // An unheld kingdom of the culture (the crown when given) over an unheld duchy with one county of the king.
    CLandedTitle& Kingdom(const std::string& name, const CCulture& culture, bool withHolding,
                          CLandedTitle* given = nullptr)
    {
        CLandedTitle& kingdom = given != nullptr ? *given : MakeTitle(("k_" + name).c_str(), GetNullCharacter());
        kingdom.SetFlag(TITLE_FLAG_ACTIVE, true);
        kingdom.SetCulture(culture);
        CLandedTitle& duchy = MakeTitle(("d_" + name).c_str(), GetNullCharacter());
        duchy.SetDeJureLiege(&kingdom, true);
        CLandedTitle& county =
            LawTitle(("c_" + name).c_str(), m_King, SUCCESSION_ELECTIVE_GAVELKIND, GENDER_AGNATIC, m_Crown);
        county.SetDeJureLiege(&duchy, true);
        CLandedTitle& barony = MakeTitle(("b_" + name).c_str(), m_King, county);
        barony.SetDeJureLiege(&county, true);
        if (withHolding)
            barony.SetHolding(MakeHolding(HOLDING_CASTLE));
        return kingdom;
    }

    CFixedPoint m_SavedLimit = NDefines::NTitle::DEJURE_COUNTY_LIMIT_TO_CREATE;
    CCultureGroup m_North{"north_group", 1};
    CCultureGroup m_South{"south_group", 2};
    CCulture m_Own{"own", &m_North};
    CCulture m_KinCulture{"kin", &m_North};
    CCulture m_ForeignCulture{"foreign", &m_South};
    CCharacter& m_King;
    CLandedTitle& m_Crown;
    CLandedTitle* m_Home = nullptr;
    CLandedTitle* m_Kin = nullptr;
    CLandedTitle* m_Foreign = nullptr;
    CLandedTitle* m_NoHolding = nullptr;
};

TEST(GavelkindDivisionTest, AnElectiveGavelkindRealmCreatesAKingdomForEachHeirBeyondItsOwn)
{
    const struct
    {
        int32_t sons;
        bool home;
        bool kin;
        bool foreign;
    } cases[] = {
        {1, false, false, false},
        {2, true, false, false},
        {3, true, true, false},
        {4, true, true, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.sons << " sons");
        CreatableKingdoms world(test.sons);
        world.m_King.EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, false);
        // The culture's kingdom before the group's before the rest; never one whose county has no holding.
        const struct
        {
            const CLandedTitle* kingdom;
            bool created;
        } kingdoms[] = {{world.m_Home, test.home},
                        {world.m_Kin, test.kin},
                        {world.m_Foreign, test.foreign},
                        {world.m_NoHolding, false}};
        std::vector<const CCharacter*> firstHeirs{&world.m_Crown.GetHeir()};
        for (const auto& expected : kingdoms) {
            SCOPED_TRACE(expected.kingdom->GetKey());
            EXPECT_EQ(!expected.kingdom->GetLineOfSuccession().empty(), expected.created);
            if (!expected.created)
                continue;
            const CCharacter& heir = expected.kingdom->GetHeir();
            EXPECT_EQ(&heir.GetFather(), &world.m_King) << "a son is first";
            EXPECT_LE(expected.kingdom->GetLineOfSuccession().size(), 2u) << "one further heir who heads no kingdom";
            firstHeirs.push_back(&heir);
        }
        // Each kingdom of the division goes to another son.
        std::sort(firstHeirs.begin(), firstHeirs.end());
        EXPECT_EQ(std::unique(firstHeirs.begin(), firstHeirs.end()), firstHeirs.end());
    }
}

}  // namespace
