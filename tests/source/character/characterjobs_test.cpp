// Tests of the council side of a character: job actions set, defaulted and placed, the messages of titles and
// jobs gained and lost, voting titles lost, councils left, court titles shed, commanders appointed, the heir a
// ruler designates and the close kin that rank highest.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "source/character/charrealmblock.h"
#include "source/character_action/characteraction.h"
#include "source/character_action/characteractiondatabase.h"
#include "source/character_manager/charactermanager.h"
#include "source/character_player_data/charplayerdata.h"
#include "source/controlcommands/counciljobshortcut.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/messagehandler/gamemessage.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagetype.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/orvelidler/orvelidler.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/title/jobtitle.h"
#include "source/title/minortitle.h"
#include "source/unit/subunit.h"
#include "source/unit/unit.h"
#include "tests/support/testmap.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"
#include "tests/support/textparser.h"
#include "tests/support/titlefiles.h"

namespace {

class CharacterJobsTest : public CTitleFilesTest
{
protected:
    void SetUp() override
    {
        CTitleFilesTest::SetUp();
        testmap::WriteTestMap(m_Content);
        m_Content.WriteFile("common/minor_titles/a.txt", "title_regent = { }\ntitle_commander = { message = yes }\n"
                                                         "honour_voter = { is_voter = yes message = yes }\n"
                                                         "keeper_of_hounds = { grant_limit = 2 }\ncupbearer = { }\n");
        m_Content.WriteFile("common/religious_titles/a.txt",
                            "lantern_keeper = { religion = lantern_a message = yes }\n");
        m_Content.WriteFile("common/job_titles/a.txt",
                            "job_chancellor = { is_chancellor = yes is_voter = yes action = action_statecraft }\n"
                            "job_marshal = { is_marshal = yes is_voter = yes action = action_organize_army }\n"
                            "job_spymaster = { is_spymaster = yes is_voter = yes }\n"
                            "job_herald = { is_voter = yes }\n");
        m_Content.WriteFile("common/job_actions/a.txt",
                            "action_statecraft = { attribute = diplomacy attribute_cap = 12 local_revolt_risk = 0.1 "
                            "trigger = { always = yes } }\n"
                            "action_organize_army = { attribute = martial }\n"
                            "action_uncover_plots_offmap = { attribute = intrigue offmap = yes }\n");
        Mount();
        ResetSettlementTable();
        CMap::Instance().Load(nullptr);
        m_Realm = std::make_unique<CTestRealm>();
        CTitleDatabase::Instance().LoadMinorTitles();
        CTitleDatabase::Instance().LoadJobTitles();
        CharacterActionDatabase::AccessInstance().LoadActions();
        CTitleDatabase::Instance().LinkJobActions();
        m_Feudal.SetFlags(GOVERNMENT_FEUDAL);
        m_Republic.SetFlags(GOVERNMENT_REPUBLIC);
        m_Realm->m_World.State().SetInGame(true);
        for (CCharacter* ruler : {&m_Realm->m_Emperor, &m_Realm->m_King, &m_Realm->m_Duke, &m_Realm->m_Count}) {
            ruler->SetGovernment(m_Feudal);
            ruler->GetRulerData()->m_Flags2 |= RULER2_HOLDS_TITLES;
        }
        m_Realm->m_King.EnsureRealmBlock().m_Capital = 1;
        CMessageHandler::SetInstance(new CMessageHandler);
        CMessageHandler::Instance().CreateNullMessageType();
        std::string types;
        for (const char* type : MessageTypes)
            types += std::string(type) + " = { }\n";
        CMessageHandler::Instance().ReadMessageTypes(TextParser(types), false);
        // Every character of the house (all of them here) concerns the player.
        CMessageHandler::Instance().m_Dynasty = 2;
    }
    void TearDown() override
    {
        CMessageHandler::SetInstance(nullptr);
        CharacterActionDatabase::AccessInstance().Clear();
        CMap::Destroy();
        m_Realm.reset();
        ResetSettlementTable();
        CTitleFilesTest::TearDown();
    }

    static constexpr const char* MessageTypes[] = {"TITLE_GAINED_RELIGIOUS",
                                                   "TITLE_GAINED_RELIGIOUS_PLAYER",
                                                   "TITLE_GAINED_MINOR",
                                                   "TITLE_GAINED_JOB",
                                                   "VOTER_LOST",
                                                   "COUNCILLOR_LOST",
                                                   "ASSIGNED_JOB_ACTION",
                                                   "ASSIGNED_JOB_ACTION_OFFMAP"};

