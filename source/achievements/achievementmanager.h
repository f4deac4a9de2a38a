// CAchievementManager: the achievements of common/achievements.txt and the flags that decide whether a
// campaign may still earn them.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"

class CAchievementDefinition;
class CParser;

// One object, created on first use. Main thread, except the two flags the checksum task sets once.
class CAchievementManager
{
public:
    static constexpr const char* AchievementsFile = "common/achievements.txt";

    static CAchievementManager& Instance();

    CAchievementManager();
    CAchievementManager(const CAchievementManager&) = delete;
    CAchievementManager& operator=(const CAchievementManager&) = delete;
    ~CAchievementManager();

    // The file: every top-level key with a block is an achievement, in file order; one without an `id`
    // takes the number of achievements read so far, itself included. Each achievement read after an error
    // logs "Achievement read error " with the errors. The names are kept over later reads.
    void Read(CParser& parser);
    // Deletes the definitions and empties every list.
    void Clear();

    const std::vector<std::unique_ptr<CAchievementDefinition>>& GetDefinitions() const { return m_Definitions; }
    const std::vector<CString>& GetNames() const { return m_Names; }

    // The platform's statistics are available; false until the checksum task has found them.
    bool IsStatsReady() const { return m_StatsReady.load(std::memory_order_acquire); }
    void SetStatsReady(bool ready) { m_StatsReady.store(ready, std::memory_order_release); }
    // The content is the shipped content; true until the checksum task has compared it.
    bool IsNoMods() const { return m_NoMods.load(std::memory_order_acquire); }
    void SetNoMods(bool noMods) { m_NoMods.store(noMods, std::memory_order_release); }

    // The text the application keeps for the manager with a campaign (vc_data of saves), and the ids of
    // the achievements the campaign has earned (an ironman save's achievement list).
    const CString& GetSaveText() const { return m_SaveText; }
    void SetSaveText(const CString& text) { m_SaveText = text; }
    const std::vector<uint16_t>& GetEarnedIds() const { return m_EarnedIds; }
    void SetEarnedIds(const std::vector<uint16_t>& ids) { m_EarnedIds = ids; }

private:
    std::vector<std::unique_ptr<CAchievementDefinition>> m_Definitions;
    std::vector<CString> m_Names;
    CString m_SaveText;
    std::vector<uint16_t> m_EarnedIds;
    std::atomic<bool> m_StatsReady{false};
    std::atomic<bool> m_NoMods{true};
};
