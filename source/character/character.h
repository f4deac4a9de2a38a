// CCharacter: the record of one person of the world: identity, names, dates, family and court links,
// culture, religion, dynasty, government, traits, attributes and state flags, with the lazily created
// ruler data that holds everything political.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/date.h"
#include "korvathlib/id/persistentidobject.h"
#include "source/character/characterattributes.h"
#include "source/character/charactertypes.h"
#include "source/nickname/nickname.h"

class CCharacterAI;
class CAmbition;
class CFocusType;
class CPlot;
class CPlotType;
class CCharacterAction;
class CCharacterInteraction;
class CCoalition;
class CTributaryType;
class CUnit;
class SubUnit;
class CDiplomaticRelation;
class CElectorRecord;
class COpinionModifier;
class COpinionQuery;
class COpinionRecord;
class CScriptWriter;
class CParser;
class CWar;
class CCharPendingLinks;
class CCharPlayerData;
class CCharRealmBlock;
class CCharRulerData;
class CCulture;
class CDecision;
class CDemesne;
class CDynasty;
class CGovernment;
class CJobTitle;
class CKillList;
class CLandedTitle;
class CKeyedModifier;
class CModifier;
class CMinorTitle;
class CModifierEntry;
class CNomad;
class CProvinceTechnology;
class CPendingScriptEntry;
class CProvince;
class CReligion;
class CReligiousTitle;
class CSociety;
class CTitle;
class CTooltipText;
template <class T>
class CPointerList;
class CTrait;
struct SDeathContext;
class CBloodline;

class CCharacter : public CPersistentIdObject
{
public:
    // Every character link starts at the null character, employer, host and liege at the character itself.
    // A light record is not reset and never valid. A full one with ruler data gets it at once; one without
    // gets a pending-links record instead, for the history or save reader that fills it.
    CCharacter(bool light, bool withRulerData);
    ~CCharacter() override;

    // {66, the character manager's next id}; then as AssignIdentity.
    virtual void AssignNewIdentity();
    // Registers the identity, makes the character its own employer and host and spreads its periodic
    // work by its id.
    virtual void AssignIdentity(const CPersistentId& id);
    // Creates the ruler data when missing and sets or clears its human-controlled flag.
    virtual void SetPlayer(bool human);

    // The character found by its identity, else the null character.
    static CCharacter& Find(const CPersistentId& id);
    // Characters alive at the moment; every construction counts up, every destruction down.
    static int32_t GetLiveCount();
    // The age thresholds copied from the game constants when the first character was made.
    static int32_t GetAdulthoodAge(bool female);
    static int32_t GetMarriageAge(bool female);

    bool IsValid() const { return (m_Flags & CHARACTER_VALID) != 0; }
    uint32_t GetId() const { return GetPersistentId().GetId(); }
    uint8_t GetFlags() const { return m_Flags; }
    void SetFlag(uint8_t flag, bool on);
    bool IsFemale() const { return (m_Flags & CHARACTER_FEMALE) != 0; }
    void SetFemale(bool female) { SetFlag(CHARACTER_FEMALE, female); }

    // Ruler data, pending links and player data: null until created.
    CCharRulerData* GetRulerData() const { return m_RulerData.get(); }
    CCharPendingLinks* GetPendingLinks() const { return m_PendingLinks.get(); }
    CCharPlayerData* GetPlayerData() const { return m_PlayerData.get(); }
    CCharRulerData& EnsureRulerData();
    // Creates the ruler data with the birth date's 0-based day and month; nothing when it exists.
    CCharRulerData& EnsureRulerDataWithBirthday();
    CCharPendingLinks& EnsurePendingLinks();
    CCharPlayerData& EnsurePlayerData();
    // Deletes the player data, logging whose it was.
    void DeInitPlayerData();
    // Deletes the ruler data with its realm block; a dead character keeps its dates.
    void ReleaseRulerData();
    // Creates the ruler data when missing and a new realm block with its demesne; callers call it only
    // while the realm block is missing.
    CCharRealmBlock& CreateRealmBlock();
    // The realm block, created with the ruler data when missing.
    CCharRealmBlock& EnsureRealmBlock();
    CCharRealmBlock* GetRealmBlock() const;
    // The two event spreads and the monthly day of the ruler data, from the id.
    void UpdateSpreadDays();
    // The AI object of the ruler data, which the world state owns; null without ruler data or AI.
    CCharacterAI* GetAI() const;
    // Stores the pointer, creating the ruler data when missing.
    void SetAI(CCharacterAI* ai);

    // Null until the first kill and again after the last entry is removed.
    CKillList* GetKillList() const { return m_KillList.get(); }
    // The victim becomes immune to pruning; the list is created and registered with the world state on the
    // first kill. A victim killed twice is listed twice.
    void AddToKillList(CCharacter& victim);
    // Removes the victim's first entry; the list is destroyed when empty.
    void RemoveFromKillList(const CCharacter& victim);

    const CString& GetBirthName() const { return m_BirthName; }
    void SetBirthName(const CString& name) { m_BirthName = name; }
    const CString& GetNameOverride() const { return m_NameOverride; }
    void SetNameOverride(const CString& name) { m_NameOverride = name; }
    // Null when the character has no special title.
    const CString* GetSpecialTitle() const { return m_SpecialTitle.get(); }
    // An empty text removes the special title.
    void SetSpecialTitle(const CString& title);
    // The name override when set, else the birth name.
    const CString& GetFirstName() const;
    // With the title flag the first name; otherwise the given name, else the first name. A culture that
    // puts the dynasty first puts a valid dynasty's differing name before it.
    CString GetListName(bool withTitle, const CString* name) const;
    // A character without a birth name takes the text as its birth name; else the text becomes its name.
    void SetName(const CString& name);
    // The character goes by its birth name again.
    void ResetName() { m_NameOverride.clear(); }
    const CNickname& GetNickname() const { return *m_Nickname; }
    void SetNickname(const CNickname& nickname) { m_Nickname = &nickname; }
    // The character is known by the nickname from now on; the null nickname takes its nickname away.
    void GiveNickname(const CNickname& nickname);
    // Takes the nickname away when it is the character's current one.
    void RemoveNickname(const CNickname& nickname);

    // Names in texts. A title may be the null title, an override name null. The first name with the regnal
    // number the title counts for it (duchies and above, and religious heads).
    CString GetFirstName(const CLandedTitle& title, const CString* overrideName) const;
    // The first words of the two first names are the same, directly or through the name forms of the
    // cultures.
    bool IsSameRegnalName(const CCharacter& other, const CString* overrideName) const;
    // The surname formed from the father's first name under the culture's patronym rules; empty without.
    CString GetPatronymic() const;
    CString GetFirstNameWithPatronymic(const CLandedTitle& title) const;
    // The first name and the dynasty's name in the culture's order.
    CString GetNameWithDynasty(const CLandedTitle& title) const;
    // The same with the patronymic after the first name.
    CString GetNameWithDynastyAlt(const CLandedTitle& title) const;
    // The NAME of titled patterns: with or without regnal number, the dynasty first where the culture says.
    CString GetNameForTitle(bool withRegnalNumber, const CLandedTitle& title, const CString* overrideName) const;
    // The title the character is known by: the head title of its religion it holds, else its primary
    // title, a barony giving way to a family palace.
    CLandedTitle& GetNamingTitle() const;
    // The name shown in every text: rank, name, holding, nickname and surname. Nothing is cached: each call
    // resolves one pattern.
    CString GetDisplayName(const CLandedTitle& title, const CString* overrideName, bool withoutRegnalNumber) const;
    CString GetDisplayName() const;
    // The long name of the character window: rank, name, nickname and holding together.
    CString GetFullDisplayName() const;
    // "TITLED_NAME" with the rank word, the name and the holding; a plain name has no regnal number.
    CString GetTitledName(const CLandedTitle& title, bool plainName) const;
    // "TITLED_FIRST_NAME": rank word and first name, for greetings.
    CString GetTitledFirstName(const CLandedTitle& title, bool rankWord, bool withRegnalAndJobs) const;
    // "NAME_WITH_HOLDING": the name and the holding of the naming title.
    CString GetNameWithHolding() const;
    // The name with the house, trimmed, lower-cased and without accents, for sorting.
    CString GetSortName() const;
    CString GetDynastySortName() const;
    // The fullest name that fits the length: titled, then with the house, then the first name alone.
    CString GetNameFittingLength(int32_t maxLength) const;
    // A new holder of a title whose holders are named by it takes the given name, else one of its names.
    void TakeTitleName(const CLandedTitle& title, const CString& name);
    // The single rank word of the character; with parents, its relation to a titled parent.
    CString GetTitle(bool includeParents) const;
    // The text of the highest title held, else of the court position.
    CString GetHighestTitleText() const;
    // One line per title the character window lists, with the title it is heir to when few are listed.
    CString GetHighestTitlesText() const;
    // The titles the character window lists: the religious head title, the highest tier of the title list
    // (a family palace first when it outranks it), then the council job and the court titles.
    void GetDisplayedTitles(std::vector<const CTitle*>& titles) const;

    // Relations, from this character's side toward the other.
    int32_t GetRelationKind(const CCharacter& other, bool skipFriends) const;
    int32_t GetInLawKind(const CCharacter& other) const;
    // The relation word; with acquaintance a plain word when nothing closer applies.
    CString GetRelationTypeName(const CCharacter& other, bool acquaintance) const;
    // Whether the religion rules forbid the kinship for marriage; the weight of the kinship when forbidden.
    bool IsForbiddenKin(const CCharacter& other, bool otherKin, bool uncleNiece, bool cousin, int32_t* weight,
                        bool sibling, bool parentChild, bool spouse, bool spouseCombination) const;
    // The marriage rules of the two religions decide the flags.
    bool IsForbiddenKinForMarriage(const CCharacter& other, int32_t* weight) const;
    bool IsMatrilinealPartnerOf(const CCharacter& other) const;
    // Appends children (and grandchildren), parents and siblings (and nephews), grandparents, uncles and
    // great-uncles, each once; the character itself is left out.
    void GetCloseFamily(std::vector<CCharacter*>& family, bool grandchildren, bool nephews, bool grandparents,
                        bool uncles, bool greatUncles) const;
    // This character's valid children but the excluded one, and with grandchildren theirs, each once.
    void AddSiblingsVia(const CCharacter& excluded, std::vector<CCharacter*>& family, bool grandchildren) const;
    // The parent whose first title ranks higher; the father on ties unless the union is matrilineal.
    CCharacter& GetHigherRankedParent() const;
    bool IsFriendOf(const CCharacter& other) const;
    bool IsRivalOf(const CCharacter& other) const;
    bool IsImprisoned() const;
    // The ruler data marks the character to die.
    bool IsMarkedToDie() const;
    // Not marked to die and alive on today's date.
    bool IsLivingNotDying() const;
    // Carries the trait keyed "bastard".
    bool HasBastardTrait() const;

    // Held titles.
    // The first barony of the title list that has a holding and is no family palace.
    CLandedTitle& GetFirstBarony() const;
    // The highest tier held (0: none), and the title that gives it; with family, the parents' and heir titles.
    int32_t GetHighestTitleTier(bool includeFamily, bool skipTemporary, CLandedTitle** title) const;
    bool IsLanded() const;
    int32_t GetMaxCommanders() const;
    int32_t CountCommanders() const;
    void GetMinorTitleHolders(const CMinorTitle& title, std::vector<CCharacter*>& holders, bool worldSearch) const;
    int32_t CountMinorTitleHolders(const CMinorTitle& title, bool worldSearch) const;
    // Appends the highest-ranked titles not yet listed (landed but primary baronies, the council job, the
    // minor titles) until the list holds the wanted count.
    void GetPrimaryTitles(std::vector<const CTitle*>& titles, int32_t wanted) const;