    CMinorTitle& Minor(const char* key) { return CTitleDatabase::Instance().FindMinorTitle(key); }
    const CJobTitle& Job(const char* key) { return CTitleDatabase::Instance().FindJobTitle(key); }
    const CCharacterAction& Action(const char* key) { return CharacterActionDatabase::AccessInstance().Find(key); }
    // A courtier at the ruler's court.
    CCharacter& Courtier(const char* name, CCharacter& ruler)
    {
        CCharacter& courtier = m_Realm->MakeCharacter(name);
        courtier.SetAge(30);
        courtier.SetLiege(ruler);
        courtier.SetEmployer(ruler);
        courtier.SetHost(ruler);
        return courtier;
    }
    void Play(CCharacter& character) { m_Realm->m_World.Player().SetCharacter(character); }
    // The types of the messages shown since the last call, in order.
    std::vector<std::string> TakeMessages()
    {
        CMessageHandler::Instance().Update();
        const auto& shown = m_Realm->m_World.m_View.GetMessages();
        std::vector<std::string> types;
        for (size_t i = m_Seen; i < shown.size(); ++i)
            types.push_back(shown[i]->GetType().GetName());
        m_Seen = shown.size();
        return types;
    }

    CInstalledTextDatabase m_Texts{"PROV1;Alpha;\nPROV2;Beta;\nACTION_DESC;$ACTION$ in $LOCATION$;\n"
                                   "ACTION_DESC_OFF_MAP;$ACTION$ at $WHERE$ for $LIEGE$;\n"
                                   "GENERAL_LEADER_DESC;Leading troops in $LOCATION$;\n"
                                   "BESIEGED_LEADER_DESC;Besieged in $BARONY$, $LOCATION$;\nb_mill;Mill;\n"
                                   "action_statecraft;Statecraft;\naction_uncover_plots_offmap;Watching;\n"
                                   "CLICK_TO_MOVE;Click a province;\n"
                                   "RULER_TITLE_TEXT;$TITLE$ of $NAME$;\nk_north;North;\nc_ash;Ash;\n"
                                   "TITLE_OF_EMPLOYER;$TITLE$ of $EMPLOYER$;\njob_chancellor;Chancellor;\n"
                                   "TITLE_IN_EMPLOYER;$TITLE$ in $EMPLOYER$;\nPRISONER;Prisoner;\n"
                                   "COURTIER_MALE_CAP;Courtier;\nHEIR_TO_TITLE;Heir to $TITLE$;\n"
                                   "RELATIONAL_CHAR_DESC_01;$FAMILY_REL$$TITLE$;\n"
                                   "RELATIONAL_CHAR_DESC_02;serving as $JOB$;\n"};
    std::unique_ptr<CTestRealm> m_Realm;
    CGovernment m_Feudal{"feudal_government"};
    CGovernment m_Republic{"merchant_government"};
    size_t m_Seen = 0;
};

TEST_F(CharacterJobsTest, ANewCouncillorTakesUpTheDefaultActionOfItsSeat)
{
    CCharacter& king = m_Realm->m_King;
    CCharacter& marshal = Courtier("Brannoc", king);
    marshal.GiveJobTitle(Job("job_marshal"));
    marshal.SetDefaultJobAction();
    EXPECT_EQ(&marshal.GetJobAction(), &Action("action_organize_army"));
    EXPECT_EQ(marshal.GetJobActionLocation(), 1) << "in the liege's capital";
    EXPECT_EQ(marshal.GetRulerData()->m_ActionDate, Date_1_1_1) << "a default action starts no waiting time";
    EXPECT_EQ(&king.GetDemesne().GetSeatHolder(Job("job_marshal")), &marshal);

    // The spymaster's default action happens at court, away from the map, and so counts everywhere.
    CCharacter& spymaster = Courtier("Sella", king);
    spymaster.GiveJobTitle(Job("job_spymaster"));
    spymaster.SetDefaultJobAction();
    EXPECT_EQ(&spymaster.GetJobAction(), &Action("action_uncover_plots_offmap"));
    EXPECT_EQ(spymaster.GetJobActionLocation(), 0);
    EXPECT_TRUE(spymaster.IsJobActionInProvince(1));
    EXPECT_TRUE(spymaster.IsJobActionInProvince(2));

    // A job with no seat among the five, or a ruler who is its own liege, gets nothing.
    CCharacter& herald = Courtier("Orm", king);
    herald.GiveJobTitle(Job("job_herald"));
    herald.SetDefaultJobAction();
    EXPECT_FALSE(herald.GetJobAction().IsValid());
    king.SetDefaultJobAction();
    EXPECT_FALSE(king.GetJobAction().IsValid());
}

TEST_F(CharacterJobsTest, AnActionIsAllowedWhileItsJobAndItsLiegesLandLast)
{
    CCharacter& king = m_Realm->m_King;
    CCharacter& chancellor = Courtier("Ysolde", king);
    EXPECT_TRUE(chancellor.IsJobActionAllowed()) << "no action";
    chancellor.SetJobAction(&Action("action_statecraft"), 2, false);
    EXPECT_FALSE(chancellor.IsJobActionAllowed()) << "an action without a job";
    chancellor.GiveJobTitle(Job("job_chancellor"));
    chancellor.SetJobAction(&Action("action_statecraft"), 2, false);
    EXPECT_TRUE(chancellor.IsJobActionAllowed());
    king.GetRulerData()->m_Flags2 &= uint8_t(~RULER2_HOLDS_TITLES);
    EXPECT_FALSE(chancellor.IsJobActionAllowed()) << "a liege without land";
    chancellor.SetJobAction(&Action("action_uncover_plots_offmap"), 2, false);
    EXPECT_TRUE(chancellor.IsJobActionAllowed()) << "an action away from the map needs no land";
}

TEST_F(CharacterJobsTest, AnActionOfTheMapOrAwayFromItSaysWhereTheCouncillorIs)
{
    CCharacter& king = m_Realm->m_King;
    CCharacter& spymaster = Courtier("Sella", king);
    CString text;
    spymaster.SetJobAction(&Action("action_uncover_plots_offmap"), 2, false);
    EXPECT_EQ(spymaster.GetActionLocationDesc(&text), 1) << "at the liege's capital";
    EXPECT_EQ(text, "Watching at Alpha for " + king.GetDisplayName());
    spymaster.SetLiege(spymaster);
    EXPECT_EQ(spymaster.GetActionLocationDesc(&text), 0) << "its own liege has no court to watch";
    EXPECT_EQ(text, "INVALID ACTION LOCATION");
    spymaster.SetLiege(king);

    spymaster.SetJobAction(&Action("action_statecraft"), 2, false);
    EXPECT_EQ(spymaster.GetActionLocationDesc(&text), 2);
    EXPECT_EQ(text, "Statecraft in Beta");
    spymaster.SetJobAction(&Action("action_statecraft"), 0, false);
    EXPECT_EQ(spymaster.GetActionLocationDesc(&text), 0);
    EXPECT_EQ(text, "INVALID ACTION LOCATION");

    CCharacter& general = Courtier("Haldor", king);
    CUnit army;
    army.SetLocation(2);
    general.GetRulerData()->m_Unit = &army;
    EXPECT_EQ(general.GetActionLocationDesc(&text), 2);
    EXPECT_EQ(text, "Leading troops in Beta");

    // Leading the regiment a besieged holding records as its own, it is shut in that holding.
    const uint32_t handle = AllocateSettlement();
    CSettlement& keep = SettlementByIndex(handle);
    keep.SetType(HOLDING_CASTLE);
    keep.SetProvince(&CMap::Instance().GetProvince(1));
    keep.SetBaronyTitle(m_Realm->m_Barony);
    SubUnit& garrison = keep.GetLevyUnit();
    garrison.SetHomeHolding(handle);
    general.GetRulerData()->m_Regiment = &garrison;
    EXPECT_EQ(general.GetActionLocationDesc(&text), 2) << "a regiment its holding does not record is in the field";
    keep.SetOwnRegiment(&garrison);
    EXPECT_EQ(general.GetActionLocationDesc(&text), 1);
    EXPECT_EQ(text, "Besieged in Mill, Alpha");
    keep.SetOwnRegiment(nullptr);
    general.GetRulerData()->m_Regiment = nullptr;
    general.GetRulerData()->m_Unit = nullptr;
    FreeSettlement(handle);
}

TEST_F(CharacterJobsTest, SettingAnActionMarksWhatDependsOnIt)
{
    CCharacter& king = m_Realm->m_King;
    CCharacter& marshal = Courtier("Brannoc", king);
    const auto dirty = [](const CCharacter& character) {
        return (character.GetRulerData()->m_Flags2 & RULER2_MODIFIERS_DIRTY) != 0;
    };
    const auto clean = [&] {
        marshal.GetRulerData()->m_Flags2 &= uint8_t(~RULER2_MODIFIERS_DIRTY);
        king.GetRulerData()->m_Flags2 &= uint8_t(~RULER2_MODIFIERS_DIRTY);
    };
    clean();
    marshal.SetJobAction(&Action("action_organize_army"), 1, false);
    EXPECT_FALSE(dirty(marshal)) << "between two actions whose modifiers are empty nothing changes";
    EXPECT_FALSE(dirty(king));
    marshal.SetJobAction(&Action("action_statecraft"), 1, false);
    EXPECT_TRUE(dirty(marshal));
    EXPECT_TRUE(dirty(king));

    CDate today = Date_1_1_1;
    today.Parse("1010.5.1");
    m_Realm->m_World.State().SetDate(today);
    marshal.SetJobAction(&Action("action_organize_army"), 2, true);
    EXPECT_EQ(marshal.GetRulerData()->m_ActionDate, today);
    marshal.SetJobAction(nullptr, 2, true);
    EXPECT_EQ(marshal.GetRulerData()->m_ActionDate, Date_1_1_1) << "no action starts no waiting time";
    EXPECT_EQ(marshal.GetJobActionLocation(), 2);
}

TEST_F(CharacterJobsTest, ASecludedCharacterHasNoActionAnywhere)
{
    CStaticModifierDatabase::Instance().Add(std::make_unique<CKeyedModifier>("in_seclusion"));
    CStaticModifierDatabase::Instance().ResolveFixedSlots();
    CCharacter& king = m_Realm->m_King;
    CCharacter& spymaster = Courtier("Sella", king);
    spymaster.SetJobAction(&Action("action_uncover_plots_offmap"), 0, false);
    ASSERT_TRUE(spymaster.IsJobActionInProvince(1));
    spymaster.AddCharacterModifier("in_seclusion", -1, false, false, false);
    EXPECT_FALSE(spymaster.IsJobActionInProvince(1));
    EXPECT_FALSE(spymaster.IsJobActionInProvince(2));
}

TEST_F(CharacterJobsTest, JobsAndHonoursAreAnnounced)
{
    CCharacter& king = m_Realm->m_King;
    CCharacter& duke = m_Realm->m_Duke;
    Play(king);
    CCharacter& marshal = Courtier("Brannoc", king);
    marshal.GiveJobTitle(Job("job_marshal"));
    EXPECT_TRUE(TakeMessages().empty()) << "the player's own appointments need no message";
    CCharacter& ducal = Courtier("Aldis", duke);
    ducal.GiveJobTitle(Job("job_chancellor"));
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"TITLE_GAINED_JOB"});

    CCharacter& courtier = Courtier("Mira", king);
    courtier.GiveMinorTitle(Minor("honour_voter"), true);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"TITLE_GAINED_MINOR"});
    courtier.GiveMinorTitle(Minor("cupbearer"), true);
    EXPECT_TRUE(TakeMessages().empty()) << "a title without its message flag";
    courtier.GiveMinorTitle(Minor("honour_voter"), false);
    EXPECT_TRUE(TakeMessages().empty());

    marshal.SetJobAction(&Action("action_statecraft"), 2, true);
    marshal.SetJobAction(&Action("action_uncover_plots_offmap"), 2, true);
    marshal.SetJobAction(&Action("action_statecraft"), 2, false);
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"ASSIGNED_JOB_ACTION", "ASSIGNED_JOB_ACTION_OFFMAP"}));
}

