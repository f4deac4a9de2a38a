// CCharacter: the relation records shared with other characters, favours being returned, pacts, and
// the war state and war links between characters.
#include <algorithm>
#include <utility>

#include "source/ai/characterai.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/character/opinionrecord.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/title/landedtitle.h"
#include "source/title/titletypes.h"
#include "source/war/war.h"

namespace {

std::vector<SRelationEntry>::iterator LowerRelationEntry(std::vector<SRelationEntry>& entries, uint32_t id)
{
    return std::lower_bound(entries.begin(), entries.end(), id,
                            [](const SRelationEntry& entry, uint32_t wanted) { return entry.otherId < wanted; });
}

// Neither marked dying nor, with a death date, outside its life window.
bool IsLivingForRelations(const CCharacter& character)
{
    if (character.IsMarkedToDie())
        return false;
    const CDate today = CCharacter::Today();
    return character.GetDeathDate() <= Date_1_1_1 ||
           (character.GetBirthDate() <= today && today < character.GetDeathDate());
}

bool IsDeadForRelations(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler == nullptr || (ruler->m_Flags1 & RULER1_DEAD) != 0;
}

bool IsAtWar(const CCharacter& character)
{
    const CCharRealmBlock* block = character.GetRealmBlock();
    return block != nullptr && (block->m_Flags & REALM_AT_WAR) != 0;
}

int32_t PrimaryTier(const CCharacter& character)
{
    return character.GetPrimaryTitle().GetTier();
}

// Climbing from the start's liege while each next liege ranks strictly higher, the target is met.
bool ReachedClimbing(const CCharacter& start, const CCharacter& target)
{
    const CCharacter* current = &start;
    int32_t lastTier = 0;
    for (int32_t steps = 0; steps < 64; ++steps) {
        const int32_t tier = PrimaryTier(*current);
        if (steps > 0 && tier <= lastTier)
            return false;
        if (current == &target)
            return true;
        lastTier = tier;
        if (&current->GetLiege() == current)
            return false;
        current = &current->GetLiege();
    }
    return false;
}

bool Contains(const std::vector<CCharacter*>& list, const CCharacter& character)
{
    return std::find(list.begin(), list.end(), &character) != list.end();
}

}  // namespace

CDiplomaticRelation& CCharacter::GetRelationWith(const CCharacter& other) const
{
    if (m_RulerData == nullptr || m_RulerData->m_Relations.empty())
        return GetNullDiplomaticRelation();
    auto& entries = m_RulerData->m_Relations;
    const auto found = LowerRelationEntry(entries, other.GetId());
    if (found == entries.end() || found->otherId != other.GetId())
        return GetNullDiplomaticRelation();
    return *found->relation;
}

CDiplomaticRelation& CCharacter::GetOrCreateRelationWith(CCharacter& other, bool force)
{
    if (!IsValid() || !other.IsValid() || &other == this)
        return GetNullDiplomaticRelation();
    if (!force && (!IsAliveOrDying() || !other.IsAliveOrDying()))
        return GetNullDiplomaticRelation();
    auto& entries = EnsureRulerDataWithBirthday().m_Relations;
    const auto found = LowerRelationEntry(entries, other.GetId());
    if (found != entries.end() && found->otherId == other.GetId())
        return *found->relation;
    auto relation = std::make_shared<CDiplomaticRelation>(*this, other);
    entries.insert(found, SRelationEntry{other.GetId(), relation});
    other.InsertRelation(*this, relation, force);
    return *relation;
}

void CCharacter::InsertRelation(const CCharacter& other, const std::shared_ptr<CDiplomaticRelation>& relation,
                                bool force)
{
    if (!IsValid() || (!force && !IsAliveOrDying()) || &other == this)
        return;
    CCharRulerData& ruler = EnsureRulerDataWithBirthday();
    if (relation->IsFavorInUseBy(*this))
        ruler.m_FavorInUse = relation.get();
    if (relation->IsSuccessionFavorInUseBy(*this))
        ruler.m_SuccessionFavorInUse = relation.get();
    auto& entries = ruler.m_Relations;
    const auto at =
        std::upper_bound(entries.begin(), entries.end(), other.GetId(),
                         [](uint32_t wanted, const SRelationEntry& entry) { return wanted < entry.otherId; });
    entries.insert(at, SRelationEntry{other.GetId(), relation});
}

