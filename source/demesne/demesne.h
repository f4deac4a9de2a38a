// CDemesne: a ruler's realm: its titles, vassals, council, units and the troops it owes its liege.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "korvathlib/pointerlist.h"
#include "source/militarycomposition/militarycomposition.h"

class CCharacter;
class CJobTitle;

class CLandedTitle;
class CProvince;
class CSettlement;
class CUnit;

class CDemesne
{
public:
    explicit CDemesne(CCharacter& holder) : m_Holder(&holder) {}
    CDemesne(const CDemesne&) = delete;
    CDemesne& operator=(const CDemesne&) = delete;
    virtual ~CDemesne() = default;

    virtual bool IsValid() const { return true; }
    CCharacter& GetHolder() const { return *m_Holder; }

    // The highest title first, baronies last.
    const std::vector<CLandedTitle*>& GetTitles() const { return m_Titles; }
    // Before the first title of a lower tier, after those of its own.
    void AddTitle(CLandedTitle& title);
    void RemoveTitle(CLandedTitle& title);
    // The landless test: no held title, from the last to the first, is a barony with a holding or a
    // county whose province has holdings. True for the shared empty demesne.
    bool IsOverLimitCheck() const;
    // Characters whose liege is the holder, and the vassals of those vassals.
    const std::vector<CCharacter*>& GetDirectVassals() const { return m_DirectVassals; }
    std::vector<CCharacter*>& AccessDirectVassals() { return m_DirectVassals; }
    const std::vector<CCharacter*>& GetIndirectVassals() const { return m_IndirectVassals; }
    std::vector<CCharacter*>& AccessIndirectVassals() { return m_IndirectVassals; }
    // False when the character is not in the list.
    bool RemoveDirectVassal(const CCharacter& vassal);
    bool RemoveIndirectVassal(const CCharacter& vassal);
    // The characters living at the holder's court, and those the holder employs who live at another's,
    // each once. The shared empty demesne never changes its lists.
    const std::vector<CCharacter*>& GetCourt() const { return m_Court; }
    const std::vector<CCharacter*>& GetEmployeesElsewhere() const { return m_EmployeesElsewhere; }
    void AddToCourtList(CCharacter& character);
    void RemoveFromCourtList(const CCharacter& character);
    void AddEmployeeElsewhere(CCharacter& character);
    void RemoveEmployeeElsewhere(const CCharacter& character);
    // The holders of the council seats.
    const std::vector<CCharacter*>& GetCouncillors() const { return m_Councillors; }
    std::vector<CCharacter*>& AccessCouncillors() { return m_Councillors; }
    // The council seats: each job title with the character sitting in it (the null character for an empty
    // seat), in the order the seats were first filled.
    struct SCouncilSeat
    {
        const CJobTitle* job;
        CCharacter* holder;
    };
    const std::vector<SCouncilSeat>& GetCouncilSeats() const { return m_CouncilSeats; }
    // The character takes the seat of the job, which it keeps until unseated.
    void SeatCouncillor(const CJobTitle& job, CCharacter& councillor);
    // Every seat the character holds is left to the null character.
    void UnseatCouncillor(const CCharacter& councillor);
    // The holder of the job's seat; the null character.
    CCharacter& GetSeatHolder(const CJobTitle& job) const;
    // The heir the holder chose; the null character.
    CCharacter& GetDesignatedHeir() const;
    void SetDesignatedHeir(CCharacter& heir) { m_DesignatedHeir = &heir; }
    // Set by the liege's enforced peace: wars inside the realm end until the date has passed.
    bool IsInEnforcedPeaceWindow() const;
    void SetEnforcedPeaceUntil(CDate date) { m_EnforcedPeaceUntil = date; }
    // Whole months the realm has been at peace; a war of the holder or its near lieges sets it back to 0.
    int32_t GetPeaceMonths() const { return m_PeaceMonths; }
    void SetPeaceMonths(int32_t months) { m_PeaceMonths = months; }
    const std::vector<CUnit*>& GetUnits() const { return m_Units; }
    std::vector<CUnit*>& AccessUnits() { return m_Units; }
    // The holder's primary title of duchy tier or above takes the name of the holder's house where the
    // rule and both cultures allow it; every other title of the demesne gives such a name up. Without
    // force nothing happens until the game runs.
    void UpdateDynastyTitleNames(bool force);
    // Holdings held without their barony (trade posts, forts, hospitals and the capital holdings the
    // history hands over), each once.
    const std::vector<uint32_t>& GetHoldings() const { return m_Holdings; }
    void AddHolding(uint32_t handle);
    // The holdings of that list that are trade posts, forts or hospitals, in list order.
    std::vector<uint32_t> GetTradePosts() const;
    std::vector<uint32_t> GetForts() const;
    std::vector<uint32_t> GetHospitals() const;
    // The number of holdings the demesne counts: each barony whose holding is no family palace, fort or
    // hospital (a trade post only when asked) and each county whose province has no holding, plus the
    // same of every direct vassal's demesne. A tooltip gets one line per holder for depths 0 and 1.
    int32_t GetDemesneSize(CString* tooltip, int32_t depth, bool countTradePosts) const;
    // The realm's wonders by pool handle, each once, in the order they were added.
    const std::vector<uint32_t>& GetWonders() const { return m_Wonders; }
    void AddWonder(uint32_t handle);
    void RemoveWonder(uint32_t handle);
    // Provinces held without a holding, each once, in the order they were added.
    const std::vector<CProvince*>& GetProvinces() const { return m_Provinces; }
    void AddProvince(CProvince& province);
    // The holding of the first title whose holding is valid; the null holding without one.
    CSettlement& GetFirstValidHolding() const;
    // Provinces at risk of a minor clan rising; none until nomad clans exist.
    int32_t CountClanRisingProvinces() const { return 0; }
    // Succession. Rebuilds the lines of every title of the demesne. Callers pass law 15 (each title's own
    // law); 2, 3 and 9 rebuild the seniority, primogeniture and ultimogeniture preview lines. With defer,
    // or while the world switches realm updates off, the demesne is only marked and the holder's next day
    // recomputes; with randomise the patrician election adds its random term.
    void UpdateRealm(int32_t law, bool defer, bool randomise);
    bool IsRealmUpdatePending() const { return m_RealmUpdatePending; }
    // Every title whose first heir is dead loses that heir.
    void DropDeadHeirs();
    // A court member's score as an elective candidate; -1 unless the demesne's holder employs it.
    int32_t GetElectiveCandidateScore(const CCharacter& candidate, int32_t genderLaw, bool withFamily) const;
    // The candidate collectors: they fill a preferred-sex list and an other-sex list, scoring each
    // candidate through its succession score. The caller sets the starting character's score to -1 and
    // passes depth 0.
    void CollectDescendantHeirs(CCharacter& from, CPointerList<CCharacter>& preferred, CPointerList<CCharacter>& other,
                                int32_t genderLaw, bool turkish, const CLandedTitle& title,
                                const CLandedTitle& lawTitle, int32_t depth, bool sameDynastyOnly, bool reverse) const;
    void CollectAncestorLineHeirs(CCharacter& from, CPointerList<CCharacter>& preferred,
                                  CPointerList<CCharacter>& other, int32_t genderLaw, bool turkish,
                                  const CLandedTitle& lawTitle, const CLandedTitle& title, int32_t depth,
                                  bool reverse) const;
    // The heirs who share a gavelkind division of the holder's titles.
    void CollectDivisionHeirs(CCharacter& holder, CPointerList<CCharacter>& preferred, CPointerList<CCharacter>& other,
                              int32_t genderLaw, const CLandedTitle& lawTitle) const;
    // 100 x the tiers of the titles that are not temporary, with vassals also those of their vassal titles.
    int32_t GetRealmTierScore(bool withVassals) const;

