// Tests of the succession of a ruler's titles: each title goes to the first of its line, the vassals stay
// under the titles they served, lieges, capitals and the player follow the heirs, a vice-royalty of a lone
// viceroy returns to its liege, and a predecessor without titles changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/id/persistentid.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/gamestate/humanplayer.h"
#include "tests/support/messagecapture.h"
#include "tests/support/successionworld.h"

namespace {

// A king of the house holding his kingdom, a duchy and a county (his capital), with two sons; a duke of
// another house serves him through the kingdom and a count serves the duke.
class SuccessionKingdom : public CSuccessionWorld
{
public:
    SuccessionKingdom()
        : m_King(Person("King", false, 1050)), m_Queen(Person("Queen", true, 1052)),
          m_Bert(Person("Bert", false, 1072, &m_King, &m_Queen)), m_Dan(Person("Dan", false, 1076, &m_King, &m_Queen)),
          m_Duke(Person("Duke", false, 1060)), m_Count(Person("Count", false, 1065)),
          m_Kingdom(LawTitle("k_aster", m_King, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC)),
          m_Duchy(LawTitle("d_aster", m_King, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC, m_Kingdom)),
          m_County(LawTitle("c_aster", m_King, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC, m_Duchy)),
          m_VassalDuchy(LawTitle("d_ford", m_Duke, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC, m_Kingdom)),
          m_VassalCounty(LawTitle("c_ash", m_Count, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC, m_VassalDuchy))
    {
        m_Duke.SetDynasty(m_OtherHouse);
        m_Count.SetDynasty(m_OtherHouse);
        m_Duchy.SetDeJureLiege(&m_Kingdom, true);
        m_County.SetDeJureLiege(&m_Duchy, true);
        m_VassalDuchy.SetDeJureLiege(&m_Kingdom, true);
        m_VassalCounty.SetDeJureLiege(&m_VassalDuchy, true);
        m_County.SetProvince(7);
        m_VassalCounty.SetProvince(8);
        for (CLandedTitle* title : {&m_Kingdom, &m_Duchy, &m_County, &m_VassalDuchy, &m_VassalCounty})
            title->SetFlag(TITLE_FLAG_ACTIVE, true);
        m_King.SetCapitalProvince(7);
        for (CCharacter* courtier : {&m_Queen, &m_Bert, &m_Dan}) {
            courtier->SetEmployer(m_King);
            courtier->SetLiege(m_King);
        }
        MakeTitle("b_aster", m_King, m_County).SetHolding(MakeHolding(HOLDING_CASTLE));
        MakeVassal(m_Duke, m_King);
        MakeVassal(m_Count, m_Duke);
        m_World.State().SetCampaignStarted(true);
    }

    // The king dies; his titles pass on as they do at death.
    CCharacter& KillKing()
    {
        Kill(m_King);
        return m_King.PassOnTitles(GetNullCharacter(), false, &m_PrimaryHeirId, &m_Receivers, false);
    }

    CCharacter& m_King;
    CCharacter& m_Queen;
    CCharacter& m_Bert;
    CCharacter& m_Dan;
    CCharacter& m_Duke;
    CCharacter& m_Count;
    CLandedTitle& m_Kingdom;
    CLandedTitle& m_Duchy;
    CLandedTitle& m_County;
    CLandedTitle& m_VassalDuchy;
    CLandedTitle& m_VassalCounty;
    CPersistentId m_PrimaryHeirId;
    std::vector<CCharacter*> m_Receivers;
};

struct SLawCase
{
    const char* name;
    int32_t law;
};

class TitleSuccessionLawTest : public testing::TestWithParam<SLawCase>
{
};

TEST_P(TitleSuccessionLawTest, EveryTitleGoesToTheFirstOfItsLine)
{
    SuccessionKingdom realm;
    for (CLandedTitle* title : {&realm.m_Kingdom, &realm.m_Duchy, &realm.m_County})
        title->SetSuccessionLaw(GetParam().law);
    CSuccessionWorld::Kill(realm.m_King);
    realm.m_King.EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, false);
    std::vector<std::pair<CLandedTitle*, CCharacter*>> expected;
    for (CLandedTitle* title : {&realm.m_Kingdom, &realm.m_Duchy, &realm.m_County}) {
        ASSERT_FALSE(title->GetLineOfSuccession().empty()) << title->GetKey();
        expected.emplace_back(title, title->GetLineOfSuccession().front());
    }