    // Minor and job titles.
    bool HoldsMinorTitle(const CMinorTitle& title) const;
    bool CanGrantMinorTitle(const CMinorTitle& title, bool skipConditions, bool skipLimits) const;
    // Whether the grantor may give this character the title of any kind.
    bool CanReceiveTitle(const CTitle& title, const CCharacter& grantor, bool skipConditions, bool skipLimits,
                         bool ignoreHeld, bool replaceJob) const;
    // Gives the title with its gain effect; false when the title is not valid.
    bool GiveMinorTitle(CMinorTitle& title, bool withMessage);
    // Kind 0 lose, 1 retire, 2 death effect.
    void RemoveMinorTitle(CMinorTitle& title, int32_t kind);
    // Brings the built-in titles in line with family and rank; with check only it changes nothing and
    // answers whether a title would change.
    bool UpdateAutomaticMinorTitles(bool checkOnly);
    void GiveJobTitle(const CJobTitle& job);
    // Kind 0 lose, 1 retire, 2 death effect.
    void RemoveJobTitle(int32_t kind);
    // The same; markRefresh and postMessage are handed to LeaveCouncil when the character leaves the
    // councils.
    void RemoveJobTitle(bool markRefresh, bool postMessage, int32_t kind);
    bool CanBeAssignedJob(CString* reason) const;
    // Stores the council job action (null: none) and its province (0: none; none for an action away from the
    // map); a notified assignment is dated today and told to the player.
    void SetJobAction(const CCharacterAction* action, uint16_t province, bool notify);
    // The current job action works in the province: the character is not secluded and the action is away
    // from the map or set there.
    bool IsJobActionInProvince(uint16_t province) const;
    // The job action under way: the null action without one.
    const CCharacterAction& GetJobAction() const;
    // The province of the job action; 0 for none.
    uint16_t GetJobActionLocation() const;
    // A councillor at its liege's court takes up the default action of its seat, in the liege's capital.
    void SetDefaultJobAction();
    // Whether the current job action may go on (the caller guarantees ruler data).
    bool IsJobActionAllowed() const;

    // Voting titles and the council.
    // Whether the character holds a voting title: its job, else a minor title (its position in the held list
    // is written), else a landed title of its demesne.
    bool GetCouncilJobTitleIndex(int32_t* minorPosition) const;
    // Appends the voting job, then the voting minor titles, then the voting landed titles of the demesne.
    void GetVotingTitles(std::vector<CTitle*>& titles) const;
    // Loses one voting title with the effect of the kind; a landed title is destroyed.
    void LoseVotingTitle(CTitle& title, bool withMessage, int32_t kind);
    // Every voting title, each with its message.
    void LoseVotingTitles(int32_t kind);
    // The bond to the court changes: court honours go, the job is retired and a landed character holds its
    // own court.
    void LoseCourtTitles();
    // Leaves the councils of the employer, the liege and the host, each once.
    void LeaveCouncil(bool markRefresh, bool postMessage, const CJobTitle& job);
    // Removes every held minor title (religious ones only when asked) with the effect of the kind.
    void RemoveAllMinorTitles(bool religiousToo, int32_t kind);
    bool HasReligiousMinorTitle() const;

    // Commanders, always appointed by the local player's character.
    bool CanBeAppointedCommander(const CMinorTitle& title, bool asThirdCharacter) const;
    // Fills up to count commander posts of the ruler (0: every free post) from its vassals, courtiers and
    // prisoners, best first, never with an excluded character or a player's.
    static void AutoAppointCommanders(CCharacter& ruler, const std::vector<CCharacter*>& excluded, int32_t count);
    // One post, never given to the excluded character.
    static void AppointReplacementCommander(CCharacter& ruler, CCharacter& excluded);

    // The heir the ruler chose; the null character without a realm.
    CCharacter& GetDesignatedHeir() const;
    // Updates the realm unless the heir is the one chosen already.
    void SetDesignatedHeir(CCharacter& heir);
    // Succession: the scratch score that orders candidates while a line is built, compared unsigned (so
    // -1 ranks first); nothing reads it after the build.
    uint32_t GetSuccessionScore() const { return m_SuccessionScore; }
    void SetSuccessionScore(uint32_t score) { m_SuccessionScore = score; }
    // No family palace, and the religion (when it leaves it unset, its group) lets rulers designate heirs.
    bool CanDesignateHeir() const;
    // An entry of the ruler data's flagged list carries its flag; no such list is kept yet: false.
    bool HasFlaggedListEntry() const;
    // The ruler data's byte of the title the title database designates; none is designated yet: false.
    bool GetTitleIndexedFlag() const;
    // A merchant republic of duchy tier or above under no merchant-republic overlord, nor one above it.
    bool IsTopOfGovernmentGroup(bool recomputeLiege, bool updateGovernments) const;
    // The character's score as a candidate of a patrician election for the family palace title: 0 for an
    // invalid title; else ten per year of age with the whole prestige and wealth. The text is not written.
    int32_t GetPatricianScore(const CLandedTitle& palace, CString* tooltip, bool forSuccession) const;
    // Whether the candidate may follow this character under the law: a bastard of this character's dynasty
    // never may, except under the laws that ignore blood.
    bool TestSuccessionRelation(const CCharacter& candidate, int32_t law) const;
    // Carries the ruler data's dead flag, or is dead by its dates.
    bool IsDeadForSuccession() const;
    // The close kin: the highest first-title tier among them (the character's own only while landed), the
    // relative with it, and the relative with the largest realm.
    int32_t GetHighestKinTier() const;
    CCharacter& GetHighestRankedKin(int32_t& tier, bool onlyUnlanded) const;
    CCharacter& GetKinWithLargestRealm() const;

    // Family and rank tests.
    bool IsUnlandedSonOf(const CCharacter& parent) const;
    int32_t CountUnlandedSons() const;
    bool NeedsDynasty() const;
    // A new ruler without a house founds one and passes it on to its legitimate children and theirs.
    void EnsureDynasty();

    // Completing and repairing characters when a campaign starts.
    // The characters of a campaign as it starts: a new one validates spouses, houses and courts, then
    // traits, attributes and children's education, then the realms and commanders of the rulers; a loaded
    // one only re-registers every character with its court.
    static void RunCampaignSetUp(bool loadedFromSave);
    // Set while that set-up runs: the repairs that wait for a started campaign act during it.
    static bool IsCampaignSetUpRunning();
    // A made-up spouse, children, a father (dead when he would be past fifty) and siblings.
    void GenerateFamily();
    // Puts the character at a court that can keep it; force only registers it again where it is.
    void ValidateCourt(bool force);
    // Dead spouses become former spouses, the latest living spouse goes last, a woman keeps one living
    // husband, and one spouse of two at different courts joins the other.
    void ValidateSpouses();
    // Missing attributes, personality, childhood, education and leadership traits, and a ruler's starting
    // treasury, prestige and piety.
    void SetUpTraitsAndAttributes();
    // A child loses its education and gets a guardian from its employer's court; nothing with skip.
    void CheckChildEducation(bool skip);
    // The ruler's realm, council and council succession made current.
    void RefreshRealm();
    // Fills the free commander posts with the best-rated vassals and courtiers.
    void AppointCommanders();
    // The best educator for the child among its employer's courtiers; the child itself when none scores.
    static CCharacter& FindGuardian(CCharacter& child, int32_t mode);
    // Holds titles but no holding of its own to rule from, and no landless title.
    bool IsLandlessRuler() const;
    bool CanTakeConsorts() const;
    int32_t GetMarriageDemand(bool consortTest) const;

    // Marriage rules.
    // Whether the character may marry anyone now. The first rule that fails ends the test; its localised
    // reason is appended to the text when one is given.
    bool IsMarriageAllowed(CString* reason) const;
    // Whether the first may marry the second; the flags turn on the age, opposite-sex and spouse-count
    // rules. The kin rule always applies unless anyone may marry anyone.
    static bool CanMarryWith(const CCharacter& first, const CCharacter& second, bool checkAge, bool checkSexes,
                             bool checkCount);
    // 1 for a woman; for a man the number his religion allows.
    int32_t GetMaxWives() const;
    // The rank of a spouse when the dominant one of a union is chosen: 500 for the sex that carries the
    // line, plus 1000 per tier of the first demesne title.
    int32_t GetMarriageScore(bool matrilineal) const;
    // A man who may still take another wife keeps his betrothal to a woman when he marries someone else.
    bool KeepsBetrothalAfterMarriage() const;
    // Divorces the latest entry of the spouse list; nothing without a spouse.
    void DivorceLastSpouse();
    // The first holy-order title of the demesne of the character and of its lieges, up the chain from the
    // depth given (callers pass 0) to 6; the null title when none.
    CLandedTitle& FindHolyOrderInLiegeChain(int32_t depth) const;
    // Score changes; a character without ruler data keeps none.
    void AddPrestige(CFixedPoint amount);
    void AddPiety(CFixedPoint amount);
    // The monthly prestige and piety: every term of titles, vassals, offices, family, peace, holdings,
    // tributaries and dynasty, scaled by the capital's modifier. Written to the out value and returned;
    // an explanation gets one line per term. A character without ruler data gets 0 and no text. The
    // third value of the prestige form is not used.
    CFixedPoint GetMonthlyPrestigeBreakdown(CFixedPoint& total, CString* explanation, bool unused) const;
    CFixedPoint GetMonthlyPietyBreakdown(CFixedPoint& total, CString* explanation) const;
    // What the character's holdings and kinship pass to its liege each month, scaled by its opinion of
    // the liege; with self the opinion is left out (the ruler's own share of its holdings).
    CFixedPoint GetPrestigeToLiege(CFixedPoint& out, CString* explanation, bool self) const;
    CFixedPoint GetPietyToLiege(CFixedPoint& out, CString* explanation, bool self) const;
    // The monthly prestige and piety the modifiers of the character's own provinces and extra holdings give.
    CFixedPoint GetProvincePrestige(CFixedPoint& out) const;
    CFixedPoint GetProvincePiety(CFixedPoint& out) const;
    // The monthly prestige and piety of the character's tributary bonds, as suzerain and as tributary.
    CFixedPoint GetTributaryPrestige(CFixedPoint& out, CString* explanation) const;
    CFixedPoint GetTributaryPiety(CFixedPoint& out, CString* explanation) const;
    // The monthly pass's gain of prestige and piety for a living character with ruler data.
    void ApplyMonthlyPrestigeAndPiety();
    // The status line of character lists and messages: the name, the highest title or court position,
    // the liege and the age (or the death).
    void GetStatusInfo(CString& text, bool withoutRegnalNumber) const;
    // Regents and the marriage AI. A child, or a prisoner when asked, needs a regent.
    bool NeedsRegent(bool countImprisonment) const;
    // Whether this character may act as the ruler's regent.
    bool CanBeRegentOf(const CCharacter& ruler) const;
    // A landed character is left to the marriage AI only while it rules freshly; the reason on failure.
    bool CheckMarriageAiRulerRule(CString* text) const;
    // Whether the relative may arrange this character's marriages; the reason on failure.
    bool CanMarriageAiArrangeFor(const CCharacter& relative, bool checkRulerRule, CString* text) const;
    // Whether the candidate continues the ruler's house for a title of the succession law.
    bool IsDynasticHeir(const CCharacter& candidate, int32_t successionLaw) const;
    // The first heir of the realm's titles who continues the house; the null character.
    CCharacter& GetRealmPretender() const;
    // The first title that is not temporary; the null title.
    CLandedTitle& GetFirstActiveTitle() const;
    // The adult who brings the child up; the null character for an adult.
    CCharacter& GetEducator() const;
    // The capital province id of the realm; 0 without a realm.
    uint16_t GetCapital() const;
    // Stores the capital province id, creating the ruler data and the realm block when missing.
    void SetCapitalProvince(uint16_t province);
    // One of the held minor titles counts as purple born; false without ruler data.
    bool HoldsPurpleBornTitle() const;
    // Holds the minor title marked as the patrician heir's; false without ruler data.
    bool HoldsPatricianHeirTitle() const;
    // The list of the triggered modifiers active on the character; null without ruler data, which it does
    // not create.
    CPointerList<const CPendingScriptEntry>* GetTriggeredModifiers() const;
    // At the start of a new campaign a living character that holds titles keeps its own court, whoever
    // employed it before; its liege stays.
    void TakeOwnCourtIfLanded();
    // The province id where the character is (0: the null province) and, when asked, why.
    uint16_t GetActionLocationDesc(CString* text) const;

