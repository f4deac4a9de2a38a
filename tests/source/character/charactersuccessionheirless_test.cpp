// Tests of the succession of titles nobody inherits and of what a dead ruler leaves behind: an heirless
// county or temple barony gets a holder made for it, a band gets a leader of the dead captain's house, a
// duchy with nobody to take it is vacated, the dead keep their old holdings, children inherit pressed claims
// unpressed, and the player heir hears of the claims that end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "korvathlib/id/persistentid.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charclaim.h"
#include "source/character/charrulerdata.h"
#include "source/character/titlesuccessionrun.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culturedatabase.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/settlement/settlement.h"
#include "source/title/titletypes.h"
#include "tests/support/messagecapture.h"
#include "tests/support/successionworld.h"
#include "tests/support/textparser.h"

namespace {

class HeirlessSuccessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CCultureDatabase::Instance().Clear();
        CCultureDatabase::Instance().ReadCultureFile(*TextParser(
            "north = { fjord = { male_names = { Arn } female_names = { Ase } } dale = { male_names = { Bo } "
            "female_names = { Bea } } }"));
        m_World = std::make_unique<CSuccessionWorld>();
        m_Fjord = CCultureDatabase::Instance().GetCulture("fjord");
        m_Dale = CCultureDatabase::Instance().GetCulture("dale");
        m_Temples.SetSetting(RELIGION_SETTING_female_temple_holders, true);
        m_Temples.SetSetting(RELIGION_SETTING_male_temple_holders, false);
    }
    void TearDown() override
    {
        m_World->m_World.State().GetCharacterManager().Clear();
        m_World.reset();
        CDynastyDatabase::Instance().Clear();
        CCultureDatabase::Instance().Clear();
    }

    // A character of the culture and faith born in the year.
    CCharacter& Person(const char* name, const CCulture& culture, const CReligion& religion, int32_t born = 1050)
    {
        CCharacter& person = m_World->Person(name, false, born);
        person.SetCulture(culture);
        person.SetReligion(religion);
        return person;
    }
    // The character dies as the death does it: marked dead, then its titles pass on.
    CCharacter& Die(CCharacter& character)
    {
        CSuccessionWorld::Kill(character);
        character.EnsureRulerData().m_Flags1 |= RULER1_DEAD;
        m_World->m_World.State().SetCampaignStarted(true);
        return character.PassOnTitles(GetNullCharacter(), false, &m_PrimaryHeirId, &m_Receivers, false);
    }
    static bool Lists(const std::vector<CCharacter*>& list, const CCharacter& character)
    {
        return std::find(list.begin(), list.end(), &character) != list.end();
    }
    static const CCharClaim* ClaimOn(const CCharacter& character, const CLandedTitle& title)
    {
        const CCharRulerData* ruler = character.GetRulerData();
        if (ruler == nullptr)
            return nullptr;
        for (const std::unique_ptr<CCharClaim>& claim : ruler->m_Claims) {
            if (&claim->GetTitle() == &title && !claim->IsRemoved())
                return claim.get();
        }
        return nullptr;
    }

    std::unique_ptr<CSuccessionWorld> m_World;
    const CCulture* m_Fjord = nullptr;
    const CCulture* m_Dale = nullptr;
    CReligionGroup m_Faiths{"faiths", 1};
    CReligion m_Faith{m_Faiths, "north_faith"};
    CReligion m_LiegeFaith{m_Faiths, "south_faith"};
    CReligion m_Temples{m_Faiths, "temple_faith"};
    CPersistentId m_PrimaryHeirId;
    std::vector<CCharacter*> m_Receivers;
};