    realm.KillKing();
    for (const auto& [title, heir] : expected)
        EXPECT_EQ(&title->GetHolder(), heir) << title->GetKey() << " went to " << title->GetHolder().GetBirthName();
    EXPECT_FALSE(realm.m_King.IsRuler());
    EXPECT_EQ(CCharacter::Find(realm.m_PrimaryHeirId).GetBirthName(), expected.front().second->GetBirthName());
    ASSERT_FALSE(realm.m_Receivers.empty());
    EXPECT_EQ(realm.m_Receivers.front(), expected.front().second);
}

INSTANTIATE_TEST_SUITE_P(Laws, TitleSuccessionLawTest,
                         testing::Values(SLawCase{"Primogeniture", SUCCESSION_PRIMOGENITURE},
                                         SLawCase{"Ultimogeniture", SUCCESSION_ULTIMOGENITURE},
                                         SLawCase{"Gavelkind", SUCCESSION_GAVELKIND},
                                         SLawCase{"Seniority", SUCCESSION_SENIORITY}),
                         [](const testing::TestParamInfo<SLawCase>& info) { return std::string(info.param.name); });

TEST(TitleSuccessionTest, TheVassalsKeepTheirPlaceUnderTheNewHolder)
{
    SuccessionKingdom realm;
    CCharacter& heir = realm.KillKing();

    EXPECT_EQ(&heir, &realm.m_Bert);
    EXPECT_EQ(&realm.m_Kingdom.GetHolder(), &realm.m_Bert);
    // The vassal titles stay where they were; their holders now serve the heir.
    EXPECT_EQ(&realm.m_VassalDuchy.GetLiege(), &realm.m_Kingdom);
    EXPECT_EQ(&realm.m_VassalCounty.GetLiege(), &realm.m_VassalDuchy);
    EXPECT_EQ(&realm.m_Duke.GetLiege(), &realm.m_Bert);
    EXPECT_EQ(&realm.m_Count.GetLiege(), &realm.m_Duke);
    EXPECT_EQ(&realm.m_Count.GetTopLiege(false), &realm.m_Bert);
    const std::vector<CCharacter*>& vassals = realm.m_Bert.GetDemesne().GetDirectVassals();
    EXPECT_NE(std::find(vassals.begin(), vassals.end(), &realm.m_Duke), vassals.end());
    EXPECT_EQ(&realm.m_Count.GetLiege().GetLiege(), &realm.m_Bert);
}

TEST(TitleSuccessionTest, TheHeirBecomesItsOwnLiegeAndMovesTheCapital)
{
    SuccessionKingdom realm;
    ASSERT_EQ(&realm.m_Bert.GetLiege(), &realm.m_King);
    ASSERT_EQ(realm.m_Bert.GetCapital(), 0);
    realm.KillKing();

    EXPECT_EQ(&realm.m_Bert.GetLiege(), &realm.m_Bert);
    EXPECT_EQ(&realm.m_Bert.GetEmployer(), &realm.m_Bert);
    EXPECT_EQ(realm.m_Bert.GetCapital(), 7);
    // The younger son stays a courtier of the dead king's line.
    EXPECT_FALSE(realm.m_Dan.IsRuler());
    EXPECT_EQ(realm.m_Receivers, std::vector<CCharacter*>{&realm.m_Bert});
    EXPECT_EQ((realm.m_King.GetRulerData()->m_Flags2 & RULER2_INHERITING), 0);
}