    CDate GetBirthDate() const { return m_BirthDate; }
    // Also stores the birthday in the ruler data.
    void SetBirthDate(CDate date);
    // 1.1.1: no death date.
    CDate GetDeathDate() const { return m_DeathDate; }
    void SetDeathDate(CDate date) { m_DeathDate = date; }
    // Birth date at or before today and today before the death date; a death date at or before 1.1.1 is
    // none.
    bool IsAliveNow() const;
    // The date every date test of the character reads: the world's date, 1.1.1 without a world.
    static CDate Today();
    // The cached age in whole years.
    int32_t GetAge() const { return m_Age; }
    void SetAge(int32_t age);
    // 0: mortal; else the age at which the character stopped ageing.
    int32_t GetImmortalAge() const { return m_ImmortalAge; }
    void SetImmortalAge(int32_t age);
    bool IsImmortal() const { return m_ImmortalAge != 0; }
    // Below the age of adulthood of its sex.
    bool IsChild() const { return m_Age < GetAdulthoodAge(IsFemale()); }
    // The age in whole years at the date, or at the death when that came first; never below 0.
    void UpdateAge(CDate date);
    // Births. Mother and father from the two by their sex (the null character fills a missing one); nothing
    // when both are valid and of one sex. Each valid parent lists the child.
    void SetParents(CCharacter& first, CCharacter& second);
    // The set-up of a child made up for a generated family (its parents set): the birth set-up of a known
    // father, with court, culture, religion and house from the mother when matrilineal; born today, not from
    // a pregnancy. Draws from the synchronised generator.
    void SetupNewborn(bool matrilineal);
    // Every attribute at 0 or below becomes a synchronised draw mod 10.
    void InitChildAttributes();
    // The percent chance that a child of this character comes with a twin (2 to 15).
    int32_t GetTwinChance() const;
    // Some child of the character has a twin.
    bool HasTwinChildren() const;
    // A first name of the culture's list of the character's sex, picked by the draw over the weights; the
    // percentile stands for naming after a relative. Empty when the list is.
    CString ChooseFirstName(uint32_t pick, int32_t percentile) const;
    uint32_t GetKillerId() const { return m_KillerId; }
    // The date of death as localised text; today for a character marked to die today.
    CString GetDeathDateText() const;
    // The death reason's date line: its text with DATE (the date of death) and AGE (whole years).
    CString GetDeathText() const;
    // How the character died, expanded with it as ROOT and its killer as FROM; empty while it has no death
    // reason.
    CString GetDeathReasonText() const;
    // The trait with the most negative health effect (the smaller of its health and health penalty, each
    // capped at 0), the first of equals; the default trait when no trait is below 0.
    const CTrait& GetDeadliestTrait() const;
    // -1: none.
    int32_t GetDeathCause() const { return m_DeathCause; }
    void SetDeathCause(int32_t cause, uint32_t killerId);
    // A death of the reason's key, with messages and no killer.
    void OnDeath(const CString& reason);
    // The one way a character dies, in a fixed order on every peer: marked dead, the people who care told
    // ("CHAR_DEATH" when sendMessages), on_death, the titles passed on, the wars left, then the estate
    // handed over and the ruler data freed. The reason is a keyword id, the killer an id number (0: none);
    // the first argument is ignored. Callers make sure the character is alive.
    void OnDeath(bool unused, bool sendMessages, int32_t deathReason, uint32_t killerId, bool pickReasonVariant,
                 bool handleOffmapJob);
    // A ruler that may have lost its last holding: unless it keeps one, it becomes a courtier. Its player
    // goes to the best dynasty member, its higher titles are vacated (it keeps pressed claims), it moves to
    // the target's court (moveToTarget) or into exile, its household disperses and its wars end or pass to
    // the instigator. Null arguments read as none.
    void OnBecomeUnlanded(const std::vector<CCharacter*>* vassals, CCharacter* target, bool moveToTarget,
                          CCharacter* instigator);
    // The dynasty member a played character hands its player to when it becomes unlanded: the best
    // relation weight plus first-title tier (halved for a woman), the earlier member on ties; the null
    // character when none qualifies.
    CCharacter& ChooseUnlandedPlayerSuccessor() const;
    // Every army and fleet of the demesne is disbanded, as the character becomes unlanded.
    void DisbandUnlandedArmies();
    // Every active tributary bond of the character ends; each suzerain hears "TRIBUTARY_LOST_UNLANDED".
    void FreeUnlandedTributaries();
    // Whether the character stays landed by taking land back (true: the caller stops).
    bool KeepLandAsNomad(const std::vector<CCharacter*>* vassals, CCharacter& other, CLandedTitle* title);
    // The vassal county this ruler would take back to stay landed (lowest score wins); with onlyOwnRealm
    // only vassals of its own realm; other is the court the ruler is about to move to. The null title.
    CLandedTitle& ChooseVassalCountyToTake(const std::vector<CCharacter*>& vassals, bool onlyOwnRealm,
                                           CCharacter& other) const;
    // The first vassal's own barony that may be taken back (no mercenary, holy order or family palace,
    // held and controlled by its holder or this ruler); the null title.
    CLandedTitle& ChooseVassalBaronyToTake(const std::vector<CCharacter*>& vassals) const;
    // Hands every landed title to its successor (the designated heir, when valid, takes them all) and
    // repairs lieges, claims and the player around them. Writes the primary heir's id and the receivers,
    // in the order they first received a title, when asked. stillAlive is false when called from death.
    // The player heir; the null character when none.
    CCharacter& PassOnTitles(CCharacter& heir, bool stillAlive, CPersistentId* primaryHeirId,
                             std::vector<CCharacter*>* receivers, bool replace);

    // Pregnancy and birth.
    // Delivers the children due today (one stillbirth roll for all of them), announces a pregnancy 60
    // days after conception, and fires the birth on-actions.
    void UpdatePregnancy();
    // The chance in 600 that the woman conceives by the man in one attempt; 0 when she cannot.
    static int32_t GetConceptionChance(const CCharacter& woman, const CCharacter& man);
    // One attempt; out of wedlock makes a lover's child, whose father is unknown when she is tied to another.
    static void TryConceive(CCharacter& woman, CCharacter& man, bool outOfWedlock);
    // A pregnancy due nine months from today; nothing without the mother's ruler data.
    static void Impregnate(CCharacter& mother, CCharacter& father, bool isBastard, bool fatherKnown);
    // The set-up of a child made from a pregnancy (its parents set): the legal and real father, court,
    // birth date, sex, health, fertility, line, name and birth traits; takes "pregnant" from the mother.
    void InitNewborn(bool fromMother, bool fatherKnown, bool fatherHidden, bool fromPregnancy);
    // The entries of the two pedigrees (each the character and four generations of forebears, at most 31,
    // missing parents included); a forebear the second shares with the first is left out and sets found.
    // An invalid second counts 31; an invalid first is swapped with the second.
    static int32_t CountDistinctAncestors(const CCharacter& first, const CCharacter& second, bool& found);
    // The child joins each bloodline of this parent that passes to it by the bloodline's inheritance.
    void PassBloodlinesTo(CCharacter& child) const;
    // The world's bloodlines that list the character, in the pool's order.
    void GetBloodlines(std::vector<CBloodline*>& bloodlines) const;
    // Whether the bloodline passes from the parent to the child (not yet born when invalid): by its
    // inheritance and the parent's sex, a matrilineal override for matrilineal unions and consorts' children;
    // the founder always passes it.
    static bool CanInheritBloodlineFrom(const CCharacter& parent, const CCharacter& child, const CBloodline& bloodline);
    // The child joins each of the parent's bloodlines that passes to it; a bastard only those that allow them.
    static void InheritBloodlines(const CCharacter& parent, CCharacter& child);
    // The caste trait the child's parents give it by their castes, holdings and the union's line; may be the
    // null trait.
    const CTrait& ChooseNewbornCaste() const;
    // The child's caste trait becomes the one its parents give, when it may have it.
    void InheritCaste();
    // The child's religious-branch trait becomes its father's (when he is the mother's latest spouse of the
    // child's faith and has one) or its mother's of the child's faith; none while the mother is a prisoner.
    void InheritReligiousBranch();
    // The first trait with a positive caste tier, and the first with a religious branch; the null trait when
    // none.
    const CTrait& GetCasteTrait() const;
    const CTrait& GetReligiousBranchTrait() const;

    // Natural death.
    // The health the monthly roll counts (thousandths): children's higher, idle strangers' at crowded
    // courts lower.
    int64_t GetNaturalDeathHealth() const;
    // The month's death threshold times 1000 at that health: a roll out of 119,987 below chance / 1000
    // kills.
    int64_t GetNaturalDeathChance(int64_t health) const;
    // The monthly roll; kills through OnDeath with the reason it picks.
    void CheckNaturalDeath();

    // The monthly pass on the character's monthly day: conception, long reigns, natural death and realm
    // upkeep.
    void MonthlyUpdate();
    // Marks the realm for its yearly review when the character may choose a focus.
    void SetYearlyRealmFlag();
    // The commanders beyond the allowed number, from the last position down.
    void GetExcessCommanders(std::vector<CCharacter*>& excess) const;

    // The character is antipope against the religious head title no longer: the title leaves its list and
    // the character hears "ANTI_POPE_CESSATION". Nothing when it held no such office on the title.
    void EndAntipope(CLandedTitle& title);

    // Focus, ambition and plot. The focus taken up; null: none.
    const CFocusType* GetFocus() const;
    // Takes up a focus chosen by weight with the seed among the focuses (education ones only when asked)
    // of positive weight for the character, and fires on_focus_selected; nothing without a candidate.
    void SelectFocus(int32_t seed, bool educationOnly);
    // A focus may be changed once CHANGE_FOCUS_YEARS have passed since it was taken up; the reason is
    // "CANNOT_CHANGE_FOCUS_UNTIL" otherwise.
    bool CanChangeFocus(CString* reason) const;
    // Gives up the focus and tells the character "FOCUSABORTED".
    void AbortFocus();
    // The character sets itself the ambition and hears "OBJECTIVEACQUIRED".
    void AcquireObjective(bool announce, int32_t seed, const CAmbition& ambition);
    // The character starts leading a plot of the type against the target; nothing while it leads one.
    void StartChosenPlot(int32_t seed, const CPlotType& type, CCharacter& target);
    // The plot the character leads; null: none.
    CPlot* GetPlot() const;
    // A member its society's conditions no longer admit is let go (on_character_kicked_from_society).
    void CheckSocietyMembership();