void CCharacter::RemoveRelationWith(const CCharacter& other)
{
    if (m_RulerData == nullptr || m_RulerData->m_Relations.empty())
        return;
    auto& entries = m_RulerData->m_Relations;
    const auto found = LowerRelationEntry(entries, other.GetId());
    if (found == entries.end() || found->otherId != other.GetId())
        return;
    if (m_RulerData->m_FavorInUse == found->relation.get())
        m_RulerData->m_FavorInUse = &GetNullDiplomaticRelation();
    if (m_RulerData->m_SuccessionFavorInUse == found->relation.get())
        m_RulerData->m_SuccessionFavorInUse = &GetNullDiplomaticRelation();
    entries.erase(found);
}

CWar* CCharacter::GetWarWith(const CCharacter& other) const
{
    if (&other == this || !IsValid() || !IsLivingForRelations(*this) || !IsLivingForRelations(other))
        return nullptr;
    if (m_RulerData == nullptr)
        return nullptr;
    return GetRelationWith(other).GetWar();
}

bool CCharacter::HasNonAggressionPactWith(const CCharacter& other) const
{
    if (&other == this || !IsLivingForRelations(*this) || !IsLivingForRelations(other))
        return false;
    const CDiplomaticRelation& relation = GetRelationWith(other);
    if (relation.Has(DIPLO_DISABLE_NON_AGGRESSION_PACTS))
        return false;
    if (relation.Has(DIPLO_NON_AGGRESSION_PACT) || Contains(m_Spouses, other))
        return true;
    if (m_RulerData != nullptr && m_RulerData->m_Betrothed == &other)
        return true;
    return !relation.GetMarriageTies().empty();
}

bool CCharacter::IsUsingFavor() const
{
    if (!IsValid() || m_RulerData == nullptr || !IsLivingForRelations(*this) || IsDeadForRelations(*this))
        return false;
    const CDiplomaticRelation& relation = *m_RulerData->m_FavorInUse;
    return relation.IsValid() && relation.IsFavorInUseBy(*this);
}

bool CCharacter::IsUsingSuccessionFavor() const
{
    if (!IsValid() || m_RulerData == nullptr || !IsLivingForRelations(*this) || IsDeadForRelations(*this))
        return false;
    const CDiplomaticRelation& relation = *m_RulerData->m_SuccessionFavorInUse;
    return relation.IsValid() && relation.IsSuccessionFavorInUseBy(*this);
}

CCharacter& CCharacter::GetFavorUsePartner() const
{
    return IsUsingFavor() ? m_RulerData->m_FavorInUse->GetOther(*this) : GetNullCharacter();
}

CCharacter& CCharacter::GetSuccessionFavorUsePartner() const
{
    return IsUsingSuccessionFavor() ? m_RulerData->m_SuccessionFavorInUse->GetOther(*this) : GetNullCharacter();
}

int32_t CCharacter::GetFavorUseEndMonth() const
{
    if (!IsValid() || m_RulerData == nullptr || !IsLivingForRelations(*this) || IsDeadForRelations(*this))
        return 0;
    const CDiplomaticRelation& relation = *m_RulerData->m_FavorInUse;
    if (!relation.IsValid() || &relation.GetFirst() == &relation.GetSecond())
        return 0;
    if (&relation.GetFirst() == this)
        return NDefines::NCouncil::FAVOR_USE_DURATION + relation.m_SecondFavorMonthStart;
    if (&relation.GetSecond() == this)
        return NDefines::NCouncil::FAVOR_USE_DURATION + relation.m_FirstFavorMonthStart;
    return 0;
}

