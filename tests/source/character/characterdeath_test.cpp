// Tests of a character's death, of a ruler becoming unlanded and of the world's death sweep: the reason
// recorded, who hears of the death, the wars the dead led, the estate handed on, the player handed to the
// best member of the house, and the sweep's deaths in the order of the character list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "source/character/charclaim.h"
#include "source/character/diplomaticrelation.h"
#include "source/character_manager/charactermanager.h"
#include "source/crusade/crusade.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/recordpools.h"
#include "source/messagehandler/gamemessage.h"
#include "source/modifier/opinionmodifier.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/nomad/nomad.h"
#include "source/objective/faction.h"
#include "source/objective/objective.h"
#include "source/offmap_history/offmappower.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religioninstance.h"
#include "source/title/minortitle.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "source/tributary/tributarytypedatabase.h"
#include "source/unit/unit.h"
#include "source/war/casusbellitype.h"
#include "source/war/war.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"
#include "tests/support/titlesave.h"

namespace {

// The clan title the on_unlanded script makes landless.
CLandedTitle* g_DeathTestClanTitle = nullptr;

void DeathTestMakeClanLandless(const CString& name, CCharacter&)
{
    if (name == "on_unlanded" && g_DeathTestClanTitle != nullptr)
        g_DeathTestClanTitle->SetFlag(TITLE_FLAG_LANDLESS, true);
}

class CharacterDeathTest : public ::testing::Test
{
protected:
    ~CharacterDeathTest() override
    {
        // The manager lets go of the characters the test lent it before they are freed.
        CCharacterManager& manager = m_Realm.m_World.State().GetCharacterManager();
        for (CCharacter* character : m_Registered)
            manager.RemoveCharacter(*character);
        CDynastyDatabase::Instance().Clear();
    }

    CCharacter& Registered(const char* name)
    {
        CCharacter& character = m_Realm.MakeCharacter(name);
        m_Realm.m_World.State().GetCharacterManager().AddLivingCharacter(character);
        m_Registered.push_back(&character);
        return character;
    }

    uint16_t Trait(const char* key)
    {
        const CTrait& found = CTraitDatabase::Instance().FindByKey(key);
        if (found.IsValid())
            return found.GetIndex();
        return CTraitDatabase::Instance().Add(std::make_unique<CTrait>(key)).GetIndex();
    }

    // The message last shown, or null.
    const CGameMessage* LastMessage() const
    {
        const auto& shown = m_Realm.m_World.m_View.GetMessages();
        return shown.empty() ? nullptr : shown.back().get();
    }

    CTestRealm m_Realm;
    std::vector<CCharacter*> m_Registered;
};

TEST_F(CharacterDeathTest, ANaturalDeathOfAnOffmapRulerIsRecordedAsOffmap)
{
    struct SCase
    {
        bool offmap;
        int32_t reason;
        int32_t expected;
    };
    const SCase cases[] = {
        {true, KW_death_natural, KW_death_offmap},
        {false, KW_death_natural, KW_death_natural},
        {true, KW_death_battle, KW_death_battle},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.offmap);
        CCharacter& ruler = m_Realm.MakeCharacter("Ruler");
        if (test.offmap)
            ruler.EnsureRulerData().m_Flags4 |= RULER4_OFFMAP_RULER;
        ruler.OnDeath(false, false, test.reason, 0, true, true);
        EXPECT_EQ(ruler.GetDeathCause(), test.expected);
        EXPECT_EQ(ruler.GetRulerData(), nullptr) << "the ruler data is freed";
        EXPECT_EQ(ruler.GetDeathDate(), CCharacter::Today());
        EXPECT_EQ(&ruler.GetEmployer(), &ruler);
    }
}

