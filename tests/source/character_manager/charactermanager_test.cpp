// The character manager: list order of the save block, blocks for known and null ids, the yearly purge,
// the statistics and the player-name look-up.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/bytebuffer.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/character_player_data/charplayerdata.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titlehistory.h"
#include "source/unit/unit.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

constexpr int32_t ManagerTestHoursPerDay = CDate::HoursPerDay;

std::string ManagerMembers(const CPersistent& record)
{
    CByteBuffer buffer;
    CMemoryFile file(&buffer, true, FILE_MODE_TEXT, false);
    CScriptWriter writer(&file, false);
    record.WriteMembers(writer);
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}

class CharacterManagerTest : public ::testing::Test
{
protected:
    CharacterManagerTest() { State().SetDate(Today()); }

    static CDate Today()
    {
        CDate date;
        date.Parse("1100.6.1");
        return date;
    }
    CCurrentGameState& State() { return m_World.m_World.State(); }
    CCharacterManager& Manager() { return State().GetCharacterManager(); }

    // A lowborn without ruler data, dead the given number of days before today, in the dead list and
    // owned by the manager.
    CCharacter& MakeDead(int32_t daysDead)
    {
        auto character = std::make_unique<CCharacter>(false, false);
        character->AssignNewIdentity();
        character->SetBirthDate(CDate::FromHours(Today().GetHours() - 60 * 365 * ManagerTestHoursPerDay));
        character->SetDeathDate(CDate::FromHours(Today().GetHours() - daysDead * ManagerTestHoursPerDay));
        CCharacter& made = *character;
        Manager().FileLoadedCharacter(made, Today());
        Manager().Adopt(std::move(character));
        return made;
    }
    bool IsDead(const CCharacter& character)
    {
        const auto& dead = Manager().GetDeadCharacters();
        return std::find(dead.begin(), dead.end(), &character) != dead.end();
    }

    CTestWorldCharacters m_World;
};

TEST_F(CharacterManagerTest, TheSaveWritesTheLivingThenTheDeadAndNeverTheInactive)
{
    CCharacter& dead = MakeDead(10);
    CCharacter& living = m_World.MakeCharacter("Living");
    Manager().AddLivingCharacter(living);
    CCharacter& inactive = m_World.MakeCharacter("Inactive");
    Manager().AddInactiveCharacter(inactive);

    const std::string text = ManagerMembers(Manager());
    const size_t livingAt = text.find(std::to_string(living.GetId()) + "=");
    const size_t deadAt = text.find(std::to_string(dead.GetId()) + "=");
    ASSERT_NE(livingAt, std::string::npos) << text;
    ASSERT_NE(deadAt, std::string::npos) << text;
    EXPECT_LT(livingAt, deadAt);
    EXPECT_EQ(text.find(std::to_string(inactive.GetId()) + "="), std::string::npos) << text;
}

TEST_F(CharacterManagerTest, ABlockOfAKnownIdRefreshesItAndNullOrNegativeIdsAreDropped)
{
    CCharacter& known = m_World.MakeCharacter("Known");
    Manager().AddLivingCharacter(known);
    const size_t before = Manager().GetCharacters().size();
    const int32_t live = CCharacter::GetLiveCount();

    const std::string text = std::to_string(known.GetId()) + "={ }\n0={ }\n-7={ }\n";
    Manager().Read(*TextParser(text));
    EXPECT_EQ(Manager().GetCharacters().size(), before);
    EXPECT_EQ(Manager().GetLivingCharacters().size(), 1u);
    EXPECT_EQ(CCharacter::GetLiveCount(), live);

    // The key names the character: an identity inside the block moves nothing.
    Manager().Read(*TextParser(std::to_string(known.GetId()) + "={ id = { id = 77 type = 66 } }\n"));
    EXPECT_EQ(&CCharacter::Find(known.GetPersistentId()), &known);
    EXPECT_FALSE(CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, 77)).IsValid());

    Manager().Read(*TextParser("40={ }\n"));
    EXPECT_EQ(Manager().GetHighestId(), 40);
    EXPECT_TRUE(CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, 40)).IsValid());
    EXPECT_EQ(Manager().GetLivingCharacters().size(), 2u);
}

TEST_F(CharacterManagerTest, ASonSavedBeforeHisFatherFindsHimOnceTheBlockIsRead)
{
    Manager().Read(*TextParser("41={ fat = 42 }\n42={ }\n"));
    const CCharacter& son = CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, 41));
    ASSERT_TRUE(son.IsValid());
    EXPECT_EQ(son.GetFather().GetId(), 42u);
}

