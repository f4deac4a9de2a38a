// Tests of the world's day: the parallel passes in their order with their phase, lock and log restored,
// one piece on one thread, the heir message, the AI pass only on the host, and the monthly and yearly
// work with what they visit and skip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <oneapi/tbb/global_control.h>

#include "korvathlib/base/currenttaskcategory.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/log/randomlog.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/character_manager/charactermanager.h"
#include "source/gamestate/parallelpass.h"
#include "source/gamestate/workrecord.h"
#include "source/main/startupvalues.h"
#include "source/messagehandler/gamemessage.h"
#include "source/messagehandler/messagehandler.h"
#include "source/unit/unit.h"
#include "source/war/war.h"
#include "tests/support/testrealm.h"
#include "tests/support/textdatabase.h"

namespace {

struct SPassSeen
{
    int32_t phase;
    size_t count;
    bool locked;
    bool buffered;
    bool operator==(const SPassSeen&) const = default;
};

std::vector<SPassSeen>& PassesSeen()
{
    static std::vector<SPassSeen> seen;
    return seen;
}

void RecordPass(int32_t phase, size_t count)
{
    PassesSeen().push_back(
        {phase, count, IsSyncRandomDisabled(), (CRandomLog::Instance().GetFlags() & CRandomLog::FLAG_BUFFERED) != 0});
    EXPECT_EQ(CurrentTaskCategory.load(), uint32_t(phase));
}

CDate DayOf(int32_t year, int32_t month, int32_t day)
{
    CDate date = Date_1_1_1;
    date.Parse((std::to_string(year) + "." + std::to_string(month) + "." + std::to_string(day)).c_str());
    return date;
}

class DailyUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WorkRecord::Reset();
        WorkRecord::SetEnabled(true);
        PassesSeen().clear();
        ParallelPass::SetListener(RecordPass);
        // The rulers above the count hold a county each: a ruler left without one loses its land in its day.
        m_Realm.MakeTitle("c_day_empire", m_Realm.m_Emperor, m_Realm.m_Empire);
        m_Realm.MakeTitle("c_day_kingdom", m_Realm.m_King, m_Realm.m_Kingdom);
        m_Realm.MakeTitle("c_day_duchy", m_Realm.m_Duke, m_Realm.m_Duchy);
        // Born in 980, young enough that no month's natural-death roll takes them.
        for (CCharacter* character :
             {&m_Realm.m_Emperor, &m_Realm.m_King, &m_Realm.m_Duke, &m_Realm.m_Count, &m_Realm.m_Baron}) {
            character->SetBirthDate(DayOf(980, 1, 1));
            State().GetCharacterManager().AddCharacter(*character);
        }
    }
    void TearDown() override
    {
        ParallelPass::SetListener(nullptr);
        WorkRecord::SetEnabled(false);
        WorkRecord::Reset();
        AIEnabled = true;
    }

    CCurrentGameState& State() { return m_Realm.m_World.State(); }
    void RunDay() { m_Realm.m_World.RunDay(); }

    CTestRealm m_Realm;
};

TEST_F(DailyUpdateTest, PassesRunInOrderLockedAndBufferedAndEverythingIsRestoredAfterwards)
{
    m_Realm.m_Emperor.EnsureRulerData().m_Flags1 |= RULER1_ACTIVE_RULER;
    State().StartAI();
    // The emperor by hand; the count rules a barony and a county, which makes it an active ruler.
    ASSERT_EQ(State().GetAICount(), 2u);
    State().SetDate(DayOf(1000, 3, 10));
    RunDay();
    std::vector<int32_t> phases;
    for (const SPassSeen& pass : PassesSeen())
        phases.push_back(pass.phase);
    EXPECT_EQ(phases, (std::vector<int32_t>{2, 2048, 4, 32, 8, 16, 64, 256, 512, 128}));
    for (size_t index = 0; index < 7; ++index) {
        EXPECT_EQ(PassesSeen()[index].count, 5u);
        EXPECT_TRUE(PassesSeen()[index].locked);
        EXPECT_TRUE(PassesSeen()[index].buffered);
    }
    EXPECT_TRUE(PassesSeen().back().locked) << "the AI pass holds the lock";
    EXPECT_EQ(CurrentTaskCategory.load(), 1u);
    EXPECT_TRUE(IsSyncRandomDisabled()) << "outside commands the generator stays locked";
    EXPECT_EQ(CRandomLog::Instance().GetFlags() & CRandomLog::FLAG_BUFFERED, 0u);
    EXPECT_EQ(WorkRecord::Order("character_serial_day").size(), 5u);
    EXPECT_EQ(WorkRecord::Count("ai_update", m_Realm.m_Emperor.GetId()), 1);
}

