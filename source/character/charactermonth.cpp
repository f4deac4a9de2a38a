// CCharacter: the monthly pass each character runs on its monthly day: conception attempts, the AI's
// ambitions, plots and focus, the plot's month, diseases caught where the character is, a child's
// education focus, its society, reign years counted toward its lieges, the natural-death roll and the
// upkeep of a living ruler's realm.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/opinionrecord.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/disease/disease.h"
#include "source/disease/provincedisease.h"
#include "source/dynasty/dynasty.h"
#include "source/focus/focustype.h"
#include "source/gamerules.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/plot/plot.h"
#include "source/province/province.h"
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

// Not dead by the flag, and alive by the dates.
bool MonthlyAlive(const CCharacter& character)
{
    return !MonthlyRulerFlag(character, RULER1_DEAD) && character.IsAliveNow();
}

bool MonthlyPlayer(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0;
}

// The AI takes up the plot and the ambition it chose, picks a focus or lets go of one it no longer wants.
void MonthlyAmbitionsAndFocus(CCharacter& character, CCharRulerData& ruler)
{
    if (ruler.m_PendingPlot != nullptr) {
        const int32_t seed = GetSyncRandom();
        const CPlotType& type = *ruler.m_PendingPlot;
        CCharacter& target = ruler.m_PendingPlotTarget != nullptr ? *ruler.m_PendingPlotTarget : GetNullCharacter();
        ruler.m_PendingPlot = nullptr;
        ruler.m_PendingPlotTarget = nullptr;
        character.StartChosenPlot(seed, type, target);
    }
    if (ruler.m_PendingAmbition != nullptr) {
        const int32_t seed = GetSyncRandom();
        const CAmbition& ambition = *ruler.m_PendingAmbition;
        ruler.m_PendingAmbition = nullptr;
        character.AcquireObjective(true, seed, ambition);
    }
    if ((ruler.m_Flags1 & RULER1_ACTIVE_RULER) == 0)
        return;
    const CFocusType* focus = character.GetFocus();
    if (focus == nullptr)
        character.SelectFocus(GetSyncRandom(), false);
    else if (character.CanChangeFocus(nullptr) && focus->GetWeight(character).GetRaw() == 0)
        character.AbortFocus();
}

// The land province the character is in; null at sea, nowhere or without a map.
CProvince* MonthlyLandProvince(const CCharacter& character)
{
    const uint16_t id = character.GetActionLocationDesc(nullptr);
    CMap* map = CMap::AccessInstance();
    if (id == 0 || map == nullptr || id >= map->GetProvinceCount())
        return nullptr;
    CProvince& province = map->GetProvince(id);
    return province.IsLand() ? &province : nullptr;
}

bool MonthlyHoldsTitles(const CCharacter& character)
{
    return character.GetRealmBlock() != nullptr && !character.GetDemesne().GetTitles().empty();
}

// Thousandths: the host's court against the crowding threshold, up to three times the base; the base for
// rulers and their close family and for merchants' kin at their own house's court.
int64_t MonthlyCrowding(const CCharacter& character)
{
    const CCharacter& host = character.GetHost();
    const int64_t threshold = NDefines::NDisease::CROWDED_THRESHOLD_MODIFIER.GetRaw();
    const int64_t courtiers = host.GetRealmBlock() != nullptr ? int64_t(host.GetDemesne().GetCourt().size()) : 0;
    int64_t crowding = threshold == 0 ? -1 : std::min<int64_t>(courtiers * 1000 * 1000 / threshold, 3000);
    if (character.IsRuler() || character.GetLatestSpouse(false).IsRuler() ||
        MonthlyHoldsTitles(character.GetFather()) || character.GetMother().IsRuler() ||
        (host.GetGovernment().IsMerchantRepublic() && character.GetDynasty().IsValid() &&
         &host.GetDynasty() == &character.GetDynasty()))
        crowding = 1000;
    return crowding;
}

// Each disease of the province may be caught: by its own chance for the character, or by the crowding of
// the character's court.
void MonthlyCatchDiseases(CCharacter& character)
{
    CProvince* province = MonthlyLandProvince(character);
    if (province == nullptr || character.IsInSeclusion())
        return;
    // Infections change no province's list, but a copy keeps the walk safe whatever they grow to do.
    const std::vector<CProvinceDisease> diseases = province->GetDiseases();
    for (const CProvinceDisease& entry : diseases) {
        if (entry.GetCount() <= 0)
            continue;
        const CDisease& disease = entry.GetDisease();
        const int32_t own = disease.GetCharacterChance(character);
        bool caught = false;
        if (own >= 0) {
            caught = GetSyncRandom() % 1000000 < own;
        } else {
            CFixedPoint contagiousness;
            disease.GetContagiousness(contagiousness);
            int64_t chance = std::max<int64_t>(MonthlyCrowding(character), 1000) *
                             (int64_t(contagiousness.GetRaw()) * 50 / 1000) / 1000;
            if (character.IsImprisoned())
                chance = chance * 200 / 1000;
            caught = GetSyncRandom() % 1000 <= chance;
        }
        if (caught)
            disease.Infect(character);
    }
}

// Relation kinds of close family (from the employer to the child) that a player brings up on their own.
bool MonthlyIsCloseRelative(int32_t kind)
{
    return (kind >= 0 && kind <= 25) || kind == 31 || kind == 32 || (kind >= 40 && kind <= 44) ||
           (kind >= 46 && kind <= 52) || kind == 54 || kind == 55;
}

// Whether a child at a player's court gets its education focus chosen for it, by the game rule.
bool MonthlyPlayerCourtChooses(const CCharacter& child, const CCharacter& employer)
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return false;
    const int32_t option = state->GetGameRules().GetOption(FindTokenId("sarquel_education_focuses"));
    if (option < 0)
        return false;
    if (option == FindTokenId("close_relatives"))
        return &child.GetDynasty() != &employer.GetDynasty() &&
               !MonthlyIsCloseRelative(employer.GetRelationKind(child, false));
    if (option == FindTokenId("minimal"))
        return &employer.GetRealmPretender() != &child;
    return false;
}

// A child old enough gets an education focus chosen, unless it has one or its player employer's rule
// keeps the choice.
void MonthlyEducationFocus(CCharacter& child)
{
    if (child.IsRuler() || !child.IsChild() ||
        child.GetAge() < NDefines::NCharacter::CHILDHOOD_AUTO_EDUCATION_FOCUS_AGE)
        return;
    const CFocusType* focus = child.GetFocus();
    if (focus != nullptr && focus->IsEducation())
        return;
    const CCharacter& employer = child.GetEmployer();
    if (MonthlyPlayer(employer) && !MonthlyPlayerCourtChooses(child, employer))
        return;
    child.SelectFocus(GetSyncRandom(), true);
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
    if (m_RulerData != nullptr && MonthlyAlive(*this) && !IsChild() && !MonthlyPlayer(*this))
        MonthlyAmbitionsAndFocus(*this, *m_RulerData);
    if (CPlot* plot = GetPlot())
        plot->MonthlyUpdate();
    MonthlyCatchDiseases(*this);
    MonthlyEducationFocus(*this);
    CheckSocietyMembership();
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