TEST_F(CharacterManagerTest, ADeletedCharacterLeavesNoRecordBehindInOthers)
{
    CCharacter& keeper = m_World.MakeCharacter("Keeper");
    Manager().AddLivingCharacter(keeper);
    CCharacter& gone = MakeDead(3000);
    const uint32_t goneId = gone.GetId();
    keeper.GetOrCreateOpinionRecord(gone);
    keeper.GetOrCreateRelationWith(gone, true);
    ASSERT_NE(keeper.FindOpinionRecord(gone), nullptr);
    ASSERT_EQ(keeper.GetRulerData()->m_Relations.size(), 1u);
    keeper.GetRulerData()->m_Rivals.push_back(&gone);

    Manager().DeleteCharacter(gone);
    EXPECT_FALSE(CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, goneId)).IsValid());
    const CCharRulerData& ruler = *keeper.GetRulerData();
    EXPECT_TRUE(ruler.m_OpinionRecords.empty());
    EXPECT_TRUE(ruler.m_Relations.empty());
    EXPECT_TRUE(ruler.m_Rivals.empty());
    keeper.UpdateOpinionRecords();
}

TEST_F(CharacterManagerTest, ThePurgeTakesTheDeadOfFiveYearsThatNothingRefersTo)
{
    CCharacter& recent = MakeDead(1824);
    CCharacter& old = MakeDead(1825);
    const uint32_t oldId = old.GetId();
    Manager().PurgeDeadCharacters();
    EXPECT_TRUE(IsDead(recent));
    EXPECT_FALSE(CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, oldId)).IsValid());
    EXPECT_EQ(Manager().GetDeadCharacters().size(), 1u);
}

TEST_F(CharacterManagerTest, ALowbornMarriedToADynastIsKeptForGood)
{
    CDynasty dynasty("Varrow");
    CCharacter& dynast = m_World.MakeCharacter("Dynast");
    dynast.SetDynasty(dynasty);
    Manager().AddLivingCharacter(dynast);
    CCharacter& widow = MakeDead(4000);
    widow.AddSpouse(dynast);

    Manager().PurgeDeadCharacters();
    EXPECT_TRUE(IsDead(widow));
    EXPECT_NE(widow.GetFlags() & CHARACTER_IMMUNE_TO_PRUNING, 0);
    // The spouse's house may end; the mark stays.
    dynast.SetDynasty(GetNullDynasty());
    Manager().PurgeDeadCharacters();
    EXPECT_TRUE(IsDead(widow));
    Manager().RemoveCharacter(dynast);
}

TEST_F(CharacterManagerTest, ARemovedCharacterLeavesNoConsortOrLoverLinkNamingIt)
{
    CCharacter& lord = m_World.MakeCharacter("Lord");
    CCharacter& consort = m_World.MakeCharacter("Consort");
    CCharacter& lover = m_World.MakeCharacter("Lover");
    for (CCharacter* character : {&lord, &consort, &lover})
        Manager().AddLivingCharacter(*character);
    // Links left one-sided: the going character's own lists do not show them.
    consort.EnsureRulerData().m_ConsortOf = &lord;
    lover.EnsureRulerData().m_Lovers.push_back(&lord);
    lover.EnsureRulerData().m_Consorts.push_back(&lord);

    Manager().RemoveCharacter(lord);
    EXPECT_FALSE(consort.GetRulerData()->m_ConsortOf->IsValid());
    EXPECT_TRUE(lover.GetRulerData()->m_Lovers.empty());
    EXPECT_TRUE(lover.GetRulerData()->m_Consorts.empty());
}