TEST_F(HeirlessSuccessionTest, AnHeirlessCountyGetsAHolderOfItsLiegesCultureAndFaithWithAHouse)
{
    CCharacter& duke = Person("Duke", *m_Dale, m_LiegeFaith, 1040);
    CCharacter& count = Person("Lone", *m_Fjord, m_Faith);
    CLandedTitle& duchy = m_World->LawTitle("d_high", duke, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC);
    CLandedTitle& county = m_World->LawTitle("c_lone", count, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC, duchy);
    county.SetDeJureLiege(&duchy, true);
    for (CLandedTitle* title : {&duchy, &county})
        title->SetFlag(TITLE_FLAG_ACTIVE, true);
    CSuccessionWorld::MakeVassal(count, duke);

    Die(count);
    CCharacter& holder = county.GetHolder();
    ASSERT_TRUE(holder.IsValid());
    EXPECT_NE(&holder, &count);
    EXPECT_EQ(&holder.GetCulture(), m_Dale);
    EXPECT_EQ(&holder.GetReligion(), &m_LiegeFaith);
    EXPECT_TRUE(holder.GetDynasty().IsValid()) << "a county's new holder founds a house";
    EXPECT_FALSE(holder.IsFemale());
    EXPECT_TRUE(holder.IsAliveNow());
    EXPECT_EQ(&CCharacter::Find(m_PrimaryHeirId), &holder);
    EXPECT_EQ(m_Receivers, std::vector<CCharacter*>{&holder});
    EXPECT_EQ(&county.GetLiege(), &duchy);
    EXPECT_EQ(&holder.GetLiege(), &duke);
    // The dead count keeps the county among his old holdings.
    EXPECT_EQ(count.GetOwnTitles(), std::vector<CLandedTitle*>{&county});
    EXPECT_FALSE(count.IsRuler());
}

TEST_F(HeirlessSuccessionTest, AnHeirlessTempleBaronyGetsAPriestessWithoutHouseWhoIsNoReceiver)
{
    // A lone priest holds the temple outside any realm: no liege takes it back.
    CCharacter& priest = Person("Priest", *m_Fjord, m_Temples);
    priest.SetDynasty(m_World->m_OtherHouse);
    CLandedTitle& temple = m_World->LawTitle("b_shrine", priest, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC);
    // The temple is one holding of a province whose primary holding is another.
    m_World->MakeHolding(HOLDING_CASTLE);
    CSettlement& shrine = m_World->MakeHolding(HOLDING_TEMPLE);
    CProvinceTemplate shape(9, 0, "");
    CProvince province(9, shape);
    shrine.SetProvince(&province);
    temple.SetHolding(shrine);
    ASSERT_TRUE(temple.IsSecondaryBarony());
    temple.SetFlag(TITLE_FLAG_ACTIVE, true);

    Die(priest);
    CCharacter& holder = temple.GetHolder();
    ASSERT_TRUE(holder.IsValid());
    EXPECT_NE(&holder, &priest);
    EXPECT_TRUE(holder.IsFemale()) << "only women hold this faith's temples";
    EXPECT_FALSE(holder.GetDynasty().IsValid());
    EXPECT_EQ(&holder.GetReligion(), &m_Temples);
    EXPECT_TRUE(m_Receivers.empty());
    EXPECT_EQ(&CCharacter::Find(m_PrimaryHeirId), &holder);
    // The province goes with this test; the holding outlives it in the world.
    shrine.SetProvince(nullptr);
}

TEST_F(HeirlessSuccessionTest, AnHeirlessDuchyWithNobodyToFollowIsVacated)
{
    CCharacter& duke = Person("Duke", *m_Fjord, m_Faith);
    CLandedTitle& duchy = m_World->LawTitle("d_lone", duke, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC);
    duchy.SetFlag(TITLE_FLAG_ACTIVE, true);

    CCharacter& heir = Die(duke);
    EXPECT_FALSE(heir.IsValid());
    EXPECT_FALSE(duchy.GetHolder().IsValid());
    EXPECT_FALSE(CCharacter::Find(m_PrimaryHeirId).IsValid());
    EXPECT_TRUE(m_Receivers.empty());
    EXPECT_EQ(duke.GetOwnTitles(), std::vector<CLandedTitle*>{&duchy});
}

