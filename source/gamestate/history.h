// CHistory: the dated history of characters, provinces, titles, offmap powers and wars that builds the
// world of a new campaign, replayed forwards or backwards between two dates.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/date.h"

class CCharacter;
class CCharacterHistory;
class CHistoryNode;
class COffmapHistory;
class CParser;
class CProvinceHistory;
class CTitleHistory;
class CWar;
class CWarHistory;

// Created on first use. Loaded on a loading thread, run on the thread that sets the world up; never by
// two at once. The store owns every history node and every historical character it created; the live
// histories of provinces, titles and offmap powers only refer to the nodes they are handed. A war handed
// to the world as active takes its own history root with it.
class CHistory
{
public:
    // The store, created empty on first use.
    static CHistory& AccessInstance();
    // Null when there is none.
    static CHistory* GetInstance();
    static void Destroy();

    CHistory();
    CHistory(const CHistory&) = delete;
    CHistory& operator=(const CHistory&) = delete;
    ~CHistory();

    // Frees every history, historical character and historical war; the live histories of the map's
    // provinces and of the titles are emptied first so that none keeps a freed node.
    void Clear();
    // history/characters, one file per province of the map, history/titles, history/offmap_powers and
    // history/wars, then the flat list of entries sorted by date and priority.
    void LoadHistory();
    // Reads one character file to its end.
    void ReadHistoricalCharacters(CParser& parser);
    void FlattenEntries();
    void SortEntries();

    // Replays from one date to the other: forwards the entries dated after `from` up to `to`, backwards
    // those after `to` up to `from` taken back in reverse; then the war lists, the provinces' post-history
    // pass, the titles named after houses and the characters' lieges. A view of the world state is told
    // the progress after every entry and the end of the replay.
    void ExecuteHistory(CDate from, CDate to);
    // Hands the history up to the date to the live world: the characters' start-of-play passes, the
    // province, title and offmap power histories, ended wars remembered, active wars to the world state
    // without their entries dated after the world's date.
    void ApplyToWorld(CDate date);
    // The `effect` entries of characters and titles replayed forwards before play began; each is kept
    // once, in the order they registered.
    void AddDeferredEffect(CHistoryNode& entry);
    void RemoveDeferredEffect(CHistoryNode& entry);
    const std::vector<CHistoryNode*>& GetDeferredEffects() const { return m_DeferredEffects; }
    // Runs each registered effect once, unless the world came from a save, then forgets them all.
    void RunDeferredEffects(bool fromSave);
    // Takes the war out of both lists without deleting it.
    std::unique_ptr<CWar> RemoveWar(const CWar& war);

    bool IsRunning() const { return m_Running; }
    // The date of the entry being replayed; 0 after a replay.
    const CDate& GetDate() const { return m_Date; }
    void SetDate(CDate date) { m_Date = date; }

    const std::vector<CHistoryNode*>& GetEntries() const { return m_Entries; }
    // Kept for the loading statistics: the number of entries of the flat list.
    int32_t GetEntryCount() const { return int32_t(m_Entries.size()); }
    const std::vector<std::unique_ptr<CProvinceHistory>>& GetProvinceHistories() const { return m_Provinces; }
    const std::vector<std::unique_ptr<CTitleHistory>>& GetTitleHistories() const { return m_Titles; }
    const std::vector<std::unique_ptr<CCharacterHistory>>& GetCharacterHistories() const { return m_Characters; }
    const std::vector<std::unique_ptr<COffmapHistory>>& GetOffmapHistories() const { return m_Offmaps; }
    const std::vector<std::unique_ptr<CWar>>& GetActiveWars() const { return m_ActiveWars; }
    const std::vector<std::unique_ptr<CWar>>& GetInactiveWars() const { return m_InactiveWars; }
    // Appends a root's leaves to the flat list as loading does; for content made in code.
    void AddRoot(CHistoryNode& root) { m_Entries.push_back(&root); }
    // A historical war read elsewhere joins the inactive list; the store keeps its history root.
    void AddWar(std::unique_ptr<CWar> war, std::unique_ptr<CWarHistory> root);

private:
    void LoadProvinceHistories();
    void LoadTitleHistories();
    void LoadOffmapHistories();
    void LoadWarHistories();
    void UpdateWarLists();
    void ForgetLiveHistories();
    // Drops every node of the root from the flat list.
    void RemoveRootEntries(const CHistoryNode& root);

    std::vector<CHistoryNode*> m_Entries;
    std::vector<CHistoryNode*> m_DeferredEffects;
    std::vector<std::unique_ptr<CProvinceHistory>> m_Provinces;
    std::vector<std::unique_ptr<CTitleHistory>> m_Titles;
    std::vector<std::unique_ptr<CCharacterHistory>> m_Characters;
    std::vector<std::unique_ptr<COffmapHistory>> m_Offmaps;
    std::vector<std::unique_ptr<CWarHistory>> m_WarHistories;
    std::vector<std::unique_ptr<CCharacter>> m_HistoricalCharacters;
    std::vector<std::unique_ptr<CWar>> m_ActiveWars;
    std::vector<std::unique_ptr<CWar>> m_InactiveWars;
    bool m_Running = false;
    CDate m_Date = Date_1_1_1;
};
