// Tests of the county a divided duchy is given with, on a small map: the undivided county nearest the
// duchy's capital whose province has holdings, else a county an heir already holds under the duchy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/province/province.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "tests/support/dates.h"
#include "tests/support/historyworld.h"

namespace {

// The map's land provinces lie in rows: Alpha (1), Beta (2), Gamma (3, without holdings) and, further off,
// Delta (6). A king holds the kingdom, the duchy (its capital Gamma) and the four counties; his capital is
// Delta. He has three sons.
class GavelkindAnchorTest : public CHistoryWorldTest
{
protected:
    void SetUp() override
    {
        CHistoryWorldTest::SetUp();
        m_Content.WriteFile("common/landed_titles/realm.txt",
                            "k_one = { d_one = { capital = 3\n"
                            "  c_alpha = { b_alpha_keep = { } b_alpha_market = { } }\n"
                            "  c_beta = { b_beta_keep = { } }\n"
                            "  c_gamma = { b_gamma_keep = { } }\n"
                            "  c_delta = { b_delta_keep = { } }\n"
                            "} }\n");
        m_Content.WriteFile("history/provinces/1 - Alpha.txt", "title = c_alpha\nb_alpha_keep = castle\n");
        m_Content.WriteFile("history/provinces/2 - Beta.txt", "title = c_beta\nb_beta_keep = castle\n");
        m_Content.WriteFile("history/provinces/6 - Delta.txt", "title = c_delta\nb_delta_keep = castle\n");
        Load();
        History().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
        State().SetDate(DateOf("1100.1.1"));
        m_King = &Person("King", 1040, nullptr);
        for (const char* name : {"Bert", "Carl", "Dan"})
            m_Sons.push_back(&Person(name, 1065 + int32_t(m_Sons.size()) * 2, m_King));
        for (const char* key : {"k_one", "d_one", "c_alpha", "c_beta", "c_gamma", "c_delta"}) {
            CLandedTitle& title = Title(key);
            title.ChangeHolder(*m_King);
            title.SetSuccessionLaw(SUCCESSION_GAVELKIND);
            title.SetGenderLaw(GENDER_AGNATIC);
        }
        m_King->EnsureRealmBlock().m_Capital = 6;
    }
    void TearDown() override
    {
        while (!m_People.empty())
            m_People.pop_back();
        CHistoryWorldTest::TearDown();
    }

    CCharacter& Person(const char* name, int32_t born, CCharacter* father)
    {
        m_People.push_back(std::make_unique<CCharacter>(false, true));
        CCharacter& person = *m_People.back();
        person.SetBirthName(name);
        person.AssignNewIdentity();
        person.SetBirthDate(DateOf((std::to_string(born) + ".1.1").c_str()));
        person.SetAge(1100 - born);
        person.SetDynasty(m_House);
        if (father != nullptr) {
            person.SetFather(*father);
            father->AddChild(person);
        }
        return person;
    }
    void Update() { m_King->EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, false); }

    CDynasty m_House{"Aster"};
    std::vector<std::unique_ptr<CCharacter>> m_People;
    CCharacter* m_King = nullptr;
    std::vector<CCharacter*> m_Sons;
};

TEST_F(GavelkindAnchorTest, TheDuchyGoesWithTheNearestCountyThatHasHoldings)
{
    ASSERT_TRUE(Province(3).GetSettlementHandles().empty()) << "Gamma has no holdings";
    ASSERT_FALSE(Province(2).GetSettlementHandles().empty());
    Update();
    // The kingdom and the capital county go to the first son; the duchy is anchored at Beta, nearer its
    // capital than Alpha, and Gamma at the capital itself has no holdings.
    EXPECT_EQ(&Title("k_one").GetHeir(), m_Sons[0]);
    EXPECT_EQ(&Title("c_delta").GetHeir(), m_Sons[0]);
    EXPECT_EQ(&Title("d_one").GetHeir(), m_Sons[1]);
    EXPECT_EQ(&Title("c_beta").GetHeir(), m_Sons[1]);
}

TEST_F(GavelkindAnchorTest, WithoutAnUndividedCountyTheDuchyJoinsAnHeirsOwnCounty)
{
    // The king keeps only the kingdom, the duchy and his capital; the third son holds Alpha already.
    Title("c_alpha").ChangeHolder(*m_Sons[2]);
    Title("c_beta").ChangeHolder(*m_Sons[2]);
    Title("c_gamma").ChangeHolder(*m_Sons[2]);
    Update();
    EXPECT_EQ(&Title("c_delta").GetHeir(), m_Sons[0]);
    EXPECT_EQ(&Title("d_one").GetHeir(), m_Sons[2]);
}

}  // namespace
