// CCurrentGameState: the world state of the running campaign: its date and calendar, the host clock and
// the day tick, the human players and who controls each character, the AI objects, the record pools and
// the side registers other subsystems keep in it. Only commands change it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"

class CBloodline;
class CCharacter;
class CCharacterAI;
class CCloudFile;
class CFile;
class CCoalition;
class CLandedTitle;
class CParser;
class CScriptWriter;
class CCharacterManager;
class CDemesne;
class CColor;
class CEventScopeValue;
class CFlagSet;
class CGameRules;
class CHumanPlayer;
class CHumanPlayerList;
class CKillList;
class COrvelIdler;
class CSession;
class CPlayedCharacterRecord;
class CPlayerEvent;
class CProvince;
class CRecordPools;
class CScope;
class CScriptStore;
class CUnit;
class CWar;
class CWonder;
class CWonderType;
struct SWonderRecord;
struct SPendingBloodline;

// Who runs a character.
enum EControlKind : int32_t
{
    CONTROL_AI = 0,
    CONTROL_LOCAL_HUMAN = 1,
    CONTROL_OTHER_HUMAN = 2,
};

class CCurrentGameState : public CPersistent
{
public:
    static constexpr int32_t MaxGameSpeed = 4;

    // The one instance, or null before Create; never creates one.
    static CCurrentGameState* AccessInstance();
    // Makes the one instance, destroying an earlier one first; the caller runs Init next.
    static CCurrentGameState& Create();
    // Clears the instance for teardown and destroys it.
    static void Destroy();

    CCurrentGameState(const CCurrentGameState&) = delete;
    CCurrentGameState& operator=(const CCurrentGameState&) = delete;
    ~CCurrentGameState();

    void Init();
    // The first set-up of the world for a campaign: the game-rule values back to their defaults. Sets the
    // set-up flag, which the caller tests first.
    void SetUpWorld();
    bool IsWorldSetUp() const { return m_WorldSetUp; }
    // Empties the campaign's records and its game rules. Leaves the date, the start date, the players, the
    // interface and the save flags to loading and the game set-up.
    void Clear(bool teardown);

    // The date every date test reads: while history is replayed, the date of the entry that runs.
    const CDate& GetCurrentDate() const;
    // The current date of the world, 1.1.1 when there is no world.
    static CDate GetWorldDate();
    // Stores the date and recomputes the calendar values from it.
    void SetDate(CDate date);
    CDate GetStartDate() const { return m_StartDate; }
    void SetStartDate(CDate date) { m_StartDate = date; }
    // Whole 365-day years from the start date's year to the current year; 0 throughout the start year.
    int32_t GetTotalYearsPlayed() const;
    // Calendar values of the date, recomputed by SetDate and each day: whole years since year 0, month
    // 0 to 11, 0-based day of month and of year, the month's length, and days since 1 January of year 0
    // (the second count, year x 365 + day of year, is the same number).
    int32_t GetYear() const { return m_Year; }
    int32_t GetMonth() const { return m_Month; }
    int32_t GetDayOfMonth() const { return m_DayOfMonth; }
    int32_t GetDayOfYear() const { return m_DayOfYear; }
    int32_t GetDaysInMonth() const { return m_DaysInMonth; }
    int32_t GetDayCount() const { return m_DayCount; }
    int32_t GetYearDayCount() const { return m_DayCount; }

    // The host clock, once per unpaused frame: collects frame time and, on the host, posts one daily_tick
    // when the time of a day at the current speed has passed and no day is in progress.
    void AdvanceClock(float seconds);
    // Seconds of frame time one day takes at a speed (clamped to 0..4).
    static float GetSecondsPerDay(int32_t speed);
    // One day, run by the daily_tick command on every peer: the date moves on by 24 hours, a client_ping
    // goes out, then the daily work runs, the monthly work when the month changed and the yearly work when
    // the year changed, in that order.
    void DailyTick();
    void DailyUpdate();
    void MonthlyUpdate();
    // Also the yearly pass over unused temporary titles.
    void YearlyUpdate();
    // Before a new game or a load: every province without holdings, every title back to its file state and
    // the titles made in play deleted.
    void ResetWorld();

