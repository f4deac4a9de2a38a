// Tests of the gavelkind division of a realm: who receives the capital county and the main title, that
// every son gets land, the six-heir cap of the filled lines, religious head titles, and ties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/character/charrealmblock.h"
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

}  // namespace