TEST(TitleSuccessionTest, AViceRoyaltyOfALoneViceroyReturnsToItsLiegeTitlesHolder)
{
    // The lone viceroy has no family; the kingdom returns to the empress above him.
    {
        CSuccessionWorld world;
        CCharacter& empress = world.Person("Empress", true, 1040);
        CCharacter& viceroy = world.Person("Viceroy", false, 1050);
        viceroy.SetDynasty(world.m_OtherHouse);
        CLandedTitle& empire = world.LawTitle("e_varr", empress, SUCCESSION_PRIMOGENITURE, GENDER_COGNATIC);
        CLandedTitle& kingdom = world.LawTitle("k_north", viceroy, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC, empire);
        CLandedTitle& county = world.LawTitle("c_north", viceroy, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC, kingdom);
        kingdom.SetDeJureLiege(&empire, true);
        county.SetDeJureLiege(&kingdom, true);
        kingdom.SetFlag(TITLE_FLAG_VICE_ROYALTY, true);
        for (CLandedTitle* title : {&empire, &kingdom, &county})
            title->SetFlag(TITLE_FLAG_ACTIVE, true);
        CSuccessionWorld::MakeVassal(viceroy, empress);
        world.m_World.State().SetCampaignStarted(true);

        CSuccessionWorld::Kill(viceroy);
        std::vector<CCharacter*> receivers;
        viceroy.PassOnTitles(GetNullCharacter(), false, nullptr, &receivers, false);

        EXPECT_EQ(&kingdom.GetHolder(), &empress);
        EXPECT_EQ(&kingdom.GetLiege(), &empire);
        EXPECT_FALSE(viceroy.IsRuler());
        EXPECT_NE(std::find(receivers.begin(), receivers.end(), &empress), receivers.end());
        EXPECT_EQ(&empress.GetLiege(), &empress);
    }
}

TEST(TitleSuccessionTest, APredecessorWithoutTitlesChangesNoHolderAndPostsNothing)
{
    SuccessionKingdom realm;
    CMessageCapture capture(realm.m_World, {"SUCCESSION", "TITLE_GAINED"});
    realm.m_World.Player().SetCharacter(realm.m_King);
    realm.m_World.State().ApplyHumanPlayers();

    CSuccessionWorld::Kill(realm.m_Dan);
    std::vector<CCharacter*> receivers{&realm.m_Queen};
    CPersistentId primary = realm.m_Bert.GetPersistentId();
    CCharacter& heir = realm.m_Dan.PassOnTitles(GetNullCharacter(), false, &primary, &receivers, false);
    EXPECT_FALSE(heir.IsValid());
    EXPECT_FALSE(CCharacter::Find(primary).IsValid());
    EXPECT_TRUE(receivers.empty());
    for (CLandedTitle* title : {&realm.m_Kingdom, &realm.m_Duchy, &realm.m_County})
        EXPECT_EQ(&title->GetHolder(), &realm.m_King) << title->GetKey();
    EXPECT_EQ(&realm.m_VassalDuchy.GetHolder(), &realm.m_Duke);
    EXPECT_EQ(&realm.m_Duke.GetLiege(), &realm.m_King);
    EXPECT_TRUE(capture.Take().empty());

    // The same capture sees the king's succession.
    realm.KillKing();
    const std::vector<std::string> posted = capture.Take();
    EXPECT_NE(std::find(posted.begin(), posted.end(), "SUCCESSION"), posted.end());
}

TEST(TitleSuccessionTest, ThePlayerContinuesAsThePrimaryHeir)
{
    SuccessionKingdom realm;
    realm.m_World.Player().SetCharacter(realm.m_King);
    realm.m_World.State().ApplyHumanPlayers();
    ASSERT_NE(realm.m_King.GetRulerData()->m_Flags2 & RULER2_HUMAN, 0);

    CCharacter& heir = realm.KillKing();
    EXPECT_EQ(&heir, &realm.m_Bert);
    EXPECT_EQ(&realm.m_World.Player().GetCharacter(), &realm.m_Bert);
    EXPECT_NE(realm.m_Bert.GetRulerData()->m_Flags2 & RULER2_HUMAN, 0);
    EXPECT_EQ(realm.m_King.GetRulerData()->m_Flags2 & RULER2_HUMAN, 0);
}

TEST(TitleSuccessionTest, ADesignatedHeirTakesEveryTitle)
{
    SuccessionKingdom realm;
    CCharacter& heir = realm.m_King.PassOnTitles(realm.m_Dan, true, nullptr, nullptr, false);
    EXPECT_EQ(&heir, &realm.m_Dan);
    for (CLandedTitle* title : {&realm.m_Kingdom, &realm.m_Duchy, &realm.m_County})
        EXPECT_EQ(&title->GetHolder(), &realm.m_Dan) << title->GetKey();
    // A ruler who leaves its titles alive keeps pressed claims on them.
    EXPECT_TRUE(realm.m_King.HasClaim(realm.m_Kingdom, true, false, false));
    EXPECT_EQ(&realm.m_Duke.GetLiege(), &realm.m_Dan);
}

}  // namespace