void CCharacter::RefreshWarState()
{
    CCharRealmBlock* block = GetRealmBlock();
    if (block == nullptr)
        return;
    block->m_Flags &= uint8_t(~REALM_AT_WAR);
    block->m_InHostileWar = false;
    block->m_Enemies.clear();
    if (const CCurrentGameState* state = CCurrentGameState::AccessInstance()) {
        for (const auto& war : state->GetActiveWars()) {
            const std::vector<CCharacter*>* opposing = nullptr;
            if (Contains(war->GetAttackers(), *this))
                opposing = &war->GetDefenders();
            else if (Contains(war->GetDefenders(), *this))
                opposing = &war->GetAttackers();
            else
                continue;
            block->m_Flags |= REALM_AT_WAR;
            if (war->IsHostileAgainstOthers())
                block->m_InHostileWar = true;
            CCharacter& bringer = war->GetBringerOf(*this);
            if (bringer.IsValid())
                block->m_FightsFor = &bringer;
            for (CCharacter* enemy : *opposing) {
                if (!Contains(block->m_Enemies, *enemy))
                    block->m_Enemies.push_back(enemy);
            }
        }
    }
    // A war of the realm or of its three nearest lieges ends the realm's peace.
    const CCharacter* current = this;
    for (int32_t step = 0; step < 4; ++step) {
        if (IsAtWar(*current)) {
            block->m_Demesne->SetPeaceMonths(0);
            break;
        }
        if (&current->GetLiege() == current)
            break;
        current = &current->GetLiege();
    }
    if (CCharacterAI* ai = GetAI())
        ai->RequestMainPass();
}

void CCharacter::SetFightsFor(CCharacter& character)
{
    CCharRealmBlock* block = GetRealmBlock();
    if (block == nullptr || &character.GetLiege() == this)
        return;
    block->m_FightsFor = &character;
    m_RulerData->m_CachedTopLiege = nullptr;
}

CCharacter& CCharacter::GetFightsFor() const
{
    const CCharRealmBlock* block = GetRealmBlock();
    return block != nullptr && block->m_FightsFor != nullptr ? *block->m_FightsFor : GetNullCharacter();
}

