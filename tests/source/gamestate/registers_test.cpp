// Tests of the world state's registers: ended war names, the consistency check of the liege lists, the
// lines of played characters, pending bloodlines, kill lists and tooltip event targets.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/dlc/expansioncontent.h"
#include "source/bloodline/bloodline.h"
#include "source/character/killlist.h"
#include "source/character_manager/charactermanager.h"
#include "source/eventscopevalue/eventscopevalue.h"
#include "source/gamestate/pendingbloodline.h"
#include "source/gamestate/playedcharacterrecord.h"
#include "source/gamestate/recordpools.h"
#include "source/script/scope.h"
#include "source/war/war.h"
#include "tests/support/dates.h"
#include "tests/support/testrealm.h"
#include "tests/support/testrecord.h"

namespace {

class RegistersTest : public testing::Test
{
protected:
    CCurrentGameState& State() { return m_Characters.m_World.State(); }

    // A character of the world holding the titles, the first one highest.
    CCharacter& Ruler(const char* name, std::initializer_list<const char*> titles)
    {
        CCharacter& character = m_Characters.MakeCharacter(name);
        State().GetCharacterManager().AddCharacter(character);
        for (const char* key : titles)
            m_Characters.MakeTitle(key, character);
        character.GetRulerData()->m_Flags2 |= RULER2_HOLDS_TITLES;
        return character;
    }
    // The liege links and lists as they should be: every character below a ruler is in its indirect list.
    static void MakeVassal(CCharacter& vassal, CCharacter& liege)
    {
        vassal.SetLiege(liege);
        liege.EnsureDemesne().AccessDirectVassals().push_back(&vassal);
        for (CCharacter* above = &liege;; above = &above->GetLiege()) {
            above->EnsureDemesne().AccessIndirectVassals().push_back(&vassal);
            if (&above->GetLiege() == above)
                break;
        }
    }
    void StartChecking()
    {
        State().SetGameRunning(true);
        State().SetRelationsCheck(true);
    }