TEST_F(DailyUpdateTest, EmptyPassStartsNoLoopAndStillRestoresPhaseLockAndLogMode)
{
    SetSyncRandomDisabled(0);
    const uint32_t flags = CRandomLog::Instance().GetFlags();
    int32_t calls = 0;
    ParallelPass::Run(32, 0, [&calls](size_t, size_t) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(PassesSeen(), (std::vector<SPassSeen>{{32, 0, true, true}}));
    EXPECT_EQ(CurrentTaskCategory.load(), 1u);
    EXPECT_FALSE(IsSyncRandomDisabled());
    EXPECT_EQ(CRandomLog::Instance().GetFlags(), flags);
    SetSyncRandomDisabled(1);
}

TEST_F(DailyUpdateTest, OnOneThreadAPassRunsItsWholeRangeAsOnePieceInAscendingOrder)
{
    std::vector<std::pair<size_t, size_t>> pieces;
    std::vector<size_t> order;
    {
        tbb::global_control one(tbb::global_control::max_allowed_parallelism, 1);
        EXPECT_EQ(ParallelPass::GetGrainSize(1000), 1000u);
        ParallelPass::Run(8, 1000, [&](size_t begin, size_t end) {
            pieces.emplace_back(begin, end);
            for (size_t index = begin; index < end; ++index)
                order.push_back(index);
        });
    }
    EXPECT_EQ(pieces, (std::vector<std::pair<size_t, size_t>>{{0, 1000}}));
    for (size_t index = 0; index < order.size(); ++index)
        ASSERT_EQ(order[index], index);
    EXPECT_EQ(ParallelPass::GetGrainSize(0), 1u);
}

constexpr const char* HeirTypes = "PLAYER_SUCCESSOR_CHANGED = { }\n";

std::unique_ptr<CParser> HeirParser()
{
    auto* buffer = new CByteBuffer;
    buffer->Append(HeirTypes, int32_t(std::string(HeirTypes).size()));
    return std::make_unique<CParser>(new CTextLexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true),
                                     "UNNAMED_SESSION", true);
}

TEST_F(DailyUpdateTest, HeirMessageFollowsChangesToAValidHeirOnly)
{
    CMessageHandler::SetInstance(new CMessageHandler);
    CMessageHandler::Instance().CreateNullMessageType();
    CMessageHandler::Instance().ReadMessageTypes(HeirParser(), false);
    CInstalledTextDatabase texts{"PLAYER_SUCCESSOR_CHANGED_LOG;$NEW_SUCCESSOR$ follows;\n"};
    CCharacter& duke = m_Realm.m_Duke;
    m_Realm.m_World.Player().SetCharacter(duke.GetPersistentId());
    State().SetInGame(true);
    State().SetLocalPlayerCharacter(duke);
    CCharacter& elder = m_Realm.MakeCharacter("Elder");
    CCharacter& younger = m_Realm.MakeCharacter("Younger");
    duke.AddChild(elder);
    duke.AddChild(younger);
    State().SetDate(DayOf(1000, 3, 10));
    const auto& messages = m_Realm.m_World.m_View.GetMessages();
    auto dayAndMessages = [this, &messages] {
        RunDay();
        CMessageHandler::Instance().Update();
        return messages.size();
    };

    EXPECT_EQ(State().GetCachedHeir(), nullptr);
    EXPECT_EQ(dayAndMessages(), 0u) << "the first day fills the heir silently";
    EXPECT_EQ(State().GetCachedHeir(), &elder);
    EXPECT_EQ(dayAndMessages(), 0u);

    elder.SetDeathDate(DayOf(1000, 3, 11));
    ASSERT_EQ(dayAndMessages(), 1u);
    EXPECT_EQ(messages[0]->GetRecipients(), (std::vector<CCharacter*>{&duke}));
    EXPECT_NE(messages[0]->GetText().find("Younger"), CString::npos) << messages[0]->GetText();

    younger.SetDeathDate(DayOf(1000, 3, 12));
    EXPECT_EQ(dayAndMessages(), 1u) << "no heir at all posts nothing";
    EXPECT_EQ(State().GetCachedHeir(), &GetNullCharacter());

    CCharacter& late = m_Realm.MakeCharacter("Late");
    duke.AddChild(late);
    EXPECT_EQ(dayAndMessages(), 2u);
    CMessageHandler::SetInstance(nullptr);
}