TEST_F(CharacterDeathTest, TheDeathMessageReachesTheKillerUnlessTheDeathWasInTheDungeon)
{
    CMessageCapture messages(m_Realm.m_World, {"CHAR_DEATH"});
    CCharacter& father = m_Realm.MakePerson("Father", false);
    CCharacter& son = m_Realm.MakePerson("Son", false, &father);
    CCharacter& killer = m_Realm.MakeCharacter("Killer");
    m_Realm.m_World.Player().SetCharacter(m_Realm.m_Emperor);
    struct SCase
    {
        int32_t reason;
        bool killerTold;
    };
    for (const SCase test : {SCase{KW_death_dungeon, false}, SCase{KW_death_murder, true}}) {
        SCOPED_TRACE(test.reason);
        CCharacter& dead = m_Realm.MakePerson("Victim", false, &father);
        dead.OnDeath(false, true, test.reason, killer.GetId(), true, true);
        ASSERT_EQ(messages.Take(), std::vector<std::string>{"CHAR_DEATH"});
        const std::vector<CCharacter*>& recipients = LastMessage()->GetRecipients();
        EXPECT_EQ(std::count(recipients.begin(), recipients.end(), &killer), test.killerTold ? 1 : 0);
        EXPECT_EQ(std::count(recipients.begin(), recipients.end(), &father), 1) << "a living parent is told";
        EXPECT_EQ(std::count(recipients.begin(), recipients.end(), &son), 0);
        ASSERT_NE(killer.GetKillList(), nullptr);
        EXPECT_NE(killer.GetFlags() & CHARACTER_IMMUNE_TO_PRUNING, 0);
    }
}

TEST_F(CharacterDeathTest, TheLocalPlayerNeverHearsOfItsOwnCharactersDeath)
{
    CMessageCapture messages(m_Realm.m_World, {"CHAR_DEATH"});
    CCharacter& other = m_Realm.MakeCharacter("Other");
    m_Realm.m_World.Player().SetCharacter(m_Realm.m_King);
    other.OnDeath(false, true, KW_death_natural, 0, true, true);
    EXPECT_EQ(messages.Take(), std::vector<std::string>{"CHAR_DEATH"}) << "another character's death is told";

    CCharacter& own = m_Realm.MakeCharacter("Own");
    m_Realm.m_World.Player().SetCharacter(own);
    own.OnDeath(false, true, KW_death_natural, 0, true, true);
    EXPECT_TRUE(messages.Take().empty());
}

TEST_F(CharacterDeathTest, TheDeathOfAWarLeaderRunsTheLeaderDeathEffectOfEachWarItLeads)
{
    CCasusBelliType type(0, "test_claim");
    ReadRecord(type, "test_claim={ on_attacker_leader_death={ add_trait=brave } "
                     "on_defender_leader_death={ add_trait=craven } }");
    const uint16_t brave = Trait("brave");
    const uint16_t craven = Trait("craven");
    CCharacter& leader = m_Realm.MakeCharacter("Leader");
    CCharacter& enemy = m_Realm.MakeCharacter("Enemy");
    CCharacter& ally = m_Realm.MakeCharacter("Ally");
    CCharacter& bystander = m_Realm.MakeCharacter("Bystander");
    CCurrentGameState& state = m_Realm.m_World.State();
    const auto addWar = [&](CCharacter& attacker, CCharacter& defender, CCharacter* joiner) {
        auto war = std::make_unique<CWar>("war");
        war->AddAttacker(attacker);
        war->AddDefender(defender);
        if (joiner != nullptr)
            war->AddDefender(*joiner);
        war->SetCasusBelliType(&type);
        state.AddActiveWar(std::move(war));
    };
    addWar(leader, enemy, nullptr);
    addWar(enemy, leader, nullptr);
    addWar(bystander, ally, &leader);
    leader.EnsureRealmBlock().m_Flags |= REALM_AT_WAR;

    leader.OnDeath(false, false, KW_death_battle, 0, true, true);
    EXPECT_TRUE(leader.HasTrait(brave)) << "it led the attackers of the first war";
    EXPECT_TRUE(enemy.HasTrait(craven)) << "its defenders' leader died in the second; ROOT is the attacker";
    EXPECT_FALSE(bystander.HasTrait(craven)) << "a mere participant triggers nothing";
    EXPECT_FALSE(bystander.HasTrait(brave));
    for (const std::unique_ptr<CWar>& war : state.GetActiveWars()) {
        EXPECT_EQ(std::count(war->GetAttackers().begin(), war->GetAttackers().end(), &leader), 0);
        EXPECT_EQ(std::count(war->GetDefenders().begin(), war->GetDefenders().end(), &leader), 0);
    }
}