TEST_F(HeirlessSuccessionTest, ABandWithoutHeirGetsALeaderOfTheCaptainsHouse)
{
    CCharacter& captain = Person("Captain", *m_Fjord, m_Faith);
    CLandedTitle& band = m_World->LawTitle("d_free_band", captain, SUCCESSION_OPEN_ELECTIVE, GENDER_AGNATIC);
    band.SetFlag(TITLE_FLAG_MERCENARY, true);
    band.SetFlag(TITLE_FLAG_LANDLESS, true);
    band.SetFlag(TITLE_FLAG_ACTIVE, true);

    Die(captain);
    CCharacter& leader = band.GetHolder();
    ASSERT_TRUE(leader.IsValid());
    EXPECT_NE(&leader, &captain);
    EXPECT_EQ(&leader.GetDynasty(), &captain.GetDynasty());
    EXPECT_EQ(&leader.GetReligion(), &m_Faith);
    EXPECT_EQ(m_Receivers, std::vector<CCharacter*>{&leader});
    EXPECT_EQ(&CCharacter::Find(m_PrimaryHeirId), &leader);
}

TEST_F(HeirlessSuccessionTest, ChildrenInheritPressedClaimsUnpressedAndThePlayerHeirHearsOfTheOthers)
{
    CMessageCapture capture(m_World->m_World, {"CLAIM_LOST", "SUCCESSION", "TITLE_GAINED"});
    CCharacter& count = Person("Count", *m_Fjord, m_Faith, 1040);
    CCharacter& son = m_World->Person("Son", false, 1070, &count);
    son.SetEmployer(count);
    son.SetLiege(count);
    CCharacter& rival = Person("Rival", *m_Fjord, m_Faith, 1040);
    rival.SetDynasty(m_World->m_OtherHouse);
    CLandedTitle& county = m_World->LawTitle("c_home", count, SUCCESSION_GAVELKIND, GENDER_AGNATIC);
    CLandedTitle& pressedOn = m_World->LawTitle("c_pressed", rival, SUCCESSION_GAVELKIND, GENDER_AGNATIC);
    CLandedTitle& weakOn = m_World->LawTitle("c_weak", rival, SUCCESSION_GAVELKIND, GENDER_AGNATIC);
    m_World->MakeTitle("b_home", count, county).SetHolding(m_World->MakeHolding(HOLDING_CASTLE));
    for (CLandedTitle* title : {&county, &pressedOn, &weakOn})
        title->SetFlag(TITLE_FLAG_ACTIVE, true);
    count.AddClaim(pressedOn, true, false);
    count.AddClaim(weakOn, false, true);
    ASSERT_NE(ClaimOn(count, pressedOn), nullptr);
    ASSERT_NE(ClaimOn(count, weakOn), nullptr);
    m_World->m_World.Player().SetCharacter(count);
    m_World->m_World.State().ApplyHumanPlayers();
    capture.Take();

    CCharacter& heir = Die(count);
    EXPECT_EQ(&heir, &son);
    EXPECT_EQ(&county.GetHolder(), &son);
    const CCharClaim* inherited = ClaimOn(son, pressedOn);
    ASSERT_NE(inherited, nullptr);
    EXPECT_FALSE(inherited->IsPressed());
    EXPECT_TRUE(inherited->IsWeak());
    EXPECT_EQ(ClaimOn(son, weakOn), nullptr) << "an unpressed claim is lost";
    const std::vector<std::string> posted = capture.Take();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "CLAIM_LOST"), 1);
}