    int32_t GetGameSpeed() const { return m_GameSpeed; }
    // Clamped to 0..4.
    void SetGameSpeed(int32_t speed);
    float GetClockAccumulator() const { return m_ClockAccumulator; }
    bool IsDayInProgress() const { return m_DayInProgress; }
    // Platform seconds when a frame last ran, so that a long day keeps the window alive.
    double GetLastResponsiveFrame() const { return m_LastResponsiveFrame; }

    // Whole days since 1 January of year 0.
    static int64_t GetDayNumber(CDate date);

    // The active game view, not owned; null outside play.
    COrvelIdler* GetInterface() const { return m_Interface; }
    void SetInterface(COrvelIdler* view) { m_Interface = view; }

    // The players in joining order; the state owns them.
    CHumanPlayerList& GetHumanPlayers() { return *m_HumanPlayers; }
    const CHumanPlayerList& GetHumanPlayers() const { return *m_HumanPlayers; }
    // Appends a copy of the record.
    void AddHumanPlayer(const CHumanPlayer& record);
    // Removes the player of the record's machine (only marks it while the list is walked); the player's
    // full character, if any, returns to the AI.
    void RemoveHumanPlayer(const CHumanPlayer& record);
    // The first player on that machine, else the default record.
    CHumanPlayer& FindHumanPlayer(int32_t machineId);
    bool HasHumanPlayer(int32_t machineId) const;
    // The player on this machine (by the interface's session; without an interface, by the machine the
    // setup lobby announced), else the default record.
    CHumanPlayer& GetLocalPlayer();
    // The local machine while no game view runs: the setup lobby sets it when it announces its player;
    // -1 for none.
    int32_t GetLobbyMachine() const { return m_LobbyMachine; }
    void SetLobbyMachine(int32_t machineId) { m_LobbyMachine = machineId; }
    // The character the local player's record names; the null character while observing or without a game.
    static CCharacter& GetLocalCharacter();
    // Whether the local player plays a character rather than observing.
    bool IsLocalPlayerPlaying();
    // The character this machine's player was last given; the null character before.
    CCharacter& GetPlayerCharacter() const { return *m_PlayerCharacter; }
    // Makes the character the player character: its units move to the end of the unit list, and the
    // interface is told.
    void SetLocalPlayerCharacter(CCharacter& character);
    // Set by every change of control or of the player list; whoever shows the players clears it.
    bool ArePlayersChanged() const { return m_PlayersChanged; }
    void SetPlayersChanged(bool changed) { m_PlayersChanged = changed; }

    // Control. The control map, the AI objects (on the host only) and the characters' human flags are
    // kept in step by these.
    // The kind of the character's entry; CONTROL_AI without one.
    int32_t GetControlState(const CCharacter& character) const;
    bool IsAIControlled(const CCharacter& character) const { return GetControlState(character) == CONTROL_AI; }
    void SetControlState(CCharacter& character, int32_t kind);
    // A successor takes over the player of the character with the previous id (0: none).
    void SetCharacterHuman(CCharacter& character, uint32_t previousId);
    // The character leaves play: its entry goes, and on the host its AI object is destroyed at once or
    // retired.
    void RemoveHumanCharacter(CCharacter& character, bool destroyNow);
    // After a save is loaded: every ruler no player plays returns to the AI.
    void ReconcileControl();
    // Empties the control map and binds every player to the null character.
    void ClearControl();
    // Each player's character gets the kind of its machine, every other character the AI.
    void ApplyHumanPlayers();
    // On the host: AI objects for every character with a court of its own that no human plays.
    void StartAI();
    // The character's AI object, or null.
    CCharacterAI* FindAI(const CCharacter& character) const;
    size_t GetAICount() const;
    // AI objects taken from their characters, destroyed with the day's work.
    const std::vector<std::unique_ptr<CCharacterAI>>& GetRetiredAI() const;

    // The synchronised generator's draw count and seed as last stored; copied into every daily_tick.
    const std::vector<int32_t>& GetRandomRecord() const { return m_RandomRecord; }
    // Stores the generator's draw count and seed in the random record; returns the seed.
    int32_t StoreRandomRecord();