TEST_F(CharacterDeathTest, TheTitlesPassToTheirHeirsAndTheWealthToThePrimaryHeir)
{
    CCharacter& heir = m_Realm.MakePerson("Heir", false, &m_Realm.m_Duke);
    m_Realm.m_Duchy.AddToSuccessionLine(heir);
    m_Realm.m_Duke.SetWealth(CFixedPoint64(120.0f));
    m_Realm.m_Duke.OnDeath(false, false, KW_death_natural, 0, true, true);
    EXPECT_EQ(&m_Realm.m_Duchy.GetHolder(), &heir);
    EXPECT_EQ(heir.GetWealth(), CFixedPoint64(120.0f));
    EXPECT_EQ(m_Realm.m_Duke.GetRulerData(), nullptr);
}

TEST_F(CharacterDeathTest, TheHeirTakesOverTheOpinionsThatPassOnTheCrusadesAndTheFactions)
{
    auto parser = TextParser("test_death_feud = { opinion = -20 inherit = yes }\ntest_death_liking = { opinion = 5 }\n",
                             "opinion_modifiers.txt");
    if (!COpinionModifierDatabase::Instance().FindOpinionModifier("test_death_feud").IsValid())
        COpinionModifierDatabase::Instance().ReadOpinionModifiers(*parser);
    const COpinionModifier& feud = COpinionModifierDatabase::Instance().FindOpinionModifier("test_death_feud");
    const COpinionModifier& liking = COpinionModifierDatabase::Instance().FindOpinionModifier("test_death_liking");
    CReligionInstance& faith =
        ReligionDatabase::Instance().AddReligion(std::make_unique<CReligion>(GetNullReligionGroup(), "ember"));
    CMessageCapture messages(m_Realm.m_World, {"FACTION_LEADERSHIP_CHANGE"});

    CCharacter& duke = m_Realm.m_Duke;
    CCharacter& heir = m_Realm.MakePerson("Heir", false, &duke);
    m_Realm.m_Duchy.AddToSuccessionLine(heir);
    CCharacter& rival = m_Realm.MakeCharacter("Rival");
    duke.AddOpinionModifierCount(rival, feud, Date_1_1_1, CString(), 1);
    duke.AddOpinionModifierCount(rival, liking, Date_1_1_1, CString(), 1);

    duke.SetReligion(faith);
    CCrusade& crusade = faith.GetOrCreateCrusade();
    crusade.SetActive(true);
    crusade.SetTargetCharacter(duke);
    duke.UpdateCrusadeTargetMark();
    crusade.AddParticipant(duke);
    crusade.AddDefender(duke);
    crusade.AddParticipant(rival);

    // The duke leads a faction whose first member outlives him, and one of no one else.
    CCharacter& member = m_Realm.MakeCharacter("Member");
    m_Realm.m_World.Player().SetCharacter(member);
    auto kept = std::make_shared<CFaction>(duke);
    kept->AddMember(member);
    auto lonely = std::make_shared<CFaction>(duke);
    duke.EnsureRealmBlock().m_LedFactions = {kept, lonely};
    // And pursues two ambitions of its own.
    duke.EnsureRealmBlock().m_Objectives.push_back(std::make_unique<CObjective>());
    duke.EnsureRealmBlock().m_Objectives.push_back(std::make_unique<CObjective>());

    duke.OnDeath(false, false, KW_death_natural, 0, true, true);
    ASSERT_EQ(&m_Realm.m_Duchy.GetHolder(), &heir);
    EXPECT_TRUE(heir.HasOpinionModifier(rival, feud)) << "a feud passes on";
    EXPECT_FALSE(heir.HasOpinionModifier(rival, liking)) << "a liking does not";
    EXPECT_EQ(&crusade.GetTargetCharacter(), &heir);
    EXPECT_EQ(crusade.GetParticipants(), std::vector<CCharacter*>{&rival});
    EXPECT_TRUE(crusade.GetDefenders().empty());
    ASSERT_NE(member.GetRealmBlock(), nullptr);
    EXPECT_EQ(member.GetRealmBlock()->m_LedFactions, std::vector<std::shared_ptr<CFaction>>{kept});
    EXPECT_EQ(&kept->GetLeader(), &member);
    EXPECT_TRUE(kept->GetMembers().empty());
    EXPECT_EQ(messages.Take(), std::vector<std::string>{"FACTION_LEADERSHIP_CHANGE"});
    ReligionDatabase::Destroy();
}

