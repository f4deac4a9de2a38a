// CCharacter: the monthly pass each character runs on its monthly day: conception attempts, reign years
// counted toward its lieges, the natural-death roll and the upkeep of a living ruler's realm.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/opinionrecord.h"
#include "source/defines/defines.h"
#include "source/gamestate/currentgamestate.h"
#include "source/title/minortitle.h"
#include "source/title/titledatabase.h"

namespace {

// Reign years are counted toward this many lieges up the chain.
constexpr int32_t MonthlyReignLieges = 6;
// The most commanders the pass looks at.
constexpr size_t MonthlyCommanderListLimit = 50;

bool MonthlyRulerFlag(const CCharacter& character, uint8_t flag)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags1 & flag) != 0;
}

CMinorTitle& MonthlyCommanderTitle()
{
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    return const_cast<CMinorTitle&>(titles != nullptr ? titles->GetSpecialMinorTitle(MINOR_ROLE_COMMANDER)
                                                      : GetNullMinorTitle());
}

int32_t MonthlyCurrentMonth()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr ? state->GetMonth() : CCharacter::Today().GetMonth();
}

// Her husband (or the one she is consort of), then her lovers, then her consorts each try once.
void MonthlyConception(CCharacter& woman, CCharRulerData& ruler)
{
    CCharacter& spouse = woman.GetLatestSpouse(false);
    CCharacter& partner = spouse.IsValid() ? spouse : *ruler.m_ConsortOf;
    if (partner.IsValid() && partner.IsLivingNotDying() && !partner.IsImprisoned() &&
        !MonthlyRulerFlag(partner, RULER1_IN_HIDING) &&
        ((woman.IsLanded() && partner.IsLanded()) || &woman.GetEmployer() == &partner.GetEmployer()))
        CCharacter::TryConceive(woman, partner, false);
    // The attempts change no list, but copies keep the walks safe whatever a conception may grow to do.
    const std::vector<CCharacter*> lovers = ruler.m_Lovers;
    for (CCharacter* lover : lovers) {
        if (lover->IsValid() && lover != &spouse && !woman.IsConsort(*lover) && lover != ruler.m_ConsortOf &&
            !lover->IsImprisoned())
            CCharacter::TryConceive(woman, *lover, true);
    }
    const std::vector<CCharacter*> consorts = ruler.m_Consorts;
    for (CCharacter* consort : consorts)
        CCharacter::TryConceive(woman, *consort, false);
}

// Every January each liege up the chain has ruled this character one year longer.
void MonthlyCountReignYears(CCharacter& character)
{
    CCharacter* liege = &character.GetLiege();
    if (liege == &character)
        return;
    for (int32_t count = 0; count < MonthlyReignLieges && liege->IsValid(); ++count) {
        COpinionRecord& record = character.GetOrCreateOpinionRecord(*liege);
        const uint16_t years = record.GetRuledYears();
        if (years < std::numeric_limits<uint16_t>::max())
            record.SetRuledYears(uint16_t(years + 1));
        const uint16_t longYears = record.GetLongReignPenaltyYears();
        if (record.GetRuledYears() >= NDefines::NDiplomacy::LONG_REIGN_YEARS_START &&
            character.HasFullLongReignOpinion(*liege) && longYears < std::numeric_limits<uint16_t>::max())
            record.SetLongReignPenaltyYears(uint16_t(longYears + 1));
        CCharacter* next = &liege->GetLiege();
        if (next == liege)
            break;
        liege = next;
    }
}

// The ruler dismisses a commander: the commander loses the title with its loss effect.
void MonthlyDismissCommander(const CCharacter& ruler, CCharacter& commander)
{
    if (IsCommanderOf(ruler, commander))
        commander.RemoveMinorTitle(MonthlyCommanderTitle(), 0);
}

}  // namespace

void CCharacter::GetExcessCommanders(std::vector<CCharacter*>& excess) const
{
    excess.clear();
    CMinorTitle& title = MonthlyCommanderTitle();
    if (!title.IsValid())
        return;
    std::vector<CCharacter*> commanders;
    GetMinorTitleHolders(title, commanders, false);
    std::erase_if(commanders, [this](const CCharacter* commander) { return !IsCommanderOf(*this, *commander); });
    if (commanders.size() > MonthlyCommanderListLimit)
        commanders.resize(MonthlyCommanderListLimit);
    const size_t allowed = size_t(std::max(GetMaxCommanders(), 0));
    for (size_t position = commanders.size(); position > allowed; --position)
        excess.push_back(commanders[position - 1]);
}

void CCharacter::SetYearlyRealmFlag()
{
    CCharRealmBlock* block = GetRealmBlock();
    if (block != nullptr && (m_RulerData->m_Flags1 & RULER1_ACTIVE_RULER) != 0)
        block->m_Flags |= REALM_FLAG_A;
}

void CCharacter::MonthlyUpdate()
{
    if (IsFemale() && !IsImprisoned() && m_RulerData != nullptr)
        MonthlyConception(*this, *m_RulerData);
    if (MonthlyCurrentMonth() == 0)
        MonthlyCountReignYears(*this);
    CheckNaturalDeath();
    ApplyMonthlyPrestigeAndPiety();

    if (m_RulerData == nullptr || (m_RulerData->m_Flags1 & (RULER1_DEAD | RULER1_DEATH_PENDING)) != 0 ||
        !IsAliveNow() || GetRealmBlock() == nullptr)
        return;
    std::vector<CCharacter*> excess;
    GetExcessCommanders(excess);
    for (CCharacter* commander : excess)
        MonthlyDismissCommander(*this, *commander);
}
