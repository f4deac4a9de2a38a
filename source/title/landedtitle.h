// CLandedTitle: a landed title from barony to empire: its de jure and de facto lieges and vassals, holder,
// laws, succession, religion, culture, capital, colours, names and flags.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/date.h"
#include "korvathlib/graphics/color.h"
#include "korvathlib/id/persistentid.h"
#include "korvathlib/pointerlist.h"
#include "source/coamanager/coatofarms.h"
#include "source/script/scriptstore.h"
#include "source/title/title.h"
#include "source/title/titletypes.h"

class CCharacter;
class CCulture;
class CDecision;
class CDynasty;
class CGovernment;
class CKeyedModifier;
class CLandedTitle;
class CLawVote;
class CModifier;
class CRejectedLawChange;
class CReligion;
class CScope;
class CSettlement;
class CSuccessionNomination;
class CTitleHistory;

// The living test of the title code: valid, born and not yet dead on today's date.
bool IsLivingForTitles(const CCharacter& character);
// The campaign has started: the game state says so.
bool IsCampaignRunning();

// The title of every failed look-up and of characters without titles: key "---", id 0, tier 0, never valid;
// its own liege, de jure liege, original de jure liege and base title.
CLandedTitle& GetNullTitle();

class CHistoryNode;

// Holding type 9: no holding type, what most callers of the name operations pass.
inline constexpr int32_t TITLE_NAME_NO_HOLDING_TYPE = 9;
// The most specific localisation key there is for the holder: the key with its female form, tier, vice-royalty
// and holding prefix and its religion or culture suffix, falling back one option at a time to the plain key;
// the text of that key. The holder may be null, the gender character too (the holder decides).
CString LocalizeTitleWord(const CString& key, const CCharacter* holder, bool allowFemale, int32_t holdingType,
                          const CGovernment& government, int32_t tier, bool viceRoyalty, bool skipGovernmentPrefix,
                          const CCharacter* genderCharacter);
// "barony_of" .. "empire_of", with "vice_royalty_" before it for a vice-royalty; empty outside 1 .. 5.
CString TitleTierOfKey(int32_t tier, const CLandedTitle& title);
// "barony" .. "empire"; empty outside 1 .. 5.
CString TitleTierWord(int32_t tier);

// How a holder change runs; the defaults are what callers almost always pass.
struct CHolderChange
{
    // Record the change in the title's history and rebuild the hierarchy around the title.
    bool updateStructure = true;
    // The acquisition type: 1 inheritance and 7 created change the behaviour.
    int32_t acquisition = 0;
    // Carry the change between a county and its primary barony.
    bool propagate = true;
    // The old holder leaves the scene (death, history): its own realm is not re-evaluated.
    bool oldHolderDeparted = false;
    // The change undoes an earlier one: the old holder leaves `previous` instead of the new one joining it.
    bool revert = false;
    // The date stored as the last change; null: today.
    const CDate* date = nullptr;
    bool silent = false;
    bool keepHoldings = false;
    bool refreshLieges = true;
    bool usurpation = false;
    // A name handed to the holder's title-name rule; may be null.
    const CString* givenName = nullptr;
    bool fireOnActions = true;
    bool updateGovernments = true;
    bool updateCoalitions = true;
};

class CLandedTitle : public CTitle
{
public:
    // A title that no file gives yet: no capital read, 0xFFFF.
    static constexpr uint16_t NoFileCapital = 0xFFFF;
    // A name without a weight in the file weighs this much.
    static constexpr int32_t DefaultNameWeight = 100;

    // Only the title database makes titles. Without a valid base title the null title is the base.
    CLandedTitle(const CString& key, uint16_t id, int32_t tier, bool created, CLandedTitle* baseTitle);
    // Back to the file state; leaves the de jure liege's list, and the de jure vassals lose their liege.
    ~CLandedTitle() override;

    // The keys of the title files and of the title blocks of saves alike.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // After a block read without an error: the succession law the title's kind forces, dead claimants out.
    int32_t AfterRead() override;

    bool IsLandedTitle() const override { return true; }
    CLandedTitle* AsLandedTitle() override { return this; }
    // Tier x 100.
    int32_t GetDignityValue(const CCharacter& character) const override;
    // The realm title whose laws are shown for this title, and the title whose protected inheritance
    // applies: the title itself while de jure chains are not asked.
    virtual CLandedTitle& GetDeJureLawTitle();
    virtual CLandedTitle& GetProtectedInheritanceTitle();

