// CCharacter: what a character holds and what follows from it: barony, highest tier, commanders, unlanded
// sons, a house for a new ruler, consorts, and prestige and piety.
#include <algorithm>

#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/coamanager/coatofarmsmanager.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/dynasty/dynastyname.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titledatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

const std::vector<CLandedTitle*>& TitleList(const CCharacter& character)
{
    const std::vector<CLandedTitle*>& demesne = character.GetDemesne().GetTitles();
    return demesne.empty() ? character.GetOwnTitles() : demesne;
}

bool HasCannotInheritTrait(const CCharacter& character)
{
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    return std::any_of(character.GetTraits().begin(), character.GetTraits().end(),
                       [&traits](uint16_t index) { return traits.GetTrait(index).IsCannotInherit(); });
}

// Dead for the tier of titles: a death after year 1 that today lies past.
bool IsDeadForTitles(const CCharacter& character)
{
    const CDate death = character.GetDeathDate();
    if (death <= Date_2_1_1)
        return false;
    return character.IsMarkedToDie() || !character.IsAliveOrDying();
}

}  // namespace

CLandedTitle& CCharacter::GetFirstBarony() const
{
    for (CLandedTitle* title : TitleList(*this)) {
        if (title->GetTier() <= TITLE_TIER_BARONY && &title->GetHolding() != &GetNullSettlement() &&
            !title->IsFamilyPalace())
            return *title;
    }
    return GetNullTitle();
}

int32_t CCharacter::GetHighestTitleTier(bool includeFamily, bool skipTemporary, CLandedTitle** title) const
{
    int32_t tier = 0;
    CLandedTitle* found = nullptr;
    const std::vector<CLandedTitle*>& demesne = GetDemesne().GetTitles();
    if (IsDeadForTitles(*this)) {
        if (!m_OwnTitles.empty()) {
            found = m_OwnTitles.front();
            tier = found->GetTier();
        }
    } else if (m_RulerData != nullptr && !demesne.empty()) {
        if (skipTemporary) {
            for (CLandedTitle* held : demesne) {
                if (!held->HasFlag(TITLE_FLAG_TEMPORARY) && held->GetTier() > tier) {
                    tier = held->GetTier();
                    found = held;
                }
            }
        } else {
            found = demesne.front();
            tier = found->GetTier();
        }
    }
    if (includeFamily) {
        CLandedTitle& fatherTitle = m_Father->GetPrimaryTitle();
        CLandedTitle& motherTitle = m_Mother->GetPrimaryTitle();
        if (motherTitle.GetTier() > fatherTitle.GetTier() && motherTitle.GetTier() > tier) {
            tier = motherTitle.GetTier();
            found = &motherTitle;
        }
        if (fatherTitle.GetTier() > tier) {
            tier = fatherTitle.GetTier();
            found = &fatherTitle;
        }
        if (m_RulerData != nullptr) {
            for (CLandedTitle* heir : m_RulerData->m_HeirTitles) {
                if (heir->GetTier() > tier) {
                    tier = heir->GetTier();
                    found = heir;
                }
            }
        }
    }
    if (title != nullptr)
        *title = found != nullptr ? found : &GetNullTitle();
    return tier;
}

bool CCharacter::IsLanded() const
{
    return m_RulerData != nullptr && !GetDemesne().GetTitles().empty();
}

int32_t CCharacter::GetMaxCommanders() const
{
    if (!IsLanded())
        return 0;
    static constexpr const int32_t* ByTier[] = {
        &NDefines::NMilitary::MAX_COMMANDERS_BARON,   &NDefines::NMilitary::MAX_COMMANDERS_COUNT,
        &NDefines::NMilitary::MAX_COMMANDERS_DUKE,    &NDefines::NMilitary::MAX_COMMANDERS_KING,
        &NDefines::NMilitary::MAX_COMMANDERS_EMPEROR,
    };
    const int32_t tier = GetHighestTitleTier(false, false, nullptr);
    int32_t limit = tier >= TITLE_TIER_BARONY && tier <= TITLE_TIER_EMPIRE ? *ByTier[tier - 1] : 0;
    return limit + m_Government->GetCommanderLimit();
}