    // Family and court links: never null, the null character when missing.
    CCharacter& GetFather() const { return *m_Father; }
    void SetFather(CCharacter& father) { m_Father = &father; }
    CCharacter& GetMother() const { return *m_Mother; }
    void SetMother(CCharacter& mother) { m_Mother = &mother; }
    CCharacter& GetRealFather() const { return *m_RealFather; }
    void SetRealFather(CCharacter& father) { m_RealFather = &father; }
    CCharacter& GetRegent() const { return *m_Regent; }
    void SetRegent(CCharacter& regent) { m_Regent = &regent; }
    CCharacter& GetEmployer() const { return *m_Employer; }
    // The character serves the new employer: it leaves the old employer's list of those living elsewhere,
    // its liege follows (without side effects) and, when its top liege's primary title changed, its wards
    // lose their guardian. Nothing for an invalid character or the current employer.
    void SetEmployer(CCharacter& employer);
    // The plain store of the readers of saves and histories, which rebuild the court lists themselves.
    void StoreEmployer(CCharacter& employer)
    {
        m_Employer = &employer;
        NoteEmployerChange();
    }
    // Moves the character to the host's court and its wards along: the court lists of both demesnes and
    // the employer's list of those living elsewhere follow. A dead or dying character leaves its court and
    // joins none; an offmap ruler always keeps its own court.
    static void AddToCourt(CCharacter& character, CCharacter& host);
    // The guardian of this ward (the null character: none). A ward lives at its guardian's host's court;
    // one without a guardian goes back to its employer's court unless something keeps it where it is.
    void SetGuardian(CCharacter& guardian);
    // Counts the changes through SetEmployer, so that counts of courts know when to look again.
    static void NoteEmployerChange();
    static uint32_t GetEmployerChangeCount();
    CCharacter& GetHost() const { return *m_Host; }
    // The plain store; play moves characters with AddToCourt.
    void SetHost(CCharacter& host) { m_Host = &host; }
    // Itself when the character has no liege.
    CCharacter& GetLiege() const { return *m_Liege; }
    // The plain store of readers and set-up code; play changes lieges with the static SetLiege or
    // UpdateLiege.
    void SetLiege(CCharacter& liege) { m_Liege = &liege; }
    // Makes the vassal serve the new liege (the vassal itself: independent). Nothing for a null liege, an
    // invalid, dying or dead vassal, the current liege, a liege below the vassal in its chain, or when no
    // liege up from the new one outranks the vassal: a vassal of equal rank goes to that one's liege. The
    // third value is not used; keep and claim go to the war step, abort ends plots against the liege, the
    // title is the one through which the change happens (the null title: none), and bare limits the
    // change to the war and liege steps.
    static void SetLiege(CCharacter& vassal, CCharacter* newLiege, int32_t unused, bool keep, bool abort,
                         CLandedTitle& title, bool claim, bool bare);
    // The war and title step of a change of liege: the demesne's titles take their new liege titles,
    // wars the new hierarchy forbids end or lose the vassal, claims left behind go to the old liege, and
    // the tributary bonds up the old chain end.
    static void InvalidateWarsOnLiegeChange(CCharacter& vassal, CCharacter& newLiege, int32_t tier, bool keep,
                                            CLandedTitle& title, bool claim);
    // Stores ComputeLiege when it differs and applies what follows; with apply the employer and the court
    // follow the change as well.
    void UpdateLiege(bool apply);
    // UpdateLiege with its consequences, without the council-job refresh.
    void RecomputeLiege();
    // What a change of liege from the old to the new does to the titles, the employer and court, the wars
    // of a major revolt and a merchant family's palace; only while the game runs.
    void ApplyLiegeChange(CCharacter& oldLiege, CCharacter& newLiege, bool apply);
    // The top of the liege chain followed only while the primary tiers strictly rise.
    CCharacter& GetTopLiegeByTier() const;
    // The living spouses: the first is the primary spouse, the latest is last.
    const std::vector<CCharacter*>& GetSpouses() const { return m_Spouses; }
    // Appends to the list as it stands, for the readers of saves and histories that restore it.
    void AddSpouse(CCharacter& spouse) { m_Spouses.push_back(&spouse); }
    void RemoveSpouse(const CCharacter& spouse) { std::erase(m_Spouses, &spouse); }
    // The spouses who died.
    const std::vector<CCharacter*>& GetFormerSpouses() const { return m_FormerSpouses; }
    void RemoveFormerSpouse(const CCharacter& spouse) { std::erase(m_FormerSpouses, &spouse); }
    // Ordered by birth date, then by name byte by byte.
    const std::vector<CCharacter*>& GetChildren() const { return m_Children; }
    // A valid character lists the child once, in its sorted place.
    void AddChild(CCharacter& child);
    void RemoveChild(const CCharacter& child) { std::erase(m_Children, &child); }

    // Betrothal, spouses, consorts and lovers. Betrothals and consorts are kept on both sides; spouses
    // and lovers are added one side per call.
    // Ends the earlier betrothals of both, records the union's ties and fires on_betrothal for each side;
    // nothing when the first is dead and the second alive.
    static void Betroth(CCharacter& first, CCharacter& second);
    // Both alive: the spouse joins the list, in front (as the primary spouse) unless appended. The
    // partner who passes on the house in this union founds one in the spouse's culture when it has none.
    void AddSpouse(CCharacter& spouse, bool append);
    // A living character lists the spouse among the dead spouses once.
    void AddDeadSpouse(CCharacter& spouse);
    // Drops the first entry of the other from both spouse lists; nothing else changes on either side.
    void ForgetSpouse(const CCharacter& other);
    // Both of opposite sex and with ruler data: the consort leaves any earlier holder and follows this one.
    void AddConsort(CCharacter& consort);
    void RemoveConsort(CCharacter& consort);
    // Every consort goes, and this character leaves the one whose consort it is.
    void ReleaseAllConsorts();
    // With the opinion, this character gains opinion_lover toward the lover.
    void AddLover(CCharacter& lover, bool withOpinion);
    // opinion_lover becomes opinion_former_lover; the list entry goes only when asked.
    void RemoveLover(CCharacter& lover, bool removeFromList);
    // Ends every lover link, on both sides.
    void EndAllLoverRelations();
    // Records the ties of the union in the relation records of the families' heads: the employers, or
    // with byFamilyHeads the relatives GetMarriageTieHead names.
    static void AddMarriageTies(CCharacter& first, CCharacter& second, bool byFamilyHeads);
    // The relative whose relation records hold the ties of the character's unions: an outranking parent,
    // a sibling who is its liege or outranks it, else the character itself.
    static CCharacter& GetMarriageTieHead(CCharacter& character);
    // The ranker is alive and the tier of its first title is above the character's.
    static bool Outranks(const CCharacter& ranker, const CCharacter& character);
    // The character is nearer kin of the head than the other is (itself counts as nearest).
    static bool IsCloserKinThan(const CCharacter& head, const CCharacter& character, const CCharacter& other);

    // Divorce, consorts and the lists of allies.
    // The union's ties are broken (while both live) and both leave each other's spouse and consort lists.
    static void Divorce(CCharacter& character, CCharacter& spouse, bool message);
    // Divorce with on_divorce, after which both leave for a relative's court when they have none.
    static void DivorceWithOnAction(CCharacter& character, CCharacter& spouse);
    // An unlanded character left without a living latest spouse moves to the first living, landed one of
    // its father, mother, children and siblings.
    static void LeaveCourtAfterDivorce(CCharacter& character, CCharacter& former);
    // Whether the taker may take the other as consort; the prison check asks that a prisoner be its own.
    static bool CanTakeAsConsort(const CCharacter& taker, const CCharacter& consort, bool kinCheck, bool prisonCheck);
    // The betrothed, else the first spouse, of the character who is blood kin of the other; the answer is
    // whether both partners of that union live.
    static bool IsMarriedIntoFamilyOf(const CCharacter& character, const CCharacter& other, CCharacter*& married,
                                      CCharacter*& partner);
    // A union that ties the two families, looked for in either character and then in their close families.
    static bool FindMarriageTie(const CCharacter& first, const CCharacter& second, CCharacter*& married,
                                CCharacter*& partner);
    // The relatives by marriage with whom the character keeps a pact, then its explicit allies; each once.
    static void GetAllies(const CCharacter& character, std::vector<CCharacter*>& allies);
    // The other members of the war sides the character leads.
    static void GetWarAllies(const CCharacter& character, std::vector<CCharacter*>& allies);
    // The older two-flag form: release is a silent plain release; imprison alone puts the character in its
    // host's prison.
    void Imprison(bool imprison, bool release);
    // Into the imprisoner's prison: the prison modifier, the court, guardian and council consequences, the
    // message once the campaign runs and on_become_imprisoned_any_reason. Nothing without ruler data.
    void Imprison(CCharacter& imprisoner);
    // Out of prison and back to the employer's court; banished only chooses the message, which a false
    // post message leaves out. Nothing unless the character is a prisoner.
    void Release(bool banished, bool postMessage);

    CDynasty& GetDynasty() const { return *m_Dynasty; }
    // Leaves the former dynasty's members and joins the new one's.
    void SetDynasty(CDynasty& dynasty);
    // The monthly decadence this character adds to its dynasty: a decadent, living, adult man at his own
    // dynasty's court, by the tier of his highest title, his dynasty's realm size and demesne fraction. With
    // a text nothing is written yet.
    CFixedPoint64 GetDecadenceGain(CString* text) const;
    const CReligion& GetReligion() const { return *m_Religion; }
    void SetReligion(const CReligion& religion) { m_Religion = &religion; }
    const CCulture& GetCulture() const { return *m_Culture; }
    void SetCulture(const CCulture& culture) { m_Culture = &culture; }
    const CCulture& GetGraphicalCulture() const { return *m_GraphicalCulture; }
    void SetGraphicalCulture(const CCulture& culture) { m_GraphicalCulture = &culture; }
    // The appearance letters of the portrait, one per property; empty until made.
    const CString& GetDna() const { return m_Dna; }
    void SetDna(const CString& dna) { m_Dna = dna; }
    const CGovernment& GetGovernment() const { return *m_Government; }
    // Stores the government and applies what changes with it: modifiers and the governments of vassals
    // that follow a merchant republic. Nothing happens with the current government or while a change of
    // this character is being applied.
    void SetGovernment(const CGovernment& government);
    // The government the character should have: the current one where it may stay, else the preferred
    // one, one its first title's history names, one its holdings prefer, the first that fits, or the
    // default. The flags permit the groups.
    const CGovernment& ChooseGovernment(bool rechoose, const CGovernment& preferred, bool feudal, bool republic,
                                        bool theocracy, bool tribal, bool nomadFromTitle) const;
    // Chooses and, when the choice differs, adopts it; then founds a house when the new rank needs one.
    void UpdateGovernment(bool rechoose, const CGovernment& preferred, bool feudal, bool republic, bool theocracy,
                          bool tribal, bool nomadFromTitle);
    // UpdateGovernment with every group permitted and the default government preferred.
    void UpdateGovernment();
    // Fills a new campaign's court with generated courtiers for the council and household and with unmarried
    // women as marriage and consort candidates; the flag is not used.
    void PopulateCourt(bool unused);
    // Every holding of the demesne adds the buildings its province already allows, from a generator seeded
    // with the id and today.
    void AddStartBuildings();
    // Heads a merchant republic of a duchy or more under no other merchant republic.
    bool IsTopMerchantRepublic(bool recomputeLiege, bool updateGovernments);
    CCharacter& GetTopMerchantRepublic();
    bool IsUnderTopMerchantRepublic();