    // The number of holdings the holder may keep itself (and keep without a tax penalty), as the demesne
    // code last worked it out; -1 until it has been.
    int32_t GetDemesneLimit() const { return m_DemesneLimit; }
    void SetDemesneLimit(int32_t limit) { m_DemesneLimit = limit; }
    // The number of vassals the holder may have without a tax penalty, as the realm rules last worked it
    // out; -1 until they have.
    int32_t GetVassalLimit() const { return m_VassalLimit; }
    void SetVassalLimit(int32_t limit) { m_VassalLimit = limit; }
    // The direct vassals that count against the vassal limit; established only counts those that have held
    // a title of their top tier for more than 60 days. None under the unlimited game rule.
    int32_t CountVassalsOfKind(bool establishedOnly) const;
    // The baronies of the demesne (and with empty counties the counties whose province has no holding),
    // without family palaces, forts and hospitals, and trade posts only when asked; older only counts those
    // held for more than 60 days.
    int32_t CountHoldings(bool olderOnly, bool countTradePosts, bool countEmptyCounties) const;
    // The target of the holder's prepared invasion while it is valid; the null character.
    CCharacter& GetInvasionTarget() const;
    void SetInvasionTarget(CCharacter& target) { m_InvasionTarget = &target; }
    // The troops the demesne owes its liege.
    void GetTroops(CMilitaryComposition& troops) const { troops = m_LiegeTroops; }
    CMilitaryComposition& AccessLiegeTroops() { return m_LiegeTroops; }