TEST_F(CharacterJobsTest, VotingTitlesAreLostWithTheirMessagesAndTheLandedOneIsDestroyed)
{
    CCharacter& king = m_Realm->m_King;
    Play(king);
    CCharacter& vassal = m_Realm->m_Duke;
    vassal.SetEmployer(king);
    vassal.SetHost(king);
    vassal.GiveJobTitle(Job("job_chancellor"));
    vassal.GiveMinorTitle(Minor("honour_voter"), false);
    ReadTitleBlock(m_Realm->m_Duchy, "d_ford", "is_voter = yes");
    TakeMessages();

    std::vector<CTitle*> titles;
    vassal.GetVotingTitles(titles);
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles[0], &Job("job_chancellor"));
    EXPECT_EQ(titles[1], &Minor("honour_voter"));
    EXPECT_EQ(titles[2], &m_Realm->m_Duchy);
    EXPECT_TRUE(vassal.GetCouncilJobTitleIndex(nullptr));

    vassal.LoseVotingTitles(0);
    EXPECT_FALSE(vassal.GetJob().IsValid());
    EXPECT_FALSE(vassal.HoldsMinorTitle(Minor("honour_voter")));
    EXPECT_FALSE(m_Realm->m_Duchy.IsActive()) << "the landed voting title is destroyed";
    EXPECT_FALSE(vassal.GetCouncilJobTitleIndex(nullptr));
    const std::vector<CCharacter*>& voters = king.GetDemesne().GetCouncillors();
    EXPECT_EQ(std::count(voters.begin(), voters.end(), &vassal), 0);
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"VOTER_LOST", "VOTER_LOST", "VOTER_LOST"}))
        << "it sat on the council until its last voting title went";
    vassal.LoseVotingTitles(0);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(CharacterJobsTest, ACouncillorLeavesEveryCouncilItSitsOn)
{
    CCharacter& king = m_Realm->m_King;
    CCharacter& emperor = m_Realm->m_Emperor;
    Play(king);
    CCharacter& councillor = Courtier("Vane", king);
    councillor.SetHost(emperor);
    for (CCharacter* ruler : {&king, &emperor}) {
        ruler->EnsureDemesne().AccessCouncillors().push_back(&councillor);
        ruler->EnsureDemesne().SeatCouncillor(Job("job_herald"), councillor);
    }
    councillor.LeaveCouncil(true, true, Job("job_herald"));
    for (CCharacter* ruler : {&king, &emperor}) {
        EXPECT_TRUE(ruler->GetDemesne().GetCouncillors().empty());
        EXPECT_FALSE(ruler->GetDemesne().GetSeatHolder(Job("job_herald")).IsValid());
    }
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"COUNCILLOR_LOST"}) << "to the local player's court only";
    EXPECT_NE(councillor.GetRulerData()->m_Flags4 & RULER4_LOW, 0);
}