TEST_F(CharacterManagerTest, ClearingFreesTheOwnedFromEveryTitleHolderEntryAndLinkOfThoseThatStay)
{
    CCharacter& stays = m_World.MakeCharacter("Stays");
    Manager().AddLivingCharacter(stays);
    const auto makeOwned = [this](const char* name) -> CCharacter& {
        auto character = std::make_unique<CCharacter>(false, true);
        character->SetBirthName(name);
        character->AssignNewIdentity();
        CCharacter& made = *character;
        Manager().AddLivingCharacter(made);
        Manager().Adopt(std::move(character));
        return made;
    };
    CCharacter& holder = makeOwned("Holder");
    CCharacter& lord = makeOwned("Lord");
    CLandedTitle& county = m_World.MakeTitle("c_clear", holder);
    county.AddHistoryEntry(std::make_unique<CTitleHistoryHolder>("c_clear", holder, 0), Today());
    const uint32_t holderId = holder.GetId();
    stays.SetLiege(lord);
    stays.GetRulerData()->m_ConsortOf = &lord;
    stays.GetRulerData()->m_Lovers.push_back(&holder);
    stays.GetRulerData()->m_Consorts.push_back(&lord);

    Manager().Clear();
    EXPECT_TRUE(Manager().GetCharacters().empty());
    EXPECT_FALSE(county.GetHolder().IsValid());
    const std::vector<const CHistoryNode*> entries = county.CollectHolderEntries();
    ASSERT_EQ(entries.size(), 1u);
    const auto& entry = dynamic_cast<const CTitleHistoryHolder&>(*entries[0]);
    EXPECT_FALSE(entry.GetHolder().IsValid());
    EXPECT_EQ(entry.GetHolderId(), holderId);
    EXPECT_EQ(&stays.GetLiege(), &stays);
    EXPECT_FALSE(stays.GetRulerData()->m_ConsortOf->IsValid());
    EXPECT_TRUE(stays.GetRulerData()->m_Lovers.empty());
    EXPECT_TRUE(stays.GetRulerData()->m_Consorts.empty());

    // Characters made after the clear leave their titles as before.
    CCharacter& next = makeOwned("Next");
    county.ChangeHolder(next);
    CTitleDatabase::Instance().ClearHolder(next);
    EXPECT_FALSE(county.GetHolder().IsValid());
}

TEST_F(CharacterManagerTest, TheThousandAndFirstCandidateWaitsForTheNextYear)
{
    for (int32_t index = 0; index < 1001; ++index)
        MakeDead(2000);
    Manager().PurgeDeadCharacters();
    EXPECT_EQ(Manager().GetDeadCharacters().size(), 1u);
    Manager().PurgeDeadCharacters();
    EXPECT_TRUE(Manager().GetDeadCharacters().empty());
}

// The count after the label's line of the statistics text; -1 when the label is missing.
int64_t StatisticsLine(const std::string& text, const std::string& label)
{
    const size_t at = text.find("\n" + label + ": ");
    if (at == std::string::npos)
        return -1;
    return std::stoll(text.substr(at + label.size() + 3));
}

TEST_F(CharacterManagerTest, AnEmptyWorldCountsZeroInEveryLine)
{
    const std::string text = Manager().GetStatistics();
    ASSERT_EQ(text.rfind("Character statistics ", 0), 0u) << text;
    std::istringstream lines(text);
    std::string line;
    int32_t counted = 0;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        const size_t colon = line.rfind(": ");
        ASSERT_NE(colon, std::string::npos) << line;
        EXPECT_EQ(line.substr(colon + 2), "0") << line;
        ++counted;
    }
    // Alive, dead, total, the fifty counted lines, wealth and debt.
    EXPECT_EQ(counted, 55);
}

TEST_F(CharacterManagerTest, FertilityFallsIntoItsBucket)
{
    const struct
    {
        int32_t fertility;
        const char* label;
    } cases[] = {{1000, "Fertility > 100%"},
                 {-199, "Fertility 0-20%"},
                 {-200, "Fertility < 0%"},
                 {999, "Fertility 80-100%"},
                 {200, "Fertility 20-40%"}};
    for (const auto& test : cases) {
        CCharacter& character = m_World.MakeCharacter("Fertile");
        CCharacterManager& manager = Manager();
        manager.AddLivingCharacter(character);
        character.GetRulerData()->m_EffectiveFertility = CFixedPoint::FromRaw(test.fertility);
        const std::string text = manager.GetStatistics();
        EXPECT_EQ(StatisticsLine(text, test.label), 1) << test.fertility << "\n" << text;
        EXPECT_EQ(StatisticsLine(text, "Alive"), 1);
        manager.RemoveCharacter(character);
    }
}

TEST_F(CharacterManagerTest, PlayerNamesAreCaseSensitiveAndTheFirstOfTwoWins)
{
    CCharacter& first = m_World.MakeCharacter("First");
    CCharacter& second = m_World.MakeCharacter("Second");
    Manager().RegisterPlayerName("Aldric", first);
    Manager().RegisterPlayerName("Aldric", second);
    EXPECT_EQ(&Manager().FindByPlayerName("Aldric"), &first);
    EXPECT_FALSE(Manager().FindByPlayerName("aldric").IsValid());
    EXPECT_FALSE(Manager().FindByPlayerName("Aldri").IsValid());
}