TEST_F(CharacterDeathTest, AServantOfAnOffmapPowerIsFollowedByANewRulerOfThePower)
{
    const int32_t type = int32_t(GetOrAddTokenId("death_test_power"));
    CRecordPool<COffmapPower>& pool = m_Realm.m_World.State().GetRecordPools().GetOffmapPowers();
    COffmapPower& power = pool.Resolve(pool.Alloc());
    power.SetTypeId(type);
    CMinorTitle envoy("title_death_envoy", 1);
    envoy.Read(*TextParser("is_offmap_holder = yes offmap_power = death_test_power\n"));
    ASSERT_EQ(envoy.GetOffmapPower(), type);
    CCharacter& duke = m_Realm.m_Duke;
    duke.GetRulerData()->m_MinorTitles.push_back(&envoy);

    duke.OnDeath(false, false, KW_death_natural, 0, true, false);
    EXPECT_FALSE(power.GetRuler().IsValid()) << "only a death that handles the off-map job replaces the ruler";

    CCharacter& count = m_Realm.m_Count;
    count.GetRulerData()->m_MinorTitles.push_back(&envoy);
    count.OnDeath(false, false, KW_death_natural, 0, true, true);
    CCharacter& ruler = power.GetRuler();
    ASSERT_TRUE(ruler.IsValid());
    EXPECT_NE(&ruler, &count);
    EXPECT_TRUE(ruler.IsLivingNotDying());
    EXPECT_EQ(&ruler.GetReligion(), &count.GetReligion());
    ASSERT_NE(ruler.GetRulerData(), nullptr);
    EXPECT_NE(ruler.GetRulerData()->m_Flags4 & RULER4_OFFMAP_RULER, 0);
}

TEST_F(CharacterDeathTest, ATitleWithoutHeirGoesToTheDeadsLiege)
{
    m_Realm.m_Duke.OnDeath(false, false, KW_death_natural, 0, true, true);
    EXPECT_EQ(&m_Realm.m_Duchy.GetHolder(), &m_Realm.m_King);
}

TEST_F(CharacterDeathTest, AnUnlandedRulerKeepsItsCountyWhileItHoldsABarony)
{
    m_Realm.m_CountBarony.SetHolding(m_Realm.MakeHolding(0));
    m_Realm.m_Count.OnBecomeUnlanded(nullptr, nullptr, false, nullptr);
    EXPECT_EQ(&m_Realm.m_County.GetHolder(), &m_Realm.m_Count);
    EXPECT_FALSE(m_Realm.m_Count.HasClaim(m_Realm.m_County, false, false, false));

    m_Realm.m_Duke.OnBecomeUnlanded(nullptr, nullptr, false, nullptr);
    EXPECT_FALSE(m_Realm.m_Duchy.GetHolder().IsValid()) << "a duke without a holding loses the duchy";
    EXPECT_TRUE(m_Realm.m_Duke.HasClaim(m_Realm.m_Duchy, true, false, false)) << "and keeps a pressed claim";
}