    // 1 barony to 5 empire; 0 for the null title.
    int32_t GetTier() const { return m_Tier; }
    int32_t GetNameTier() const { return m_NameTier; }

    bool HasFlag(int32_t flag) const { return (m_Flags[flag >> 3] & (1u << (flag & 7))) != 0; }
    void SetFlag(int32_t flag, bool on);
    bool IsActive() const { return HasFlag(TITLE_FLAG_ACTIVE); }
    bool IsDynamic() const { return HasFlag(TITLE_FLAG_DYNAMIC); }
    // The title's work of each month, and of each year (de jure drift among it).
    void MonthlyUpdate();
    void YearlyUpdate();
    bool IsFamilyPalace() const { return HasFlag(TITLE_FLAG_FAMILY_PALACE_BARONY); }
    bool HasTribalVassalTaxIncome() const { return HasFlag(TITLE_FLAG_SET_TRIBAL_VASSAL_TAX_INCOME); }
    uint8_t GetFlagByte(int32_t index) const { return m_Flags[index]; }
    // Bits 0 and 1: the short_name the title files give: 0 yes, 1 no, 2 not given.
    int32_t GetNameFlags() const { return m_NameFlags; }
    bool IsRebel() const { return m_Rebel; }
    void SetRebel(bool rebel) { m_Rebel = rebel; }
    // The holy-site mark on while a valid religion other than the excluded one holds the title holy.
    void RefreshHolySiteMark(const CReligion& excluded);
    bool IsPirate() const { return m_Pirate; }
    // The title's script variables and saved event targets.
    const CScriptStore& GetScriptStore() const { return m_ScriptStore; }
    CScriptStore& AccessScriptStore() { return m_ScriptStore; }
    bool IsTemporary() const { return HasFlag(TITLE_FLAG_TEMPORARY); }
    bool IsPrimary() const { return HasFlag(TITLE_FLAG_PRIMARY); }
    bool IsHolyOrder() const { return HasFlag(TITLE_FLAG_HOLY_ORDER); }
    bool IsLandless() const { return HasFlag(TITLE_FLAG_LANDLESS); }
    bool IsMercenaryOrHolyOrder() const { return HasFlag(TITLE_FLAG_MERCENARY) || IsHolyOrder(); }
    // The title keeps armies of its own or a navy.
    bool HasArmyOrNavy() const;
    // The other title lies up this title's de facto liege chain; never for the title itself.
    bool IsVassalOf(const CTitle& other) const;
    // A de facto vassal title of county tier or higher has a holder other than this title's.
    bool HasVassalRuler() const;

    // The de facto hierarchy. The liege is the null title or a title of a higher tier, and lists this title
    // once among its de facto vassals.
    CLandedTitle& GetLiege() const { return *m_Liege; }
    const std::vector<CLandedTitle*>& GetDeFactoVassals() const { return m_DeFactoVassals; }
    // Refused (nothing changes) for an invalid title given a valid liege, for an adventurer title, and for
    // a liege whose tier is not above this title's; the null title clears the link. With the update flag,
    // before the campaign starts, the realm is refreshed.
    void SetLiege(CLandedTitle& liege, bool update);
    void AddDeFactoVassal(CLandedTitle& title);
    // The de facto liege that the holders of this title and of the titles around it make.
    void RefreshLiege(bool update);
    CDate GetLiegeDate() const { return m_LiegeDate; }
    // The date the title last changed holder.
    CDate GetLastChange() const { return m_LastChange; }

    // The de jure hierarchy: the title files' nesting, moved later only one tier up at a time.
    CLandedTitle& GetDeJureLiege() const { return *m_DeJureLiege; }
    const std::vector<CLandedTitle*>& GetDeJureVassals() const { return m_DeJureVassals; }
    // The de jure liege to fall back to; null when none is remembered.
    CLandedTitle* GetOriginalDeJureLiege() const { return m_OriginalDeJureLiege; }
    // Null: the original de jure liege (or the null title). A liege not exactly one tier up is ignored; a
    // barony keeps its liege once the campaign runs.
    void SetDeJureLiege(CLandedTitle* liege, bool force);
    // Leaves the de jure liege's list at once, whatever the tier or the campaign: a destroyed title.
    void ClearDeJureLiege();
    // The title is this one or lies up its de jure chain.
    bool IsDeJureLiegeOrSelf(const CLandedTitle& title) const;
    // The counties below the title in its de jure hierarchy.
    int32_t GetDeJureCountyCount() const { return m_DeJureCountyCount; }
    void SetDeJureCountyCount(int32_t count) { m_DeJureCountyCount = uint16_t(count); }
    CLandedTitle& GetAssimilatingLiege() const
    {
        return m_AssimilatingLiege != nullptr ? *m_AssimilatingLiege : *m_Liege;
    }
    int32_t GetDeJureAssimilationYears() const { return m_DeJureAssYears; }
    CLandedTitle& GetPentarch() const { return m_Pentarch != nullptr ? *m_Pentarch : *m_Liege; }
    void SetPentarch(CLandedTitle& pentarch) { m_Pentarch = &pentarch; }

