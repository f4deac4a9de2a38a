// A character's place in the liege chain, its demesne and titles, family and court tests, the typed reads
// of its ruler data and realm block, and the two sums over its realm.
#include <algorithm>
#include <limits>

#include "source/character/character.h"
#include "source/character/charpendinglinks.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/settlement/settlement.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "source/unit/unit.h"

namespace {

// Steps a liege walk takes beyond the first liege.
constexpr int32_t LiegeWalkSteps = 5;
constexpr int32_t HostWalkLimit = 64;

// Adds with the sum held at the 32-bit limits.
void AddCounter(int32_t& counter, int64_t amount)
{
    counter = int32_t(std::clamp<int64_t>(int64_t(counter) + amount, std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max()));
}

bool ContainsCharacter(const std::vector<CCharacter*>& list, const CCharacter& character)
{
    return std::find(list.begin(), list.end(), &character) != list.end();
}

// The walk of the vassal tests: from the first link, while each next character's first title is of a
// higher tier than the one before.
template <class NextLink>
bool IsBelowInChain(const CCharacter& self, const CCharacter& other, NextLink next)
{
    const CCharacter* current = &self;
    const CCharacter* step = &next(self);
    int32_t tier = 0;
    while (step != current) {
        const int32_t stepTier = step->GetFirstTitleTier();
        if (stepTier <= tier)
            return false;
        if (step == &other)
            return true;
        tier = stepTier;
        current = step;
        step = &next(*step);
    }
    return false;
}

}  // namespace

CCharacter& CCharacter::GetTopLiege(bool fresh) const
{
    if (!fresh && m_RulerData != nullptr && m_RulerData->m_CachedTopLiege != nullptr)
        return *m_RulerData->m_CachedTopLiege;
    CCharacter* current = m_Liege;
    for (int32_t step = 0; step < LiegeWalkSteps && &current->GetLiege() != current; ++step)
        current = &current->GetLiege();
    return *current;
}

CCharacter& CCharacter::GetTopOverlord(bool fresh) const
{
    CCharacter* current = &GetTopLiege(fresh);
    for (int32_t step = 0; step < LiegeWalkSteps; ++step) {
        const CCharRealmBlock* block = current->GetRealmBlock();
        if (block == nullptr || !block->m_Overlord->IsValid())
            break;
        current = &block->m_Overlord->GetTopLiege(fresh);
    }
    return *current;
}

bool CCharacter::IsVassalOf(const CCharacter& other, bool byComputedLiege) const
{
    if (&other == this)
        return false;
    if (byComputedLiege) {
        if (&ComputeLiege() == &other)
            return true;
        return IsBelowInChain(*this, other, [](const CCharacter& c) -> const CCharacter& { return c.ComputeLiege(); });
    }
    if (m_Liege == &other)
        return true;
    return IsBelowInChain(*this, other, [](const CCharacter& c) -> const CCharacter& { return c.GetLiege(); });
}

bool CCharacter::IsSelfOrVassalOf(const CCharacter& other) const
{
    return &other == this || IsVassalOf(other, false);
}

CCharacter& CCharacter::GetTaxLiege() const
{
    const CCharRealmBlock* block = GetRealmBlock();
    if (block != nullptr && block->m_PreferredAuthority->IsValid())
        return *block->m_PreferredAuthority;
    return *m_Liege;
}

CCharacter& CCharacter::GetLiegeTaxRecipient() const
{
    CCharacter* liege = m_Liege;
    if (liege != this && m_Government->IsTheocracy()) {
        const CCharRealmBlock* block = GetRealmBlock();
        if (block != nullptr && block->m_PreferredAuthority->IsValid())
            liege = block->m_PreferredAuthority;
    }
    if (!IsGovernmentInList(*m_Government, liege->GetGovernment().GetNoVassalTax()))
        return *liege;
    if (liege->GetPrimaryTitle().HasTribalVassalTaxIncome())
        return *liege;
    if (&liege->GetTopLiege(false) == liege)
        return const_cast<CCharacter&>(*this);
    return *liege;
}

int32_t CCharacter::GetMonthlyWorkDay() const
{
    const int32_t day = int32_t(GetId() % 5u) + 5 * GetFirstTitleTier();
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    const int32_t monthLength = state != nullptr && state->GetDaysInMonth() > 0 ? state->GetDaysInMonth() : 28;
    return std::min(day, monthLength - 1);
}

