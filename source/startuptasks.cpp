// The named start-up tasks.
#include "source/startuptasks.h"

#include "korvathlib/version.h"
#include "platform/steam.h"
#include "source/achievements/achievementmanager.h"
#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/defines/definesfile.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/map/map.h"
#include "source/title/titledatabase.h"
#include "source/war/combattacticdatabase.h"

void ComputeContentChecksum(CVersion& version)
{
    struct SFolder
    {
        const char* folder;
        const char* extension;
        bool recursive;
    };
    static const SFolder Folders[] = {
        {"common", ".txt", true},    {"common", ".lua", true},  {"events", ".txt", true},
        {"decisions", ".txt", true}, {"history", ".txt", true}, {"map", ".txt", false},
        {"map", ".map", false},      {"map", ".bmp", false},    {"map", ".csv", false},
    };
    for (const SFolder& folder : Folders)
        version.AddDirectoryChecksum(folder.folder, folder.extension, folder.recursive);
}

void SettingUpTask::Run()
{
    const CDate date = CDefinesFile::Instance()->m_StartDate;
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr) {
        state = &CCurrentGameState::Create();
        state->Init();
    }
    state->SetDate(date);
    if (!state->IsWorldSetUp())
        state->SetUpWorld();
    CTitleDatabase::Instance().CountDeJureCounties();
    CGameSettings::Instance()->ApplyGameRules();
    CHistory& history = CHistory::AccessInstance();
    history.ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    history.ExecuteHistory(Date_2_1_1, date);
    const CCharacterManager& manager = state->GetCharacterManager();
    for (const std::vector<CCharacter*>* list : {&manager.GetCharacters(), &manager.GetInactiveCharacters()}) {
        for (CCharacter* character : *list)
            character->TakeOwnCourtIfLanded();
    }
    if (CMap* map = CMap::AccessInstance(); map != nullptr && !map->AreMapObjectsLinked())
        map->LinkMapObjects();
}

ChecksumTask::ChecksumTask(CVersion* checksum, std::atomic<bool>* done, int32_t expected)
    : CLoadingTask("ChecksumTask"), m_Checksum(checksum), m_Done(done), m_Expected(expected)
{
}

void ChecksumTask::Run()
{
    ComputeContentChecksum(*m_Checksum);
    const int32_t checksum = m_Checksum->GetDataChecksum();
    CAchievementManager& achievements = CAchievementManager::Instance();
    achievements.SetStatsReady(WaitForSteamStats());
    achievements.SetNoMods(checksum == m_Expected);
    m_Done->store(true, std::memory_order_release);
}

void LoadHistoryDatabaseTask::Run()
{
    CHistory::AccessInstance().LoadHistory();
}

void LoadCombatTacticsTask::Run()
{
    CCombatTacticDatabase::Instance().Load();
}
