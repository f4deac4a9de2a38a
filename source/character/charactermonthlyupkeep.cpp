// CCharacter: the monthly upkeep of the serial day: the realm culture, the marriages and focus of small
// AI lords, and the pruning of crowded AI courts. Its draws from the synchronised generator come in a fixed
// order: the lord's own marriage, then each son's, then the focus.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charclaim.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/character_player_data/charplayerdata.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/gamestate/humanplayerlist.h"
#include "source/gamestate/workrecord.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"

namespace {

// A draw that is a multiple of this makes a match.
constexpr int32_t UpkeepMarriageOdds = 3;

bool UpkeepIsAlive(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return (ruler == nullptr || (ruler->m_Flags1 & RULER1_DEAD) == 0) && character.IsAliveNow();
}

// The province a made-up spouse comes from: the title's own, else that of the county above it.
uint16_t UpkeepTitleProvince(const CLandedTitle& title)
{
    if (title.GetProvince() != 0)
        return title.GetProvince();
    return title.GetLiege().GetProvince() != 0 ? title.GetLiege().GetProvince() : title.GetDeJureLiege().GetProvince();
}

// A new character of the other sex from the province, married to the character.
void UpkeepMarryNewcomer(CCharacter& character, uint16_t province, CCharacter& court)
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    CCharacterCreationParams params;
    params.employer = &court;
    params.province = province;
    params.female = !character.IsFemale();
    params.randomTraits = true;
    CCharacter& spouse = state->GetCharacterManager().CreateCharacter(params);
    Marry(character, spouse, true, false, false);
}

// Whether any human player's character follows the courtier. Every peer knows every player's list, so
// every peer spares the same courtiers.
bool UpkeepFollowedByAnyPlayer(const CCharacter& courtier)
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return false;
    for (const std::unique_ptr<CHumanPlayer>& player : state->GetHumanPlayers()) {
        const CCharPlayerData* data = player->GetCharacter().GetPlayerData();
        if (data == nullptr)
            continue;
        const std::vector<CPersistentId>& followed = data->GetSpecialInterests();
        if (std::find(followed.begin(), followed.end(), courtier.GetPersistentId()) != followed.end())
            return true;
    }
    return false;
}

// The characters each host keeps at its court, in character-list order, gathered again when the day, the
// living list or any employer changes.
struct SUpkeepCourts
{
    const CCurrentGameState* state = nullptr;
    CDate date = Date_1_1_1;
    const CCharacter* const* living = nullptr;
    size_t characters = 0;
    uint32_t employerChanges = 0;
    std::unordered_map<const CCharacter*, std::vector<CCharacter*>> courts;
};

const std::vector<CCharacter*>& UpkeepCourtOf(const CCharacter& host)
{
    static const std::vector<CCharacter*> empty;
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return empty;
    static SUpkeepCourts cache;
    const std::vector<CCharacter*>& living = state->GetCharacterManager().GetLivingCharacters();
    const CDate today = CCharacter::Today();
    if (cache.state != state || cache.date != today || cache.living != living.data() ||
        cache.characters != living.size() || cache.employerChanges != CCharacter::GetEmployerChangeCount()) {
        cache.state = state;
        cache.date = today;
        cache.living = living.data();
        cache.characters = living.size();
        cache.employerChanges = CCharacter::GetEmployerChangeCount();
        cache.courts.clear();
        for (CCharacter* character : living) {
            if (&character->GetHost() != character && UpkeepIsAlive(*character))
                cache.courts[&character->GetHost()].push_back(character);
        }
    }
    const auto found = cache.courts.find(&host);
    return found != cache.courts.end() ? found->second : empty;
}

bool UpkeepHasClaims(const CCharRulerData& ruler)
{
    return std::any_of(ruler.m_Claims.begin(), ruler.m_Claims.end(),
                       [](const std::unique_ptr<CCharClaim>& claim) { return !claim->IsRemoved(); });
}

// Nothing ties the courtier to the world: no family, office, bond or possession, no one who follows it.
bool UpkeepMayPrune(const CCharacter& ruler, const CCharacter& courtier)
{
    const CCharRulerData* data = courtier.GetRulerData();
    if (&courtier == &ruler || !UpkeepIsAlive(courtier) || courtier.IsLanded() ||
        (courtier.GetFlags() & CHARACTER_IMMUNE_TO_PRUNING) != 0 || &courtier.GetEmployer() != &ruler ||
        courtier.IsImprisoned())
        return false;
    if (courtier.GetFather().IsValid() || courtier.GetMother().IsValid() || !courtier.GetSpouses().empty() ||
        !courtier.GetChildren().empty() || courtier.HasValidJob() || courtier.IsImmortal())
        return false;
    if (data != nullptr) {
        if (data->m_Health >= NDefines::NEngine::HEALTH_IMMUNITY_TO_PRUNING || UpkeepHasClaims(*data) ||
            data->m_Society >= 0 || !data->m_MinorTitles.empty() || !data->m_Lovers.empty() ||
            !data->m_Consorts.empty() || !data->m_Friends.empty() || !data->m_Rivals.empty() ||
            data->m_ConsortOf->IsValid())
            return false;
    }
    return !UpkeepFollowedByAnyPlayer(courtier) && courtier.GetAge() > NDefines::NEngine::PRUNE_MINIMAL_AGE;
}

}  // namespace

