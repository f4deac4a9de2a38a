// A character's government: the choice among the governments of the content, the change with what follows
// it, and the merchant-republic hierarchy.
#include <algorithm>
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/decision/decisiondatabase.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/script/scope.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"

namespace {

bool IsGovernmentGameStarted()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr && state->IsGameRunning();
}

// A new game, or a save older than 2.4.0.0 being read: every government is chosen afresh.
bool IsInitialGovernmentSelection()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return true;
    if (state->IsGameRunning())
        return false;
    const std::vector<int32_t>& version = state->GetLoadingSaveVersion();
    if (version.empty())
        return true;
    const std::vector<int32_t> first = {2, 4, 0, 0};
    return std::lexicographical_compare(version.begin(), version.end(), first.begin(), first.end());
}

const std::vector<CLandedTitle*>& GovernmentTitles(const CCharacter& character)
{
    const CCharRealmBlock* block = character.GetRealmBlock();
    return block != nullptr && !block->m_Demesne->GetTitles().empty() ? block->m_Demesne->GetTitles()
                                                                      : character.GetOwnTitles();
}

// The holding of the first title that has a valid one; null when none.
const CSettlement* FirstValidGovernmentHolding(const CCharacter& character)
{
    for (const CLandedTitle* title : GovernmentTitles(character)) {
        if (title->GetHolding().IsValid())
            return &title->GetHolding();
    }
    return nullptr;
}

// A county counts by the holding of its province's capital barony while governments are first chosen.
const CSettlement& GovernmentHoldingOf(const CLandedTitle& title, bool initial)
{
    if (initial && title.GetTier() == TITLE_TIER_COUNTY && !title.GetHolding().IsValid()) {
        const CMap* map = CMap::AccessInstance();
        if (map != nullptr && title.GetCapital() > 0 && title.GetCapital() < map->GetProvinceCount()) {
            const CProvince& province = map->GetProvince(title.GetCapital());
            if (!province.GetSettlementHandles().empty())
                return SettlementByIndex(province.GetSettlementHandles().front());
        }
    }
    return title.GetHolding();
}

}  // namespace

void CCharacter::SetGovernment(const CGovernment& government)
{
    if ((m_Flags & CHARACTER_GOVERNMENT_IDLE) == 0 || &government == m_Government)
        return;
    const CGovernment& old = *m_Government;
    m_Government = &government;
    if (GetPersistentId().IsNull())
        return;
    SetFlag(CHARACTER_GOVERNMENT_IDLE, false);
    if (m_RulerData != nullptr)
        m_RulerData->m_Flags2 |= RULER2_MODIFIERS_DIRTY;
    const bool started = IsGovernmentGameStarted();
    if (!government.IsMerchantRepublic() && old.IsMerchantRepublic()) {
        const std::vector<CCharacter*> vassals = GetDemesne().GetDirectVassals();
        for (CCharacter* vassal : vassals) {
            if (vassal->GetGovernment().IsMerchantRepublic())
                vassal->UpdateGovernment();
        }
    } else if (government.IsMerchantRepublic()) {
        // The patrician families under a new merchant republic follow it.
        const std::vector<CCharacter*> vassals = GetDemesne().GetDirectVassals();
        for (CCharacter* vassal : vassals) {
            if (vassal->IsLivingNotDying() && vassal->GetFamilyPalaceTitle().IsValid() &&
                (started || !vassal->GetGovernment().IsMerchantRepublic()) && &vassal->GetLiege() == this)
                vassal->UpdateGovernment();
        }
    }
    SetFlag(CHARACTER_GOVERNMENT_IDLE, true);
}