const CDemesne& CCharacter::GetDemesne() const
{
    const CCharRealmBlock* block = GetRealmBlock();
    return block != nullptr ? *block->m_Demesne : GetNullDemesne();
}

CDemesne& CCharacter::EnsureDemesne()
{
    return *EnsureRealmBlock().m_Demesne;
}

bool CCharacter::IsRuler() const
{
    const CCharRealmBlock* block = GetRealmBlock();
    return block != nullptr && !block->m_Demesne->GetTitles().empty();
}

CLandedTitle& CCharacter::GetFirstCounty() const
{
    const CCharRealmBlock* block = GetRealmBlock();
    const std::vector<CLandedTitle*>& titles =
        block != nullptr && !block->m_Demesne->GetTitles().empty() ? block->m_Demesne->GetTitles() : m_OwnTitles;
    for (CLandedTitle* title : titles) {
        if (title->GetTier() >= TITLE_TIER_BARONY && title->GetTier() <= TITLE_TIER_COUNTY)
            return *title;
    }
    return GetNullTitle();
}

CLandedTitle& CCharacter::GetPrimaryTitle() const
{
    if (const CCharRealmBlock* block = GetRealmBlock(); block != nullptr && !block->m_Demesne->GetTitles().empty())
        return *block->m_Demesne->GetTitles().front();
    return m_OwnTitles.empty() ? GetNullTitle() : *m_OwnTitles.front();
}

CLandedTitle& CCharacter::GetPrimaryTitleOrLieges() const
{
    if (const CCharRealmBlock* block = GetRealmBlock(); block != nullptr && !block->m_Demesne->GetTitles().empty())
        return *block->m_Demesne->GetTitles().front();
    const std::vector<CLandedTitle*>& liegeTitles = m_Liege->GetDemesne().GetTitles();
    return liegeTitles.empty() ? GetNullTitle() : *liegeTitles.front();
}

CLandedTitle& CCharacter::GetFamilyPalaceTitle() const
{
    const CCharRealmBlock* block = GetRealmBlock();
    const std::vector<CLandedTitle*>& titles = block != nullptr ? block->m_Demesne->GetTitles() : m_OwnTitles;
    if (!titles.empty() && titles.back()->IsFamilyPalace())
        return *titles.back();
    return GetNullTitle();
}

bool CCharacter::HasFamilyPalace() const
{
    return GetFamilyPalaceTitle().IsValid();
}

int32_t CCharacter::GetFirstTitleTier() const
{
    const std::vector<CLandedTitle*>& titles = GetDemesne().GetTitles();
    return titles.empty() ? GetNullTitle().GetTier() : titles.front()->GetTier();
}

CCharacter& CCharacter::GetTwin() const
{
    const CTrait& twin = CTraitDatabase::Instance().FindByKey("twin");
    if (!twin.IsValid() || !HasTrait(twin.GetIndex()))
        return GetNullCharacter();
    const CCharacter& parent = m_Mother->IsValid() ? *m_Mother : *m_Father;
    for (CCharacter* sibling : parent.GetChildren()) {
        if (sibling != this && sibling->GetBirthDate() == m_BirthDate && sibling->HasTrait(twin.GetIndex()))
            return *sibling;
    }
    return GetNullCharacter();
}

CCharacter& CCharacter::GetLatestSpouse(bool orFormer) const
{
    if (!m_Spouses.empty())
        return *m_Spouses.back();
    if (orFormer && !m_FormerSpouses.empty())
        return *m_FormerSpouses.back();
    return GetNullCharacter();
}

bool CCharacter::IsSpouse(const CCharacter& other) const
{
    return ContainsCharacter(m_Spouses, other);
}

bool CCharacter::HasEverMarried() const
{
    return !m_Spouses.empty() || !m_FormerSpouses.empty();
}

bool CCharacter::IsLover(const CCharacter& other) const
{
    return m_RulerData != nullptr && ContainsCharacter(m_RulerData->m_Lovers, other);
}

std::vector<CCharacter*>& CCharacter::GetLovers()
{
    return EnsureRulerData().m_Lovers;
}

bool CCharacter::IsConsort(const CCharacter& other) const
{
    return m_RulerData != nullptr && ContainsCharacter(m_RulerData->m_Consorts, other);
}