    // The title a created title was made from; the null title for others.
    CLandedTitle& GetBaseTitleLink() const { return *m_BaseTitle; }
    // The root of the base-title chain.
    CLandedTitle& GetBaseTitle() const;
    void SetBaseTitle(CLandedTitle& base) { m_BaseTitle = &base == this ? NullBase() : &base; }

    CCharacter& GetHolder() const { return *m_Holder; }
    // Moves the title from the old holder's demesne into the new holder's, highest tier first; the null
    // character holds it without a demesne. Nothing for the null title. Only the move: readers and
    // clean-ups use it; play goes through the full change below.
    void ChangeHolder(CCharacter& holder);
    // The one change of holder of play and history: demesnes, the county and its primary barony, lieges
    // and vassals, the title's history and `previous`, the message and the on-action.
    void ChangeHolder(CCharacter& newHolder, const CHolderChange& change);
    // The province the title's messages point at: a county's own, a barony's holding's, the first county
    // down the first de jure vassals for higher titles; 0 when none.
    uint16_t GetMessageProvince() const;
    // History's repair: gives the title to the character when its holder is missing or, with force, dead
    // by the history's dates.
    void ReplaceDeadHolder(CCharacter& who, CDate date, bool force);

    // The null holding when the title has none.
    CSettlement& GetHolding() const { return *m_Holding; }
    // Also sets the family-palace mark: on exactly when the holding is a family palace. The holding given
    // up forgets this barony; the new one points to it, leaving its earlier barony without a holding.
    void SetHolding(CSettlement& holding);
    // A barony whose holding is the primary one of its province, or one of the others.
    bool IsPrimaryBarony() const;
    // Higher for higher tiers: the tier times 1000, plus 1 for the primary barony of its province.
    int32_t GetRankScore() const;
    bool IsSecondaryBarony() const;
    // Whether this title, left without an heir of its own, may follow the primary title to its heir: any
    // ordinary title may; a mercenary band or holy order only with itself, the title it is held under, or
    // a title of the same laws (a holy order only with another holy order).
    bool CanBeInheritedWith(const CLandedTitle& primary) const;
    void SetAdventurer(bool adventurer);
    // The start-of-campaign repair of a new game: dead claimants out, lieges from the holders.
    void ValidateAtGameStart();
    uint16_t GetProvince() const { return m_Province; }
    // A province other than 0 also names the title; 0 clears the province and keeps the name.
    void SetProvince(uint16_t province);

    // Succession and gender laws, kept in step with the law objects in force.
    int32_t GetSuccessionLaw() const { return m_Succession; }
    int32_t GetGenderLaw() const { return m_Gender; }
    // The keyword id of the succession voting pattern; that of "none" without one.
    int32_t GetVotingPattern() const { return m_VotingPattern; }
    void SetSuccessionLaw(int32_t law);
    void SetGenderLaw(int32_t gender);
    // The gender law of the highest default_selection weight among agnatic and the default laws whose
    // potential holds; agnatic wins every tie.
    void ChooseDefaultGenderLaw(const CScope& scope);
    bool HasElectiveSuccession() const;
    CString GetSuccessionLawText() const;
    const std::vector<const CDecision*>& GetLaws() const { return m_Laws; }
    // Whether a law of the key is in force.
    bool HasLaw(const CString& key) const;
    // Puts the law in force (once); kingdoms and empires rebuild their law modifier.
    void AddLaw(const CDecision& law);
    const CDecision& GetSavedSuccessionLaw() const { return *m_SaveSuccession; }
    const std::vector<CString>& GetHistoricalLaws() const { return m_HistoricalLaws; }
    // The law keys and governments that title history gives; the laws are checked by the law validation.
    void AddHistoricalLaw(const CString& key);
    void RemoveHistoricalLaw(const CString& key);
    const std::vector<CString>& GetHistoryGovernments() const { return m_HistoryGovernments; }
    void AddHistoryGovernment(const CString& key);
    void RemoveHistoryGovernment(const CString& key);
    // The keys add_law queued while no campaign ran; saves carry them as historical_law.
    const std::vector<CString>& GetQueuedLaws() const { return m_QueuedLaws; }
    const std::vector<int32_t>& GetCouncilVoting() const { return m_CouncilVoting; }
    // Checks the laws in force against the law tables (crown laws only, or all), optionally rebuilding.
    void ValidateLaws(bool crownLawsOnly, bool rebuild);
    // Kingdoms and empires: the sum of the laws' modifiers.
    const CModifier* GetLawModifier() const { return m_LawModifier.get(); }
    void CreateLawModifier();
    void RebuildLawModifier();
    const CKeyedModifier* GetStaticModifier() const { return m_Modifier; }