    // Trait database indices, each once, highest display priority first (ties in the order gained).
    const std::vector<uint16_t>& GetTraits() const { return m_Traits; }
    bool HasTrait(uint16_t trait) const;
    // Lists a valid trait once with its counter and applies its flag effects (again for a held trait:
    // an incapacitating one still takes the job). With recomputeNow the modifiers and AI personality are
    // rebuilt at once when the trait has modifiers, else they are marked pending.
    void AddTrait(uint16_t trait, bool recomputeNow);
    // The flags of the remaining traits are worked out again.
    void RemoveTrait(uint16_t trait, bool recomputeNow);
    // As above, recomputing at once.
    void AddTrait(uint16_t trait);
    void RemoveTrait(uint16_t trait);
    int32_t GetTraitCounter(int32_t counter) const { return m_TraitCounters[counter]; }
    // Counts every trait in exactly one counter, by the first rule that applies.
    void CountTraitKinds();
    // The first education trait of the list; the default trait when there is none.
    const CTrait& GetEducationTrait() const;
    // Whether the traits held and the age let the character take the trait, and the trait's own
    // conditions hold.
    bool CanHaveTrait(const CTrait& trait) const;
    // Base fertility and health with the effective values the modifiers give (a positive penalty sum
    // counts as none); nothing without ruler data. Health is never below 0.001.
    void SetFertility(CFixedPoint value);
    void SetHealth(CFixedPoint value);
    // Heir of a title held by a living father or brother of nomadic government.
    bool IsHeirOfNomadicKin() const;

    // Religion and culture. The secret religion is the null religion without ruler data.
    const CReligion& GetSecretReligion() const;
    // The secret religion when valid, else the public one.
    const CReligion& GetTrueReligion() const;
    // 0 public, 1 secret, 2 true religion; the null religion for any other kind.
    const CReligion& GetReligionByKind(int32_t kind) const;
    // Sets the secret religion; the public religion clears it, one that cannot be held in secret is
    // refused. With fire, on_character_convert_secret_religion is fired.
    void SetSecretReligion(const CReligion& religion, bool fire);
    // Converts the character with everything that follows from its faith; without force, the leaders of
    // orders, religious heads, rebels and pirates keep their religion.
    void ChangeReligion(const CReligion& religion, bool fire, bool force);
    // A landed nomad keeps its culture (logged); others take the culture and a name in it.
    void ChangeCulture(const CCulture& culture, bool fire);

    // The titles of a character without a realm block.
    const std::vector<CLandedTitle*>& GetOwnTitles() const { return m_OwnTitles; }
    std::vector<CLandedTitle*>& AccessOwnTitles() { return m_OwnTitles; }
    // The titles a character held stay on its record once it is gone: appended (before the campaign runs,
    // after every title of the same or a higher tier) unless listed already. Dropping takes one out again.
    void KeepOwnTitle(CLandedTitle& title);
    void DropOwnTitle(const CLandedTitle& title);

    // Set by whatever changes the character's appearance or state.
    bool IsChanged() const { return m_Changed != 0; }
    void SetChanged(bool changed) { m_Changed = changed ? 1 : 0; }

    // The five base values.
    const CCharacterAttributes& GetBaseAttributes() const { return m_Attributes; }
    CCharacterAttributes& AccessBaseAttributes() { return m_Attributes; }
    // The value the game uses: the base value with modifiers, regent, spouse and council; never negative.
    int32_t GetAttribute(int32_t attribute) const;
    // The base value with the modifier totals (or the traits' values without ruler data), the negative
    // part of the penalty, never negative.
    int32_t GetNaturalAttribute(int32_t attribute) const;
    // The character description text of the attribute; empty outside 0 .. 4.
    CString GetAttributeDescription(int32_t attribute) const;

    // Liege chain.
    CCharacter& GetTopLiege(bool fresh) const;
    CCharacter& GetTopOverlord(bool fresh) const;
    // The holder of the primary title's liege title when valid, else itself; unlanded characters, and
    // every character while the game is not running, answer their employer.
    CCharacter& ComputeLiege() const;

    // Family. The character itself is close family; without includeLanded a character that holds a title
    // never is. Otherwise its spouses, children, parents, siblings and the courtiers of its dynasty it
    // employs.
    bool IsCloseFamilyOf(const CCharacter& other, bool includeLanded) const;
    // Close family with landed relatives, siblings, the parents' siblings and parents, and cousins.
    bool IsExtendedFamilyOf(const CCharacter& other) const;
    // Messages: whether the local player marked the character as of special interest, and whether it
    // concerns the local player by the message handler's interest settings.
    bool IsSpecialInterest() const;
    bool IsOfMessageInterest() const;
    bool IsVassalOf(const CCharacter& other, bool byComputedLiege) const;
    bool IsSelfOrVassalOf(const CCharacter& other) const;
    CCharacter& GetTaxLiege() const;
    CCharacter& GetLiegeTaxRecipient() const;
    // 0-based day of the month of the character's monthly work.
    int32_t GetMonthlyWorkDay() const;

    // Demesne and titles.
    // The realm block's demesne, else the null demesne; creates nothing.
    const CDemesne& GetDemesne() const;
    // The demesne, with the realm block created when missing.
    CDemesne& EnsureDemesne();
    bool IsRuler() const;
    // The first title of the demesne, else of the own titles, else the null title.
    CLandedTitle& GetPrimaryTitle() const;
    CLandedTitle& GetPrimaryTitleOrLieges() const;
    CLandedTitle& GetFamilyPalaceTitle() const;
    bool HasFamilyPalace() const;
    // The tier of the first demesne title; 0 without one.
    int32_t GetFirstTitleTier() const;
    CCharacter& GetTwin() const;

    // The first held title of county tier or lower (demesne order, else the own titles); the null title.
    CLandedTitle& GetFirstCounty() const;
    // Names for log lines, not localised: birth name, " of ", the primary title's key, then the id in
    // parentheses.
    CString GetNameOfTitleNoId() const;
    CString GetNameOfTitle() const;

    // Family and court.
    CCharacter& GetLatestSpouse(bool orFormer) const;
    bool IsSpouse(const CCharacter& other) const;
    bool HasEverMarried() const;
    bool IsLover(const CCharacter& other) const;
    std::vector<CCharacter*>& GetLovers();
    bool IsConsort(const CCharacter& other) const;
    CCharacter& GetLatestConsort() const;
    bool HasConsorts() const;
    bool IsConsortOf(const CCharacter& other) const;

    // Reads of the ruler data and realm block: a neutral answer without them, except where a read
    // creates what it reads.
    CFixedPoint GetPrestige() const;
    CFixedPoint GetPiety() const;
    const CJobTitle& GetJob() const;
    bool HasValidJob() const;
    bool HoldsTitles() const;
    bool HasDiplomaticImmunity() const;
    bool IsBastard();
    bool IsAliveOrDying() const;
    bool KeepsDefinedTraits() const;
    void SetKeepsDefinedTraits(bool keep);
    bool GetTitleListMark(int32_t index) const;
    // The titles whose candidates include the character; null without ruler data.
    const std::vector<CLandedTitle*>* GetRulerDataList() const;
    const std::vector<std::unique_ptr<CModifierEntry>>* GetDatedModifiers() const;
    const std::vector<CCharacter*>* GetRealmDataCharacters() const;
    int32_t GetCachedTroops() const;
    int32_t GetCachedMaxTroops() const;
    int32_t GetCachedShipCapacity() const;
    int32_t GetCachedBaronyCount() const;
    int32_t GetCachedRelatedTroops75() const;
    int32_t GetRealmStrengthValue() const;
    bool HasOverlord() const;
    bool WasPlayerWhenSaved() const;
    void SetRealmFlagA();
    void MarkRealmStrengthStale();
    void SetAutoStopPlots(bool stop);
    bool HasMovedCapital();
    int32_t GetMovedCapitalMonths();
    void MarkRulerFlagLow();
    bool IsCommanding() const;
    CCharacter& GetBetrothed() const;
    const CCulture& GetRealmCulture();
    CDate& GetImprisonmentDate();
    void SetAmbitionDate(CDate date);
    void SetPlotDate(CDate date);
    int32_t GetAIAmbition();
    int32_t GetAIHonor();
    int32_t GetAIGreed();
    int32_t GetAIZeal();
    // Whether the first living character along the host chain carries in_seclusion.
    bool IsInSeclusion() const;

    // Sums over the realm, for the realm-block caches. The strength adds into seven counters, in the
    // order of the realm-strength entries after the current troops, which it returns.
    int32_t SumRealmHoldingValues() const;
    int32_t GetRealmStrength(int32_t counters[STRENGTH_COUNT - 1]) const;

    // Modifiers.
    // Rebuilds the modifier totals and what derives from them; nothing without ruler data.
    void RecalculateModifiers();
    // Rebuilds when the totals are marked stale; creates the ruler data when missing.
    bool RecalculateModifiersIfDirty();
    // Attaches the static modifier of the name for a number of days (negative: for good).
    void AddCharacterModifier(const CString& name, int32_t days, bool hidden, bool inherit, bool stacking);
    void RemoveCharacterModifier(const CKeyedModifier& modifier);
    bool HasCharacterModifier(const CKeyedModifier& modifier) const;
    int32_t CountCharacterModifier(const CKeyedModifier& modifier) const;
    // The first entry whose modifier's key equals the text exactly, or null.
    const CModifierEntry* FindCharacterModifierByName(const CString& name) const;
    void UpdateAIPersonality();
    CFixedPoint GetRationalityBonus() const;
    CFixedPoint GetIrrationalityMalus() const;
    CFixedPoint GetAmbitionBonus() const;
    CFixedPoint GetAmbitionMalus() const;
    void SetAIDecisionsPending(bool pending);
    bool AreAIDecisionsPending();

    // Saves. The character block: CPersistent::Write (braces around WriteMembers) under the character's id
    // writes it; CPersistent::Read reads it back through ReadMember and AfterRead. Writing changes nothing
    // of the character. References to other characters wait in the pending links until
    // ResolveSavedReferences, which the loader calls once every character of the save exists.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Reads the block as a record that nothing else knows, such as the player's portrait in a save's
    // header: it joins no dynasty, claims no title, keeps no kill list, elector funds, offers or event
    // targets and adds no word to the keyword registry, so reading it changes nothing of the world, and
    // the world state does not look for it when it is deleted.
    int32_t ReadDetached(CParser& parser);
    bool IsDetached() const { return m_Detached; }
    // Logs an invalid culture or religion; repairs nothing.
    int32_t AfterRead() override;
    // Stores the resolved references (a spouse by whether it lives), finds the titles by key, and drops
    // the pending links.
    void ResolveSavedReferences();
    // The second pass over a loaded save, once every character's references are resolved: the court
    // lists follow the saved host and employer again, and the prepared invasion is checked, which
    // remembers its target anew.
    void FinishLoading();
    // Ruler data marked dying, or a death date whose window today has left.
    bool IsLivingForSave() const;
    // The out-of-sync checksum: values and the ids of linked characters, never addresses or portraits.
    uint32_t ComputeStateHash(uint32_t seed) const;
    const CString& GetPortraitProperties() const { return m_Properties; }
    // A non-empty text clears the mark that the properties are still to be made.
    void SetPortraitProperties(const CString& properties);
    bool ArePortraitPropertiesPending() const { return m_PropertiesPending != 0; }
    void ClearPortraitPropertiesPending() { m_PropertiesPending = 0; }
    void SetPortraitPropertiesPending(bool pending) { m_PropertiesPending = pending ? 1 : 0; }
    // A DNA letter outside '0' and 'a' .. 'z' (from a save) is drawn afresh from the id; a short DNA
    // stays short and reads '0' past its end.
    void CheckDna();
    bool HasForcedPortrait() const { return m_ForcedPortrait; }
    void SetForcedPortrait(bool forced) { m_ForcedPortrait = forced; }
    // The dying mark of the ruler data, created with the birth bytes when missing.
    void SetDying(bool dying);
    // The character keeps the traits it was given: no random ones are added.
    void SetDisallowRandomTraits(bool on);
    bool IsDisallowRandomTraits() const;
    // The easter-egg mark of the pending links while a save is read, and of the ruler data.
    void SetEasterEgg(bool on);
    bool IsEasterEgg() const;