TEST_F(HeirlessSuccessionTest, AHumanPredecessorWhoseOnlyHeirIsPlayedAlreadyHasNoPlayerHeir)
{
    CCharacter& count = Person("Count", *m_Fjord, m_Faith, 1040);
    CCharacter& son = m_World->Person("Son", false, 1070, &count);
    CLandedTitle& county = m_World->LawTitle("c_home", count, SUCCESSION_GAVELKIND, GENDER_AGNATIC);
    m_World->MakeTitle("b_home", count, county).SetHolding(m_World->MakeHolding(HOLDING_CASTLE));
    county.SetFlag(TITLE_FLAG_ACTIVE, true);
    count.EnsureRulerData().m_Flags2 |= RULER2_HUMAN;
    son.EnsureRulerData().m_Flags2 |= RULER2_HUMAN;

    CCharacter& heir = Die(count);
    EXPECT_EQ(&county.GetHolder(), &son);
    EXPECT_EQ(&CCharacter::Find(m_PrimaryHeirId), &son);
    EXPECT_FALSE(heir.IsValid()) << "a character played already is nobody's player heir";
}

TEST_F(HeirlessSuccessionTest, OldHoldingsFollowTheHistoryBeforeTheCampaignAndComeOffWhenItRunsBack)
{
    CCharacter& father = Person("Father", *m_Fjord, m_Faith, 1040);
    CCharacter& son = m_World->Person("Son", false, 1070, &father);
    CLandedTitle& county = m_World->LawTitle("c_old", father, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC);
    CLandedTitle& duchy = m_World->LawTitle("d_old", father, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC);
    CLandedTitle& temporary = m_World->LawTitle("d_camp", father, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC);
    temporary.SetFlag(TITLE_FLAG_TEMPORARY, true);

    // Before the campaign runs, a departing holder keeps what it gave up, highest tier first.
    CHolderChange departure;
    departure.oldHolderDeparted = true;
    for (CLandedTitle* title : {&county, &duchy, &temporary})
        title->ChangeHolder(son, departure);
    EXPECT_EQ(father.GetOwnTitles(), (std::vector<CLandedTitle*>{&duchy, &county}));

    // Running the history back takes the title off the restored holder's list.
    CHolderChange back = departure;
    back.revert = true;
    county.ChangeHolder(father, back);
    EXPECT_EQ(father.GetOwnTitles(), std::vector<CLandedTitle*>{&duchy});

    // A plain change keeps nothing.
    duchy.ChangeHolder(father, CHolderChange());
    duchy.ChangeHolder(son, CHolderChange());
    EXPECT_EQ(father.GetOwnTitles(), std::vector<CLandedTitle*>{&duchy});
}

TEST(TitlePrecedenceTest, TheRealmOfTheHoldingComesFirstAmongEqualsAndTheSortIsStable)
{
    CSuccessionWorld world;
    CCharacter& holder = world.Person("Holder", false, 1050);
    CLandedTitle& kingdom = world.MakeTitle("k_far", holder);
    CLandedTitle& duchyA = world.MakeTitle("d_first", holder);
    CLandedTitle& duchyB = world.MakeTitle("d_second", holder);
    CLandedTitle& county = world.MakeTitle("c_seat", holder, duchyB);
    CLandedTitle& barony = world.MakeTitle("b_seat", holder, county);
    CLandedTitle& other = world.MakeTitle("c_other", holder, duchyA);
    county.SetDeJureLiege(&duchyB, true);
    other.SetDeJureLiege(&duchyA, true);
    barony.SetDeJureLiege(&county, true);

    std::vector<CLandedTitle*> titles{&barony, &duchyA, &county, &duchyB, &kingdom};
    SortTitlesByPrecedence(titles, barony);
    EXPECT_EQ(titles, (std::vector<CLandedTitle*>{&kingdom, &duchyB, &duchyA, &county, &barony}));
    titles = {&barony, &duchyA, &county, &duchyB, &kingdom};
    SortTitlesByPrecedence(titles, GetNullTitle());
    EXPECT_EQ(titles, (std::vector<CLandedTitle*>{&kingdom, &duchyA, &duchyB, &county, &barony}));
}

}  // namespace