    // The line of succession, heir first, and the characters with a claim.
    const std::vector<CCharacter*>& GetLineOfSuccession() const { return m_LineOfSuccession; }
    // ClearSuccessionLine under its older name.
    void ClearLineOfSuccession();

    // The real line keeps at most six heirs. Every change of it also changes the heir's ruler-data
    // records: the titles of which it is first heir, and those in whose line it stands further back.
    static constexpr int32_t MaxSuccessionLine = 6;
    // The first heir; the null character.
    CCharacter& GetHeir() const;
    void ClearSuccessionLine();
    // Appends the character unless it is in the line already.
    void AddToSuccessionLine(CCharacter& character);
    // The character moves (or comes) to the front.
    void PutFirstInSuccessionLine(CCharacter& character);
    // Every listed character not in the line yet, in list order.
    void AppendToSuccessionLine(const CPointerList<CCharacter>& list);
    void RemoveFromSuccessionLine(CCharacter& character);
    // Cuts the line to its first entries.
    void TrimSuccessionLine(int32_t length);
    // The lines the title would have under seniority, primogeniture and ultimogeniture: plain lists
    // without heir records, rebuilt only while the law is available to the holder.
    enum EPreviewLine : int32_t
    {
        PREVIEW_SENIORITY,
        PREVIEW_PRIMOGENITURE,
        PREVIEW_ULTIMOGENITURE,
        PREVIEW_LINE_COUNT,
    };
    CPointerList<CCharacter>& AccessPreviewLine(int32_t which) { return m_PreviewLines[which]; }
    const CPointerList<CCharacter>& GetPreviewLine(int32_t which) const { return m_PreviewLines[which]; }
    // The preview line of a law (seniority, primogeniture, ultimogeniture); null for any other law.
    CPointerList<CCharacter>* AccessPreviewLineOfLaw(int32_t law);
    // The character leaves every line of the title (its records are not touched): a character that goes.
    void ForgetSuccessionCandidate(const CCharacter& character);
    // Whether the character may receive the title by inheritance: valid, alive and not dying, not the
    // holder, its primary title no rebel or pirate title, and of a sex the gender law admits. notFirst
    // marks a later heir of a division.
    bool CanInherit(const CCharacter& character, bool notFirst) const;
    // The title whose succession law governs this one: the holder's primary title when it ranks higher,
    // else the title itself.
    CLandedTitle& GetSuccessionLawTitle() const;
    // The elector votes of the title: voter, candidate, weight.
    struct SSuccessionVote
    {
        CCharacter* voter;
        CCharacter* candidate;
        int32_t weight;
    };
    const std::vector<SSuccessionVote>& GetSuccessionVotes() const { return m_SuccessionVotes; }
    void AddSuccessionVote(CCharacter& voter, CCharacter& candidate, int32_t weight);
    void ClearSuccessionVotes() { m_SuccessionVotes.clear(); }
    // Drops the votes of voters or for candidates who are no longer alive, while the title has a holder.
    void PurgeInvalidSuccessionVotes();
    // Every de jure county below (or being) the title has a province with a holding, or a barony with
    // one; true without counties.
    bool AllDeJureCountiesHaveHoldings() const;
    // Whether the character may create this unheld title: the title's own marks, the creator's primary
    // title, religion, government and top liege, with the count of its leading titles of the tier below
    // when asked, and the share of the de jure counties it holds or holds through up to three lieges.
    bool CanBeCreatedBy(const CCharacter& creator, bool checkRequiredTitles) const;
    // The succession and gender laws among the laws the title's history gives (the last of each kind
    // wins); the others stay.
    void ApplyHistoricalSuccessionLaws();
    // The de jure county, duchy, kingdom or empire the title is or lies under; the null title.
    CLandedTitle& GetDeJureOfTier(int32_t tier) const;
    const CPointerList<CCharacter>& GetClaimants() const { return m_Claimants; }
    CPointerList<CCharacter>& AccessClaimants() { return m_Claimants; }
    // Living characters only, each once.
    void AddClaimant(CCharacter& character);
    // While the list is walked the node is only marked; the walk's end removes it.
    void RemoveClaimant(const CCharacter& character);
    const std::vector<CCharacter*>& GetSuccessionElectors() const { return m_SuccessionElectors; }
    const std::vector<std::unique_ptr<CSuccessionNomination>>& GetNominations() const { return m_Nominations; }
    const std::vector<std::unique_ptr<CLawVote>>& GetLawVotes() const { return m_LawVotes; }
    const std::vector<std::unique_ptr<CRejectedLawChange>>& GetRejectedLawChanges() const
    {
        return m_RejectedLawChanges;
    }