CCharacter& CCharacter::GetLatestConsort() const
{
    if (m_RulerData == nullptr || m_RulerData->m_Consorts.empty())
        return GetNullCharacter();
    return *m_RulerData->m_Consorts.back();
}

bool CCharacter::HasConsorts() const
{
    return m_RulerData != nullptr && !m_RulerData->m_Consorts.empty();
}

bool CCharacter::IsConsortOf(const CCharacter& other) const
{
    return m_RulerData != nullptr && m_RulerData->m_ConsortOf == &other;
}

CFixedPoint CCharacter::GetPrestige() const
{
    return m_RulerData != nullptr ? m_RulerData->m_Prestige : CFixedPoint();
}

CFixedPoint CCharacter::GetPiety() const
{
    return m_RulerData != nullptr ? m_RulerData->m_Piety : CFixedPoint();
}

const CJobTitle& CCharacter::GetJob() const
{
    return m_RulerData != nullptr ? *m_RulerData->m_Job : GetNullJobTitle();
}

bool CCharacter::HasValidJob() const
{
    return GetJob().IsValid();
}

bool CCharacter::HoldsTitles() const
{
    return m_RulerData != nullptr && (m_RulerData->m_Flags2 & RULER2_HOLDS_TITLES) != 0;
}

bool CCharacter::HasDiplomaticImmunity() const
{
    return m_RulerData != nullptr && (m_RulerData->m_Flags1 & RULER1_DIPLOMATIC_IMMUNITY) != 0;
}

bool CCharacter::IsBastard()
{
    return (EnsureRulerData().m_Flags1 & RULER1_BASTARD) != 0;
}

bool CCharacter::IsAliveOrDying() const
{
    if (m_RulerData != nullptr && (m_RulerData->m_Flags1 & RULER1_DEATH_PENDING) != 0)
        return true;
    const CDate today = Today();
    return m_DeathDate <= Date_1_1_1 || (m_BirthDate <= today && today < m_DeathDate);
}

bool CCharacter::KeepsDefinedTraits() const
{
    if (m_PendingLinks != nullptr)
        return (m_PendingLinks->m_Flags & PENDING_KEEPS_DEFINED_TRAITS) != 0;
    return m_RulerData != nullptr && (m_RulerData->m_Flags2 & RULER2_KEEPS_DEFINED_TRAITS) != 0;
}

void CCharacter::SetKeepsDefinedTraits(bool keep)
{
    if (m_PendingLinks != nullptr) {
        m_PendingLinks->m_Flags = keep ? uint8_t(m_PendingLinks->m_Flags | PENDING_KEEPS_DEFINED_TRAITS)
                                       : uint8_t(m_PendingLinks->m_Flags & ~PENDING_KEEPS_DEFINED_TRAITS);
    }
    if (m_RulerData != nullptr) {
        m_RulerData->m_Flags2 = keep ? uint8_t(m_RulerData->m_Flags2 | RULER2_KEEPS_DEFINED_TRAITS)
                                     : uint8_t(m_RulerData->m_Flags2 & ~RULER2_KEEPS_DEFINED_TRAITS);
    }
}

bool CCharacter::GetTitleListMark(int32_t index) const
{
    if (m_RulerData == nullptr || index < 0 || index >= int32_t(m_RulerData->m_TitleMarks.size()))
        return false;
    return m_RulerData->m_TitleMarks[size_t(index)] != 0;
}

const std::vector<CLandedTitle*>* CCharacter::GetRulerDataList() const
{
    return m_RulerData != nullptr ? &m_RulerData->m_TitleCandidacies : nullptr;
}

const std::vector<std::unique_ptr<CModifierEntry>>* CCharacter::GetDatedModifiers() const
{
    return m_RulerData != nullptr ? &m_RulerData->m_DatedModifiers : nullptr;
}

const std::vector<CCharacter*>* CCharacter::GetRealmDataCharacters() const
{
    const CCharRealmBlock* block = GetRealmBlock();
    return block != nullptr ? &block->m_Characters : nullptr;
}

namespace {

int32_t CachedStrength(const CCharRealmBlock* block, int32_t entry)
{
    return block != nullptr ? block->m_Strength[0][entry] : 0;
}

}  // namespace

int32_t CCharacter::GetCachedTroops() const
{
    return CachedStrength(GetRealmBlock(), STRENGTH_TROOPS);
}