    // Relations shared with one other character, kept sorted by the other's id.
    // The shared record with the other; the shared null relation when there is none. Creates nothing.
    CDiplomaticRelation& GetRelationWith(const CCharacter& other) const;
    // The existing record or a new one with this character first, entered on both sides; the shared null
    // relation for an invalid pair, and without force for a party neither alive nor dying.
    CDiplomaticRelation& GetOrCreateRelationWith(CCharacter& other, bool force);
    // Enters a share of the record under the other's id; the callers make sure there is none yet.
    void InsertRelation(const CCharacter& other, const std::shared_ptr<CDiplomaticRelation>& relation, bool force);
    void RemoveRelationWith(const CCharacter& other);
    // Null when the two fight no war against each other, or either is dead or dying.
    CWar* GetWarWith(const CCharacter& other) const;
    bool HasNonAggressionPactWith(const CCharacter& other) const;
    bool IsUsingFavor() const;
    bool IsUsingSuccessionFavor() const;
    CCharacter& GetFavorUsePartner() const;
    CCharacter& GetSuccessionFavorUsePartner() const;
    int32_t GetFavorUseEndMonth() const;

    // Opinion records toward other characters.
    // Null when there is none, for itself and for invalid characters.
    COpinionRecord* FindOpinionRecord(const CCharacter& other) const;
    // The record, else the shared empty record; creates nothing.
    const COpinionRecord& GetOpinionRecord(const CCharacter& other) const;
    // The record, created in its sorted place; the shared empty record for itself or an invalid pair.
    COpinionRecord& GetOrCreateOpinionRecord(CCharacter& other);
    // The one way modifiers enter records: count times the definition until the expiry.
    void AddOpinionModifierCount(CCharacter& other, const COpinionModifier& modifier, CDate expiry,
                                 const CString& origin, int32_t count);
    // By name, for the definition's duration from today.
    void AddOpinionModifier(CCharacter& other, const CString& name, int32_t count);
    void AddOpinionModifierUntil(CCharacter& other, const CString& name, CDate expiry);
    // Also while the instance is marked removed.
    bool HasOpinionModifier(const CCharacter& other, const COpinionModifier& modifier) const;
    // Marks the first instance of the name removed; it leaves at the next upkeep.
    void RemoveOpinionModifiersOf(const CCharacter& other, const CString& name);
    void SetOpinionModifierExpiry(const CCharacter& other, const COpinionModifier* modifier, CDate date);
    void ClearImprisonReasons(const CCharacter& other);
    void ClearRevokeReasons(const CCharacter& other, bool all);
    void ClearBanishReasons(const CCharacter& other);
    void ClearExecuteReasons(const CCharacter& other);
    // Expiry and decay of one record's instances.
    void UpdateOpinionModifiers(CCharacter& other, CDate today, COpinionRecord& record);
    // The daily upkeep: writes only this character's own records, so characters run side by side.
    void UpdateOpinionRecords();
    // Drops this character's opinion record, relation record and friend/rival marks toward the other,
    // which is about to be deleted.
    void ForgetCharacter(const CCharacter& other);
    // Queues the other for a fresh look at the pacts of the two, once.
    void QueuePactRecheck(CCharacter& other);

    // Claims.
    // Adds a claim or strengthens one; never weakens or unpresses.
    void AddClaim(CLandedTitle& title, bool pressed, bool weak);
    void RemoveClaim(CLandedTitle& title);
    // Takes away the claims removed while the list was walked.
    void PurgeRemovedClaims();
    bool HasClaim(const CLandedTitle& title, bool strong, bool weak, bool unpressed) const;
    // The living children with ruler data receive claims on the title.
    void GiveChildrenClaims(CLandedTitle& title, bool femaleLine);
    // The holders of the revolt title's vassal titles who fight for someone return to that character.
    void ReleaseRevoltVassals(CLandedTitle& revolt);

    // Electing bodies.
    void CreateElectorRecord(const CMinorTitle& kind, bool isElector);
    // The record, created with the default kind when missing.
    CElectorRecord& EnsureElectorRecord();
    bool IsElector() const;
    int32_t GetFundsFrom(const CCharacter& giver) const;

    // Ruler state. Landed, active ruler, the realm block, the realm AI's kind and the regent follow the
    // held titles; force refreshes the AI objects before the game has started too.
    void RefreshRulerState(bool force);
    // The title joined the demesne (the holder change and the title reader call it); with update laws a
    // new first title re-chooses the government.
    void OnTitleGained(CLandedTitle& title, bool updateLaws);
    // The title left the demesne; quiet leaves the realm's follow-up to the caller.
    void OnTitleLost(CLandedTitle& title, bool quiet);
    // The title side's entry points: the ruler data is made when missing, then the hooks above run. A
    // departed holder's loss is quiet.
    void AddTitle(CLandedTitle& title);
    void RemoveTitle(CLandedTitle& title, bool departed);

    // War state and war links.
    // Rebuilds at-war, the hostile-war mark and the enemies from the world's wars; fights-for stays.
    void RefreshWarState();
    // The character through whom this one is hostile to the other, and how: kind 0 a direct war or none,
    // 1 a competing claim, 2 through the other's enemies, 3 looting.
    CCharacter& GetWarLink(const CCharacter& other, bool& hostile, bool& direct, int32_t& kind) const;
    void SetFightsFor(CCharacter& character);
    CCharacter& GetFightsFor() const;

    // The day's work. The passes below run on many threads at once, one character per call: each changes
    // only this character and its own records (ruler data, realm block, demesne, units) and reads the
    // day's random table of 1000 numbers by (id + a fixed offset) mod 1000, never the synchronised
    // generator. Characters without ruler data (or without a realm block, where said) have nothing to do.
    // Pending triggered-modifier changes, the realm's limits and, on the monthly day, the holding value.
    void UpdateRulerFigures();
    // The demesne recalculated on the monthly day or when it is marked for it.
    void UpdateDemesneIfDue();
    // The private caches: authority, demesne checks, units, the military plan, religious head, inherited
    // attributes, and the monthly private work on the monthly day.
    void UpdatePrivateCaches(const int32_t* values);
    // Stale links and expired timed modifiers go; friends and rivals are listed again; the opinion records
    // get their daily upkeep.
    void DailyCleanup();
    // Timed modifiers whose expiry lies before today go (the last moves into the gap); an expiry of
    // 1.1.1 or earlier is permanent.
    void RemoveExpiredModifiers(CDate today, CCharRulerData& ruler);
    // The pending-work flags, mean-time-to-happen events and, on the monthly day, the pulses.
    void DailyScriptTriggers(const int32_t* values);
    // Age, council mood, child growth, war target, action, money check and the nickname chance.
    void DailyPrivateUpdate(const int32_t* values);
    // The realm's character list refilled and the opinion countdowns of the demesne towards the character.
    void UpdateRelationsDaily();
    // The serial part of the day, on the main thread in snapshot order: what the passes queued, the
    // birthday, court and realm upkeep, answers to offers, the monthly and yearly work. Its draws from the
    // synchronised generator come in a fixed order on every peer.
    void DailyUpdate();
    // The monthly upkeep of the serial day: realm culture, small lords' marriages and focus, and the
    // pruning of crowded AI courts.
    void MonthlyUpkeep();
    // The AI's answer to an offer made to this character: accept or not.
    bool GetAiInteractionAnswer(const CCharacterInteraction& interaction) const;
    // Whether the realm may move its capital now, by the government's delay in months.
    bool CanMoveCapital() const;
    // Records a capital move this month.
    void SetCapitalMoved();
    // The index of the first expired-faction record of the kind, or -1.
    int32_t FindExpiredFaction(int32_t kind) const;
    // Stamps the kind's record with this month (year x 12 + month), adding it when missing.
    void SetFactionExpired(int32_t kind);
    void CacheRealmHoldingValue();
    // Recomputes one of the two realm-strength records; the flag picks the slot.
    void RefreshRealmStrength(bool first);
    // The character who would follow it; the null character when there is none.
    CCharacter& GetHeir() const;

    // Opinion of other characters, computed afresh on every call; nothing is stored but the opinion
    // records. The query's explanation, when present, receives one line per term.
    // -100 .. 100; 100 toward itself, 0 when either has no ruler data.
    static int32_t GetOpinionOf(const COpinionQuery& query);
    // This character's opinion of the other, without explanation.
    int32_t GetOpinionOf(const CCharacter& toward) const;
    // The opinion as the windows and texts ask for it: judged from the local player's side, and with the
    // explanation's commands expanded with this character as ROOT and the other as FROM. The flags go to
    // the query: judging the other as liege, the two known as close kin; the third is accepted unused.
    int32_t GetOpinionValue(const CCharacter& other, CString* explanation, bool asLiege, bool closeKin,
                            bool unused) const;
    // The opinion as a coloured number ("§G12§W", "§R-7§W", "§Y0§W"); empty toward itself.
    CString GetOpinionText(const CCharacter& other, CString* explanation) const;
    // The heading with the coloured value as the first text and the explanation as the second; both empty
    // toward itself. The heading names both characters in the long form; otherwise it names the other as
    // a character, as the liege (ofLiege) or as judged as liege (asLiege).
    void GetOpinionTooltip(CTooltipText& tooltip, const CCharacter& other, bool ofLiege, bool longForm,
                           bool asLiege) const;
    // The long-reign bonus toward the liege from the ruled years of the record, before the cap.
    int32_t GetLongReignOpinion(const CCharacter& liege) const;
    bool HasFullLongReignOpinion(const CCharacter& liege) const;
    // The terms of a vassal judging its liege: foreign conqueror, pacifist faith, divine-blood marriages,
    // defence, demesne and duchies, vice-royalties and women.
    int32_t GetLiegeOpinion(const CCharacter& other, bool inChain, CString* explanation) const;
    // The duke-tier titles held beyond the legal maximum; negative when below it.
    int32_t CountExcessDuchies() const;
    // The laws of the ruler's titles, judged by this character.
    int32_t GetLawsOpinion(const CCharacter& ruler, CString* explanation) const;
    // The government terms of one law for this character under the ruler.
    int32_t GetLawOpinionByGovernment(const CDecision& law, const CCharacter& ruler) const;
    // The realm's constitution judged by this vassal: wrong government, elector titles, patrician seat,
    // heir's guardian, the job, a powerful vassal left out and the government-type modifiers.
    int32_t GetLiegeGovernmentOpinion(const CCharacter& liege, uint8_t& ambition, CString* explanation) const;
    // The kind's total over the hospitals this character owns, whole points.
    int32_t GetHospitalOpinion(int32_t kind, CString* explanation) const;
    bool IsCouncilSeatCandidate() const;
    // The elector titles this character holds beyond the legal number in its feudal-elective kingdoms and
    // empires whose de jure lands hold one of the vassal's titles.
    int32_t CountExcessElectorTitles(const CCharacter& vassal) const;
    // By the gender game rule and this character's religion.
    bool CanWomenSitOnCouncil() const;
    // The share of this character's opinion of the former ruler that passes to its heir.
    int32_t GetInheritableOpinion(const CCharacter& former) const;
    // The former ruler's vassals carry part of their opinion of it over to this heir.
    void InheritOpinions(const CCharacter& former);