    const CReligion& GetReligion() const { return *m_Religion; }
    // The rules' change of religion: the former religion is remembered, or forgotten on the way back to it.
    void SetReligion(const CReligion& religion);
    // The religion of the title files while a save overrides it; the null religion otherwise.
    const CReligion& GetOriginalReligion() const { return *m_OriginalReligion; }
    const CReligion& GetControlledReligion() const { return *m_ControlsReligion; }
    const CReligion& GetFileControlledReligion() const { return *m_FileControlsReligion; }
    // Only the title database's head registry sets it after the title files.
    void SetControlledReligion(const CReligion& religion) { m_ControlsReligion = &religion; }
    const CCulture& GetCulture() const { return *m_Culture; }
    void SetCulture(const CCulture& culture) { m_Culture = &culture; }
    const CCulture& GetConquestCulture() const { return *m_ConquestCulture; }
    void SetConquestCulture(const CCulture& culture) { m_ConquestCulture = &culture; }

    uint16_t GetCapital() const { return m_Capital; }
    // The capital of the title files while a save overrides it; NoFileCapital otherwise.
    uint16_t GetFileCapital() const { return m_FileCapital; }
    // History's capital: a title whose files read a capital keeps it as the file capital the first time.
    void SetCapitalFromHistory(uint16_t capital);
    // A capital not below the map's province count becomes 0.
    void CheckCapital(int32_t provinceCount);

    const CColor& GetColor() const { return m_Color; }
    // 0: the colour as read, 1: color2, 2: the third colour.
    const CColor& GetColorRecord(int32_t index) const { return m_Colors[index]; }
    const CCoatOfArms& GetCoatOfArms() const { return m_CoatOfArms; }
    CCoatOfArms& AccessCoatOfArms() { return m_CoatOfArms; }
    // Set when the coat of arms was replaced; the map clears it once it redraws the flag.
    bool NeedsCoatOfArmsRefresh() const { return m_CoatOfArmsRefresh; }
    void ClearCoatOfArmsRefresh() { m_CoatOfArmsRefresh = false; }
    // New arms for the holder's religion (else the religion the arms were made for) unless the title
    // keeps its arms or they fit that religion's template set.
    void RegenerateCoatOfArms();
    // A nomad title, and a created empire of a nomadic holder, keep their arms whatever the religion.
    bool KeepsCoatOfArms() const;
    // A title made from a base title takes its coat of arms flag, name and colours.
    void InheritFromBaseTitle(CLandedTitle& base);
    uint16_t GetCoatOfArmsIndex() const { return m_SetCoa; }

    // Renaming. A name equal to the original one and not custom is no rename.
    void SetName(const CString& name, bool custom);
    void RestoreOriginalName();
    void RefreshName();
    const CString& GetAdjective() const { return m_Adjective; }
    // The key and its localised text, or the key itself when it has none.
    void SetAdjective(const CString& key);
    const CString& GetLocalisedAdjective() const { return m_LocalisedAdjective; }
    const CString& GetTitlePrefix() const { return m_TitlePrefix; }
    // Names of the title in a culture's language, by culture id.
    void AddCultureName(int32_t cultureId, const CString& name);
    // Empty when the culture has none.
    CString GetCultureName(int32_t cultureId) const;
    const std::vector<std::pair<int32_t, CString>>& GetCultureNames() const { return m_CultureNames; }