TEST_F(CharacterManagerTest, MarkDeadMovesTheLivingAndKeepsThePlayableOrder)
{
    CCharacter* made[3] = {&m_World.MakeCharacter("A"), &m_World.MakeCharacter("B"), &m_World.MakeCharacter("C")};
    for (CCharacter* character : made) {
        Manager().AddLivingCharacter(*character);
        character->GetRulerData()->m_Flags4 |= RULER4_PLAYABLE;
    }
    Manager().RebuildPlayableList();
    Manager().MarkDead(*made[0]);
    EXPECT_EQ(Manager().GetPlayableCharacters(), (std::vector<CCharacter*>{made[1], made[2]}));
    EXPECT_EQ(Manager().GetDeadCharacters(), (std::vector<CCharacter*>{made[0]}));
    EXPECT_EQ(Manager().GetLivingCharacters().size(), 2u);
}

// The character list holds the living and the dead once each, in id order, whichever lists they move
// through; the inactive are not in it.
TEST_F(CharacterManagerTest, TheCharacterListHoldsTheLivingAndTheDeadOnceInIdOrder)
{
    CCharacter* made[3] = {&m_World.MakeCharacter("A"), &m_World.MakeCharacter("B"), &m_World.MakeCharacter("C")};
    ASSERT_LT(made[0]->GetId(), made[1]->GetId());
    ASSERT_LT(made[1]->GetId(), made[2]->GetId());
    Manager().AddLivingCharacter(*made[2]);
    Manager().AddInactiveCharacter(*made[1]);
    Manager().AddLivingCharacter(*made[0]);
    EXPECT_EQ(Manager().GetCharacters(), (std::vector<CCharacter*>{made[0], made[2]}));
    Manager().MarkDead(*made[0]);
    Manager().ReviveCharacter(*made[0]);
    Manager().DeactivateCharacter(*made[2]);
    EXPECT_EQ(Manager().GetCharacters(), (std::vector<CCharacter*>{made[0]}));
    Manager().ActivateCharacter(*made[1]);
    Manager().FileLoadedCharacter(*made[2], Today());
    Manager().AddLivingCharacter(*made[0]);
    EXPECT_EQ(Manager().GetCharacters(), (std::vector<CCharacter*>{made[0], made[1], made[2]}));

    Manager().RemoveCharacter(*made[1]);
    EXPECT_EQ(Manager().GetCharacters(), (std::vector<CCharacter*>{made[0], made[2]}));
    Manager().AddLivingCharacter(*made[1]);
    EXPECT_EQ(Manager().GetCharacters(), (std::vector<CCharacter*>{made[0], made[1], made[2]}));

    Manager().Clear();
    EXPECT_TRUE(Manager().GetCharacters().empty());
}

// A save block files every character it reads once, in id order, beside those filed before: a block
// written in another order walks as the world that wrote it.
TEST_F(CharacterManagerTest, ASaveBlockFilesEachOfItsCharactersOnceInIdOrder)
{
    CCharacter& known = m_World.MakeCharacter("Known");
    ASSERT_LT(known.GetId(), 1001u);
    Manager().AddLivingCharacter(known);
    std::string text;
    for (int32_t id = 2000; id > 1000; --id)
        text += std::to_string(id) + "={ }\n";
    text += std::to_string(known.GetId()) + "={ }\n1500={ }\n";
    Manager().Read(*TextParser(text));

    const std::vector<CCharacter*>& listed = Manager().GetCharacters();
    ASSERT_EQ(listed.size(), 1001u);
    EXPECT_EQ(listed.front(), &known);
    for (size_t index = 1; index < listed.size(); ++index)
        EXPECT_EQ(listed[index]->GetId(), uint32_t(1000 + index)) << index;
}