    // Out-of-sync checks. The checksum vector has up to ChecksumCount values at fixed positions; the world
    // positions (from ChecksumFirstWorld on) are taken only for daily_tick at random-log level 1 and above.
    static constexpr int32_t ChecksumCount = 49;
    static constexpr int32_t ChecksumFirstWorld = 4;
    // The name the dump shows for a position; empty past the last.
    static const char* GetChecksumName(size_t position);
    // Fills the vector for a command of the type, keeping what the positions it does not compute held,
    // then drops trailing zeros (a vector of zeros keeps its length).
    void ComputeChecksums(std::vector<int32_t>& checksums, int32_t commandType) const;
    // Compares what a command carried with the local values; every difference is dumped on the engine's
    // error channel, and the first of a campaign is reported. A shorter vector counts as padded with
    // zeros; an empty vector carries nothing to compare. True when they differ.
    bool CompareChecksums(const std::vector<int32_t>& received, const std::vector<int32_t>& local);
    // Posts one outofsynch command in the local player's name, the first time only.
    void ReportOutOfSync(const CString& text);
    bool IsOutOfSync() const { return m_OutOfSync; }
    void SetOutOfSync(bool outOfSync) { m_OutOfSync = outOfSync; }
    // Makes the session take and compare its checksums through the running world state.
    static void InstallChecksums(CSession& session);

    // The armies and fleets of the map, each once; not owned.
    const std::vector<CUnit*>& GetUnits() const;
    void AddUnit(CUnit& unit);
    // Takes out every fleet (fleets true) or every army.
    void RemoveUnitsOfKind(bool fleets);
    // Removes the unit from the world and destroys it, a fleet's carried armies first; a fleet carrying
    // loot at a holding of its own realm unloads it to its owner. The demesne whose list holds the unit,
    // or null for the owner's. Main thread.
    void DeleteUnit(CUnit& unit, CDemesne* demesne);
    // Queues the unit's identity for deletion after the day's work; any thread, the unit is not touched.
    void QueueUnitDeletion(const CUnit& unit);
    // Deletes every queued unit whose identity still finds one, in queue order.
    void DeleteQueuedUnits();
    // Set while a unit object is being destroyed.
    bool IsDeletingUnit() const { return m_DeletingUnit; }

    // The daily check of the wars: invalid wars end, emptied wars are wound up and deleted, and a liege
    // who enforced peace on more than five wars hears of it. A call during a check returns at once.
    void CheckWars();
    // The enforced-peace feature of the active expansions, set at start-up; on by default.
    static void SetEnforcedPeaceFeature(bool on);
    // Set by a demesne whose vassal list met a vassal of another liege; the next day refreshes the
    // independent rulers' vassal titles.
    void SetVassalTitlesChanged() { m_VassalTitlesChanged = true; }
    // Set while the day's AI pass runs.
    bool IsAIPassRunning() const { return m_AIPassRunning; }
    // The player character's heir as the day last saw it; null until the first day after a load or a
    // clear computed it.
    CCharacter* GetCachedHeir() const { return m_CachedHeir; }

    // Keeps the window drawn and its events pumped during long work inside a day or a command, at most
    // once per interval (0.03 s, 0.08 s at the highest speed, times the settings' factor): only while a
    // day is in progress or when forced, and only with frame smoothing on. Input, quitting and view
    // switches wait in the queue for the next real frame.
    void PumpFrame(bool force);
    // Frame smoothing is on at start; the console switches it.
    static void SetFrameSmoothing(bool on);
    static bool IsFrameSmoothing();
    // Set while the frame pump draws.
    static bool IsPumpingFrame();

    // Events waiting for a human player's answer. The id is the next of TakePlayerEventId.
    int32_t TakePlayerEventId() { return ++m_LastPlayerEventId; }
    int32_t GetLastPlayerEventId() const { return m_LastPlayerEventId; }
    void AddPlayerEvent(int32_t eventId, const CScope& scope, int32_t id);
    const std::vector<std::unique_ptr<CPlayerEvent>>& GetPlayerEvents() const;
    // Drops the events with the ids 1 and 2 and those no full character answers any more; the local
    // player's own open again in the interface.
    void ReopenPlayerEvents();
    void ClearPlayerEvents();

    // The colours of common/region_colors.txt (the mod's, when it replaces or extends the folder), in
    // file order.
    void LoadRegionColours();
    const std::vector<CColor>& GetRegionColours() const;

    // A character that is destroyed leaves every list and register of the state.
    void ForgetCharacter(CCharacter& character);

    // Coalitions, owned, in founding order. A new one over the title against the target has its first
    // member already.
    CCoalition& NewCoalition(CLandedTitle& title, CCharacter& target, CCharacter& firstMember);
    const std::vector<std::unique_ptr<CCoalition>>& GetCoalitions() const;
    // The day's sweep: every inactive coalition leaves the list (the others keep their order), is
    // detached from its target and deleted.
    void SweepCoalitions();