    // The names the title's holders are given, with their weights.
    const std::vector<CString>& GetMaleNames() const { return m_MaleNames.names; }
    const std::vector<int32_t>& GetMaleNameWeights() const { return m_MaleNames.weights; }
    int32_t GetMaleNameWeightSum() const { return m_MaleNames.sum; }
    const std::vector<CString>& GetFemaleNames() const { return m_FemaleNames.names; }
    const std::vector<int32_t>& GetFemaleNameWeights() const { return m_FemaleNames.weights; }
    int32_t GetFemaleNameWeightSum() const { return m_FemaleNames.sum; }

    CDynasty& GetDynasty() const { return *m_Dynasty; }
    // Binds the dynasty whose house the title names; the null dynasty unbinds.
    void SetDynasty(CDynasty& dynasty);
    const CString& GetHouseName() const { return m_HouseName; }
    CDynasty& GetHoldingDynasty() const { return *m_HoldingDynasty; }
    // The dynasty whose arms the title shows; the null dynasty when it shows its own.
    CDynasty& GetCoatOfArmsDynasty() const { return *m_CoaDynasty; }
    // A valid dynasty names the title and clears the history's vacancy; none sets it.
    void SetHoldingDynasty(CDynasty& dynasty);

    // Tribute to a suzerain title: the share (-1.0 when none was given) and the tributary type's keyword;
    // 0 and "none" without a relation.
    CFixedPoint64 GetTributePercentage(const CLandedTitle& suzerain) const;
    int32_t GetTributeType(const CLandedTitle& suzerain) const;
    void SetTributeSuzerain(CLandedTitle& suzerain, CFixedPoint64 percentage, int32_t type);
    void ClearTributeSuzerain(CLandedTitle& suzerain);
    const std::vector<CLandedTitle*>& GetTributeSuzerains() const { return m_TributeSuzerains; }
    // The titles paying tribute to this one, in the order their bonds were set.
    const std::vector<CLandedTitle*>& GetTributaryTitles() const { return m_TributaryTitles; }

    int32_t GetMonthlyIncome() const { return m_MonthlyIncome; }
    void SetMonthlyIncome(int32_t gold) { m_MonthlyIncome = gold; }
    int32_t GetCampaignFund() const { return m_CampaignFund; }
    // Troops the title's realm counts beyond its levies.
    int32_t GetExtraAIEvalTroops() const { return m_ExtraAIEvalTroops; }
    void SetExtraAIEvalTroops(int32_t troops) { m_ExtraAIEvalTroops = troops; }
    const std::vector<uint32_t>& GetPreviousHolders() const { return m_Previous; }
    void AddPreviousHolder(uint32_t characterId) { m_Previous.push_back(characterId); }

    // Names and rank words, built from the localisation tables on every call.
    // The rank word of the character (null: the holder) as holder of the title.
    CString GetRankNameFor(int32_t holdingType, const CGovernment& government, const CCharacter* character,
                           bool useCache) const;
    // "the Kingdom of Varrow", or the dynastic form for the dynasty (null: the title's own when bound).
    CString GetFullName(int32_t holdingType, const CGovernment& government, bool withVariants, bool ignoreDynasty,
                        const CDynasty* dynasty, bool forceViceRoyalty) const;
    // The name inside a character's name, as the viewer (may be null) sees it.
    CString GetShortNameFor(const CCharacter* viewer) const;
    // The house name while a dynasty is bound, else the name.
    CString GetOwnName() const;
    // The title as the holder's style in lists of titles: "RULER_TITLE_TEXT" with the holder's rank word and
    // the title's name.
    CString GetTitleText(const CCharacter& holder) const override;
    // The numeral of the character among the title's holders of its name; 0 for a sole bearer.
    int32_t GetRegnalNumber(const CCharacter& character, const CString* overrideName) const;
    const std::vector<CPersistentId>& GetArmy() const { return m_Army; }
    // Counted references that keep a temporary title from deletion; changed atomically.
    int32_t GetReferenceCount() const { return m_ReferenceCount.load(); }
    void AddReference() { ++m_ReferenceCount; }
    void RemoveReference() { --m_ReferenceCount; }

