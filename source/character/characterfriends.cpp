// CCharacter: friendship and rivalry, kept as opinion modifiers in both directions, the cached friend and
// rival lists, the prepared invasion target and the count of living children.
#include <algorithm>
#include <memory>

#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/opinionrecord.h"
#include "source/defines/definesfile.h"
#include "source/modifier/opinionmodifier.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/religion/religion.h"

namespace {

// The record toward the other holds a live instance of the definition.
bool HoldsBondModifier(const CCharacter& holder, const CCharacter& other, const COpinionModifier& modifier)
{
    if (holder.GetRulerData() == nullptr || !modifier.IsValid())
        return false;
    const auto& instances = holder.GetOpinionRecord(other).GetInstances();
    return std::any_of(instances.begin(), instances.end(), [&modifier](const auto& instance) {
        return &instance->GetModifier() == &modifier && !instance->m_Removed;
    });
}

// Friendships and rivalries last until they are broken: they expire at the end of the campaign.
CDate BondExpiry()
{
    return CDefinesFile::Instance()->m_EndDate;
}

// Adds the bond each way where it is missing.
void MakeBond(CCharacter& one, CCharacter& other, const COpinionModifier& modifier, const char* name)
{
    if (!HoldsBondModifier(one, other, modifier))
        one.AddOpinionModifierUntil(other, name, BondExpiry());
    if (!HoldsBondModifier(other, one, modifier))
        other.AddOpinionModifierUntil(one, name, BondExpiry());
}

void BreakBond(CCharacter& one, CCharacter& other, const COpinionModifier& modifier, const char* name)
{
    if (HoldsBondModifier(one, other, modifier))
        one.RemoveOpinionModifiersOf(other, name);
    if (HoldsBondModifier(other, one, modifier))
        other.RemoveOpinionModifiersOf(one, name);
}

bool PreparesInvasions(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    if (ruler == nullptr || ((ruler->m_Flags1 & RULER1_ACTIVE_RULER) == 0 && (ruler->m_Flags1 & RULER1_DEAD) == 0))
        return false;
    return character.GetReligion().GetSetting(RELIGION_SETTING_allow_viking_invasion_override);
}

}  // namespace

bool CCharacter::CountsAsFriend(const CCharacter& other) const
{
    return HoldsBondModifier(*this, other, COpinionModifierDatabase::Instance().GetFriendModifier());
}

bool CCharacter::CountsAsRival(const CCharacter& other) const
{
    return HoldsBondModifier(*this, other, COpinionModifierDatabase::Instance().GetRivalModifier());
}

void CCharacter::MakeFriends(CCharacter& other)
{
    BreakRivalry(other);
    MakeBond(*this, other, COpinionModifierDatabase::Instance().GetFriendModifier(), "opinion_friend");
}

void CCharacter::BreakFriendship(CCharacter& other)
{
    BreakBond(*this, other, COpinionModifierDatabase::Instance().GetFriendModifier(), "opinion_friend");
}

void CCharacter::MakeRivals(CCharacter& other)
{
    BreakFriendship(other);
    MakeBond(*this, other, COpinionModifierDatabase::Instance().GetRivalModifier(), "opinion_rival");
}

void CCharacter::BreakRivalry(CCharacter& other)
{
    BreakBond(*this, other, COpinionModifierDatabase::Instance().GetRivalModifier(), "opinion_rival");
}

void CCharacter::RebuildFriendAndRivalLists()
{
    if (m_RulerData == nullptr)
        return;
    CCharRulerData& ruler = *m_RulerData;
    ruler.m_Friends.clear();
    ruler.m_Rivals.clear();
    const COpinionModifierDatabase& modifiers = COpinionModifierDatabase::Instance();
    const COpinionModifier& friendModifier = modifiers.GetFriendModifier();
    const COpinionModifier& rivalModifier = modifiers.GetRivalModifier();
    for (const SOpinionEntry& entry : ruler.m_OpinionRecords) {
        CCharacter& other = *entry.other;
        const CCharRulerData* otherRuler = other.GetRulerData();
        if (!other.IsValid() || &other == this || !other.IsAliveNow())
            continue;
        if (otherRuler != nullptr && (otherRuler->m_Flags1 & (RULER1_DEAD | RULER1_DEATH_PENDING)) != 0)
            continue;
        for (const auto& instance : entry.record->GetInstances()) {
            if (&instance->GetModifier() == &friendModifier)
                ruler.m_Friends.push_back(&other);
            else if (&instance->GetModifier() == &rivalModifier)
                ruler.m_Rivals.push_back(&other);
        }
    }
}

CCharacter& CCharacter::GetPreparedInvasionTarget(CDate& expiry) const
{
    if (!PreparesInvasions(*this))
        return GetNullCharacter();
    for (const SOpinionEntry& entry : m_RulerData->m_OpinionRecords) {
        for (const auto& instance : entry.record->GetInstances()) {
            if (instance->GetModifier().Has(OPINION_PREPARING_INVASION)) {
                expiry = instance->m_Date;
                return *entry.other;
            }
        }
    }
    return GetNullCharacter();
}

void CCharacter::SetPreparedInvasionExpiry(CDate date)
{
    EnsureRulerDataWithBirthday();
    if (!PreparesInvasions(*this))
        return;
    for (const SOpinionEntry& entry : m_RulerData->m_OpinionRecords) {
        for (const auto& instance : entry.record->GetInstances()) {
            if (instance->GetModifier().Has(OPINION_PREPARING_INVASION)) {
                instance->m_Date = date;
                break;
            }
        }
    }
}

int32_t CCharacter::CountLivingChildren() const
{
    return int32_t(std::count_if(m_Children.begin(), m_Children.end(),
                                 [](const CCharacter* child) { return child->IsLivingNotDying(); }));
}