    // Powerful vassals and the council.
    bool IsPowerfulVassal() const;
    // How many vassals of the liege are stronger; 0 without a liege.
    int32_t GetVassalRank() const;
    static int32_t GetPowerfulVassalCount(const CCharacter& ruler);
    // The vassals of the liege, strongest first.
    void GetVassalsByStrength(std::vector<CCharacter*>& vassals) const;
    // Empty council seats and the minor titles this ruler may still grant.
    void GetGrantableTitles(std::vector<CTitle*>& titles) const;
    int32_t CountAvailableGrants() const;
    // Moves into the liege's court and takes the title; false when it holds a council job or cannot.
    bool AcceptTitleFromLiege(CTitle& title);
    // Takes the last acceptable title of the list; a minor title with a grant limit stays listed.
    bool GrantOneOfTitles(std::vector<CTitle*>& titles);
    // Fills the council of a ruler the game runs, drawing powerful vassals in when grants run short.
    void FillCouncilPreferringPowerfulVassals();
    bool CanReceiveAnyCouncilSeat(const CCharacter& grantor) const;
    bool CanHoldCouncilPosition(const CCharacter& grantor) const;

    // Alliances, pacts and betrothals.
    // Close kin (or, with countPacts, an active pact) who are neither liege nor vassal of each other and
    // not at war; the tooltip receives the requirement lines.
    bool CanFormAllianceWith(const CCharacter& other, CString* tooltip, bool countPacts) const;
    // Ends the betrothal and the ties it made; the flags go to the ties removal as dissolve and message.
    void BreakBetrothal(bool message, bool dissolve);
    // Removes the ties the union of the two made and dissolves the alliances left without ties.
    static void BreakMarriageTies(CCharacter& character, CCharacter& partner, bool dissolve, bool message);
    // The relative of the character whose relation with the partner held the union's tie; the character
    // itself when none did.
    static CCharacter& RemoveTieFromRelatives(CCharacter& character, CCharacter& partner, bool dissolve, bool message);
    // Death and succession: relatives, spouses and realms.
    // The heir of last resort for the wealth: children, grandchildren, parents, the parents' children; a
    // legitimate son as soon as met. The null character when nobody lives.
    CCharacter& GetClosestLivingRelative() const;
    // One candidate against the best so far (null: none yet); true when the search may stop.
    static bool ConsiderRelative(CCharacter& candidate, uint16_t trait, bool preferMale, CCharacter*& best);
    // Run on the surviving spouse: the minor titles held through the marriage go, the tie ends and the dead
    // becomes a former spouse.
    void OnSpouseDied(CCharacter& dead);
    // Appends the former spouse unless listed.
    void AddFormerSpouse(CCharacter& spouse);
    // The realms of the ruling relatives recompute their succession; deferred before the campaign starts.
    void RefreshRelativesRealms(bool immediately, bool includeSeniorityDynasty);
    // Children, grandchildren and great-grandchildren.
    void RefreshDescendantsRealms(bool immediately);

    // Age and family closeness.
    // Whole years at today's date by the birthday kept in the ruler data; never negative.
    int32_t GetAgeFromBirthDate(CDate birthDate) const;
    // Recomputes the cached age; a living character whose age changes gets its portrait made again.
    void UpdateAge();
    // Close family of the other: its spouse, consort, lover, parent, child, or a courtier of its house it
    // employs. Without allowLanded a title holder never is.
    bool IsCloseTo(const CCharacter& other, bool allowLanded) const;
    // Close family, siblings, aunts and uncles, nieces and nephews.
    bool IsCloseRelative(const CCharacter& other) const;
    // Appends the children not yet in the array and not the excluded one, up to the capacity.
    void AppendChildren(CCharacter** array, int32_t& count, int32_t capacity, const CCharacter& excluded) const;
    // The children of the father, then of the mother, each once and never the character.
    void GetSiblings(std::vector<CCharacter*>& siblings) const;

    // Friends and rivals live in the opinion records, always made and broken both ways.
    // The cached lists from the opinion records: living others only.
    void RebuildFriendAndRivalLists();
    // This character's own opinion record toward the other holds the modifier (not marked removed).
    bool CountsAsFriend(const CCharacter& other) const;
    bool CountsAsRival(const CCharacter& other) const;
    void MakeFriends(CCharacter& other);
    void BreakFriendship(CCharacter& other);
    void MakeRivals(CCharacter& other);
    void BreakRivalry(CCharacter& other);
    // The character a prepared invasion is aimed at and its expiry; the null character.
    CCharacter& GetPreparedInvasionTarget(CDate& expiry) const;
    void SetPreparedInvasionExpiry(CDate date);
    int32_t CountLivingChildren() const;
    // Keeps the invader's prepared invasion consistent: it expires, aborts (with the notified character,
    // the null character for none, as the abort's root) or stays, moving the AI's next diplomacy pass
    // before the expiry; monthly fires the monthly on-action.
    static void UpdatePreparedInvasion(CCharacter& invader, bool monthly, CCharacter& notified);
    // The first character preparing to invade this one, other than the excluded; the null character.
    CCharacter& GetPreparingInvader(const CCharacter& excluded) const;
    // Aims the invader's preparation at the new target with the same expiry, then checks it again.
    static void RetargetPreparedInvasion(CCharacter& invader, CCharacter& newTarget);
    // Every active crusade aimed at this character turns on the new target ("on_crusade_target_changes").
    void RetargetCrusades(CCharacter& newTarget);
    // The character's pledges to its religion's crusade, as participant and as defender, are withdrawn
    // ("on_unpledge_crusade_participation", "on_unpledge_crusade_defense").
    void UnpledgeCrusades();
    // Every faction the character leads passes to its first living member, who hears of it
    // ("FACTION_LEADERSHIP_CHANGE"), or ends when none is left. The old liege is the one they stand against.
    void HandOverLedFactions(CCharacter& oldLiege);

    // Tributary bonds, favours and pacts.
    // Hands the departing ruler's bonds to its heir or ends them, with their messages; every bond of the
    // departing ruler is ended afterwards.
    static void InheritTributaryBonds(CCharacter& departing, CCharacter& explicitHeir, CCharacter& previousTopLiege,
                                      CCharacter& primaryHeir, bool replace);
    // The relation with the other goes to relation when asked (untouched for a dead or the same character).
    bool IsTributaryOf(const CCharacter& other, CDiplomaticRelation** relation = nullptr) const;
    CCharacter& GetSuzerain(CString* type = nullptr) const;
    // Appends the partners of every active bond in store order.
    void GetTributaryPartners(std::vector<CCharacter*>& partners, bool tributariesOnly) const;
    // Ends the bonds in which this character pays, each with its message; the number ended.
    int32_t EndTributaryBondsOnVassalization(CCharacter& newLiege);
    static void GetFavorDebtors(const CCharacter& character, std::vector<CCharacter*>& debtors);
    static void GetFavorCreditors(const CCharacter& character, std::vector<CCharacter*>& creditors);
    bool IsBeingRepaidFavor() const;
    // Recomputes the pact flags of every queued relation, then empties the queue.
    void RunPactRechecks();
    // The tributes the history gave this ruler's titles become bonds with the suzerain titles' holders.
    void TakeTributeBondsFromTitles();

    // Coalitions.
    // Joins the coalition against the target, founding it over the title when there is none.
    void JoinCoalition(CLandedTitle& title, CCharacter& target, bool notify);
    void LeaveCoalition(CCoalition& coalition, CCharacter& target, bool notify);
    void LeaveCoalitionOf(CCoalition& coalition, bool notify);
    bool IsInCoalitionAgainst(const CCharacter& other) const;
    void RevalidateCoalitions();

    // Portrait DNA and properties, seeded by the id so that every run draws the same.
    // Gives DNA (4 generations) to the father, the mother and the children that have none.
    void EnsureFamilyDNA();
    // Builds the properties string by the weighted options and checks it against the portrait type.
    void GeneratePortraitProperties();

    // Wealth: every change during play goes through these four.
    CFixedPoint64 GetWealth() const;
    // An active ruler without a county or a family palace cannot be in debt.
    void SetWealth(CFixedPoint64 amount);
    void AddWealth(CFixedPoint64 amount);
    // Income of a ledger kind; zero and negative amounts are ignored.
    void EarnMoney(int32_t kind, CFixedPoint64 amount, bool playSound);
    // Spending of a ledger kind; negative amounts are ignored.
    void SpendMoney(int32_t kind, CFixedPoint64 amount, bool playSound);
    // The ledger of last month and this one by kind: `lgr` of the character block, written when a value is
    // set; the reader takes the block after its key.
    void WriteLedger(CScriptWriter& writer) const;
    void ReadLedger(CParser& parser);
    // The demesne's own income and what the realm's holdings yield in all; total is only added to.
    void CalcDemesneIncome(CFixedPoint64& own, CFixedPoint64& total) const;

    // The ruler whose court an exile should go to; random -1 draws from the synchronised generator.
    CCharacter& FindExileCourt(const CCharacter& banisher, int32_t random, bool repeatRealmTest) const;

    // Command of troops.
    void ClearCommand();
    // Takes flank 0..2 of the army or fleet; a dying or dead character only gives up its old command.
    void CommandUnitFlank(CUnit& unit, int32_t flank);
    bool CanCommand() const;
    bool CanCommandRegiment(const SubUnit& regiment, bool force) const;
    bool CanCommandUnit(const CUnit& unit, bool force) const;
    // Who should lead a new regiment of this ruler: itself, its marshal, a commander; the null character.
    CCharacter& FindRegimentCommander(const SubUnit& regiment);
    // Kinds 1 and 3 count the full martial skill, the others half.
    uint32_t GetCommanderRating(int32_t kind) const;
    bool IsCommandingInBattle() const;
    bool IsBetterLeaderThan(const CCharacter& other) const;
    bool IsForbiddenToLeadArmies() const;
    bool IsForbiddenToLeadArmiesByLiege() const;
    // The commander minor title goes to the out argument.
    bool HoldsCommandPosition(const CMinorTitle** commanderTitle) const;
    SubUnit& GetCommandedRegiment() const;

    // Wars of a ruler who became unlanded: left, ended as invalid or handed to the new leader (null: none).
    void InvalidateWarsOnUnlanded(CCharacter* newLeader);

