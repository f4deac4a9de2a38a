// Tests of the loading pool: worker count and names, hand-over, sequence numbers and the random log's
// merge in task order, and tasks that throw.
#include <gtest/gtest.h>
#include <pthread.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "korvathlib/log/randomlog.h"
#include "source/loadingtask.h"
#include "source/loadingtaskpool.h"
#include "source/main/gamelogchannel.h"
#include "source/main/startupvalues.h"
#include "tests/support/logcapture.h"
#include "tests/support/randomlogtext.h"

namespace {
// Runs the function as a task's work.
class CFunctionTask : public CLoadingTask
{
public:
    explicit CFunctionTask(std::function<void()> work) : CLoadingTask("FunctionTask"), m_Work(std::move(work)) {}
    void Run() override { m_Work(); }

private:
    std::function<void()> m_Work;
};

std::string CurrentThreadName()
{
    char name[64] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    return name;
}

class LoadingTaskPoolTest : public testing::Test
{
protected:
    void SetUp() override { CRandomLog::Instance().Reset(); }
    void TearDown() override
    {
        DeleteLoadingTaskPool();
        ThreadCountOption = -1;
        CRandomLog::Instance().Reset();
    }
};

TEST_F(LoadingTaskPoolTest, SixSlotsUnlessThreadsAsksForMore)
{
    for (const auto& [option, workers] : {std::pair{-1, 5}, {0, 5}, {1, 0}, {3, 2}}) {
        ThreadCountOption = option;
        CreateLoadingTaskPool();
        EXPECT_EQ(GetLoadingTaskPool()->GetWorkerCount(), workers) << option;
    }
}

TEST_F(LoadingTaskPoolTest, WorkersAreNamedBySlot)
{
    CreateLoadingTaskPool();
    std::mutex mutex;
    std::set<std::string> names;
    std::atomic<int> waiting = 5;
    for (int i = 0; i < 5; ++i) {
        // Each task holds its worker until all five run, so every worker takes one.
        GetLoadingTaskPool()->AddTask(new CFunctionTask([&] {
            {
                std::lock_guard lock(mutex);
                names.insert(CurrentThreadName());
            }
            --waiting;
            while (waiting > 0)
                SDL_Delay(1);
        }));
    }
    GetLoadingTaskPool()->WaitForAll();
    EXPECT_EQ(names, (std::set<std::string>{"Task#0", "Task#1", "Task#2", "Task#3", "Task#4"}));
}

TEST_F(LoadingTaskPoolTest, WithoutWorkersTasksRunAtOnceOnTheCaller)
{
    CLoadingTaskPool pool;
    pool.Start(1);
    const std::thread::id caller = std::this_thread::get_id();
    bool ran = false;
    pool.AddTask(new CFunctionTask([&] { ran = std::this_thread::get_id() == caller; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(pool.GetTaskCounter(), 0);
    EXPECT_EQ(CRandomLog::Instance().GetFlags() & CRandomLog::FLAG_BUFFERED, 0u);
    pool.WaitForAll();
}

TEST_F(LoadingTaskPoolTest, AddTaskWaitsForAFreeSlot)
{
    CLoadingTaskPool pool;
    pool.Start(2);
    std::atomic<bool> release = false;
    std::atomic<bool> firstDone = false;
    pool.AddTask(new CFunctionTask([&] {
        while (!release)
            SDL_Delay(1);
        firstDone = true;
    }));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        release = true;
    });
    pool.AddTask(new CFunctionTask([] {}));
    EXPECT_TRUE(firstDone);
    releaser.join();
    pool.WaitForAll();
    EXPECT_EQ(pool.GetTaskCounter(), 2);
}

TEST_F(LoadingTaskPoolTest, RandomLogEntriesComeOutInTaskOrder)
{
    CLoadingTaskPool pool;
    pool.Start(4);
    CRandomLog& log = CRandomLog::Instance();
    // The first task finishes last, so the order cannot come from the timing.
    for (int task = 1; task <= 3; ++task) {
        pool.AddTask(new CFunctionTask([task, &log] {
            std::this_thread::sleep_for(std::chrono::milliseconds(40 * (3 - task)));
            log.AddEntry("task " + std::to_string(task) + " a");
            log.AddEntry("task " + std::to_string(task) + " b");
        }));
    }
    EXPECT_NE(log.GetFlags() & CRandomLog::FLAG_BUFFERED, 0u);
    pool.WaitForAll();
    EXPECT_EQ(log.GetFlags() & CRandomLog::FLAG_BUFFERED, 0u);
    EXPECT_EQ(RingText(log.GetRing()), "task 1 a\ntask 1 b\ntask 2 a\ntask 2 b\ntask 3 a\ntask 3 b\n");
    pool.AddTask(new CFunctionTask([&log] { log.AddEntry("task 4"); }));
    pool.WaitForAll();
    EXPECT_EQ(pool.GetTaskCounter(), 4);
}

// What a task owns may depend on the file system, which the start-up closes right after WaitForAll.
TEST_F(LoadingTaskPoolTest, EveryTaskIsDeletedBeforeWaitForAllReturns)
{
    class CDestructorTask : public CLoadingTask
    {
    public:
        explicit CDestructorTask(std::atomic<int>& deleted) : CLoadingTask("DestructorTask"), m_Deleted(deleted) {}
        ~CDestructorTask() override
        {
            // Long enough that a worker that empties its slot first is caught.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++m_Deleted;
        }
        void Run() override {}

    private:
        std::atomic<int>& m_Deleted;
    };
    CLoadingTaskPool pool;
    pool.Start(3);
    std::atomic<int> deleted = 0;
    pool.AddTask(new CDestructorTask(deleted));
    pool.AddTask(new CDestructorTask(deleted));
    pool.WaitForAll();
    EXPECT_EQ(deleted, 2);
}

TEST_F(LoadingTaskPoolTest, ATaskThatThrowsIsLoggedAndThePoolGoesOn)
{
    CLogCapture capture;
    CLoadingTaskPool pool;
    pool.Start(2);
    pool.AddTask(new CFunctionTask([] { throw std::runtime_error("broken file"); }));
    pool.WaitForAll();
    bool ran = false;
    pool.AddTask(new CFunctionTask([&] { ran = true; }));
    pool.WaitForAll();
    EXPECT_TRUE(ran);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].channel, uint32_t(LOG_ERROR));
    EXPECT_EQ(capture.Lines()[0].text, "Loading task FunctionTask failed: broken file\n");
}
}  // namespace