TEST_F(CharacterDeathTest, APlayedRulerBecomingUnlandedHandsThePlayerToTheBestMemberOfItsHouse)
{
    CCharacter& grandfather = m_Realm.MakePerson("Grandfather", false);
    CCharacter& played = m_Realm.MakePerson("Played", false, &grandfather);
    CCharacter& brother = m_Realm.MakePerson("Brother", false, &grandfather);
    CCharacter& nephew = m_Realm.MakePerson("Nephew", false, &brother);
    CCharacter& daughter = m_Realm.MakePerson("Daughter", true, &played);
    CCharacter& bastard = m_Realm.MakePerson("Bastard", false, &played);
    CDynasty& house = CDynastyDatabase::Instance().CreateDynasty(played.GetCulture(), "Varrel", played.GetReligion());
    // Born a day apart, in this order, before today; the house lists its members by birth.
    int32_t daysBefore = 10;
    for (CCharacter* member : {&grandfather, &played, &brother, &daughter, &bastard, &nephew}) {
        member->SetBirthDate(CDate::FromHours(CCharacter::Today().GetHours() - daysBefore-- * CDate::HoursPerDay));
        member->SetDynasty(house);
    }
    m_Realm.MakeTitle("k_dalra", daughter);
    m_Realm.MakeTitle("d_fenn", nephew);
    m_Realm.MakeTitle("e_wide", bastard);
    bastard.AddTrait(Trait("bastard"));
    for (CCharacter* ruler : {&daughter, &nephew, &bastard})
        ruler->EnsureRulerData().m_Flags1 |= RULER1_ACTIVE_RULER;
    m_Realm.m_World.Player().SetCharacter(played);
    played.SetPlayer(true);

    EXPECT_EQ(&played.ChooseUnlandedPlayerSuccessor(), &nephew) << "a brother's son with a duchy (28) beats a "
                                                                   "daughter with a kingdom (27) and a bastard";
    played.OnBecomeUnlanded(nullptr, nullptr, false, nullptr);
    EXPECT_EQ(&m_Realm.m_World.Player().GetCharacter(), &nephew);
    EXPECT_EQ(played.GetRulerData()->m_Flags2 & RULER2_HUMAN, 0);

    // Without the nephew the daughter wins over the bastard, whose empire would weigh most.
    nephew.EnsureRulerData().m_Flags1 &= uint8_t(~RULER1_ACTIVE_RULER);
    EXPECT_EQ(&played.ChooseUnlandedPlayerSuccessor(), &daughter);
}

TEST_F(CharacterDeathTest, ARulerBecomingUnlandedDisbandsItsArmiesAndEndsItsTributaryBonds)
{
    CreateTributaryTypeDatabase().ReadEntries(*TextParser("league = { }\n"));
    CMessageCapture messages(m_Realm.m_World, {"TRIBUTARY_LOST_UNLANDED"});
    CCharacter& suzerain = m_Realm.MakeCharacter("Suzerain");
    m_Realm.MakeTitle("k_south", suzerain);
    m_Realm.m_World.Player().SetCharacter(suzerain);
    suzerain.GetOrCreateRelationWith(m_Realm.m_Duke, true).AccessTributary().Set(m_Realm.m_Duke.GetId(), "league");
    ASSERT_TRUE(m_Realm.m_Duke.IsTributaryOf(suzerain));
    CUnit* army = new CUnit(false);
    CUnit* fleet = new CUnit(true);
    m_Realm.m_Duke.EnsureDemesne().AccessUnits() = {army, fleet};

    m_Realm.m_Duke.OnBecomeUnlanded(nullptr, nullptr, false, nullptr);
    EXPECT_FALSE(m_Realm.m_Duchy.GetHolder().IsValid());
    EXPECT_TRUE(m_Realm.m_Duke.GetDemesne().GetUnits().empty());
    EXPECT_FALSE(m_Realm.m_Duke.IsTributaryOf(suzerain));
    EXPECT_EQ(messages.Take(), std::vector<std::string>{"TRIBUTARY_LOST_UNLANDED"});
}