void CCharacter::MonthlyUpkeep()
{
    if (m_RulerData == nullptr)
        return;
    CCharRulerData& ruler = *m_RulerData;
    CCharRealmBlock* block = ruler.m_RealmBlock.get();
    if ((ruler.m_Flags2 & RULER2_HUMAN) != 0) {
        if (block != nullptr)
            ruler.m_RealmCulture = m_Culture;
        return;
    }

    // Small lords without a court of their own look for matches and a focus.
    CLandedTitle& first = GetPrimaryTitle();
    if (block != nullptr && !block->m_Demesne->GetTitles().empty() && first.GetTier() == 1 &&
        (ruler.m_Flags1 & RULER1_ACTIVE_RULER) == 0 && (ruler.m_Flags4 & RULER4_AI_MARRIAGES) != 0) {
        // Outside the feudal governments the marriage rules keep a list of their own, and none is kept yet.
        const bool marriages = !HasFamilyPalace() && m_Government->IsFeudal();
        if (marriages && !IsChild() && m_Spouses.empty() && !GetBetrothed().IsValid()) {
            if (GetSyncRandom() % UpkeepMarriageOdds == 0)
                UpkeepMarryNewcomer(*this, UpkeepTitleProvince(GetFirstCounty().IsValid() ? GetFirstCounty() : first),
                                    *this);
        }
        if (marriages) {
            const std::vector<CCharacter*> children = m_Children;
            for (CCharacter* son : children) {
                if (!m_Spouses.empty() || GetBetrothed().IsValid())
                    break;
                if (!UpkeepIsAlive(*son) || son->IsFemale() ||
                    son->GetAge() < NDefines::NCharacter::AGE_OF_ADULTHOOD_MALE || &son->GetEmployer() != this)
                    continue;
                const bool match = GetSyncRandom() % UpkeepMarriageOdds == 0;
                // A son who is married or promised already takes no second wife this way.
                if (match && son->GetSpouses().empty() && !son->GetBetrothed().IsValid())
                    UpkeepMarryNewcomer(*son, UpkeepTitleProvince(GetFirstBarony()), *this);
            }
        }
        if (IsChild() && GetAge() >= NDefines::NCharacter::CHILDHOOD_FOCUS_ALERT_AGE) {
            GetSyncRandom();
            WorkRecord::Note("focus_choice", GetId());
        }
    }
    if (m_RulerData == nullptr)
        return;
    m_RulerData->m_RealmCulture = m_Culture;

    // An independent ruler's realm counts as the culture of its people when its own kind are few.
    if (&GetLiege() == this && first.IsValid() && GetRealmBlock() != nullptr) {
        const CCulture* other = &first.GetCulture();
        if (m_Culture != other && first.GetConquestCulture().IsValid())
            other = &first.GetConquestCulture();
        if (other->IsValid() && other != m_Culture) {
            const int32_t lowest = first.GetTier() > 3 ? 3 : 2;
            bool ownTitle = false;
            for (const CLandedTitle* title : GetDemesne().GetTitles()) {
                if (title->GetTier() < lowest)
                    break;
                ownTitle = ownTitle || &title->GetCulture() == m_Culture;
            }
            if (!ownTitle) {
                int64_t own = 0;
                int64_t foreign = 0;
                auto count = [&](const CCharacter& vassal) {
                    if (&vassal.GetCulture() == m_Culture)
                        own += vassal.GetCachedBaronyCount();
                    else if (&vassal.GetCulture() == other)
                        foreign += vassal.GetCachedBaronyCount();
                };
                for (const CCharacter* vassal : m_Employer->GetDemesne().GetDirectVassals()) {
                    if (first.GetTier() >= 3 && vassal->GetPrimaryTitle().GetTier() == 1 && !vassal->HasFamilyPalace())
                        continue;
                    count(*vassal);
                }
                const CCharRealmBlock& realm = *GetRealmBlock();
                if ((realm.m_Flags & REALM_AT_WAR) != 0) {
                    for (const CCharacter* enemy : realm.m_Enemies) {
                        const CCharRealmBlock* enemyRealm = enemy->GetRealmBlock();
                        if (enemyRealm == nullptr || enemyRealm->m_Overlord != this)
                            continue;
                        if (first.GetTier() > 2 && enemy->GetHighestTitleTier(false, false, nullptr) == 1 &&
                            !enemy->GetPrimaryTitle().IsValid())
                            continue;
                        count(*enemy);
                    }
                }
                if (foreign != 0 && (own < 1 || own < foreign / 2))
                    m_RulerData->m_RealmCulture = other;
            }
        }
    }

    // A crowded court lets go of the idle old who have nobody.
    const std::vector<CCharacter*>& court = UpkeepCourtOf(*this);
    if (court.size() <= size_t(std::max(NDefines::NEngine::COURT_PRUNE_SIZE, 0)))
        return;
    std::vector<CCharacter*> pruned;
    for (CCharacter* courtier : court) {
        if (UpkeepMayPrune(*this, *courtier))
            pruned.push_back(courtier);
    }
    for (CCharacter* courtier : pruned) {
        courtier->SetWealth(CFixedPoint64());
        courtier->SetDeathCause(KW_death_natural, 0);
        courtier->EnsureRulerData().m_Flags1 |= RULER1_DEAD;
    }
    // The marked die in the next sweep, not when some later death happens to ask for one.
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance(); state != nullptr && !pruned.empty())
        state->RequestDeathSweep();
}
