// CCharRulerData: what a character needs only while it rules or takes part in politics, created on
// demand and owned by the character.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/date.h"
#include "korvathlib/pointerlist.h"
#include "source/character/characterattributes.h"
#include "source/modifier/modifier.h"
#include "source/script/scriptstore.h"

class CAIPersonality;
class CCharacter;
class CCharacterAI;
class CCharacterAction;
class CCharacterInteraction;
class CCharClaim;
class CCharRealmBlock;
class CDelayedEvent;
class CDiplomaticRelation;
class CElectorRecord;
class CReligiousSuccessionVote;
class CAmbition;
class CFocusType;
class CPlot;
class CPlotType;
class COpinionRecord;
class CUnbornChild;
class CCulture;
class CJobTitle;
class CLandedTitle;
class CMinorTitle;
class CPendingScriptEntry;
class CModifierEntry;
class CReligion;
class CUnit;
class SubUnit;

// The kinds of the money ledger: income by source, expense by purpose.
inline constexpr int32_t LEDGER_INCOME_KINDS = 14;
inline constexpr int32_t LEDGER_EXPENSE_KINDS = 17;

// The nine money values, in their order.
enum ERulerMoney : int32_t
{
    MONEY_WEALTH,
    MONEY_INCOME,
    // Positive amounts of most income kinds add up here.
    MONEY_INCOME_ACCUMULATOR,
    MONEY_EXPENSE,
    MONEY_MONTHLY_BALANCE,
    MONEY_ESTIMATED_MONTHLY_INCOME,
    MONEY_ESTIMATED_MONTHLY_EXPENSE,
    MONEY_ESTIMATED_YEARLY_INCOME,
    MONEY_ESTIMATED_YEARLY_PEACE_INCOME,
    MONEY_COUNT,
};

// The AI personality bytes, each -100 .. 100.
enum EAIPersonality : int32_t
{
    AI_AMBITION,
    AI_RATIONALITY,
    AI_HONOR,
    AI_GREED,
    AI_ZEAL,
    AI_PERSONALITY_COUNT,
};

// A share of the relation record two characters have in common, under the other character's id.
struct SRelationEntry
{
    uint32_t otherId;
    std::shared_ptr<CDiplomaticRelation> relation;
};

// The opinion record toward the other character.
struct SOpinionEntry
{
    CCharacter* other;
    std::shared_ptr<COpinionRecord> record;
};

// What the parallel passes of a day leave for the serial pass (flag byte 3), in the order they are written.
enum ERulerPendingWork : uint8_t
{
    PENDING_OBJECTIVE_ACHIEVED = 0x01,
    PENDING_OBJECTIVE_ABORTED = 0x02,
    PENDING_PLOT_SUCCEEDED = 0x04,
    PENDING_PLOT_ABORTED = 0x08,
    PENDING_FOCUS_INVALID = 0x10,
    PENDING_FACTION_CHECK = 0x20,
    PENDING_JOBS_CHECK = 0x40,
    PENDING_ACTION_INVALID = 0x80,
};

// An interaction offer waiting for the character's answer.
struct SInteractionOffer
{
    std::unique_ptr<CCharacterInteraction> interaction;
    // The AI's answer: accept.
    bool accept = false;
    // Hours; 0 until the answer is decided.
    int32_t dueHours = 0;
    // Set once the answer has been sent.
    bool sent = false;
};

// A plain record: the character code reads and writes its members directly.
class CCharRulerData
{
public:
    // The owner's culture becomes the realm culture; the title marks get one 0 per title of the title
    // database.
    explicit CCharRulerData(CCharacter& owner);
    CCharRulerData(const CCharRulerData&) = delete;
    CCharRulerData& operator=(const CCharRulerData&) = delete;
    // Deletes the realm block and leaves the relations that name the owner.
    virtual ~CCharRulerData();