    // Wars. The running wars, owned.
    void AddActiveWar(std::unique_ptr<CWar> war);
    // The war's ownership passes to the caller; null when it is not running.
    std::unique_ptr<CWar> RemoveActiveWar(const CWar& war);
    const std::vector<std::unique_ptr<CWar>>& GetActiveWars() const;
    // The name's hash: 32-bit FNV-1 over its bytes taken as signed chars.
    static uint32_t HashWarName(const CString& name);
    // Records the name of an ended war so that no new war takes it; a name recorded again is kept once.
    void RememberEndedWarName(const CString& name);
    // The same from a saved hash: the register stays sorted and free of duplicates in any order of input.
    void RememberEndedWarHash(int32_t hash);
    // Sign-extended hashes in ascending unsigned order.
    const std::vector<int64_t>& GetEndedWarNames() const;
    // An active war has exactly this name, or an ended war had it.
    bool IsWarNameUsed(const CString& name) const;

    // The wonder records province history keeps while it is replayed, one per province id.
    // Stores a copy; a province that has one already logs it and takes the new one.
    void StoreWonderRecord(const CProvince& province, const SWonderRecord& record);
    // The province's record, taken out; a default record, logged, when it has none.
    SWonderRecord TakeWonderRecord(const CProvince& province);
    // The province's record, made with the defaults (and logged) when it has none.
    SWonderRecord& GetWonderRecord(const CProvince& province);
    // Null when the province has no record.
    const SWonderRecord* FindWonderRecord(uint16_t province) const;
    // Every record of a known province and type becomes a wonder with its upgrades built and its history
    // ending in its top liege's ownership; the records are emptied.
    void CreateWondersFromHistory();
    // Every wonder's monthly update, over the handles collected first.
    void UpdateWondersMonthly();
    // The start-of-play work when the in-game view starts; for a campaign from a save it stops before the
    // work of new campaigns (the wonders of province history).
    void BeginPlay();

    // Saves. The state writes itself as the top-level keys of a save: the header the save lists read,
    // then, unless the writer's entry is named "meta", the whole campaign.
    // The world's own script flags, and its variables and saved event targets.
    CFlagSet& AccessWorldFlags();
    const CFlagSet& GetWorldFlags() const;
    CScriptStore& AccessWorldScriptStore();
    const CScriptStore& GetWorldScriptStore() const;
    void WriteHeader(CScriptWriter& writer) const;
    void WriteMembers(CScriptWriter& writer) const override;

    // Reading a save: one top-level key at a time, then the repairs the load needs. The repairs run once
    // after the read also when a key was reported, so that no error leaves the world half linked.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    int32_t AfterRead() override;
    bool RunsAfterReadOnErrors() const override { return true; }
    // The save being read is older than 2.1.0.1 and keeps several blocks as loose top-level keys.
    bool IsOldSaveLayout() const;

    // Loading a save and making it the running campaign.
    // The save at the path of the virtual file system, read into memory first; when that fails, read
    // again straight from the file. True when the save was read; false leaves an empty world that must
    // not be played.
    bool LoadGameFromFile(const CString& path);
    // The same from a cloud file; false as well when nothing could be read or the cloud read buffer is
    // held by another load.
    bool LoadGameFromCloud(const CCloudFile& file);
    // Empties the world, reads the save from the stream (text, binary, or a zip archive whose first
    // member with ".vlm" in its name is the save), and runs the repairs a loaded campaign needs.
    bool LoadGame(CFile& stream);
    // The buffer cloud saves are read into is held by one load at a time.
    static bool IsCloudReadBufferBusy();
    static void SetCloudReadBufferBusy(bool busy);
    // The control map after a load holds the session's players alone: each player's character, found
    // again by its id, gets the kind of the player's machine, and the local player's becomes the player
    // character. Saves carry no players.
    void BindPlayersToLoadedCharacters();
    // Every character's human flag follows the control map: set for a character a human controls,
    // cleared (and logged) for one the AI runs.
    void ApplyControlToHumanFlags();
    // The record pools after a load: an offmap power for every offmap power type that has none, and the
    // bloodlines whose founder is no character of the world are removed.
    void CreateMissingOffmapPowers();
    void AfterLoadBloodlines();
    // Removes every society that is no valid record or has no valid type; the number removed.
    int32_t RemoveInvalidSocieties();