namespace {

// Walks both liege chains (at most seven characters each) for a war between two of them, or a looting
// link that no co-belligerent pair further on cancels.
CCharacter& FindWarLinkInLiegeChains(const CCharacter& self, const CCharacter& other, bool& hostile, bool& direct,
                                     int32_t& kind)
{
    if (&other == &self)
        return GetNullCharacter();
    bool looting = false;
    const CCharacter* a = &self;
    for (int32_t up = 0; up < 7; ++up) {
        const CCharacter* b = &other;
        for (int32_t down = 0; down < 7; ++down) {
            if (a == b)
                break;
            if (IsAtWar(*a) && IsAtWar(*b) && a->GetWarWith(*b) != nullptr) {
                direct = true;
                hostile = true;
                return const_cast<CCharacter&>(*a);
            }
            if (a->GetOpinionRecord(*b).GetLooterHostilityDays() > 0)
                looting = true;
            else if (looting && a->GetRelationWith(*b).Has(DIPLO_CO_BELLIGERENT))
                looting = false;
            if (&b->GetLiege() == b)
                break;
            b = &b->GetLiege();
        }
        if (&a->GetLiege() == a)
            break;
        a = &a->GetLiege();
    }
    if (looting) {
        kind = 3;
        hostile = true;
        return const_cast<CCharacter&>(self);
    }
    return GetNullCharacter();
}

bool InWarSide(const std::vector<CCharacter*>& side, const CCharacter& character)
{
    return std::find(side.begin(), side.end(), &character) != side.end();
}

// The other's enemies: a war of this character against one of them that puts the two on opposite
// sides, judged by who brought whom into which war.
CCharacter* FindWarLinkThroughEnemies(const CCharacter& self, const CCharacter& other)
{
    const CCharRealmBlock* otherBlock = other.GetRealmBlock();
    if (otherBlock == nullptr || (otherBlock->m_Flags & REALM_AT_WAR) == 0)
        return nullptr;
    const CCharacter& mine = self.GetFightsFor();
    const CCharacter& theirs = other.GetFightsFor();
    if (theirs.IsValid() && &theirs == &mine)
        return nullptr;
    for (CCharacter* enemy : otherBlock->m_Enemies) {
        const CCharacter& enemyFor = enemy->GetFightsFor();
        const CWar* war = self.GetWarWith(*enemy);
        if (war != nullptr && war->HasAttackers() && war->HasDefenders()) {
            const std::vector<CCharacter*>& attackers = war->GetAttackers();
            const std::vector<CCharacter*>& defenders = war->GetDefenders();
            if ((InWarSide(attackers, self) && InWarSide(attackers, other)) ||
                (InWarSide(defenders, self) && InWarSide(defenders, other)))
                return nullptr;
            if (!InWarSide(attackers, *enemy) && &enemyFor == &other)
                return enemy;
            if (&theirs == enemy) {
                if (&enemyFor == &self)
                    return enemy;
                const CCharacter& attackerLeader = war->GetFirstAttacker();
                if (&war->GetFirstDefender() == &theirs &&
                    (&attackerLeader == &self ||
                     (InWarSide(attackers, self) && &attackerLeader.GetFightsFor() != &theirs)))
                    return enemy;
                continue;
            }
            if (&enemyFor != &self) {
                if (&mine != enemy)
                    continue;
                const CWar* theirWar = other.GetWarWith(*enemy);
                if (theirWar == nullptr || &theirWar->GetFirstDefender() != enemy)
                    continue;
                const CCharacter& leader = theirWar->GetFirstAttacker();
                if (!leader.IsValid())
                    continue;
                if (&leader == &other)
                    return enemy;
                if (&leader == &mine || ReachedClimbing(leader.GetLiege(), mine) ||
                    ReachedClimbing(mine.GetLiege(), leader))
                    continue;
                if (&leader.GetFightsFor() != &mine)
                    return enemy;
                continue;
            }
        } else if (!(enemyFor.IsValid() && &enemyFor == &mine)) {
            continue;
        }
        const CWar* theirWar = other.GetWarWith(*enemy);
        if (theirWar != nullptr && &theirWar->GetFirstDefender() == enemy)
            return enemy;
    }
    if (theirs.IsValid() && &theirs != &self) {
        if (const CCharRealmBlock* ownBlock = self.GetRealmBlock()) {
            for (CCharacter* enemy : ownBlock->m_Enemies) {
                if (&enemy->GetFightsFor() != &theirs)
                    continue;
                const CWar* war = self.GetWarWith(*enemy);
                if (war != nullptr && InWarSide(war->GetAttackers(), self))
                    return enemy;
            }
        }
    }
    return nullptr;
}

void AddWarOnce(std::vector<const CWar*>& wars, const CWar* war)
{
    if (war != nullptr && std::find(wars.begin(), wars.end(), war) == wars.end())
        wars.push_back(war);
}

// Two characters attacking the same defender over the same title in different wars, one of them of a
// type hostile against others.
bool FindCompetingWarClaim(const CCharacter& self, const CCharacter& other)
{
    if (!IsAtWar(self) || !IsAtWar(other))
        return false;
    std::vector<const CWar*> wars;
    for (CCharacter* enemy : other.GetRealmBlock()->m_Enemies)
        AddWarOnce(wars, other.GetWarWith(*enemy));
    for (CCharacter* enemy : self.GetRealmBlock()->m_Enemies)
        AddWarOnce(wars, self.GetWarWith(*enemy));
    const CCharacter& selfTop = self.GetTopLiege(false);
    const CCharacter& otherTop = other.GetTopLiege(false);
    for (const CWar* war : wars) {
        if ((InWarSide(war->GetAttackers(), selfTop) && InWarSide(war->GetAttackers(), otherTop)) ||
            (InWarSide(war->GetDefenders(), selfTop) && InWarSide(war->GetDefenders(), otherTop)))
            return false;
    }
    std::vector<std::pair<const CCharacter*, const CLandedTitle*>> contested;
    for (const bool firstPass : {true, false}) {
        for (const CWar* war : wars) {
            if (war->IsHostileAgainstOthers() != firstPass)
                continue;
            const CCharacter& defenderLeader = war->GetFirstDefender();
            const CLandedTitle& title =
                war->IsFullHostility() ? defenderLeader.GetPrimaryTitle() : war->GetContestedTitle();
            if (!title.IsValid())
                continue;
            if (InWarSide(war->GetAttackers(), self) == InWarSide(war->GetAttackers(), other))
                continue;
            const std::pair<const CCharacter*, const CLandedTitle*> pair(&defenderLeader, &title);
            if (std::find(contested.begin(), contested.end(), pair) != contested.end())
                return true;
            if (firstPass)
                contested.push_back(pair);
        }
    }
    return false;
}

}  // namespace