TEST_F(CharacterDeathTest, AClanGivenALandlessTitleByTheScriptKeepsItsArmiesAndBecomesIndependent)
{
    CEventManager::Instance().AccessOnActions().ReadEntries(*TextParser("on_unlanded = { }\n"));
    CLandedTitle& clan = m_Realm.MakeTitle("d_clan", m_Realm.m_Duke);
    clan.SetFlag(TITLE_FLAG_NOMAD, true);
    g_DeathTestClanTitle = &clan;
    OnAction::SetFireListener(DeathTestMakeClanLandless);
    CUnit* army = new CUnit(false);
    m_Realm.m_Duke.EnsureDemesne().AccessUnits() = {army};

    m_Realm.m_Duke.OnBecomeUnlanded(nullptr, nullptr, false, nullptr);
    OnAction::SetFireListener(nullptr);
    EXPECT_TRUE(clan.IsLandless());
    EXPECT_FALSE(m_Realm.m_Duchy.GetHolder().IsValid()) << "the landed duchy is vacated";
    EXPECT_EQ(&clan.GetHolder(), &m_Realm.m_Duke);
    EXPECT_EQ(m_Realm.m_Duke.GetDemesne().GetUnits().size(), 1u) << "the clan keeps its army";
    EXPECT_EQ(&m_Realm.m_Duke.GetLiege(), &m_Realm.m_Duke);
    m_Realm.m_Duke.EnsureDemesne().AccessUnits().clear();
    delete army;

    // A landless title held from the start keeps the character as it is.
    m_Realm.m_Duke.SetLiege(m_Realm.m_King);
    m_Realm.m_Duke.OnBecomeUnlanded(nullptr, nullptr, false, nullptr);
    EXPECT_EQ(&m_Realm.m_Duke.GetLiege(), &m_Realm.m_King);
}

TEST_F(CharacterDeathTest, TheDeathSweepKillsTheMarkedInTheOrderOfTheCharacterList)
{
    CMessageCapture messages(m_Realm.m_World, {"CHAR_DEATH"});
    CCharacter& watcher = Registered("Watcher");
    CCharacter& first = Registered("First");
    CCharacter& spared = Registered("Spared");
    CCharacter& second = Registered("Second");
    CCharacter& heir = Registered("Heir");
    heir.SetFather(first);
    first.AddChild(heir);
    CLandedTitle& county = m_Realm.MakeTitle("c_lorn", first);
    county.AddToSuccessionLine(heir);
    m_Realm.m_World.Player().SetCharacter(watcher);
    for (CCharacter* marked : {&second, &first}) {
        marked->EnsureRulerData().m_Flags1 |= RULER1_DEAD;
        marked->SetDeathCause(KW_death_natural, 0);
    }
    CCurrentGameState& state = m_Realm.m_World.State();
    state.RequestDeathSweep();
    state.RunDeathSweep();

    EXPECT_FALSE(state.IsDeathSweepRequested());
    EXPECT_EQ(messages.Take(), (std::vector<std::string>{"CHAR_DEATH", "CHAR_DEATH"}));
    const auto& shown = m_Realm.m_World.m_View.GetMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->GetRecipients().front(), &first) << "the list's order, not the order of marking";
    EXPECT_EQ(shown[1]->GetRecipients().front(), &second);
    for (CCharacter* dead : {&first, &second}) {
        EXPECT_EQ(dead->GetRulerData(), nullptr);
        EXPECT_EQ(dead->GetDeathDate(), CCharacter::Today());
        const auto& deadList = state.GetCharacterManager().GetDeadCharacters();
        EXPECT_NE(std::find(deadList.begin(), deadList.end(), dead), deadList.end());
    }
    EXPECT_EQ(&county.GetHolder(), &heir);
    EXPECT_NE(spared.GetRulerData(), nullptr);
    EXPECT_TRUE(spared.IsAliveNow());
}

}  // namespace