    // What a save keeps of the campaign beyond its records.
    int32_t GetPlaythroughId() const { return m_PlaythroughId; }
    void SetPlaythroughId(int32_t id) { m_PlaythroughId = id; }
    // Seconds the campaign has been played.
    int32_t GetPlaythroughDuration() const { return m_PlaythroughDuration; }
    void SetPlaythroughDuration(int32_t seconds) { m_PlaythroughDuration = seconds; }
    const CString& GetSpecialEvent() const { return m_SpecialEvent; }
    void SetSpecialEvent(const CString& key) { m_SpecialEvent = key; }
    bool IsAlternateStart() const { return m_AlternateStart; }
    void SetAlternateStart(bool alternate) { m_AlternateStart = alternate; }
    bool IsLearningScenarioActive() const { return m_LearningScenarioActive; }
    void SetLearningScenarioActive(bool active) { m_LearningScenarioActive = active; }
    bool AreSocietiesGenerated() const { return m_SocietiesGenerated; }
    void SetSocietiesGenerated(bool generated) { m_SocietiesGenerated = generated; }
    bool AreArtifactsGenerated() const { return m_ArtifactsGenerated; }
    void SetArtifactsGenerated(bool generated) { m_ArtifactsGenerated = generated; }
    // The ids the next army or fleet and the next regiment take.
    int32_t GetNextUnitId() const { return m_NextUnitId; }
    void SetNextUnitId(int32_t id) { m_NextUnitId = id; }
    int32_t GetNextSubUnitId() const { return m_NextSubUnitId; }
    void SetNextSubUnitId(int32_t id) { m_NextSubUnitId = id; }
    // The folder of the save the campaign was loaded from, ending in '/'; empty for a new campaign.
    const CString& GetSaveFolder() const { return m_SaveFolder; }
    // The first player save of a campaign chooses it.
    void SetSaveFolder(const CString& folder) { m_SaveFolder = folder; }
    bool IsLoadedFromCloud() const { return m_LoadedFromCloud; }

    // The blocks of the campaign's other subsystems, each written at its place in the body.
    void WriteDelayedEvents(CScriptWriter& writer) const;
    void WriteObjectives(CScriptWriter& writer) const;
    void WriteNomads(CScriptWriter& writer) const;
    void WriteWars(CScriptWriter& writer) const;
    void WriteDiseases(CScriptWriter& writer) const;
    void WriteNomadRelations(CScriptWriter& writer) const;
    void WriteRecordPools(CScriptWriter& writer) const;
    void WriteQuests(CScriptWriter& writer) const;
    void WriteTradeRoutes(CScriptWriter& writer) const;
    // Reads a top-level key that belongs to one of those blocks; false when the key is none of theirs.
    bool ReadSubsystemMember(CParser& parser, int32_t key);
    // A wonder of the type in the province from the wonder pool; the null wonder when the pool takes none.
    CWonder& CreateWonder(const CProvince& province, const CWonderType& type, int32_t stage);

    // Whether the liege and vassal lists agree with the liege links; true until a campaign finished
    // loading and while the check is switched off.
    bool HasValidCharacterVassalRelations() const;
    // Set once the in-game view finished loading a campaign; script effects and deaths clear it for the
    // length of their work.
    bool IsRelationsCheck() const { return m_RelationsCheck; }
    void SetRelationsCheck(bool check) { m_RelationsCheck = check; }
    // Every ruler with a court of its own counts its trait kinds again.
    void RecountRulerTraits();

    // The lines of played characters: one chain per line, each record with the score its character left.
    void RecordPlayedCharacter(const CCharacter& old, const CCharacter& next);
    const std::vector<std::vector<CPlayedCharacterRecord>>& GetCharacterHistory() const;

    // Bloodlines history asked for, created when play begins.
    void AddPendingBloodline(const SPendingBloodline& pending);
    const std::vector<SPendingBloodline>& GetPendingBloodlines() const;
    // Creates every pending bloodline whose expansion content is active.
    void CreatePendingBloodlines();
    // A new bloodline of the type in the pool; the null bloodline when the pool takes none.
    CBloodline& CreateBloodline(const CString& type);

    // The characters' kill lists, longest first; lists of equal length keep their order.
    void RegisterKillList(CKillList& list);
    void UnregisterKillList(const CKillList& list);
    void SortKillLists();
    const std::vector<CKillList*>& GetKillLists() const;

