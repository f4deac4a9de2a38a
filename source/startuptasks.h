// The named start-up tasks that carry work of their own: the world's set-up for the start date, the
// content checksum, and the loads of the history and the combat tactics.
#pragma once

#include <atomic>
#include <cstdint>

#include "source/loadingtask.h"

class CVersion;

// Adds the checksums of the content folders to the version's data checksum: common (".txt" and ".lua"),
// events, decisions and history (".txt"), each with its sub-folders, and the ".txt", ".map", ".bmp" and
// ".csv" files of map without them.
void ComputeContentChecksum(CVersion& version);

// The world for the start date of the defines: the date; the world set up unless it is (a second run does
// not set it up again); the de jure county counts; the game settings' stored rules put into effect (once
// per settings object); history run from -1.1.1 to 2.1.1, then from 2.1.1 to the date; the map objects
// linked once per map.
class SettingUpTask : public CLoadingTask
{
public:
    SettingUpTask() : CLoadingTask("SettingUpTask") {}
    void Run() override;
};

// The content checksum and the achievement prerequisites: the checksum added to the version, the
// platform's statistics waited for (statsReady), the checksum compared with the expected one (noMods),
// and last the done flag set with release ordering. Runs while the front end shows.
class ChecksumTask : public CLoadingTask
{
public:
    // Both point into the application and outlive the task; expected is the shipped content's checksum.
    ChecksumTask(CVersion* checksum, std::atomic<bool>* done, int32_t expected);
    void Run() override;

private:
    CVersion* m_Checksum;
    std::atomic<bool>* m_Done;
    int32_t m_Expected;
};

// The history (created when missing) reads its folders.
class LoadHistoryDatabaseTask : public CLoadingTask
{
public:
    LoadHistoryDatabaseTask() : CLoadingTask("LoadHistoryDatabaseTask") {}
    void Run() override;
};

// The combat tactics of common/combat_tactics.
class LoadCombatTacticsTask : public CLoadingTask
{
public:
    LoadCombatTacticsTask() : CLoadingTask("LoadCombatTacticsTask") {}
    void Run() override;
};
