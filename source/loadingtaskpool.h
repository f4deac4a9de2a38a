// CLoadingTaskPool: a fixed set of worker threads that run loading tasks beside the main thread, handed
// over through one slot per worker, both sides polling every millisecond.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Thread;
class CLoadingTask;

// One worker's hand-over slot. The main thread stores a task only while the slot is empty (sequence
// first, then the task with release ordering); the worker empties it once the task has run and been deleted.
struct LoadingSlot
{
    std::atomic<bool> stop = false;
    std::atomic<CLoadingTask*> task = nullptr;
    int32_t sequence = 0;
};

// The main thread is the only caller of every operation.
class CLoadingTaskPool
{
public:
    CLoadingTaskPool() = default;
    CLoadingTaskPool(const CLoadingTaskPool&) = delete;
    CLoadingTaskPool& operator=(const CLoadingTaskPool&) = delete;
    // Stops the workers, then merges the random log's thread buffers and leaves buffered mode.
    virtual ~CLoadingTaskPool();

    // count - 1 workers, named "Task#0", "Task#1", ...; a worker that cannot be started ends the list, so
    // that no task waits in a slot nobody serves.
    void Start(int32_t count);
    // Owns the task from now on. Without workers it runs here and now; otherwise it waits for the free
    // slot with the lowest index and hands the task over with the next sequence number (1, 2, ...),
    // with the random log buffered.
    void AddTask(CLoadingTask* task);
    // Returns when every slot is empty, after merging the random log's thread buffers.
    void WaitForAll();
    // Workers end without running a task still waiting in their slot (it is deleted).
    void Stop();

    int32_t GetWorkerCount() const { return int32_t(m_Threads.size()); }
    int32_t GetTaskCounter() const { return m_TaskCounter; }

private:
    std::vector<SDL_Thread*> m_Threads;
    std::vector<std::unique_ptr<LoadingSlot>> m_Slots;
    int32_t m_TaskCounter = 0;
};

// Replaces the pool with a new one of threads= slots (6 when that is below 1).
void CreateLoadingTaskPool();
// The pool; null before CreateLoadingTaskPool and after DeleteLoadingTaskPool.
CLoadingTaskPool* GetLoadingTaskPool();
void DeleteLoadingTaskPool();

// A worker's loop: runs each task handed to its slot with the random log keyed by the task's sequence
// number. A task that throws is logged and counts as done. Returns 0 when the slot is stopped.
int LoadingTaskWorker(void* slot);