int32_t CCharacter::GetCachedMaxTroops() const
{
    return CachedStrength(GetRealmBlock(), STRENGTH_MAX_TROOPS);
}

int32_t CCharacter::GetCachedShipCapacity() const
{
    return CachedStrength(GetRealmBlock(), STRENGTH_SHIPS);
}

int32_t CCharacter::GetCachedBaronyCount() const
{
    return CachedStrength(GetRealmBlock(), STRENGTH_BARONIES);
}

int32_t CCharacter::GetCachedRelatedTroops75() const
{
    return int32_t(int64_t(CachedStrength(GetRealmBlock(), STRENGTH_RELATED_TROOPS)) * 3 / 4);
}

int32_t CCharacter::GetRealmStrengthValue() const
{
    const int64_t value = int64_t(GetCachedTroops()) + GetCachedRelatedTroops75();
    return int32_t(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool CCharacter::HasOverlord() const
{
    const CCharRealmBlock* block = GetRealmBlock();
    return block != nullptr && block->m_Overlord->IsValid();
}

bool CCharacter::WasPlayerWhenSaved() const
{
    const CCharRealmBlock* block = GetRealmBlock();
    return IsValid() && block != nullptr && (block->m_Flags2 & REALM2_PLAYER_WHEN_SAVED) != 0;
}

void CCharacter::SetRealmFlagA()
{
    EnsureRealmBlock().m_Flags |= REALM_FLAG_A;
}

void CCharacter::MarkRealmStrengthStale()
{
    EnsureRealmBlock().m_Flags |= REALM_STRENGTH_STALE;
}

void CCharacter::SetAutoStopPlots(bool stop)
{
    CCharRealmBlock& block = EnsureRealmBlock();
    block.m_Flags =
        stop ? uint8_t(block.m_Flags | REALM_AUTO_STOP_PLOTS) : uint8_t(block.m_Flags & ~REALM_AUTO_STOP_PLOTS);
}

bool CCharacter::HasMovedCapital()
{
    return (EnsureRealmBlock().m_Flags & REALM_CAPITAL_MOVED) != 0;
}

int32_t CCharacter::GetMovedCapitalMonths()
{
    return EnsureRealmBlock().m_CapitalMoveMonth;
}

void CCharacter::MarkRulerFlagLow()
{
    if (m_RulerData != nullptr)
        m_RulerData->m_Flags4 |= RULER4_LOW;
}

bool CCharacter::IsCommanding() const
{
    return m_RulerData != nullptr && m_RulerData->m_Unit != nullptr;
}

CCharacter& CCharacter::GetBetrothed() const
{
    return m_RulerData != nullptr ? *m_RulerData->m_Betrothed : GetNullCharacter();
}

const CCulture& CCharacter::GetRealmCulture()
{
    return *EnsureRulerData().m_RealmCulture;
}

CDate& CCharacter::GetImprisonmentDate()
{
    return EnsureRulerData().m_ImprisonmentDate;
}

void CCharacter::SetAmbitionDate(CDate date)
{
    EnsureRulerData().m_AmbitionDate = date;
}

void CCharacter::SetPlotDate(CDate date)
{
    EnsureRulerData().m_PlotDate = date;
}

int32_t CCharacter::GetAIAmbition()
{
    return EnsureRulerData().m_AIPersonality[AI_AMBITION];
}

int32_t CCharacter::GetAIHonor()
{
    return EnsureRulerData().m_AIPersonality[AI_HONOR];
}

int32_t CCharacter::GetAIGreed()
{
    return EnsureRulerData().m_AIPersonality[AI_GREED];
}

int32_t CCharacter::GetAIZeal()
{
    return EnsureRulerData().m_AIPersonality[AI_ZEAL];
}

bool CCharacter::IsInSeclusion() const
{
    const CCharacter* current = this;
    for (int32_t step = 0;; ++step) {
        const bool dying =
            current->m_RulerData != nullptr && (current->m_RulerData->m_Flags1 & RULER1_DEATH_PENDING) != 0;
        if (current->IsAliveNow() && !dying)
            break;
        // A host chain this long runs in a circle of the dead.
        if (&current->GetHost() == current || step == HostWalkLimit)
            return false;
        current = &current->GetHost();
    }
    const CKeyedModifier* seclusion = CStaticModifierDatabase::Instance().GetFixed(STATIC_IN_SECLUSION);
    return seclusion != nullptr && current->HasCharacterModifier(*seclusion);
}

int32_t CCharacter::SumRealmHoldingValues() const
{
    int64_t sum = 0;
    auto addBaronies = [&sum](const CCharacter& character) {
        const std::vector<CLandedTitle*>& titles = character.GetDemesne().GetTitles();
        for (auto it = titles.rbegin(); it != titles.rend() && (*it)->GetTier() == TITLE_TIER_BARONY; ++it)
            sum += (*it)->GetHolding().GetSettlementValue();
    };
    for (const CCharacter* vassal : GetDemesne().GetIndirectVassals())
        addBaronies(*vassal);
    addBaronies(*this);
    return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t CCharacter::GetRealmStrength(int32_t counters[STRENGTH_COUNT - 1]) const
{
    // The caller's counters, by realm-strength entry; the current troops are the result.
    auto counter = [counters](int32_t entry) -> int32_t& { return counters[entry - 1]; };
    int32_t troops = 0;
    auto addTroops = [&](const CMilitaryComposition& composition, bool own) {
        AddCounter(troops, composition.GetCurrentTotal());
        AddCounter(counter(STRENGTH_MAX_TROOPS), composition.GetMaxTotal());
        if (own) {
            AddCounter(counter(STRENGTH_OWN_TROOPS), composition.GetCurrentTotal());
            AddCounter(counter(STRENGTH_OWN_MAX_TROOPS), composition.GetMaxTotal());
        }
    };
    const CDemesne& demesne = GetDemesne();
    const std::vector<CLandedTitle*>& titles = demesne.GetTitles();

    auto firstActive = std::find_if(titles.begin(), titles.end(), [](const CLandedTitle* t) { return t->IsActive(); });
    if (firstActive != titles.end()) {
        troops = (*firstActive)->GetExtraAIEvalTroops();
        AddCounter(counter(STRENGTH_MAX_TROOPS), troops);
    }

    for (const CCharacter* vassal : demesne.GetIndirectVassals()) {
        const std::vector<CLandedTitle*>& vassalTitles = vassal->GetDemesne().GetTitles();
        for (auto it = vassalTitles.rbegin(); it != vassalTitles.rend() && (*it)->GetTier() == TITLE_TIER_BARONY; ++it)
            AddCounter(counter(STRENGTH_BARONIES), 1);
    }

    const std::vector<const CGovernment*>& related = m_Government->GetVassalCallToArms();
    const CLandedTitle& first = titles.empty() ? GetNullTitle() : *titles.front();
    const bool relatedTest = !related.empty() && !first.HasFlag(TITLE_FLAG_HOLY_ORDER) && m_Liege == this;
    for (const CCharacter* vassal : demesne.GetDirectVassals()) {
        if (relatedTest && IsGovernmentInList(vassal->GetGovernment(), related)) {
            AddCounter(counter(STRENGTH_RELATED_TROOPS), vassal->GetCachedTroops());
            continue;
        }
        if (vassal->GetGovernment().IsTheocracy()) {
            const CCharRealmBlock* block = vassal->GetRealmBlock();
            if (block != nullptr && block->m_PreferredAuthority->IsValid() &&
                block->m_PreferredAuthority != &vassal->GetLiege())
                continue;
        }
        CMilitaryComposition owed;
        vassal->GetDemesne().GetTroops(owed);
        addTroops(owed, false);
        AddCounter(counter(STRENGTH_SHIPS), owed.GetShipCapacity());
        AddCounter(counter(STRENGTH_MAX_SHIPS), owed.GetMaxShipCapacity());
    }

    for (auto it = titles.rbegin(); it != titles.rend(); ++it) {
        const CSettlement& holding = (*it)->GetHolding();
        if ((*it)->GetTier() != TITLE_TIER_BARONY || !holding.IsValid())
            break;
        addTroops(holding.GetLevy(), true);
        AddCounter(counter(STRENGTH_MAX_SHIPS), holding.GetLevy().GetMaxShipCapacity());
        AddCounter(counter(STRENGTH_BARONIES), 1);
    }

    for (const CUnit* unit : demesne.GetUnits()) {
        addTroops(unit->GetTroops(), true);
        AddCounter(counter(STRENGTH_SHIPS), unit->GetTroops().GetShipCapacity());
        AddCounter(counter(STRENGTH_MAX_SHIPS), unit->GetTroops().GetMaxShipCapacity());
    }
    return troops;
}