void CCharacter::GetMinorTitleHolders(const CMinorTitle& title, std::vector<CCharacter*>& holders,
                                      bool worldSearch) const
{
    holders.clear();
    const auto add = [&holders, &title](CCharacter* candidate, bool unique) {
        if (candidate->HoldsMinorTitle(title) &&
            (!unique || std::find(holders.begin(), holders.end(), candidate) == holders.end()))
            holders.push_back(candidate);
    };
    const CDemesne& demesne = GetDemesne();
    if (title.IsReligiousTitle()) {
        for (CCharacter* vassal : demesne.GetDirectVassals())
            add(vassal, true);
        if (worldSearch && CTitleDatabase::AccessInstance() != nullptr) {
            for (CLandedTitle* landed : CTitleDatabase::Instance().GetTitles())
                add(&landed->GetHolder(), true);
        }
        return;
    }
    if (m_RulerData == nullptr || m_RulerData->m_RealmBlock == nullptr)
        return;
    if (title.IsPatricianHeir()) {
        for (CCharacter* member : m_Dynasty->GetMembers())
            add(member, false);
    } else if (title.IsVoter()) {
        for (CCharacter* councillor : demesne.GetCouncillors())
            add(councillor, true);
    } else {
        for (CCharacter* vassal : demesne.GetDirectVassals()) {
            if (&vassal->GetHost() != this)
                add(vassal, true);
        }
        for (CCharacter* councillor : demesne.GetCouncillors()) {
            if (&councillor->GetLiege() == this && councillor != this)
                add(councillor, true);
        }
        // The court: every character the world lists as living here under this liege.
        if (const CCurrentGameState* state = CCurrentGameState::AccessInstance(); state != nullptr) {
            for (CCharacter* courtier : const_cast<CCurrentGameState*>(state)->GetCharacterManager().GetCharacters()) {
                if (&courtier->GetHost() == this && &courtier->GetLiege() == this && courtier != this)
                    add(courtier, true);
            }
        }
    }
}

int32_t CCharacter::CountMinorTitleHolders(const CMinorTitle& title, bool worldSearch) const
{
    std::vector<CCharacter*> holders;
    GetMinorTitleHolders(title, holders, worldSearch);
    return int32_t(holders.size());
}

int32_t CCharacter::CountCommanders() const
{
    if (CTitleDatabase::AccessInstance() == nullptr)
        return 0;
    const CMinorTitle& commander = CTitleDatabase::Instance().GetSpecialMinorTitle(MINOR_ROLE_COMMANDER);
    return commander.IsValid() ? CountMinorTitleHolders(commander, true) : 0;
}

bool CCharacter::IsUnlandedSonOf(const CCharacter& parent) const
{
    if (!IsLivingNotDying() || IsFemale() || GetAge() < GetAdulthoodAge(false))
        return false;
    if (m_Dynasty != &parent.GetDynasty() || HasBastardTrait())
        return false;
    if (IsLanded() || this == &parent)
        return false;
    // Up the liege chain while the tiers rise, until the parent is reached.
    const CCharacter* current = m_Liege;
    int32_t tier = 0;
    for (;;) {
        if (current == &parent)
            break;
        const int32_t next = current->GetFirstTitleTier();
        if (next <= tier || &current->GetLiege() == current)
            return false;
        tier = next;
        current = &current->GetLiege();
    }
    if (HasCannotInheritTrait(*this))
        return false;
    if (m_RulerData != nullptr) {
        for (const CLandedTitle* heir : m_RulerData->m_HeirTitles) {
            if (heir->GetTier() == TITLE_TIER_BARONY && heir->GetSuccessionLaw() == SUCCESSION_CATHOLIC_BISHOPRIC)
                return false;
        }
    }
    return true;
}