TEST_F(CharacterJobsTest, AChangeOfCourtKeepsGrantedHonoursAndRetiresTheJob)
{
    CCharacter& king = m_Realm->m_King;
    CCharacter& vassal = m_Realm->m_Count;
    vassal.SetEmployer(king);
    vassal.SetHost(king);
    vassal.GiveJobTitle(Job("job_marshal"));
    for (const char* key : {"keeper_of_hounds", "cupbearer", "title_commander", "honour_voter"})
        vassal.GiveMinorTitle(Minor(key), false);
    vassal.LoseCourtTitles();
    EXPECT_TRUE(vassal.HoldsMinorTitle(Minor("keeper_of_hounds"))) << "a title with a grant limit stays";
    for (const char* key : {"cupbearer", "title_commander", "honour_voter"})
        EXPECT_FALSE(vassal.HoldsMinorTitle(Minor(key))) << key;
    EXPECT_FALSE(vassal.GetJob().IsValid());
    EXPECT_EQ(&vassal.GetEmployer(), &vassal) << "a landed vassal keeps its own court";
    EXPECT_EQ(&vassal.GetHost(), &vassal);

    vassal.RemoveAllMinorTitles(true, 0);
    EXPECT_TRUE(vassal.GetRulerData()->m_MinorTitles.empty());
}