    // The title's own history in date order: nodes of the history store handed over when play begins,
    // which the store owns, and the blocks the title made itself or read from a save, which it owns.
    const std::vector<CHistoryNode*>& GetHistory() const { return m_History; }
    // The hand-over: the title refers to the store's node. Its holders are kept from the court clean-up.
    void AddHistoryEntry(CHistoryNode& entry);
    // Records an entry the title owns at the date, in the block of that date when the title made one.
    void AddHistoryEntry(std::unique_ptr<CHistoryNode> entry, CDate date);
    // The store is cleared: its nodes leave the history; the title's own stay.
    void ForgetHistory();
    // Owned by this title.
    bool OwnsHistoryNode(const CHistoryNode& node) const;
    // The history becomes the other title's: the store's nodes referred to, the other title's own holder
    // entries copied, so that every node keeps one owner.
    void AddHistoryBlock(const CLandedTitle& source);
    // The base title's history, and without merge its previous holders too.
    void CopyHistory(const CLandedTitle& source, bool merge);
    // Holder entries of the history, depth first in date order.
    std::vector<const CHistoryNode*> CollectHolderEntries() const;
    // An estimate in bytes of what the title holds, for the memory statistics.
    int32_t GetMemoryUsage() const;

    // What play and history changed, for the title's block in a save.
    void WriteMembers(CScriptWriter& writer) const override;

    // Returns the title to what the title files define: everything that history and play added goes.
    void ResetToFileState();
    // Before the database deletes every title at once: the title points to no other title any more.
    void ForgetLinks();

private:
    struct SNameList
    {
        std::vector<CString> names;
        std::vector<int32_t> weights;
        int32_t sum = 0;
    };

    friend CLandedTitle& GetNullTitle();
    static CLandedTitle* NullBase();
    void ReadNestedTitle(CParser& parser);
    bool ReadKeyByText(CParser& parser);
    void ReadNames(CParser& parser, SNameList& list);
    void ReadHolder(CParser& parser);
    void ReadSuccession(CParser& parser);
    void ReadCapital(CParser& parser);
    void ReadReligion(CParser& parser, bool controls);
    void ReadNomination(CParser& parser);
    void ReadElectors(CParser& parser);
    void ClearSuccessionRecords();
    void ReadHistory(CParser& parser);
    // The dated blocks of the history with their holder entries.
    void WriteHistory(CScriptWriter& writer) const;
    CTitleHistory& AccessOwnHistory();
    void ClearHistory();
    void MoveBetweenDemesnes(CCharacter& holder);
    // The old holder loses the title (quietly when departed) before the new one gains it.
    void MoveBetweenDemesnes(CCharacter& holder, bool departed);
    // The departed holder's old holdings after a holder change.
    void KeepAsOldHolding(CCharacter& oldHolder, CCharacter& newHolder, const CHolderChange& change, bool running);
    // A county and the barony of its primary holding, or a primary barony and its county, go together.
    void PropagateToLinkedTitle(CCharacter& newHolder, const CHolderChange& change);

