// The parts of CCurrentGameState that stay out of its header: control and AI objects, and the registers.
// Included by the world state's own source files only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <oneapi/tbb/concurrent_queue.h>

#include "korvathlib/graphics/color.h"
#include "source/ai/characterai.h"
#include "source/character/coalition.h"
#include "source/event/playerevent.h"
#include "source/eventscopevalue/eventscopevalue.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/pendingbloodline.h"
#include "source/gamestate/playedcharacterrecord.h"
#include "source/script/flagset.h"
#include "source/script/scriptstore.h"
#include "source/war/war.h"
#include "source/wonder/wonderrecord.h"

struct CCurrentGameState::SControl
{
    // Character id to control kind; a missing entry is the AI.
    std::unordered_map<uint32_t, int32_t> kinds;
    // Character id to the character's AI object. Every object's character is alive: a character that is
    // destroyed takes its object out first.
    std::unordered_map<uint32_t, std::unique_ptr<CCharacterAI>> ai;
    // Objects taken from their characters; they never touch them again.
    std::vector<std::unique_ptr<CCharacterAI>> retired;
};

struct CCurrentGameState::SRegisters
{
    std::vector<CUnit*> units;
    std::vector<std::unique_ptr<CPlayerEvent>> playerEvents;
    std::vector<CColor> regionColours;
    std::vector<std::unique_ptr<CWar>> activeWars;
    std::map<uint16_t, SWonderRecord> wonderRecords;
    std::vector<int64_t> endedWarNames;
    std::vector<std::vector<CPlayedCharacterRecord>> characterHistory;
    std::vector<SPendingBloodline> pendingBloodlines;
    std::vector<CKillList*> killLists;
    std::vector<std::unique_ptr<CEventScopeValue>> tooltipTargets;
    std::vector<std::unique_ptr<CCoalition>> coalitions;
    // Identities of units to delete after the day's work, pushed from any thread.
    tbb::concurrent_queue<CPersistentId> unitDeletions;
    // The world's own script flags, variables and saved event targets.
    CFlagSet worldFlags;
    CScriptStore worldScriptStore;
};