TEST_F(CharacterJobsTest, CommandersAreChosenByMartialSkillFromThoseEligible)
{
    CCharacter& king = m_Realm->m_King;
    Play(king);
    CGovernment generous("generous_government");
    generous.SetFlags(GOVERNMENT_FEUDAL);
    generous.SetCommanderLimit(2);
    king.SetGovernment(generous);
    const int32_t limit = king.GetMaxCommanders();
    ASSERT_GE(limit, 2);
    CCharacterManager& manager = m_Realm->m_World.State().GetCharacterManager();
    std::vector<CCharacter*> courtiers;
    for (const auto& [name, martial] :
         std::vector<std::pair<const char*, int32_t>>{{"Arn", 4}, {"Bera", 9}, {"Cole", 9}, {"Dag", 12}, {"Eir", 7}}) {
        CCharacter& courtier = Courtier(name, king);
        courtier.AccessBaseAttributes().Set(ATTRIBUTE_MARTIAL, martial);
        manager.AddCharacter(courtier);
        courtiers.push_back(&courtier);
    }
    CMinorTitle& commander = Minor("title_commander");
    // The best is excluded; the marshal is never eligible; of two equals the earlier comes first.
    courtiers[4]->GiveJobTitle(Job("job_marshal"));
    courtiers[4]->AccessBaseAttributes().Set(ATTRIBUTE_MARTIAL, 20);
    EXPECT_FALSE(courtiers[4]->CanBeAppointedCommander(commander, false));
    CCharacter::AutoAppointCommanders(king, {courtiers[3]}, 2);
    EXPECT_TRUE(courtiers[1]->HoldsMinorTitle(commander));
    EXPECT_TRUE(courtiers[2]->HoldsMinorTitle(commander));
    EXPECT_FALSE(courtiers[0]->HoldsMinorTitle(commander));
    EXPECT_FALSE(courtiers[3]->HoldsMinorTitle(commander));
    EXPECT_EQ(king.CountCommanders(), 2);

    // An employer whose first title is a rebel title makes nobody eligible.
    EXPECT_TRUE(courtiers[0]->CanBeAppointedCommander(commander, false));
    ReadTitleBlock(m_Realm->m_Kingdom, "k_north", "rebel = yes");
    EXPECT_FALSE(courtiers[0]->CanBeAppointedCommander(commander, false));
    ReadTitleBlock(m_Realm->m_Kingdom, "k_north", "rebel = no");

    // At the limit nothing is sent, even with a count.
    for (int32_t filled = 2; filled < limit; ++filled)
        CCharacter::AutoAppointCommanders(king, {}, 1);
    ASSERT_EQ(king.CountCommanders(), std::min(limit, 4)) << "four courtiers may serve";
    if (limit <= 4) {
        const int32_t before = king.CountCommanders();
        CCharacter::AutoAppointCommanders(king, {}, 3);
        EXPECT_EQ(king.CountCommanders(), before);
    }
    for (CCharacter* courtier : courtiers)
        manager.RemoveCharacter(*courtier);
}