    // Flag of the coat of arms shown and the two marks of the file.
    uint16_t m_SetCoa;
    bool m_Rebel = false;
    bool m_Pirate = false;
    // De jure and de facto hierarchy; never null except on the null title while it is built.
    CLandedTitle* m_DeJureLiege = nullptr;
    std::vector<CLandedTitle*> m_DeJureVassals;
    CLandedTitle* m_OriginalDeJureLiege = nullptr;
    CLandedTitle* m_Liege = nullptr;
    std::vector<CLandedTitle*> m_DeFactoVassals;
    CSettlement* m_Holding;
    CScriptStore m_ScriptStore;
    uint16_t m_Province = 0;
    uint16_t m_DeJureAssYears = 0;
    CLandedTitle* m_AssimilatingLiege = nullptr;
    int32_t m_Tier;
    int32_t m_NameTier;
    // Colours.
    CColor m_Color;
    CColor m_Colors[3];
    // Holder, succession and elections.
    CCharacter* m_Holder;
    int32_t m_Succession;
    int32_t m_Gender;
    int32_t m_VotingPattern;
    std::vector<CCharacter*> m_LineOfSuccession;
    CPointerList<CCharacter> m_PreviewLines[PREVIEW_LINE_COUNT];
    std::vector<SSuccessionVote> m_SuccessionVotes;
    CPointerList<CCharacter> m_Claimants;
    std::vector<std::unique_ptr<CSuccessionNomination>> m_Nominations;
    std::vector<std::unique_ptr<CLawVote>> m_LawVotes;
    std::vector<CCharacter*> m_SuccessionElectors;
    std::vector<CCharacter*> m_Successors;
    CDate m_SuccessorsDate = Date_1_1_1;
    // Laws.
    std::vector<const CDecision*> m_Laws;
    std::vector<CString> m_HistoricalLaws;
    // Laws that add_law queued while no campaign ran.
    std::vector<CString> m_QueuedLaws;
    std::vector<CString> m_HistoryGovernments;
    std::vector<int32_t> m_CouncilVoting;
    const CDecision* m_SaveSuccession;
    std::unique_ptr<CModifier> m_LawModifier;
    const CKeyedModifier* m_Modifier = nullptr;
    // Mercenary and holy-order bands.
    std::vector<CPersistentId> m_Army;
    CPersistentId m_Navy;
    CFixedPoint m_ArmySizePercentage = CFixedPoint::FromRaw(CFixedPoint::Scale);
    CFixedPoint m_NavySizePercentage = CFixedPoint::FromRaw(CFixedPoint::Scale);
    CString m_MercenaryType;
    CString m_GraphicalCulture;
    // Further fields.
    CString m_TitlePrefix;
    std::vector<CString> m_Hereditary;
    int32_t m_CampaignFund = 0;
    const CReligion* m_Religion;
    const CReligion* m_OriginalReligion;
    const CReligion* m_ControlsReligion;
    const CReligion* m_FileControlsReligion;
    const CCulture* m_Culture;
    const CCulture* m_ConquestCulture;
    uint16_t m_Capital = 0;
    uint16_t m_FileCapital = NoFileCapital;
    uint16_t m_DeJureCountyCount = 0;
    CFixedPoint m_StrengthGrowthPerCentury;
    int32_t m_SuccLawChanger = 0;
    int32_t m_DeJureLawChanger = 0;
    int32_t m_DeJureLawChanges = 0;
    int32_t m_NormalLawChanger = 0;
    CDate m_NormalLawChange = Date_1_1_1;
    CDate m_DeJureLawChange = Date_1_1_1;
    CDate m_UsurpDate = Date_1_1_1;
    CDate m_LastChange = Date_1_1_1;
    CDate m_LiegeDate = Date_1_1_1;
    std::vector<CHistoryNode*> m_History;
    // The blocks this title owns; null until it makes or reads one.
    std::unique_ptr<CTitleHistory> m_OwnHistory;
    std::vector<uint32_t> m_Previous;
    SNameList m_MaleNames;
    SNameList m_FemaleNames;
    // Sorted by culture id.
    std::vector<std::pair<int32_t, CString>> m_CultureNames;
    CCoatOfArms m_CoatOfArms;
    CString m_RankNameCache;
    CDynasty* m_Dynasty;
    CDynasty* m_HoldingDynasty;
    CDynasty* m_CoaDynasty;
    CString m_HouseName;
    CString m_LocalisedAdjective;
    CString m_Adjective;
    CLandedTitle* m_Pentarch = nullptr;
    CLandedTitle* m_BaseTitle;
    // Tribute links: parallel lists of suzerain, value (-1.0 when none was given) and tributary type.
    std::vector<CLandedTitle*> m_TributeSuzerains;
    std::vector<CFixedPoint64> m_TributeValues;
    std::vector<int32_t> m_TributeTypes;
    std::vector<CLandedTitle*> m_TributaryTitles;
    std::atomic<int32_t> m_ReferenceCount{0};
    int32_t m_ExtraAIEvalTroops = 0;
    CFixedPoint64 m_SiphonsIncomeToCreator;
    std::vector<std::unique_ptr<CRejectedLawChange>> m_RejectedLawChanges;
    CDate m_LawVoteDate = Date_1_1_1;
    CDate m_LawChangeTimeout = Date_1_1_1;
    CDate m_CrownLawChangeTimeout = Date_1_1_1;
    int32_t m_SetAllowViceRoyalties = 0;
    CFixedPoint m_HireRange;
    // Kept whole: content gives incomes above 255.
    int32_t m_MonthlyIncome = 0;
    int32_t m_NameFlags = 2;
    uint8_t m_Flags[TITLE_FLAG_BYTE_COUNT];
    // Set when the coat of arms was replaced; the map clears it once it redraws the flag.
    bool m_CoatOfArmsRefresh = false;
};