    // Queries.
    // Every title of the highest tier held was gained no more than 60 days ago.
    bool HasOnlyRecentTopTitles() const;
    // A demesne title marked adventurer, and the first of them (the null title when none).
    bool HasAdventurerTitle() const;
    CLandedTitle& GetAdventurerTitle() const;
    // A demesne title marked landless; unless any, one that is neither rebels nor major_revolt.
    bool HasLandlessTitle(bool any) const;
    // Holds a holding, or rules in its own right: not through a landless title, nor as a merchant
    // republic under the top of its group.
    bool CountsAsLandedRuler() const;
    // The highest demesne title that is no vice-royalty; the null title for the dead and the untitled.
    CLandedTitle& GetHighestNonViceroyaltyTitle() const;
    // The county titles among the demesne's titles of county tier or above.
    int32_t CountCountyTitles() const;
    // The demesne's titles of the tier; with fighters, also those of every enemy that fights for this one.
    int32_t CountTitlesOfTier(int32_t tier, bool withFighters = false) const;
    // The characters of the war state's enemies whose realm names this character as the one they fight for.
    void GetEnemiesFightingForMe(std::vector<CCharacter*>& fighters) const;
    // The living holder of the first title in use among those paying tribute to the highest title.
    CCharacter& GetFirstTributeTitleHolder() const;
    // Both fight for the same leader in a war of a major_revolt casus belli between one of them and one of
    // its enemies.
    bool IsOnSameSideInMajorRevolt(const CCharacter& other) const;
    // The realm's crusade-target mark: set while an active crusade of any religion is aimed at it.
    void UpdateCrusadeTargetMark();
    // The realm's wonders by pool handle (an empty list without a realm).
    bool HasWonders() const;
    const std::vector<uint32_t>& GetWonders() const;
    // Pauses every wonder of the realm and tells the character ("WONDER_REALM_PAUSED") when any changed.
    void PauseRealmWonders();
    // The record of the character's nomad clan, made when its clan title has none; found only.
    CNomad& GetNomadClanData() const;
    CNomad& FindNomadClanData() const;
    // The technology of the clan for a nomad with a clan record, else that of the capital province; null
    // without either.
    CProvinceTechnology* GetCapitalTechnology() const;
    // The war target of the ruler data, which is created when missing.
    CCharacter& GetWarTarget();
    // The army whose flank the character leads, else the army of the regiment it leads; null for none.
    CUnit* GetCommandedUnit() const;
    // A trait marked imbecile; a trait that bars inheriting.
    bool IsImbecile() const;
    bool HasInheritanceBlockingTrait() const;
    // Appends the kin once each: the children (and theirs), then for the father and then the mother the
    // parent, its other children (and theirs), its parents, their other children and the grandparents'
    // siblings, each group by its flag; the character itself, if reached, gives way to the last one.
    void CollectRelatives(std::vector<CCharacter*>& list, bool grandchildren, bool siblingsChildren, bool grandparents,
                          bool parentsSiblings, bool grandparentsSiblings) const;
    // The election of the successor of a religious head, held for the religious title's electors; nothing
    // while one is under way unless forced.
    void StartReligiousSuccessionVote(const CReligiousTitle& electorTitle, bool force);
    // An election exists and its successor is still a living character.
    bool IsInReligiousSuccession() const;
    // The successor the election named; the null character without one.
    CCharacter& GetReligiousSuccessor() const;
    // The aggression of the AI personality the ruler data keeps; 1.0 without one.
    CFixedPoint GetAIAggression() const;
    // The society others see the character in: the one it was found out in, else its own unless secret;
    // the null society.
    CSociety& GetVisibleSociety() const;
    // This liege's choice among the candidates for a title: direct vassals who are free, not its spouse
    // and not one of its first three living children, scored by the election of its religion as the head
    // sees them, 200 more for its own house; the earlier of equals.
    CCharacter& ChooseTitleRecipient(const std::vector<CCharacter*>& candidates) const;
    // The courtiers of the host whose guardian this character is.
    void GetWards(std::vector<CCharacter*>& wards) const;

    // Derived values: tax factors in 1/32768ths.
    // 1.0, or lower by a negative opinion of the other unless the other's government lists this one's.
    CFixedPoint64 GetGovernmentOpinionFactor(const CCharacter& other) const;
    // 1.0 up to the vassal limit, then lower with the square of the excess.
    CFixedPoint64 GetVassalLimitTaxFactor() const;
    // 1.0 up to the demesne limit, then lower by the excess of settled baronies; creates the realm block.
    CFixedPoint64 GetDemesneTaxFactor();
    // Whom a vassal supports as the head of its faith: its liege, or for an investiture theocracy under a
    // liege of its faith the one it likes best of the head and the claimants; the null character.
    CCharacter& ChooseSupportedCandidate() const;
    void UpdateSupportedCandidate();
    // The holy sites of its religion held by this character or inside its realm.
    uint32_t CountHolySiteHolders() const;
    // Back to the employer's court unless tied where it is (prison, wards, a spouse of rank at the same
    // court, a council job, seclusion, death).
    void ReturnToEmployerCourt();
    // The court an exile search finds for the character, never the excluded one; the null character when
    // none. A random of -1 draws from the synchronised generator.
    CCharacter& CheckExile(const CCharacter& excluded, int32_t random, int32_t flags) const;
    // Holds titles, but no county, no landless title of its own, no family palace, and its succession is
    // not under way.
    bool ShouldBecomeUnlanded() const;

protected:
    // What follows any gain or loss of a trait: the ruler state when inheritance is touched, the changed
    // mark, and the totals recomputed now or marked to be.
    void FinishTraitChange(const CTrait& trait, bool recomputeNow);
    // The shared null character: its own family, court and regent.
    struct SNullTag
    {
    };
    explicit CCharacter(SNullTag);

private:
    // The second half of a death: everything that tied the dead to the living is cut or handed over, and
    // the ruler data is freed.
    void HandOverEstate(const SDeathContext& death);
    // The courtiers and employees kept elsewhere of a ruler who lost its land leave for the new court.
    void DisperseHousehold(CCharacter& newCourt);
    // The keys of the ruler data and realm block, which create what they fill.
    int32_t ReadRulerMember(CParser& parser, int32_t key);
    void InitCounters();
    // Empties names, lists and links as the reset does.
    void Reset();
    // Takes the kill list out of the world state's register and deletes it.
    void DestroyKillList();
    // The steps of the modifier recalculation, in their order.
    void AddDifficultyModifier(CModifier& totals) const;
    void AddTraitAndDatedModifiers(CCharRulerData& ruler) const;
    void AddAgeModifier(CModifier& totals) const;
    void AddRulerBonuses(CCharRulerData& ruler) const;
    void AddAttributeModifiers(CModifier& totals) const;
    // Rank, first name and surname (patronymic, else house) in the culture's order.
    CString WithSurname(const CString& rank, const CString& first) const;
    // Human-controlled, married to a human, or named in the succession of a human's title.
    bool IsOnPlayerSide() const;
    // After a conversion: the consorts beyond what the faith allows are let go, and a man's wives beyond
    // its number are divorced, staying as consorts where there is room.
    void ReleaseSurplusPartners();

    std::unique_ptr<CCharRulerData> m_RulerData;
    CString m_BirthName;
    CCharacter* m_RealFather;
    std::unique_ptr<CCharPendingLinks> m_PendingLinks;
    std::unique_ptr<CCharPlayerData> m_PlayerData;
    std::unique_ptr<CKillList> m_KillList;
    std::vector<CLandedTitle*> m_OwnTitles;
    const CGovernment* m_Government;
    CString m_NameOverride;
    std::unique_ptr<CString> m_SpecialTitle;
    const CNickname* m_Nickname = &GetNullNickname();
    CDate m_BirthDate = Date_1_1_1;
    CDate m_DeathDate = Date_1_1_1;
    CDynasty* m_Dynasty;
    CCharacter* m_Father;
    CCharacter* m_Mother;
    CCharacter* m_Regent;
    std::vector<CCharacter*> m_Spouses;
    std::vector<CCharacter*> m_FormerSpouses;
    std::vector<CCharacter*> m_Children;
    CCharacter* m_Employer;
    CCharacter* m_Host;
    std::vector<uint16_t> m_Traits;
    const CReligion* m_Religion;
    const CCulture* m_Culture;
    CCharacter* m_Liege;
    const CCulture* m_GraphicalCulture;
    uint32_t m_KillerId = 0;
    int32_t m_DeathCause = -1;
    uint8_t m_Changed = 1;
    uint16_t m_Age = 0;
    uint32_t m_SuccessionScore = 0;
    uint8_t m_TraitCounters[TRAIT_COUNTER_COUNT] = {};
    uint8_t m_ImmortalAge = 0;
    CCharacterAttributes m_Attributes;
    uint8_t m_Flags;
    CString m_Dna;
    CString m_Properties;
    // Set while the portrait properties are still to be made; never in a checksum.
    uint8_t m_PropertiesPending = 1;
    bool m_ForcedPortrait = false;
    // Read by ReadDetached: linked to nothing of the world.
    bool m_Detached = false;
};

// Whether the first fights on the second's side: itself always; never when the two are hostile (unless
// told to ignore it); with a common enemy when both are hostile to it, else when the two are
// co-belligerents.
bool IsBoundToFightFor(const CCharacter& first, const CCharacter& second, const CCharacter* enemy,
                       bool ignoreHostility);
// Climbing from the character's liege while each liege ranks strictly higher, one of them is at war.
bool IsAnyLiegeAtWar(const CCharacter& character);
// The shared null character: the default of every character link and the answer of failed look-ups.
CCharacter& GetNullCharacter();
// Marries the two: betrothals end, the families are tied, consort links end, the wife's unborn children
// count as born in wedlock, and each lists the other. full also fires on_marriage, pays the prestige of the
// match and moves the spouse who is not dominant to the other's court; matrilineal makes the wife's line
// the one that continues; keepFlag is handed on when the first was betrothed to the second. Nothing for a
// character and itself or an invalid one.
void Marry(CCharacter& first, CCharacter& second, bool full, bool matrilineal, bool keepFlag);
// Adds the liege values of the valid holdings of the list, walked from its last entry, to the
// accumulator; each holding that gives something appends its line to the explanation.
void AddLiegePrestigeOfHoldings(const std::vector<uint32_t>& holdings, CFixedPoint& accumulator, CString* explanation);
void AddLiegePietyOfHoldings(const std::vector<uint32_t>& holdings, CFixedPoint& accumulator, CString* explanation);

// The prestige each spouse gains from a match: the partner's house and the rank of the partner's family.
// The outputs are overwritten (left as they are when the husband may take several wives); the explanation,
// when given, is written for the first spouse.
void GetMarriagePrestige(const CCharacter& first, const CCharacter& second, CFixedPoint& firstPrestige,
                         CFixedPoint& secondPrestige, CString* explanation);
// Makes the second the first's consort: a prisoner of the first is forced and set free; the consort leaves
// its own consorts, last spouse and betrothal. In full, the taker gains prestige by the consort's rank and
// the consort moves to the taker's employer's court.
void TakeConsort(CCharacter& taker, CCharacter& consort, bool full);
// The diplomacy view's line on the subject as the other sees it: family relation, rank, job, nickname
// and wardship; empty for the character itself.
CString GetRelationalDescription(const CCharacter& subject, const CCharacter& other);
// Ends the alliance or pact the ties of the two carried, telling both rulers when asked.
void DissolveAllianceOrPact(CCharacter& first, CCharacter& second, bool message);
// The localised word of a relation kind (the female form for a female subject); empty for 59 and beyond.
CString GetRelationKeyText(int32_t kind, bool female);
// Gives the character a DNA: a twin's copy with few changes, a mix of its parents' (given DNA first, down
// the generations; none below 0), one derived from a child, or a random one. Null overrides: its own
// parents and its id as the seed.
void GenerateDNA(CCharacter& character, int32_t generations, CCharacter* father, CCharacter* mother,
                 const uint32_t* seed);
// Re-picks the portrait properties that do not fit the character's portrait type; nothing without one.
void CheckPortraitProperties(CCharacter& character, bool backward);
// "PORTRAIT_" and the key of the character's graphical culture; empty without one.
CString GetPortraitTypeName(const CCharacter& character);
// Makes the character the regiment's leader; nothing when it leads it already.
void CommandRegiment(CCharacter& character, SubUnit& regiment);
// The character holds the commander minor title and serves the liege.
bool IsCommanderOf(const CCharacter& liege, const CCharacter& character);