TEST_F(CharacterJobsTest, ADeadCommanderIsReplacedWhenThePlayerAsksForIt)
{
    CCharacter& king = m_Realm->m_King;
    Play(king);
    CGovernment generous("generous_government");
    generous.SetFlags(GOVERNMENT_FEUDAL);
    generous.SetCommanderLimit(1);
    king.SetGovernment(generous);
    king.EnsurePlayerData().m_AutoAssignCommanders = true;
    CCharacterManager& manager = m_Realm->m_World.State().GetCharacterManager();
    CCharacter& fallen = Courtier("Arn", king);
    CCharacter& next = Courtier("Bera", king);
    manager.AddCharacter(fallen);
    manager.AddCharacter(next);
    CMinorTitle& commander = Minor("title_commander");
    fallen.GiveMinorTitle(commander, false);
    CUnit army;
    fallen.GetRulerData()->m_Unit = &army;
    fallen.GetRulerData()->m_Flags1 |= RULER1_DEAD;
    // The duke, a vassal, comes first in the pool; the better soldier wins the post.
    next.AccessBaseAttributes().Set(ATTRIBUTE_MARTIAL, 8);
    fallen.RemoveMinorTitle(commander, 2);
    EXPECT_FALSE(fallen.IsCommanding());
    EXPECT_TRUE(next.HoldsMinorTitle(commander));
    EXPECT_FALSE(fallen.HoldsMinorTitle(commander)) << "the dead commander is never chosen again";
    EXPECT_EQ(king.CountCommanders(), 1);
    manager.RemoveCharacter(fallen);
    manager.RemoveCharacter(next);
}