    // Event targets a tooltip saves before the effect that saves them runs, by name keyword id: a name
    // saved again holds the new object.
    void SetTooltipEventTarget(int32_t name, const CScope& scope);
    // The target saved under the name, else a shared empty one.
    const CEventScopeValue& FindTooltipEventTarget(int32_t name) const;

    // Deaths asked for while script runs happen later, at the start of a day and during its work.
    void RequestDeathSweep() { m_DeathSweepRequested = true; }
    void RunDeathSweep();
    bool IsDeathSweepRequested() const { return m_DeathSweepRequested; }
    // The world's own linear-congruential seed, which AI answer delays advance (GameRandom).
    uint32_t& AccessGameRandomSeed() { return m_GameRandomSeed; }

    CCharacterManager& GetCharacterManager() { return *m_CharacterManager; }
    // The campaign's game rules; a new game starts with none chosen.
    CGameRules& GetGameRules() { return *m_GameRules; }
    const CGameRules& GetGameRules() const { return *m_GameRules; }
    CRecordPools& GetRecordPools() { return *m_RecordPools; }
    // Replaces every pool by a new empty one.
    void ResetRecordPools();
    void UpdateSocietiesMonthly();
    void UpdateOffmapPowersDaily();
    // After a history replay: a county holder that does not own its province's primary holding takes it
    // into its demesne, and one of a province without a primary holding takes the province.
    void ApplyHistoryToProvinces();

    // Set when the in-game view is entered: messages reach the player only then.
    bool IsInGame() const { return m_InGame; }
    void SetInGame(bool inGame) { m_InGame = inGame; }
    bool IsGameRunning() const { return m_GameRunning; }
    void SetGameRunning(bool running) { m_GameRunning = running; }
    bool IsLoadedFromSave() const { return m_LoadedFromSave; }
    void SetLoadedFromSave(bool loaded) { m_LoadedFromSave = loaded; }
    // While a save is being read: its version, four fields compared in order; empty otherwise.
    const std::vector<int32_t>& GetLoadingSaveVersion() const { return m_LoadingSaveVersion; }
    void SetLoadingSaveVersion(const std::vector<int32_t>& version) { m_LoadingSaveVersion = version; }
    // Set once the in-game view has started the campaign (after its first realm update): the sign that the
    // campaign runs.
    bool IsCampaignStarted() const { return m_CampaignStarted; }
    void SetCampaignStarted(bool started) { m_CampaignStarted = started; }
    // While set, a marriage makes the employers of both sides look again at their alliances and coalitions.
    bool IsMarriageAllianceSetting() const { return m_MarriageAlliance; }
    void SetMarriageAllianceSetting(bool on) { m_MarriageAlliance = on; }
    // Off while a batch changes many titles at once: realm successions are only marked for later.
    bool AreRealmUpdatesEnabled() const { return m_RealmUpdatesEnabled; }
    void SetRealmUpdatesEnabled(bool enabled) { m_RealmUpdatesEnabled = enabled; }
    // Set while the world is reset for a new game.
    bool IsResettingWorld() const { return m_ResettingWorld; }
    void SetResettingWorld(bool resetting) { m_ResettingWorld = resetting; }
    // The game is the first of an alternate start (first_alternate_start).
    bool IsFirstAlternateStart() const { return m_FirstAlternateStart; }
    void SetFirstAlternateStart(bool first) { m_FirstAlternateStart = first; }
    // The loaded save is one of this game's own (is_vosk_save); false for a save without the key.
    bool IsVoskSave() const { return m_VoskSave; }
    void SetVoskSave(bool own) { m_VoskSave = own; }
    bool IsInitialised() const { return m_Initialised; }
    // Set while Clear runs: code with side effects on other records skips them.
    bool IsClearing() const { return m_Clearing; }
    // Set while Clear runs before the state is destroyed.
    bool IsTearingDown() const { return m_TearingDown; }
    bool IsIronman() const { return m_Ironman; }
    void SetIronman(bool ironman) { m_Ironman = ironman; }
    bool IsBronzeman() const { return m_Bronzeman; }
    void SetBronzeman(bool bronzeman) { m_Bronzeman = bronzeman; }
    // The path the ironman game is saved under, below the user directory; the header's `ironman`.
    const CString& GetIronmanSavePath() const { return m_IronmanSavePath; }
    void SetIronmanSavePath(const CString& path) { m_IronmanSavePath = path; }
    // The ironman save is a cloud file.
    bool IsIronmanInCloud() const { return m_IronmanInCloud; }
    void SetIronmanInCloud(bool cloud) { m_IronmanInCloud = cloud; }

private:
    struct SControl;
    struct SRegisters;