const CGovernment& CCharacter::ChooseGovernment(bool rechoose, const CGovernment& preferred, bool feudal, bool republic,
                                                bool theocracy, bool tribal, bool nomadFromTitle) const
{
    if ((m_Flags & CHARACTER_GOVERNMENT_IDLE) == 0)
        return *m_Government;
    const bool initial = IsInitialGovernmentSelection();
    const int32_t firstTier = GetFirstTitleTier();
    const bool nomadic = !(m_Government->IsNomadic() && firstTier < TITLE_TIER_KINGDOM);
    CScope scope;
    scope.SetCharacter(const_cast<CCharacter&>(*this));
    const auto fits = [&](const CGovernment& government) {
        return government.IsValid() && government.IsPotential(scope) &&
               government.IsAllowedFor(*this, feudal, nomadic, republic, theocracy, tribal);
    };
    const CGovernment& current = *m_Government;
    if (!initial && !rechoose && fits(current) && !(preferred.IsValid() && preferred.IsPotential(scope))) {
        const CSettlement* holding = FirstValidGovernmentHolding(*this);
        const bool playable = m_RulerData != nullptr && (m_RulerData->m_Flags4 & RULER4_PLAYABLE) != 0;
        if (playable || (holding != nullptr && current.AllowsHoldingType(holding->GetType())))
            return current;
    }
    const std::vector<CLandedTitle*>& titles = GovernmentTitles(*this);
    if (titles.empty())
        return current;
    if (fits(preferred))
        return preferred;
    const CDecisionDatabase& database = CDecisionDatabase::Instance();
    const CLandedTitle& first = *titles.front();
    for (const CString& name : first.GetHistoryGovernments()) {
        const CGovernment& named = database.FindGovernment(name);
        if (!named.IsValid()) {
            LOG_LINE(LOG_ERROR) << first.GetKey() << " has unknown government '" << name << "'" << std::endl;
            continue;
        }
        if (fits(named))
            return named;
    }
    if (nomadic) {
        for (const CLandedTitle* title : titles) {
            if (title != &first && (title->GetTier() == first.GetTier() || title->GetTier() >= TITLE_TIER_KINGDOM))
                break;
            if (!title->HasFlag(TITLE_FLAG_NOMAD))
                continue;
            for (const auto& government : database.GetGovernments()) {
                if (government->IsNomadic(nomadFromTitle) && government->IsValid() && government->IsPotential(scope))
                    return *government;
            }
            break;
        }
    }
    for (const CLandedTitle* title : titles) {
        if (title->GetTier() > TITLE_TIER_COUNTY)
            continue;
        const CSettlement& holding = GovernmentHoldingOf(*title, initial);
        if (!holding.IsValid())
            continue;
        for (const auto& government : database.GetGovernments()) {
            if (fits(*government) && government->IsAllowed(scope) && government->IsPreferredHolding(holding.GetType()))
                return *government;
        }
    }
    for (const auto& government : database.GetGovernments()) {
        if (fits(*government) && government->IsAllowed(scope))
            return *government;
    }
    return database.GetDefaultGovernment();
}

void CCharacter::UpdateGovernment(bool rechoose, const CGovernment& preferred, bool feudal, bool republic,
                                  bool theocracy, bool tribal, bool nomadFromTitle)
{
    if ((m_Flags & CHARACTER_GOVERNMENT_IDLE) == 0)
        return;
    const CGovernment& chosen =
        ChooseGovernment(rechoose, preferred, feudal, republic, theocracy, tribal, nomadFromTitle);
    if (&chosen != m_Government)
        SetGovernment(chosen);
    EnsureDynasty();
}

void CCharacter::UpdateGovernment()
{
    UpdateGovernment(false, CDecisionDatabase::Instance().GetDefaultGovernment(), true, true, true, true, false);
}

namespace {
// The overlord of the merchant-republic tests: the stored liege, or the computed one when asked.
CCharacter& MerchantOverlord(const CCharacter& character, bool recompute)
{
    return recompute ? character.ComputeLiege() : character.GetLiege();
}
}  // namespace

bool CCharacter::IsTopMerchantRepublic(bool recomputeLiege, bool updateGovernments)
{
    if (!m_Government->IsMerchantRepublic() || GetHighestTitleTier(false, true, nullptr) < TITLE_TIER_DUCHY)
        return false;
    CCharacter& overlord = MerchantOverlord(*this, recomputeLiege);
    if (&overlord == this)
        return true;
    if (updateGovernments)
        m_Liege->UpdateGovernment();
    if (overlord.GetGovernment().IsMerchantRepublic())
        return false;
    CCharacter& above = MerchantOverlord(overlord, recomputeLiege);
    if (updateGovernments)
        above.UpdateGovernment();
    return &above == &overlord || !above.GetGovernment().IsMerchantRepublic();
}

CCharacter& CCharacter::GetTopMerchantRepublic()
{
    if (IsTopMerchantRepublic(false, false))
        return *this;
    CCharacter& overlord = *m_Liege;
    if (&overlord != this && overlord.IsTopMerchantRepublic(false, false))
        return overlord;
    return GetNullCharacter();
}

bool CCharacter::IsUnderTopMerchantRepublic()
{
    CCharacter* current = this;
    while (current->IsLivingNotDying()) {
        if (current->IsTopMerchantRepublic(false, false))
            return true;
        CCharacter& liege = current->GetLiege();
        if (&liege == current || liege.GetFirstTitleTier() <= current->GetFirstTitleTier())
            return false;
        current = &liege;
    }
    return false;
}