TEST_F(CharacterJobsTest, TheDesignatedHeirAndTheHighestRankedKin)
{
    CCharacter& king = m_Realm->m_King;
    CCharacter& son = Courtier("Corvin", king);
    EXPECT_FALSE(son.GetDesignatedHeir().IsValid()) << "no realm";
    king.SetDesignatedHeir(son);
    EXPECT_EQ(&king.GetDesignatedHeir(), &son);

    // The count's father is the king and his brother the duke: the king ranks highest, the duke too
    // when only the unlanded count.
    CCharacter& count = m_Realm->m_Count;
    CCharacter& duke = m_Realm->m_Duke;
    count.SetFather(king);
    duke.SetFather(king);
    king.AddChild(duke);
    king.AddChild(count);
    EXPECT_EQ(count.GetHighestKinTier(), TITLE_TIER_KINGDOM);
    int32_t tier = 0;
    EXPECT_EQ(&count.GetHighestRankedKin(tier, false), &king);
    EXPECT_EQ(tier, TITLE_TIER_KINGDOM);
    king.SetGovernment(m_Republic);
    EXPECT_EQ(&count.GetHighestRankedKin(tier, true), &duke) << "a republic's head does not count";
    EXPECT_EQ(tier, TITLE_TIER_DUCHY);
    CCharacter& nobody = m_Realm->MakeCharacter("Nobody");
    EXPECT_EQ(&nobody.GetHighestRankedKin(tier, false), &nobody);
    EXPECT_EQ(tier, 0);
    EXPECT_EQ(&nobody.GetKinWithLargestRealm(), &nobody);
}

TEST_F(CharacterJobsTest, AJobShortcutSendsItsCouncillorToTheProvinceClicked)
{
    CCharacter& king = m_Realm->m_King;
    Play(king);
    CRecordingView& view = m_Realm->m_World.m_View;
    AddCouncilJobShortcuts(view);
    AddCouncilJobShortcuts(view);
    ASSERT_EQ(view.GetShortcuts().size(), 4u) << "one shortcut per job, however often the view asks";
    CMapShortcut& shortcut = *view.GetShortcuts()[0];
    EXPECT_EQ(shortcut.GetKind(), CCouncilJobShortcut::Kind);
    EXPECT_EQ(shortcut.GetName(), "job_chancellor");
    EXPECT_FALSE(shortcut.IsEnabled()) << "nobody sits in the seat";
    EXPECT_TRUE(shortcut.GetTooltip().m_Text.empty());
    view.SetMapMode(3);
    shortcut.OnSelect();
    EXPECT_EQ(view.GetMapMode(), 3) << "without a holder nothing happens";

    CDate today = Date_1_1_1;
    today.Parse("1010.5.1");
    m_Realm->m_World.State().SetDate(today);
    CCharacter& chancellor = Courtier("Ysolde", king);
    chancellor.GiveJobTitle(Job("job_chancellor"));
    chancellor.SetDefaultJobAction();
    EXPECT_TRUE(shortcut.IsEnabled());
    const CString tooltip = shortcut.GetTooltip().m_Text;
    EXPECT_EQ(tooltip.substr(0, 17), "Chancellor Ysolde") << tooltip;
    EXPECT_NE(tooltip.find("\nClick a province"), CString::npos) << tooltip;
    shortcut.OnSelect();
    EXPECT_EQ(view.GetMapMode(), COrvelIdler::JobActionMapMode);
    EXPECT_EQ(CharacterActionDatabase::GetSelectedAction(), Action("action_statecraft").GetIndex());
    shortcut.OnDeselect();
    EXPECT_EQ(view.GetMapMode(), 3);
    shortcut.OnSelect();
    view.SetMapMode(5);
    shortcut.OnDeselect();
    EXPECT_EQ(view.GetMapMode(), 5) << "a mode the player chose since stays";
    CharacterActionDatabase::SetSelectedAction(0);

    // A province nobody holds, or no province, posts nothing; a held one sends the councillor there.
    CMap::Instance().GetProvince(2).SetCountyTitle(m_Realm->m_County);
    m_Realm->m_World.State().SetControlState(king, CONTROL_LOCAL_HUMAN);
    shortcut.OnMapClick(1);
    shortcut.OnMapClick(0);
    m_Realm->m_World.m_Session.Update();
    EXPECT_EQ(chancellor.GetJobActionLocation(), 1) << "still at the capital";
    shortcut.OnMapClick(2);
    m_Realm->m_World.m_Session.Update();
    EXPECT_EQ(chancellor.GetJobActionLocation(), 2);
    EXPECT_FALSE(chancellor.CanBeAssignedJob(nullptr)) << "an order from the map starts the waiting time";
}