    CCurrentGameState();
    // On the host: the character's AI object enters the map, made when it has none.
    void EnsureAI(CCharacter& character);
    // The AI object leaves the map for the retired list; the character's pointer is cleared.
    void RetireAI(CCharacter& character);
    bool IsHost() const;
    void ComputeCalendar();
    // The steps of the day's work, in their order.
    void RunCharacterPasses(std::vector<CCharacter*>& snapshot, const int32_t* randomTable);
    void RunProvincePasses(const int32_t* randomTable);
    void RunAIPass();
    void CheckPlayerHeir();
    // The unit's demesne as the deletion finds it, logging when the owner's list does not hold it.
    CDemesne* FindUnitDemesne(CUnit& unit, CDemesne* demesne);
    // The random log keeps days from the start date on, back to 10 days before the oldest date that
    // another player has reported.
    void ReportDayToRandomLog();
    // A top-level key no block of today's saves has: an entry of the older loose layout, else unexpected.
    int32_t ReadOldLayoutMember(CParser& parser, int32_t key);

    CDate m_StartDate = Date_1_1_1;
    std::unique_ptr<CHumanPlayerList> m_HumanPlayers;
    std::unique_ptr<CHumanPlayer> m_DefaultHumanPlayer;
    CCharacter* m_PlayerCharacter;
    std::unique_ptr<SControl> m_Control;
    std::unique_ptr<SRegisters> m_Registers;
    int32_t m_LastPlayerEventId = 0;
    int32_t m_LobbyMachine = -1;
    bool m_PlayersChanged = false;
    bool m_RelationsCheck = false;
    bool m_Clearing = false;
    bool m_TearingDown = false;
    CDate m_Date = Date_1_1_1;
    int32_t m_Year = 0;
    int32_t m_DaysInMonth = 0;
    int32_t m_DayOfMonth = 0;
    int32_t m_DayOfYear = 0;
    int32_t m_Month = 0;
    int32_t m_DayCount = 0;
    uint32_t m_GameRandomSeed = 0;
    // Seconds of frame time since the last day was posted.
    float m_ClockAccumulator = 0.0f;
    COrvelIdler* m_Interface = nullptr;
    int32_t m_GameSpeed = 0;
    std::vector<int32_t> m_RandomRecord;
    bool m_DayInProgress = false;
    double m_LastResponsiveFrame = 0.0;
    bool m_Ironman = false;
    bool m_Bronzeman = false;
    CString m_IronmanSavePath;
    bool m_IronmanInCloud = false;
    std::unique_ptr<CRecordPools> m_RecordPools;
    std::unique_ptr<CCharacterManager> m_CharacterManager;
    std::unique_ptr<CGameRules> m_GameRules;
    bool m_LoadedFromSave = false;
    bool m_RealmUpdatesEnabled = true;
    bool m_CampaignStarted = false;
    bool m_MarriageAlliance = false;
    std::vector<int32_t> m_LoadingSaveVersion;
    bool m_ResettingWorld = false;
    bool m_FirstAlternateStart = false;
    bool m_VoskSave = false;
    bool m_GameRunning = false;
    bool m_InGame = false;
    bool m_DeathSweepRequested = false;
    bool m_OutOfSync = false;
    bool m_Initialised = false;
    bool m_WorldSetUp = false;
    bool m_DeletingUnit = false;
    bool m_CheckingWars = false;
    bool m_VassalTitlesChanged = false;
    bool m_AIPassRunning = false;
    CCharacter* m_CachedHeir = nullptr;
    int32_t m_PlaythroughId = 0;
    int32_t m_PlaythroughDuration = 0;
    CString m_SpecialEvent;
    bool m_AlternateStart = false;
    bool m_LearningScenarioActive = false;
    bool m_SocietiesGenerated = false;
    bool m_ArtifactsGenerated = false;
    int32_t m_NextUnitId = 0;
    int32_t m_NextSubUnitId = 0;
    CString m_SaveFolder;
    bool m_LoadedFromCloud = false;
};