    CTestWorldCharacters m_Characters;
};

TEST_F(RegistersTest, WarNamesHashWithSignedBytes)
{
    struct SCase
    {
        std::string name;
        uint32_t hash;
    };
    const SCase cases[] = {
        {"", 2166136261u},
        {"abc", 1134309195u},
        {std::string(1, char(233)), 4210270966u},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CCurrentGameState::HashWarName(c.name), c.hash) << c.name;
}

TEST_F(RegistersTest, EndedWarNamesAreKeptOnceAndSorted)
{
    State().RememberEndedWarName("The War of the Ford");
    State().RememberEndedWarName("The War of the Ford");
    EXPECT_EQ(State().GetEndedWarNames().size(), 1u);
    EXPECT_TRUE(State().IsWarNameUsed("The War of the Ford"));
    EXPECT_FALSE(State().IsWarNameUsed("The War of the Mill"));

    // As a save lists them: low 32 bits as signed numbers, in any order, some twice.
    const char* const names[] = {"abc", "\xE9", "Varrow Succession", "The Esmer Revolt", "x"};
    std::vector<int32_t> saved;
    for (const char* name : names)
        saved.push_back(int32_t(CCurrentGameState::HashWarName(name)));
    for (const int32_t hash : {saved[3], saved[1], saved[4], saved[0], saved[1], saved[2], saved[3]})
        State().RememberEndedWarHash(hash);
    const std::vector<int64_t>& register_ = State().GetEndedWarNames();
    EXPECT_EQ(register_.size(), 6u);
    for (size_t i = 1; i < register_.size(); ++i)
        EXPECT_LT(uint64_t(register_[i - 1]), uint64_t(register_[i]));
    for (const char* name : names)
        EXPECT_TRUE(State().IsWarNameUsed(name)) << name;
    // Sign-extended: the byte 233 gives a negative 32-bit number.
    EXPECT_LT(saved[1], 0);
    EXPECT_NE(std::find(register_.begin(), register_.end(), int64_t(saved[1])), register_.end());

    State().Clear(false);
    EXPECT_TRUE(State().GetEndedWarNames().empty());
}

TEST_F(RegistersTest, AnActiveWarsNameIsInUseWithoutBeingRecorded)
{
    State().AddActiveWar(std::make_unique<CWar>("The Ford War"));
    EXPECT_TRUE(State().IsWarNameUsed("The Ford War"));
    EXPECT_FALSE(State().IsWarNameUsed("The Ford Wa"));
    EXPECT_FALSE(State().IsWarNameUsed("The Ford War "));
    EXPECT_TRUE(State().GetEndedWarNames().empty());
    std::unique_ptr<CWar> war = State().RemoveActiveWar(*State().GetActiveWars().front());
    ASSERT_NE(war, nullptr);
    EXPECT_FALSE(State().IsWarNameUsed("The Ford War"));
    EXPECT_EQ(State().RemoveActiveWar(*war), nullptr);
}

TEST_F(RegistersTest, ConsistentLiegeListsPassTheCheck)
{
    CCharacter& king = Ruler("King", {"k_north", "c_crown"});
    CCharacter& duke = Ruler("Duke", {"d_ford", "c_ford"});
    CCharacter& count = Ruler("Count", {"c_ash"});
    CCharacter& courtier = m_Characters.MakeCharacter("Courtier");
    State().GetCharacterManager().AddCharacter(courtier);
    MakeVassal(duke, king);
    MakeVassal(count, duke);
    StartChecking();
    EXPECT_TRUE(State().HasValidCharacterVassalRelations());

    // A vassal missing from the list of its liege's liege.
    std::erase(king.EnsureDemesne().AccessIndirectVassals(), &count);
    EXPECT_FALSE(State().HasValidCharacterVassalRelations());
    // Dead, or about to die, it is not checked.
    count.SetBirthDate(DateOf("1000.1.1"));
    count.SetDeathDate(DateOf("1020.1.1"));
    State().SetDate(DateOf("1030.1.1"));
    EXPECT_TRUE(State().HasValidCharacterVassalRelations());
    count.SetDeathDate(Date_1_1_1);
    count.GetRulerData()->m_Flags1 |= RULER1_DEATH_PENDING;
    EXPECT_TRUE(State().HasValidCharacterVassalRelations());
}

TEST_F(RegistersTest, BeforeACampaignFinishedLoadingTheCheckPasses)
{
    CCharacter& duke = Ruler("Duke", {"d_ford", "c_ford"});
    CCharacter& count = Ruler("Count", {"c_ash"});
    count.SetLiege(duke);
    for (const bool running : {false, true}) {
        for (const bool check : {false, true}) {
            State().SetGameRunning(running);
            State().SetRelationsCheck(check);
            EXPECT_EQ(State().HasValidCharacterVassalRelations(), !(running && check)) << running << check;
        }
    }
    State().Clear(false);
    EXPECT_FALSE(State().IsRelationsCheck());
}

TEST_F(RegistersTest, LiegeChainsWhoseTiersDoNotRiseFailTheCheck)
{
    // Two dukes, each the other's liege: a loop of equal tiers.
    {
        CCharacter& first = Ruler("First", {"d_first", "c_first"});
        CCharacter& second = Ruler("Second", {"d_second", "c_second"});
        first.SetLiege(second);
        second.SetLiege(first);
        for (auto [vassal, liege] : {std::pair{&first, &second}, {&second, &first}}) {
            liege->EnsureDemesne().AccessDirectVassals().push_back(vassal);
            liege->EnsureDemesne().AccessIndirectVassals().push_back(vassal);
        }
        StartChecking();
        EXPECT_FALSE(State().HasValidCharacterVassalRelations());
        first.SetLiege(first);
        second.SetLiege(second);
        first.EnsureDemesne().AccessDirectVassals().clear();
        first.EnsureDemesne().AccessIndirectVassals().clear();
        second.EnsureDemesne().AccessDirectVassals().clear();
        second.EnsureDemesne().AccessIndirectVassals().clear();
        EXPECT_TRUE(State().HasValidCharacterVassalRelations());
    }
    // Counts in a chain below a king: the lists agree, but the tiers do not rise towards the king.
    CCharacter& king = Ruler("King", {"k_top", "c_top"});
    CCharacter& upper = Ruler("Upper", {"c_upper"});
    CCharacter& middle = Ruler("Middle", {"c_middle"});
    CCharacter& lower = Ruler("Lower", {"c_lower"});
    MakeVassal(upper, king);
    MakeVassal(middle, upper);
    EXPECT_TRUE(State().HasValidCharacterVassalRelations());
    MakeVassal(lower, middle);
    EXPECT_FALSE(State().HasValidCharacterVassalRelations());
}

TEST_F(RegistersTest, ThreePlayedGenerationsMakeOneChain)
{
    CCharacter& first = m_Characters.MakeCharacter("First");
    CCharacter& second = m_Characters.MakeCharacter("Second");
    CCharacter& third = m_Characters.MakeCharacter("Third");
    State().SetStartDate(DateOf("1000.1.1"));
    first.GetRulerData()->m_Prestige = CFixedPoint::FromRaw(100000);
    first.GetRulerData()->m_Piety = CFixedPoint::FromRaw(20500);
    second.GetRulerData()->m_Prestige = CFixedPoint::FromRaw(5000);

    State().SetDate(DateOf("1020.5.1"));
    State().RecordPlayedCharacter(first, second);
    second.GetRulerData()->m_Prestige = CFixedPoint::FromRaw(70000);
    third.GetRulerData()->m_Piety = CFixedPoint::FromRaw(1000);
    State().SetDate(DateOf("1051.2.3"));
    State().RecordPlayedCharacter(second, third);
    // Another line begins beside it.
    CCharacter& stranger = m_Characters.MakeCharacter("Stranger");
    State().RecordPlayedCharacter(stranger, GetNullCharacter());

    const auto& history = State().GetCharacterHistory();
    ASSERT_EQ(history.size(), 2u);
    const auto& chain = history[0];
    ASSERT_EQ(chain.size(), 3u);
    struct SExpected
    {
        const CCharacter* character;
        int32_t score;
        const char* date;
    };
    const SExpected expected[] = {
        {&first, 120500, "1000.1.1"}, {&second, 70000, "1020.5.1"}, {&third, 1000, "1051.2.3"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(chain[i].m_Identity, int32_t(expected[i].character->GetId()));
        EXPECT_EQ(chain[i].m_Score.GetRaw(), expected[i].score);
        EXPECT_EQ(chain[i].m_Date, DateOf(expected[i].date));
    }
    ASSERT_EQ(history[1].size(), 1u);
    EXPECT_EQ(history[1][0].m_Identity, int32_t(stranger.GetId()));

    // Dying without a full heir: the last record takes its final score, and nothing follows.
    third.GetRulerData()->m_Piety = CFixedPoint::FromRaw(9000);
    State().RecordPlayedCharacter(third, GetNullCharacter());
    ASSERT_EQ(history[0].size(), 3u);
    EXPECT_EQ(history[0][2].m_Score.GetRaw(), 9000);

    // A record reads back as written.
    CPlayedCharacterRecord read;
    ReadRecord(WriteRecord(chain[1], false), read, false);
    EXPECT_EQ(read.m_Identity, chain[1].m_Identity);
    EXPECT_EQ(read.m_Score, chain[1].m_Score);
    EXPECT_EQ(read.m_Date, chain[1].m_Date);

    State().Clear(false);
    EXPECT_TRUE(State().GetCharacterHistory().empty());
}

TEST_F(RegistersTest, PendingBloodlinesOfInactiveExpansionsAreNotCreated)
{
    CCharacter& founder = m_Characters.MakeCharacter("Founder");
    constexpr uint32_t Inactive = 0x200;
    constexpr uint32_t Active = 0x400;
    SetExpansionContentActive(Inactive, false);
    SetExpansionContentActive(Active, true);
    State().AddPendingBloodline({"bloodline_saint", founder.GetPersistentId(), DateOf("1001.3.4"), "", "", Inactive});
    State().AddPendingBloodline(
        {"bloodline_warrior", founder.GetPersistentId(), DateOf("1002.3.4"), "Ashborn", "Of the burnt mill", Active});
    State().AddPendingBloodline(
        {"bloodline_lost", CPersistentId(CHARACTER_ID_TYPE, 4040), DateOf("1003.1.1"), "", "", 0});
    // 3 is no single bit: like no expansion, it passes.
    State().AddPendingBloodline({"bloodline_odd", founder.GetPersistentId(), DateOf("1004.1.1"), "", "", 3});
    State().CreatePendingBloodlines();
    SetExpansionContentActive(Active, false);

    std::vector<const CBloodline*> created;
    State().GetRecordPools().GetBloodlines().ForEach(
        [&created](CBloodline& bloodline) { created.push_back(&bloodline); });
    ASSERT_EQ(created.size(), 3u);
    EXPECT_EQ(created[0]->GetType(), "bloodline_warrior");
    EXPECT_EQ(created[0]->GetFounder(), founder.GetPersistentId());
    EXPECT_EQ(created[0]->GetFounderCharacter(), founder.GetPersistentId());
    EXPECT_EQ(created[0]->GetMembers(), std::vector<CPersistentId>{founder.GetPersistentId()});
    EXPECT_EQ(created[0]->GetCreationDate(), DateOf("1002.3.4"));
    EXPECT_EQ(created[0]->GetCustomName(), "Ashborn");
    EXPECT_EQ(created[0]->GetCustomDescription(), "Of the burnt mill");
    // A founder that is no full character founds it without being linked or a member.
    EXPECT_EQ(created[1]->GetType(), "bloodline_lost");
    EXPECT_TRUE(created[1]->GetFounderCharacter().IsNull());
    EXPECT_TRUE(created[1]->GetMembers().empty());
    EXPECT_EQ(created[2]->GetType(), "bloodline_odd");
}

TEST_F(RegistersTest, KillListsStandLongestFirst)
{
    CCharacter& hunter = m_Characters.MakeCharacter("Hunter");
    CCharacter& brute = m_Characters.MakeCharacter("Brute");
    CCharacter& victimA = m_Characters.MakeCharacter("A");
    CCharacter& victimB = m_Characters.MakeCharacter("B");
    hunter.AddToKillList(victimA);
    EXPECT_TRUE((victimA.GetFlags() & CHARACTER_IMMUNE_TO_PRUNING) != 0);
    brute.AddToKillList(victimA);
    EXPECT_EQ(State().GetKillLists(), (std::vector<CKillList*>{hunter.GetKillList(), brute.GetKillList()}));
    brute.AddToKillList(victimB);
    EXPECT_EQ(State().GetKillLists(), (std::vector<CKillList*>{brute.GetKillList(), hunter.GetKillList()}));
    // The same victim twice is two entries; one removal leaves one.
    hunter.AddToKillList(victimA);
    hunter.AddToKillList(victimB);
    EXPECT_EQ(State().GetKillLists().front(), hunter.GetKillList());
    hunter.RemoveFromKillList(victimA);
    EXPECT_EQ(hunter.GetKillList()->GetEntries(),
              (std::vector<CPersistentId>{victimA.GetPersistentId(), victimB.GetPersistentId()}));
    // The last entry removed destroys the list.
    brute.RemoveFromKillList(victimB);
    brute.RemoveFromKillList(hunter);
    brute.RemoveFromKillList(victimA);
    EXPECT_EQ(brute.GetKillList(), nullptr);
    EXPECT_EQ(State().GetKillLists(), std::vector<CKillList*>{hunter.GetKillList()});

    // A character that ends takes its list out of the register.
    CCharacter* killer = new CCharacter(false, true);
    killer->AssignNewIdentity();
    killer->AddToKillList(victimB);
    EXPECT_EQ(State().GetKillLists().size(), 2u);
    delete killer;
    EXPECT_EQ(State().GetKillLists(), std::vector<CKillList*>{hunter.GetKillList()});

    // Registering keeps lists of equal length in the order they came.
    CKillList other(victimB);
    other.Add(victimA.GetPersistentId());
    other.Add(victimA.GetPersistentId());
    State().RegisterKillList(other);
    EXPECT_EQ(State().GetKillLists(), (std::vector<CKillList*>{hunter.GetKillList(), &other}));
    State().UnregisterKillList(other);
}

TEST_F(RegistersTest, ATooltipTargetSavedTwiceUnderOneNameHoldsTheSecondObject)
{
    CCharacter& first = m_Characters.MakeCharacter("First");
    CCharacter& second = m_Characters.MakeCharacter("Second");
    CLandedTitle& title = m_Characters.MakeTitle("c_ash", first);
    constexpr int32_t Name = 20001;
    constexpr int32_t Other = 20002;
    EXPECT_EQ(State().FindTooltipEventTarget(Name).GetKind(), CEventScopeValue::KIND_NONE);

    State().SetTooltipEventTarget(Name, CScope(first, title));
    State().SetTooltipEventTarget(Name, CScope(second, GetNullTitle()));
    EXPECT_EQ(&State().FindTooltipEventTarget(Name).GetCharacter(), &second);
    // A scope without a full character gives its title.
    State().SetTooltipEventTarget(Other, CScope(GetNullCharacter(), title));
    EXPECT_EQ(&State().FindTooltipEventTarget(Other).GetTitle(), &title);
    EXPECT_EQ(&State().FindTooltipEventTarget(Other).GetCharacter(), &GetNullCharacter());
    // An empty scope saves nothing new, and empties a name saved before.
    State().SetTooltipEventTarget(20003, CScope());
    EXPECT_EQ(State().FindTooltipEventTarget(20003).GetKind(), CEventScopeValue::KIND_NONE);
    State().SetTooltipEventTarget(Other, CScope());
    EXPECT_EQ(State().FindTooltipEventTarget(Other).GetKind(), CEventScopeValue::KIND_NONE);

    State().Clear(false);
    EXPECT_EQ(State().FindTooltipEventTarget(Name).GetKind(), CEventScopeValue::KIND_NONE);
}

}  // namespace