TEST_F(CharacterManagerTest, AResetKeepsOnlyTheHistoricalCharactersAndLeavesThemInactive)
{
    CCharacter& inactive = m_World.MakeCharacter("Old");
    inactive.SetFlag(CHARACTER_HISTORICAL, true);
    Manager().AddInactiveCharacter(inactive);
    CCharacter& ruler = m_World.MakeCharacter("Ruler");
    ruler.SetFlag(CHARACTER_HISTORICAL, true);
    Manager().AddLivingCharacter(ruler);
    ruler.EnsureDemesne().AccessUnits().push_back(new CUnit(false));
    CCharacter& dead = m_World.MakeCharacter("Dead");
    dead.SetFlag(CHARACTER_HISTORICAL, true);
    Manager().AddLivingCharacter(dead);
    Manager().MarkDead(dead);
    // What the game made: a wife at the ruler's court, a dead son, a courtier of the inactive.
    CCharacter& wife = Manager().NewCharacter();
    Manager().AddLivingCharacter(wife);
    wife.SetEmployer(ruler);
    wife.SetHost(ruler);
    wife.AddSpouse(ruler);
    ruler.AddSpouse(wife);
    CCharacter& son = Manager().NewCharacter();
    Manager().AddLivingCharacter(son);
    son.SetParents(ruler, wife);
    Manager().MarkDead(son);
    Manager().RegisterPlayerName("Player", ruler);
    ruler.GetRulerData()->m_Flags4 |= RULER4_PLAYABLE;
    Manager().RebuildPlayableList();

    Manager().ResetToHistory();
    EXPECT_EQ(Manager().GetInactiveCharacters(), (std::vector<CCharacter*>{&inactive, &ruler, &dead}));
    EXPECT_TRUE(Manager().GetLivingCharacters().empty());
    EXPECT_TRUE(Manager().GetDeadCharacters().empty());
    EXPECT_TRUE(Manager().GetPlayableCharacters().empty());
    EXPECT_FALSE(Manager().FindByPlayerName("Player").IsValid());
    EXPECT_TRUE(ruler.GetSpouses().empty());
    EXPECT_TRUE(ruler.GetChildren().empty());
    EXPECT_TRUE(ruler.GetDemesne().GetUnits().empty());
    EXPECT_NE(dead.GetRulerData(), nullptr);
    EXPECT_TRUE(Manager().GetCharacters().empty()) << "the inactive take no part in the world";
}

TEST_F(CharacterManagerTest, ALoadedGameKeepsRulerDataOfTheLivingOnly)
{
    CCharacter& living = m_World.MakeCharacter("Living");
    Manager().AddLivingCharacter(living);
    CCharacter& dead = m_World.MakeCharacter("Dead");
    Manager().AddLivingCharacter(dead);
    Manager().MarkDead(dead);
    CCharacter& inactive = m_World.MakeCharacter("Inactive");
    Manager().AddInactiveCharacter(inactive);
    for (CCharacter* character : {&living, &dead, &inactive})
        character->EnsurePlayerData();
    Manager().ReleaseUnneededData();
    EXPECT_NE(living.GetRulerData(), nullptr);
    EXPECT_EQ(dead.GetRulerData(), nullptr);
    EXPECT_EQ(inactive.GetRulerData(), nullptr);
    for (CCharacter* character : {&living, &dead, &inactive})
        EXPECT_EQ(character->GetPlayerData(), nullptr);
}

// Moving between the courts of two rulers of a realm.
class MoveToCourtTest : public ::testing::Test
{
protected:
    MoveToCourtTest()
    {
        m_Saved = NDefines::NDiplomacy::BANISH_TAKE_WEALTH_PERCENTAGE_COURTIER;
        NDefines::NDiplomacy::BANISH_TAKE_WEALTH_PERCENTAGE_COURTIER = CFixedPoint::FromRaw(500);
        CDate today;
        today.Parse("1100.6.1");
        m_Realm.m_World.State().SetDate(today);
    }
    ~MoveToCourtTest() override { NDefines::NDiplomacy::BANISH_TAKE_WEALTH_PERCENTAGE_COURTIER = m_Saved; }

    CCharacterManager& Manager() { return m_Realm.m_World.State().GetCharacterManager(); }
    CCharacter& Duke() { return m_Realm.m_Duke; }
    CCharacter& Count() { return m_Realm.m_Count; }
    // A living courtier of the duke.
    CCharacter& Courtier(const char* name, bool female, int32_t age)
    {
        CCharacter& courtier = m_Realm.MakeCharacter(name);
        courtier.SetFemale(female);
        courtier.SetAge(age);
        courtier.SetEmployer(Duke());
        courtier.SetHost(Duke());
        Manager().AddLivingCharacter(courtier);
        return courtier;
    }
    static void SetWealth(CCharacter& character, int64_t raw)
    {
        character.GetRulerData()->m_Money[MONEY_WEALTH] = CFixedPoint64::FromRaw(raw);
    }
    static int64_t Wealth(const CCharacter& character)
    {
        return character.GetRulerData()->m_Money[MONEY_WEALTH].GetRaw();
    }
    void Banish(CCharacter& character, bool withFamily)
    {
        Manager().MoveToCourt(character, Count(), Duke(), true, true, withFamily, true, false);
    }

