// CLoadingTaskPool: the worker threads, the hand-over through their slots and the program's one pool.
#include "source/loadingtaskpool.h"

#include <ostream>

#include <SDL.h>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/log/randomlog.h"
#include "platform/stoprequest.h"
#include "qvn_core/exception.h"
#include "source/loadingtask.h"
#include "source/main/gamelogchannel.h"
#include "source/main/startupvalues.h"

namespace {
// Deleted explicitly (never by a static destructor), so the random log it merges into still exists.
CLoadingTaskPool* Pool = nullptr;

void EndBufferedRandomLog()
{
    CRandomLog& log = CRandomLog::Instance();
    log.SetFlags(log.GetFlags() & ~uint32_t(CRandomLog::FLAG_BUFFERED));
}

void RunTask(CLoadingTask& task)
{
    // Once the end of the program is asked for, the tasks still waiting are dropped unrun.
    if (IsStopRequested())
        return;
    try {
        task.Run();
    } catch (const CException& exception) {
        LOG_LINE(LOG_ERROR) << "Loading task " << task.GetName() << " failed: " << exception.GetDescription()
                            << std::endl;
    } catch (const std::exception& exception) {
        LOG_LINE(LOG_ERROR) << "Loading task " << task.GetName() << " failed: " << exception.what() << std::endl;
    } catch (...) {
        LOG_LINE(LOG_ERROR) << "Loading task " << task.GetName() << " failed with an unknown exception" << std::endl;
    }
}
}  // namespace

int LoadingTaskWorker(void* data)
{
    LoadingSlot& slot = *static_cast<LoadingSlot*>(data);
    while (!slot.stop.load(std::memory_order_acquire)) {
        if (CLoadingTask* task = slot.task.load(std::memory_order_acquire)) {
            CRandomLog::Instance().GetThreadBuffer().m_CurrentKey = slot.sequence;
            RunTask(*task);
            // Deleted before the slot is emptied: once WaitForAll returns, nothing a task owns is left,
            // and the start-up then closes the file system.
            delete task;
            slot.task.store(nullptr, std::memory_order_release);
        }
        SDL_Delay(1);
    }
    return 0;
}

CLoadingTaskPool::~CLoadingTaskPool()
{
    Stop();
    EndBufferedRandomLog();
}

void CLoadingTaskPool::Start(int32_t count)
{
    for (int32_t i = 0; i + 1 < count; ++i)
        m_Slots.push_back(std::make_unique<LoadingSlot>());
    for (size_t i = 0; i < m_Slots.size(); ++i) {
        const CString name = "Task#" + ToString(int32_t(i));
        SDL_Thread* thread = SDL_CreateThread(LoadingTaskWorker, name.c_str(), m_Slots[i].get());
        if (thread == nullptr) {
            LOG_LINE(LOG_ERROR) << "Could not start loading thread " << name << ": " << SDL_GetError() << std::endl;
            m_Slots.resize(i);
            break;
        }
        m_Threads.push_back(thread);
    }
}

void CLoadingTaskPool::AddTask(CLoadingTask* task)
{
    if (m_Slots.empty()) {
        RunTask(*task);
        delete task;
        return;
    }
    CRandomLog& log = CRandomLog::Instance();
    log.SetFlags(log.GetFlags() | CRandomLog::FLAG_BUFFERED);
    const int32_t sequence = ++m_TaskCounter;
    for (;;) {
        for (const std::unique_ptr<LoadingSlot>& slot : m_Slots) {
            if (slot->task.load(std::memory_order_acquire) == nullptr) {
                slot->sequence = sequence;
                slot->task.store(task, std::memory_order_release);
                return;
            }
        }
        SDL_Delay(1);
    }
}

void CLoadingTaskPool::WaitForAll()
{
    for (size_t i = 0; i < m_Slots.size();) {
        if (m_Slots[i]->task.load(std::memory_order_acquire) != nullptr) {
            SDL_Delay(1);
            i = 0;
        } else {
            ++i;
        }
    }
    EndBufferedRandomLog();
}

void CLoadingTaskPool::Stop()
{
    for (const std::unique_ptr<LoadingSlot>& slot : m_Slots)
        slot->stop.store(true, std::memory_order_release);
    for (SDL_Thread* thread : m_Threads)
        SDL_WaitThread(thread, nullptr);
    for (const std::unique_ptr<LoadingSlot>& slot : m_Slots)
        delete slot->task.exchange(nullptr);
    m_Threads.clear();
    m_Slots.clear();
}

void CreateLoadingTaskPool()
{
    DeleteLoadingTaskPool();
    Pool = new CLoadingTaskPool;
    Pool->Start(ThreadCountOption >= 1 ? ThreadCountOption : 6);
}

CLoadingTaskPool* GetLoadingTaskPool()
{
    return Pool;
}

void DeleteLoadingTaskPool()
{
    delete Pool;
    Pool = nullptr;
}