    std::unique_ptr<CCharRealmBlock> m_RealmBlock;
    // One byte per entry of the title database's list.
    std::vector<uint8_t> m_TitleMarks;
    // Titles whose successor lists name the character further back than first.
    std::vector<CLandedTitle*> m_TitleLinks;
    // Titles whose preview lines name the character, each once.
    std::vector<CLandedTitle*> m_PreviewLineTitles;
    const CJobTitle* m_Job;
    CCharacter* m_WarTarget;
    CCharacter* m_SecondLink;
    // Set by liege and tributary changes; null when not cached.
    CCharacter* m_CachedTopLiege = nullptr;
    CDate m_AmbitionDate = Date_1_1_1;
    CDate m_FocusDate = Date_1_1_1;
    CDate m_PlotDate = Date_1_1_1;
    // The focus taken up (since m_FocusDate) and the ambition pursued (since m_AmbitionDate); null: none.
    const CFocusType* m_Focus = nullptr;
    const CAmbition* m_Ambition = nullptr;
    // What the AI chose for the next monthly pass to take up; null: nothing.
    const CAmbition* m_PendingAmbition = nullptr;
    const CPlotType* m_PendingPlot = nullptr;
    CCharacter* m_PendingPlotTarget = nullptr;
    // The plot the character leads; null: none.
    std::unique_ptr<CPlot> m_Plot;
    CFixedPoint m_Fertility = CFixedPoint::FromRaw(500);
    CFixedPoint m_EffectiveFertility = CFixedPoint::FromRaw(500);
    CFixedPoint m_Health = CFixedPoint::FromRaw(5000);
    CFixedPoint m_EffectiveHealth = CFixedPoint::FromRaw(5000);
    CFixedPoint m_Prestige;
    CFixedPoint m_Piety;
    CFixedPoint64 m_Money[MONEY_COUNT] = {};
    // One value per modifier kind, with the sources they came from.
    CModifier m_ModifierTotals;
    // Derived by the modifier recalculation from the latest spouse and from the council.
    CCharacterAttributes m_SpouseBonus;
    CCharacterAttributes m_ExtraBonus;
    // Taken over from the reincarnation link or the guardian.
    CCharacterAttributes m_InheritedAttributes;
    // Modifiers with an expiry date, in the order they were added.
    std::vector<std::unique_ptr<CModifierEntry>> m_DatedModifiers;
    // A handle into the society pool; -1: none.
    int32_t m_Society = -1;
    CCharacter* m_Owner;
    // The units the character commands through.
    CUnit* m_Unit = nullptr;
    // The regiment the character leads; null: none.
    SubUnit* m_Regiment = nullptr;
    // The character's AI object, owned by the world state; null while a human plays it or off the host.
    CCharacterAI* m_AI = nullptr;
    // The personality the AI plays the character with; null: none chosen.
    std::shared_ptr<const CAIPersonality> m_AIPersonalityRecord;
    // A handle into the society pool of the society others have found the character out in; -1: none.
    int32_t m_DiscoveredSociety = -1;
    CDate m_ImprisonmentDate = Date_1_1_1;
    const CCulture* m_RealmCulture;
    std::vector<CCharacter*> m_Lovers;
    // The latest consort last.
    std::vector<CCharacter*> m_Consorts;
    CCharacter* m_ConsortOf;
    CCharacter* m_Betrothed;
    CCharacter* m_Guardian;
    CCharacter* m_ReligiousHead;
    // Titles the character stands as a candidate for.
    std::vector<CLandedTitle*> m_TitleCandidacies;
    // The minor and religious titles held, in the order they were gained.
    std::vector<CMinorTitle*> m_MinorTitles;
    // The religious head titles the character holds against as antipope.
    std::vector<CLandedTitle*> m_AntipopeTitles;
    // The titles the character is first heir to.
    std::vector<CLandedTitle*> m_HeirTitles;
    // The friend and rival marks of the character's opinion records.
    std::vector<CCharacter*> m_Friends;
    std::vector<CCharacter*> m_Rivals;
    // The relation records, sorted by the other character's id (unsigned); each shared with the other.
    std::vector<SRelationEntry> m_Relations;
    // The opinion records toward others, sorted by their id; at most one per other character.
    std::vector<SOpinionEntry> m_OpinionRecords;
    // The relations whose favour (succession favour) the character is returning; never owning, the
    // shared null relation when none.
    CDiplomaticRelation* m_FavorInUse;
    CDiplomaticRelation* m_SuccessionFavorInUse;
    // The characters whose pact flags are to be worked out again, each once.
    std::vector<CCharacter*> m_PactRecheck;
    // Claims in order of creation; a claim removed while the list is walked stays, marked, until purged.
    std::vector<std::unique_ptr<CCharClaim>> m_Claims;
    int32_t m_ClaimWalks = 0;
    // Null until the character joins an electing body or an accessor needs it.
    std::unique_ptr<CElectorRecord> m_ElectorRecord;
    // The election of this religious head's successor; null until one is held.
    std::unique_ptr<CReligiousSuccessionVote> m_ReligiousSuccessionVote;
    // Pregnancies in order of conception.
    std::vector<std::unique_ptr<CUnbornChild>> m_Unborn;
    // The council job action under way: null for none; its province (0: none) and the date it was assigned.
    const CCharacterAction* m_JobAction = nullptr;
    uint16_t m_ActionLocation = 0;
    CDate m_ActionDate = Date_1_1_1;
    // Set when a change asks for the automatic minor titles to be brought up to date.
    bool m_AutomaticTitlesDirty = false;
    // Follow the held traits: one is incapacitating, one sends the character on pilgrimage.
    bool m_Incapacitated = false;
    bool m_OnPilgrimage = false;
    // A society type index; -1: none.
    int32_t m_InterestInSociety = -1;
    const CReligion* m_SecretReligion;
    CCharacter* m_Reincarnation;
    int16_t m_LastObjective = -1;
    int8_t m_AIPersonality[AI_PERSONALITY_COUNT] = {};
    uint8_t m_EventSpreadA = 0;
    uint8_t m_EventSpreadB = 0;
    // Day of month and month of the birth date, both 0-based.
    uint8_t m_BirthDay = 0;
    uint8_t m_BirthMonth = 0;
    // 0-based day of the month of the monthly work: id mod 28.
    uint8_t m_MonthlyDay = 0;
    uint8_t m_Flags1 = RULER1_CREATED;
    uint8_t m_Flags2 = 0;
    // Work a parallel pass leaves for the serial pass.
    uint8_t m_Flags3 = 0;
    uint8_t m_Flags4 = RULER4_LOW | RULER4_AI_MARRIAGES | RULER4_REFRESH_PLOT_BACKERS;
    // The on-action lists whose events the parallel passes queued today, fired by the serial pass.
    std::vector<const char*> m_PendingEvents;
    // Events to fire after their days have passed, in the order they were queued.
    std::vector<std::unique_ptr<CDelayedEvent>> m_DelayedEvents;
    // The seed words of the character's event scope, set from the day's random table before each pulse.
    int32_t m_EventSeeds[3] = {};
    // The war target named while a pass ran, taken over by the next day's private update; null: none.
    CCharacter* m_PendingWarTarget = nullptr;
    // Offers from other characters in the order they came, answered by the serial day.
    std::vector<SInteractionOffer> m_InteractionOffers;
    // The script variables and saved event targets of the character.
    CScriptStore m_ScriptStore;
    // The triggered modifiers active on the character, kept by the character's triggered-modifier update.
    CPointerList<const CPendingScriptEntry> m_TriggeredModifiers;
    // A value over the dated entries, kept only at random-log level 2 and above for comparing peers.
    int32_t m_DiagnosticValue = 0;
    // Money of last month and of this month by kind, which the monthly update rolls over.
    CFixedPoint64 m_LastMonthIncome[LEDGER_INCOME_KINDS] = {};
    CFixedPoint64 m_LastMonthExpense[LEDGER_EXPENSE_KINDS] = {};
    CFixedPoint64 m_MonthIncome[LEDGER_INCOME_KINDS] = {};
    CFixedPoint64 m_MonthExpense[LEDGER_EXPENSE_KINDS] = {};
    // A leadership counter and the leader bonuses (thousandths) that traits and modifiers of leaders set;
    // the last entries follow the special-troop types.
    int32_t m_Leadership = 0;
    std::vector<int32_t> m_LeaderBonuses;
};