    // How often the lines of every title were rebuilt at once (not deferred).
    int32_t GetRealmUpdateCount() const { return m_RealmUpdates; }
    // Council seats (by job) whose holder may not lead armies, and the holder's own flag.
    bool IsSeatForbiddenToLead(const CJobTitle& job) const;
    void SetSeatForbiddenToLead(const CJobTitle& job, bool forbidden);
    bool IsForbiddenToLeadArmies() const { return m_ForbiddenToLead; }
    void SetForbiddenToLeadArmies(bool forbidden) { m_ForbiddenToLead = forbidden; }

private:
    CCharacter* m_Holder;
    int32_t m_DemesneLimit = -1;
    int32_t m_VassalLimit = -1;
    CCharacter* m_InvasionTarget = nullptr;
    std::vector<CLandedTitle*> m_Titles;
    std::vector<CCharacter*> m_DirectVassals;
    std::vector<CCharacter*> m_IndirectVassals;
    std::vector<CCharacter*> m_Councillors;
    std::vector<CCharacter*> m_Court;
    std::vector<CCharacter*> m_EmployeesElsewhere;
    std::vector<SCouncilSeat> m_CouncilSeats;
    CCharacter* m_DesignatedHeir = nullptr;
    std::vector<CUnit*> m_Units;
    CDate m_EnforcedPeaceUntil = Date_1_1_1;
    int32_t m_PeaceMonths = 0;
    std::vector<uint32_t> m_Holdings;
    std::vector<CProvince*> m_Provinces;
    std::vector<uint32_t> m_Wonders;
    CMilitaryComposition m_LiegeTroops;
    bool m_RealmUpdatePending = false;
    int32_t m_RealmUpdates = 0;
    std::vector<const CJobTitle*> m_ForbiddenSeats;
    bool m_ForbiddenToLead = false;
};

// The demesne of characters without a realm block: never valid, every list empty.
const CDemesne& GetNullDemesne();

class CTooltipText;

// The demesne size against its limit: the first text the headline (the holdings kept, and the limit
// unless the demesne-size game rule lifts it), the second the holdings counted by type, the game rule
// that scales the limit and what lies over the limit.
void BuildDemesneSizeTooltip(const CDemesne& demesne, CTooltipText& tooltip);
