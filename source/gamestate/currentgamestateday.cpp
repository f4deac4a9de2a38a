// CCurrentGameState: the world's day: the war checks, the day's random table, the character passes over
// a snapshot, the provinces, the host's AI pass and the player's heir.
#include <algorithm>
#include <memory>
#include <vector>

#include "korvathlib/random.h"
#include "korvathlib/session/session.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/gamestate/currentgamestateparts.h"
#include "source/gamestate/history.h"
#include "source/gamestate/parallelpass.h"
#include "source/gamestate/workrecord.h"
#include "source/main/startupvalues.h"
#include "source/map/map.h"
#include "source/messagehandler/messagehandler.h"
#include "source/orvelidler/orvelidler.h"
#include "source/province/province.h"
#include "source/religion/religiousheadcandidates.h"

namespace {

// Characters and provinces between two pumps of the serial passes; AI planners between two pumps.
constexpr size_t DaySerialPumpInterval = 100;
constexpr size_t DayPlannerPumpInterval = 102;
// AI objects that get a task of their own before the rest are batched.
constexpr size_t DayAIOwnTasks = 16;
// The religious-title step runs on this day of the month, counted from 0.
constexpr int32_t DayReligiousTitleDay = 6;

// Runs the character operation over the snapshot as one parallel pass.
template <typename Work>
void RunCharacterPass(int32_t phase, std::vector<CCharacter*>& snapshot, Work work)
{
    ParallelPass::Run(phase, snapshot.size(), [&snapshot, &work](size_t begin, size_t end) {
        for (size_t index = begin; index < end; ++index)
            work(*snapshot[index]);
    });
}

}  // namespace

void CCurrentGameState::DailyUpdate()
{
    PumpFrame(false);
    if (m_VassalTitlesChanged) {
        m_VassalTitlesChanged = false;
        for (CCharacter* character : m_CharacterManager->GetCharacters()) {
            if (&character->GetLiege() == character && character->GetRealmBlock() != nullptr)
                WorkRecord::Note("vassal_titles", character->GetId());
        }
    }
    CheckWars();
    // Parallel work must not draw from the synchronised generator; it reads the day's numbers drawn
    // here, at the same point of the day on every peer.
    int32_t randomTable[SyncRandomBufferSize];
    FillSyncRandomBuffer(randomTable);
    PumpFrame(false);

    // Characters made during the day wait for the next one; characters who die stay in today's passes.
    std::vector<CCharacter*> snapshot = m_CharacterManager->GetCharacters();
    RunCharacterPasses(snapshot, randomTable);
    m_CharacterManager->RebuildRulerList();
    PumpFrame(false);
    for (size_t index = 0; index < snapshot.size(); ++index) {
        snapshot[index]->DailyUpdate();
        if ((index + 1) % DaySerialPumpInterval == 0)
            PumpFrame(false);
    }
    PumpFrame(false);

    RunProvincePasses(randomTable);
    PumpFrame(false);
    RunDeathSweep();
    SweepCoalitions();
    UpdateOffmapPowersDaily();
    UpdateReligiousHeadCandidates();
    if (m_Interface != nullptr)
        m_Interface->OnDailyRefresh();
    m_Control->retired.clear();
    PumpFrame(false);
    if (IsHost() && m_GameRunning)
        RunAIPass();
    PumpFrame(false);
    CheckPlayerHeir();
    PumpFrame(false);
}

void CCurrentGameState::RunCharacterPasses(std::vector<CCharacter*>& snapshot, const int32_t* randomTable)
{
    RunCharacterPass(TICK_PHASE_RULER_FIGURES, snapshot, [](CCharacter& character) { character.UpdateRulerFigures(); });
    RunCharacterPass(TICK_PHASE_DEMESNE, snapshot, [](CCharacter& character) { character.UpdateDemesneIfDue(); });
    RunCharacterPass(TICK_PHASE_PRIVATE_CACHES, snapshot,
                     [randomTable](CCharacter& character) { character.UpdatePrivateCaches(randomTable); });
    RunCharacterPass(TICK_PHASE_CLEANUP, snapshot, [](CCharacter& character) { character.DailyCleanup(); });
    RunCharacterPass(TICK_PHASE_SCRIPT_TRIGGERS, snapshot,
                     [randomTable](CCharacter& character) { character.DailyScriptTriggers(randomTable); });
    RunCharacterPass(TICK_PHASE_PRIVATE_UPDATE, snapshot,
                     [randomTable](CCharacter& character) { character.DailyPrivateUpdate(randomTable); });
    RunCharacterPass(TICK_PHASE_RELATIONS, snapshot, [](CCharacter& character) { character.UpdateRelationsDaily(); });
}