int32_t CCharacter::CountUnlandedSons() const
{
    if (m_RulerData == nullptr || (m_RulerData->m_Flags4 & RULER4_PLAYABLE) == 0)
        return 0;
    if (GetFamilyPalaceTitle().IsValid())
        return 0;
    const std::vector<CLandedTitle*>& demesne = GetDemesne().GetTitles();
    const int32_t law = demesne.empty() ? GetNullTitle().GetSuccessionLaw() : demesne.front()->GetSuccessionLaw();
    if (law == SUCCESSION_TURKISH || law == SUCCESSION_GAVELKIND || law == SUCCESSION_ELECTIVE_GAVELKIND ||
        m_Government->IsNomadic())
        return 0;
    return int32_t(std::count_if(m_Children.begin(), m_Children.end(),
                                 [this](const CCharacter* child) { return child->IsUnlandedSonOf(*this); }));
}

bool CCharacter::NeedsDynasty() const
{
    if (!IsValid() || m_Dynasty->IsValid())
        return false;
    const int32_t tier = GetHighestTitleTier(false, false, nullptr);
    if (tier == 0 || (tier == TITLE_TIER_BARONY && !m_Government->BaronsNeedDynasty()))
        return false;
    const std::vector<CLandedTitle*>& demesne = GetDemesne().GetTitles();
    const CLandedTitle& first = demesne.empty() ? GetNullTitle() : *demesne.front();
    if (first.HasFlag(TITLE_FLAG_TEMPORARY) || first.IsRebel() || first.IsPirate() ||
        first.HasFlag(TITLE_FLAG_MERCENARY) || first.HasFlag(TITLE_FLAG_HOLY_ORDER))
        return false;
    return first.GetSuccessionLaw() != SUCCESSION_OPEN_ELECTIVE &&
           first.GetSuccessionLaw() != SUCCESSION_CATHOLIC_BISHOPRIC;
}

void CCharacter::EnsureDynasty()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    // Before the campaign runs only its set-up founds houses.
    if (state == nullptr || (!state->IsCampaignStarted() && !IsCampaignSetUpRunning()) || !NeedsDynasty())
        return;
    CDynastyDatabase& dynasties = CDynastyDatabase::Instance();
    const bool founderNamed = m_Culture->HasFlag(CULTURE_FOUNDER_NAMED_DYNASTIES);
    CDynasty* dynasty = founderNamed ? &GetNullDynasty() : &dynasties.FindUnusedDynasty(*m_Culture);
    if (dynasty->IsValid()) {
        dynasty->SetCoatOfArms(
            CCoatOfArmsManager::Instance().GenerateCoatOfArms(uint32_t(dynasty->GetId()), *m_Religion, false, false),
            false);
    } else {
        const bool byBarony = GetHighestTitleTier(false, false, nullptr) == TITLE_TIER_BARONY || founderNamed;
        const CLandedTitle& barony = byBarony ? GetFirstBarony() : GetNullTitle();
        const CString name = GenerateDynastyName(*m_Culture, barony, *m_Father, *m_Mother, false, true,
                                                 uint32_t(GetSyncRandom()), *this);
        dynasty = &dynasties.CreateDynasty(*m_Culture, name, *m_Religion);
    }
    SetDynasty(*dynasty);
    dynasty->RefreshCoatOfArms();
    // Legitimate children and the children of legitimate children join the new house.
    const auto joins = [](const CCharacter& member) {
        return member.IsLivingNotDying() && !member.GetDynasty().IsValid() && !member.HasBastardTrait();
    };
    for (CCharacter* child : m_Children) {
        if (joins(*child))
            child->SetDynasty(*dynasty);
        if (child->HasBastardTrait())
            continue;
        for (CCharacter* grandchild : child->GetChildren()) {
            if (joins(*grandchild))
                grandchild->SetDynasty(*dynasty);
        }
    }
}