CCharacter& CCharacter::GetWarLink(const CCharacter& other, bool& hostile, bool& direct, int32_t& kind) const
{
    hostile = false;
    direct = false;
    kind = 0;
    if (m_RulerData == nullptr || &other == this || !other.IsValid())
        return GetNullCharacter();
    const bool sameRealm = (&other.GetLiege() != &other && ReachedClimbing(other.GetLiege(), *this)) ||
                           (&GetLiege() != this && ReachedClimbing(GetLiege(), other));
    if (sameRealm) {
        // Vassal and liege are never hostile, but among nomads war and looting within the realm count.
        if (GetTopLiege(false).GetGovernment().IsNomadic())
            return FindWarLinkInLiegeChains(*this, other, hostile, direct, kind);
        return GetNullCharacter();
    }
    if (other.GetRulerData() == nullptr)
        return GetNullCharacter();
    const CLandedTitle& mine = GetTopLiege(false).GetPrimaryTitle();
    const CLandedTitle& theirs = other.GetTopLiege(false).GetPrimaryTitle();
    const bool mineOutlaw = mine.IsRebel() || mine.IsPirate();
    const bool theirsOutlaw = theirs.IsRebel() || theirs.IsPirate();
    if (mineOutlaw != theirsOutlaw || mine.HasFlag(TITLE_FLAG_REBELS) != theirs.HasFlag(TITLE_FLAG_REBELS)) {
        hostile = true;
        return GetNullCharacter();
    }
    if (IsAtWar(*this) && GetWarWith(other) != nullptr) {
        direct = true;
        hostile = true;
        return const_cast<CCharacter&>(*this);
    }
    if (CCharacter* link = FindWarLinkThroughEnemies(*this, other)) {
        hostile = true;
        kind = 2;
        return *link;
    }
    CCharacter& chained = FindWarLinkInLiegeChains(*this, other, hostile, direct, kind);
    if (hostile)
        return chained;
    if (FindCompetingWarClaim(*this, other)) {
        hostile = true;
        kind = 1;
        return const_cast<CCharacter&>(*this);
    }
    return GetNullCharacter();
}

bool IsBoundToFightFor(const CCharacter& first, const CCharacter& second, const CCharacter* enemy, bool ignoreHostility)
{
    if (&first == &second)
        return true;
    bool hostile = false;
    bool direct = false;
    int32_t kind = 0;
    if (!ignoreHostility) {
        first.GetWarLink(second, hostile, direct, kind);
        if (hostile)
            return false;
    }
    if (enemy != nullptr) {
        first.GetWarLink(*enemy, hostile, direct, kind);
        if (!hostile)
            return false;
        second.GetWarLink(*enemy, hostile, direct, kind);
        return hostile;
    }
    return first.GetRelationWith(second).Has(DIPLO_CO_BELLIGERENT);
}

bool IsAnyLiegeAtWar(const CCharacter& character)
{
    if (&character.GetLiege() == &character)
        return false;
    const CCharacter* current = &character.GetLiege();
    int32_t lastTier = 0;
    for (int32_t steps = 0; steps < 64; ++steps) {
        const int32_t tier = PrimaryTier(*current);
        if (tier <= lastTier)
            return false;
        if (IsAtWar(*current))
            return true;
        lastTier = tier;
        if (&current->GetLiege() == current)
            return false;
        current = &current->GetLiege();
    }
    return false;
}