void CCurrentGameState::RunProvincePasses(const int32_t* randomTable)
{
    const CMap* map = CMap::AccessInstance();
    const size_t count = map != nullptr ? size_t(map->GetProvinceCount()) : 0;
    const CDate today = GetCurrentDate();
    auto provinceAt = [map](size_t index) -> CProvince& { return *map->GetProvinces()[index]; };
    ParallelPass::Run(TICK_PHASE_PROVINCE_CHECK, count, [&](size_t begin, size_t end) {
        for (size_t index = begin; index < end; ++index) {
            CProvince& province = provinceAt(index);
            if (province.IsLand())
                province.DailyCheck(today, randomTable);
        }
    });
    ParallelPass::Run(TICK_PHASE_PROVINCE_UPDATE, count, [&](size_t begin, size_t end) {
        for (size_t index = begin; index < end; ++index) {
            CProvince& province = provinceAt(index);
            if (province.IsLand())
                province.DailyUpdate(today);
        }
    });
    for (size_t index = 0; index < count; ++index) {
        provinceAt(index).DailyFinish(today);
        if ((index + 1) % DaySerialPumpInterval == 0)
            PumpFrame(false);
    }
}

void CCurrentGameState::RunAIPass()
{
    m_AIPassRunning = true;
    CSyncRandomLock lock(true);
    if (m_DayOfMonth == DayReligiousTitleDay)
        WorkRecord::Note("religious_titles", uint32_t(m_DayCount));
    PumpFrame(false);
    if (AIEnabled) {
        std::vector<CCharacterAI*> work;
        size_t walked = 0;
        for (const auto& [id, ai] : m_Control->ai) {
            CCharacter& character = ai->GetCharacter();
            const CCharRulerData* ruler = character.GetRulerData();
            const bool dying = ruler != nullptr && (ruler->m_Flags1 & RULER1_DEATH_PENDING) != 0;
            if (character.IsValid() && !dying && character.IsAliveNow())
                work.push_back(ai.get());
            if (++walked % DaySerialPumpInterval == 0)
                PumpFrame(false);
        }
        PumpFrame(false);
        if (!work.empty()) {
            std::stable_sort(work.begin(), work.end(), [](const CCharacterAI* a, const CCharacterAI* b) {
                return a->GetRunCost() > b->GetRunCost();
            });
            // The most expensive objects run alone; the rest in groups of about a 64th of the list.
            std::vector<std::pair<size_t, size_t>> groups;
            const size_t own = std::min(work.size(), DayAIOwnTasks);
            for (size_t index = 0; index < own; ++index)
                groups.emplace_back(index, index + 1);
            const size_t batch = std::max<size_t>(1, work.size() / 64);
            for (size_t index = own; index < work.size(); index += batch)
                groups.emplace_back(index, std::min(work.size(), index + batch));
            ParallelPass::RunEach(TICK_PHASE_AI, groups.size(), [&groups, &work](size_t group) {
                for (size_t index = groups[group].first; index < groups[group].second; ++index)
                    work[index]->Update();
            });
            PumpFrame(false);
            for (size_t index = 0; index < work.size(); ++index) {
                WorkRecord::Note("ai_planner", work[index]->GetCharacter().GetId());
                if ((index + 1) % DayPlannerPumpInterval == 0)
                    PumpFrame(false);
            }
        }
        PumpFrame(false);
    }
    m_AIPassRunning = false;
}

void CCurrentGameState::CheckPlayerHeir()
{
    CCharacter& heir = m_PlayerCharacter->GetHeir();
    if (m_CachedHeir == nullptr) {
        m_CachedHeir = &heir;
        return;
    }
    if (&heir == m_CachedHeir)
        return;
    if (heir.IsValid()) {
        CMessageVariables variables;
        variables.Add("NEW_SUCCESSOR", heir.GetDisplayName());
        CCharacter* recipients[] = {m_PlayerCharacter};
        CMessageHandler::Instance().PostMessage("PLAYER_SUCCESSOR_CHANGED", variables, recipients, &heir,
                                                &GetNullCharacter(), &GetNullCharacter(), 0, nullptr);
    }
    m_CachedHeir = &heir;
}