    CTestRealm m_Realm;
    CFixedPoint m_Saved;
};

TEST_F(MoveToCourtTest, HalfTheWealthGoesToTheReceiver)
{
    const struct
    {
        int64_t wealth;
        int64_t left;
        int64_t received;
    } cases[] = {
        {3276800, 1638400, 1638400},
        {0, 0, 0},
        {-32768, -32768, 0},
        {1, 1, 0},
    };
    for (const auto& test : cases) {
        CCharacter& courtier = Courtier("Rich", false, 30);
        SetWealth(courtier, test.wealth);
        SetWealth(Duke(), 0);
        Banish(courtier, false);
        EXPECT_EQ(Wealth(courtier), test.left) << test.wealth;
        EXPECT_EQ(Wealth(Duke()), test.received) << test.wealth;
        EXPECT_EQ(&courtier.GetEmployer(), &Count()) << test.wealth;
    }
}

TEST_F(MoveToCourtTest, APrisonerChangesEmployerButStaysWhereHeIsHeld)
{
    CCharacter& free = Courtier("Free", false, 30);
    CCharacter& prisoner = Courtier("Prisoner", false, 30);
    prisoner.GetRulerData()->m_Flags1 |= RULER1_PRISONER;
    for (CCharacter* moved : {&free, &prisoner})
        Banish(*moved, false);
    EXPECT_EQ(&free.GetHost(), &Count());
    EXPECT_EQ(&prisoner.GetEmployer(), &Count());
    EXPECT_EQ(&prisoner.GetHost(), &Duke());
}

TEST_F(MoveToCourtTest, AWardWhoseGuardianStaysBehindLosesHim)
{
    CCharacter& guardian = Courtier("Guardian", false, 40);
    // A guest at the duke's court, employed by a ruler the ward does not serve.
    guardian.SetEmployer(m_Realm.m_Baron);
    CCharacter& ward = Courtier("Ward", false, 10);
    ward.GetRulerData()->m_Guardian = &guardian;
    CCharacter& pupil = Courtier("Pupil", false, 10);
    pupil.GetRulerData()->m_Guardian = &ward;
    Banish(ward, false);
    EXPECT_FALSE(ward.GetRulerData()->m_Guardian->IsValid());
    // The wards of the one who goes stay without a guardian.
    EXPECT_FALSE(pupil.GetRulerData()->m_Guardian->IsValid());
}

TEST_F(MoveToCourtTest, TheFamilyThatFollowsIsTheSpouseAndTheYoungChildren)
{
    CCharacter& husband = Courtier("Husband", false, 40);
    CCharacter& wife = Courtier("Wife", true, 35);
    husband.AddSpouse(wife);
    wife.AddSpouse(husband);
    CCharacter& young = Courtier("Young", false, 5);
    CCharacter& grown = Courtier("Grown", false, 20);
    for (CCharacter* child : {&young, &grown})
        child->SetParents(husband, wife);
    CCharacter& dying = Courtier("Second", true, 30);
    husband.AddSpouse(dying);
    dying.AddSpouse(husband);
    dying.GetRulerData()->m_Flags1 |= RULER1_DEATH_PENDING;
    Banish(husband, true);
    EXPECT_EQ(&husband.GetHost(), &Count());
    EXPECT_EQ(&wife.GetEmployer(), &Count());
    EXPECT_EQ(&young.GetEmployer(), &Count());
    EXPECT_EQ(&grown.GetEmployer(), &Duke());
    EXPECT_EQ(&dying.GetEmployer(), &Duke());
    // Without family nobody follows.
    Manager().MoveToCourt(husband, Duke(), Count(), false, false, false, false, false);
    EXPECT_EQ(&husband.GetEmployer(), &Duke());
    EXPECT_EQ(&wife.GetEmployer(), &Count());
}

TEST_F(MoveToCourtTest, NoDestinationOrALandedRulerMovesNobody)
{
    CCharacter& courtier = Courtier("Stay", false, 30);
    Manager().MoveToCourt(courtier, GetNullCharacter(), Duke(), true, true, true, true, false);
    EXPECT_EQ(&courtier.GetEmployer(), &Duke());
    Manager().MoveToCourt(Count(), Duke(), Duke(), false, false, false, false, false);
    EXPECT_EQ(&Count().GetEmployer(), &Count());
    EXPECT_EQ(&Count().GetHost(), &Count());
}

}  // namespace