TEST_F(CharacterJobsTest, TheHighestTitleTheListOfTitlesAndTheDiplomacyLine)
{
    CCharacter& king = m_Realm->m_King;
    EXPECT_EQ(king.GetHighestTitleText().substr(king.GetHighestTitleText().size() - 9), " of North")
        << king.GetHighestTitleText();
    CCharacter& chancellor = Courtier("Ysolde", king);
    chancellor.GiveJobTitle(Job("job_chancellor"));
    EXPECT_EQ(chancellor.GetHighestTitleText(), "Chancellor of North");
    CCharacter& courtier = Courtier("Mira", king);
    EXPECT_EQ(courtier.GetHighestTitleText(), "Courtier in North");
    courtier.GetRulerData()->m_Flags1 |= RULER1_PRISONER;
    EXPECT_EQ(courtier.GetHighestTitleText(), "Prisoner in North");
    CCharacter& loner = m_Realm->MakeCharacter("Loner");
    EXPECT_TRUE(loner.GetHighestTitleText().empty()) << "its own employer without a title";

    // The count lists the titles of its first tier, then its court titles.
    CCharacter& count = m_Realm->m_Count;
    count.GiveMinorTitle(Minor("cupbearer"), false);
    std::vector<const CTitle*> titles;
    count.GetDisplayedTitles(titles);
    EXPECT_EQ(titles, (std::vector<const CTitle*>{&m_Realm->m_County, &Minor("cupbearer")}));
    count.GetRulerData()->m_HeirTitles.push_back(&m_Realm->m_Duchy);
    const CString lines = count.GetHighestTitlesText();
    EXPECT_NE(lines.find(" of Ash\n"), CString::npos) << lines;
    EXPECT_NE(lines.find("\nHeir to "), CString::npos) << "fewer than three titles: " << lines;

    EXPECT_TRUE(GetRelationalDescription(king, king).empty());
    EXPECT_NE(GetRelationalDescription(chancellor, king).find(" serving as Chancellor"), CString::npos)
        << GetRelationalDescription(chancellor, king);
}

TEST_F(CharacterJobsTest, AReligiousTitleIsAnnouncedOnlyToAPlayerOfItsFaith)
{
    ReadReligions("lanterns = { lantern_a = { } lantern_b = { } }");
    CTitleDatabase::Instance().LoadReligiousTitles();
    CMinorTitle& keeper = Minor("lantern_keeper");
    ASSERT_TRUE(keeper.IsReligiousTitle());
    const CReligion& faith = *ReligionDatabase::Instance().GetReligion("lantern_a");
    const CReligion& other = *ReligionDatabase::Instance().GetReligion("lantern_b");
    CCharacter& king = m_Realm->m_King;
    CCharacter& duke = m_Realm->m_Duke;
    const struct
    {
        const char* name;
        bool running;
        CCharacter* player;
        const CReligion* playerFaith;
        CCharacter* court;
        std::vector<std::string> expected;
    } cases[] = {
        {"the vassal's courtier of a player of the faith",
         true,
         &king,
         &faith,
         &duke,
         {"TITLE_GAINED_RELIGIOUS_PLAYER"}},
        {"the liege's courtier of a player of the faith", true, &duke, &faith, &king, {"TITLE_GAINED_RELIGIOUS"}},
        {"a player of another faith", true, &king, &other, &duke, {}},
        {"a game not running", false, &king, &faith, &duke, {}},
    };
    for (const auto& test : cases) {
        m_Realm->m_World.State().SetGameRunning(test.running);
        Play(*test.player);
        test.player->SetReligion(*test.playerFaith);
        TakeMessages();
        CCharacter& holder = Courtier("Lamplighter", *test.court);
        holder.GiveMinorTitle(keeper, true);
        EXPECT_TRUE(holder.HoldsMinorTitle(keeper)) << test.name;
        EXPECT_EQ(TakeMessages(), test.expected) << test.name;
    }
    m_Realm->m_World.State().SetGameRunning(false);
}

}  // namespace