bool CCharacter::CanTakeConsorts() const
{
    const bool female = IsFemale();
    const CReligion& religion = *m_Religion;
    if (religion.GetSetting(female ? RELIGION_SETTING_women_can_take_consorts
                                   : RELIGION_SETTING_men_can_take_consorts) &&
        religion.GetMaxConsorts() > 0)
        return true;
    const CGovernment& government = m_Employer->GetGovernment();
    const uint8_t flag = female ? GOVERNMENT_WOMEN_CAN_TAKE_CONSORTS : GOVERNMENT_MEN_CAN_TAKE_CONSORTS;
    return (government.GetConsortFlags() & flag) != 0 && government.GetMaxConsorts() > 0;
}

int32_t CCharacter::GetMarriageDemand(bool consortTest) const
{
    if (consortTest && (!CanTakeConsorts() || (!IsFemale() && m_Religion->GetMaxWives() > 1)))
        return 0;
    const int32_t religion = std::max(m_Religion->GetMaxConsorts(), 0);
    return std::max(religion, m_Employer->GetGovernment().GetMaxConsorts());
}

void CCharacter::AddPrestige(CFixedPoint amount)
{
    if (m_RulerData != nullptr)
        m_RulerData->m_Prestige = m_RulerData->m_Prestige + amount;
}

void CCharacter::AddPiety(CFixedPoint amount)
{
    if (m_RulerData != nullptr && amount.GetRaw() != 0)
        m_RulerData->m_Piety = m_RulerData->m_Piety + amount;
}

bool CCharacter::IsMarkedToDie() const
{
    return m_RulerData != nullptr && (m_RulerData->m_Flags1 & RULER1_DEATH_PENDING) != 0;
}

bool CCharacter::IsLivingNotDying() const
{
    return !IsMarkedToDie() && IsAliveNow();
}

bool CCharacter::HasBastardTrait() const
{
    const CTrait& bastard = CTraitDatabase::Instance().FindByKey("bastard");
    return bastard.IsValid() && HasTrait(bastard.GetIndex());
}

void CCharacter::GetPrimaryTitles(std::vector<const CTitle*>& titles, int32_t wanted) const
{
    std::vector<const CTitle*> candidates;
    for (const CLandedTitle* title : TitleList(*this)) {
        if (title->GetTier() != TITLE_TIER_BARONY || !title->IsPrimaryBarony())
            candidates.push_back(title);
    }
    if (GetJob().IsValid())
        candidates.push_back(&GetJob());
    if (m_RulerData != nullptr)
        candidates.insert(candidates.end(), m_RulerData->m_MinorTitles.begin(), m_RulerData->m_MinorTitles.end());
    while (int32_t(titles.size()) < wanted) {
        const CTitle* best = nullptr;
        int64_t bestValue = 0;
        for (const CTitle* candidate : candidates) {
            if (std::find(titles.begin(), titles.end(), candidate) != titles.end())
                continue;
            const int64_t value = int64_t(candidate->GetDignityValue(*this)) * 1000;
            if (best == nullptr || value > bestValue) {
                best = candidate;
                bestValue = value;
            }
        }
        if (best == nullptr)
            return;
        titles.push_back(best);
    }
}

CLandedTitle& CCharacter::FindHolyOrderInLiegeChain(int32_t depth) const
{
    const CCharacter* current = this;
    if (!current->IsAliveNow())
        return GetNullTitle();
    for (;;) {
        for (CLandedTitle* title : current->GetDemesne().GetTitles()) {
            if (title->IsHolyOrder())
                return *title;
        }
        const CCharacter& liege = current->GetLiege();
        if (&liege == current || depth >= 6 || !liege.IsAliveNow())
            return GetNullTitle();
        ++depth;
        current = &liege;
    }
}
