// The database load order of the start-up: every load of phase 2 as a step on the main thread or a named
// loading task, the waits between them, and the check that the waits hold.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "source/loadingtask.h"

class CGameApplication;

enum ELoadStepKind : int32_t
{
    // A load on the main thread.
    LOAD_STEP_MAIN,
    // A named loading task handed to the pool.
    LOAD_STEP_QUEUE,
    // The pool's WaitForAll: every task handed out so far has finished.
    LOAD_STEP_WAIT,
    // The loading screen's progress (when not negative) and status key (when not empty), and a frame.
    LOAD_STEP_SCREEN,
};

// One step. What a load writes and reads are the names of the databases and values it touches; a task
// may rely on whatever finished before it was handed out, and on nothing a load of its own stretch (up
// to the next wait) writes.
struct SLoadStep
{
    ELoadStepKind kind = LOAD_STEP_MAIN;
    // A task's exact name, or what a main load loads.
    CString name;
    std::vector<CString> writes;
    std::vector<CString> reads;
    std::function<void()> run;
    float progress = -1.0f;
    CString status;
};

// The order of phase 2 in three parts: the sounds (before LoadDatabases), LoadDatabases, and what
// follows it up to the front end. The application gives the graphics object and the map's graphics.
struct SLoadOrder
{
    std::vector<SLoadStep> sounds;
    std::vector<SLoadStep> databases;
    std::vector<SLoadStep> afterDatabases;
};
SLoadOrder MakeLoadOrder(CGameApplication& application);

// Runs the steps in order; queued tasks go to the loading pool, or run at once when there is none. Once the
// end of the program is asked for (SIGTERM, SIGINT), the remaining steps are left.
void RunLoadSteps(const std::vector<SLoadStep>& steps, CGameApplication& application);

// Every place where the order's waits do not hold: a task of a stretch that writes what another load of
// the same stretch reads or writes after the task was handed out, or reads what such a load writes. One
// line per overlap: "<load> / <task>: <database>".
std::vector<CString> FindLoadOrderOverlaps(const std::vector<SLoadStep>& steps);

// The files of the common folder that LoadDatabases reads by name: the base folder's, or a mod's that
// replaces common; a mod that only adds files to common gives the static modifiers when it has them.
struct SCommonFiles
{
    CString staticModifiers;
    CString hints;
};
SCommonFiles SelectCommonFiles();

// Unless the installed sound system has its definitions, reads interface/sound.sfx into it; then the
// message handler takes its death sounds from the sounds registered.
void LoadSoundDefinitions();

// A loading task whose work is a function.
class CFunctionLoadingTask : public CLoadingTask
{
public:
    CFunctionLoadingTask(const CString& name, std::function<void()> work) : CLoadingTask(name), m_Work(std::move(work))
    {
    }
    void Run() override { m_Work(); }

private:
    std::function<void()> m_Work;
};

// Hands the task to the loading pool; without a pool it runs here and now and is deleted.
void QueueLoadingTask(CLoadingTask* task);