TEST_F(DailyUpdateTest, ReligiousTitleStepRunsOnTheSeventhAlsoWithTheAIOffAndOnlyOnTheHost)
{
    AIEnabled = false;
    m_Realm.m_Emperor.EnsureRulerData().m_Flags1 |= RULER1_ACTIVE_RULER;
    State().StartAI();
    State().SetDate(DayOf(1000, 4, 1));
    std::vector<int32_t> days;
    for (int32_t day = 2; day <= 31; ++day) {
        WorkRecord::Reset();
        RunDay();
        if (WorkRecord::Total("religious_titles") != 0)
            days.push_back(day);
    }
    EXPECT_EQ(days, (std::vector<int32_t>{7})) << "the 7th, day 6 from 0";
    EXPECT_EQ(WorkRecord::Total("ai_update"), 0) << "the AI is off";

    // A world without the host's session: the whole AI pass is left out.
    AIEnabled = true;
    State().SetDate(DayOf(1000, 6, 6));
    State().SetInterface(nullptr);
    WorkRecord::Reset();
    SetSyncRandomDisabled(0);
    State().DailyTick();
    SetSyncRandomDisabled(1);
    State().SetInterface(&m_Realm.m_World.m_View);
    EXPECT_EQ(State().GetDayOfMonth(), 6);
    EXPECT_EQ(WorkRecord::Total("religious_titles"), 0);
    EXPECT_EQ(WorkRecord::Total("ai_update"), 0);
    EXPECT_EQ(WorkRecord::Total("character_serial_day"), 5) << "the rest of the day runs";
}

TEST_F(DailyUpdateTest, NewYearRunsTheMonthBeforeTheYearAndSkipsTitleZero)
{
    State().SetDate(DayOf(1000, 12, 31));
    m_Realm.m_World.m_View.m_Events.clear();
    RunDay();
    EXPECT_EQ(m_Realm.m_World.m_View.m_Events, (std::vector<std::string>{"day", "month", "year"}));
    const std::vector<CLandedTitle*>& titles = CTitleDatabase::Instance().GetTitles();
    ASSERT_GE(titles.size(), 2u);
    const std::vector<uint32_t> monthly = WorkRecord::Order("title_monthly");
    const std::vector<uint32_t> yearly = WorkRecord::Order("title_yearly");
    EXPECT_EQ(yearly.size(), titles.size() - 1);
    for (size_t index = 1; index < titles.size(); ++index) {
        if (titles[index]->IsActive())
            EXPECT_EQ(WorkRecord::Count("title_monthly", titles[index]->GetId()), 1) << index;
        EXPECT_EQ(WorkRecord::Count("title_yearly", titles[index]->GetId()), 1) << index;
    }
    EXPECT_EQ(WorkRecord::Count("title_yearly", titles[0]->GetId()), 0);
    EXPECT_EQ(WorkRecord::Count("title_monthly", titles[0]->GetId()), 0);
}

// A war that ends another war in its monthly update.
class CEndingWar : public CWar
{
public:
    CEndingWar(const CString& name, CCurrentGameState& state) : CWar(name), m_State(state) {}
    void MonthlyUpdate() override
    {
        ++m_Updates;
        if (m_Victim != nullptr)
            m_State.RemoveActiveWar(*m_Victim);
    }

    CCurrentGameState& m_State;
    CWar* m_Victim = nullptr;
    int32_t m_Updates = 0;
};

TEST_F(DailyUpdateTest, WarEndedByAnEarlierWarsMonthlyUpdateIsNotUpdated)
{
    auto first = std::make_unique<CEndingWar>("First", State());
    auto second = std::make_unique<CEndingWar>("Second", State());
    auto third = std::make_unique<CEndingWar>("Third", State());
    CEndingWar* firstWar = first.get();
    CEndingWar* thirdWar = third.get();
    for (auto* war : {first.get(), second.get(), third.get()}) {
        war->AddAttacker(m_Realm.m_Count);
        war->AddDefender(m_Realm.m_Baron);
    }
    first->m_Victim = second.get();
    State().AddActiveWar(std::move(first));
    State().AddActiveWar(std::move(second));
    State().AddActiveWar(std::move(third));
    State().MonthlyUpdate();
    EXPECT_EQ(firstWar->m_Updates, 1);
    EXPECT_EQ(thirdWar->m_Updates, 1);
    EXPECT_EQ(State().GetActiveWars().size(), 2u);
}

TEST_F(DailyUpdateTest, YearlyCleanUpsRunInASinglePlayerGameOnly)
{
    for (const bool multiplayer : {false, true}) {
        m_Realm.m_World.m_View.SetMultiplayer(multiplayer);
        WorkRecord::Reset();
        State().YearlyUpdate();
        State().YearlyUpdate();
        EXPECT_EQ(WorkRecord::Total("character_yearly_cleanup"), multiplayer ? 0 : 2) << multiplayer;
    }
    m_Realm.m_World.m_View.SetMultiplayer(false);
}

}  // namespace

namespace {

TEST_F(DailyUpdateTest, ClearingTheWorldForgetsTheQueuedUnitDeletions)
{
    auto unit = std::make_unique<CUnit>(false);
    unit->CreateNew();
    State().QueueUnitDeletion(*unit);
    State().Clear(false);
    State().DeleteQueuedUnits();
    // Still registered and alive: the queue held nothing after the clear.
    EXPECT_EQ(FindPersistentObject(unit->GetPersistentId()), unit.get());
}

}  // namespace
