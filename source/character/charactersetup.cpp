// CCharacter: completing and repairing characters as a campaign starts: families made up, courts and
// spouses put right, traits, attributes and treasuries filled in, children's education, and the realms
// and commanders of the rulers.
#include <algorithm>
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titledatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace setupdetail {

// Set for the length of a new campaign's set-up.
bool CampaignSetUpRunning = false;

// The expansion content that brings childhood traits does not ship with the game: children take
// personality traits and get guardians.
constexpr bool ChildhoodTraitsEnabled = false;

// The score a court gets from its culture, religion and house matching the reference character's.
constexpr uint32_t SameCultureScore = 100;
constexpr uint32_t SameCultureGroupScore = 30;
constexpr uint32_t SameReligionScore = 50;
constexpr uint32_t SameReligionGroupScore = 15;
constexpr uint32_t SameDynastyScore = 1000;

// Draws from the synchronised generator taken as unsigned, so that a remainder is never negative.
uint32_t Draw()
{
    return uint32_t(GetSyncRandom());
}

bool IsLiving(const CCharacter& character)
{
    return character.IsValid() && character.IsLivingNotDying();
}

bool HasOwnCourt(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags1 & RULER1_ACTIVE_RULER) != 0;
}

bool HoldsTitlesFlag(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags2 & RULER2_HOLDS_TITLES) != 0;
}

bool IsHumanPlayed(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0;
}

// The character moves to the court as its employer and lives there.
void JoinCourt(CCharacter& character, CCharacter& court)
{
    character.SetEmployer(court);
    CCharacter::AddToCourt(character, court);
}

// The children of the parents that are valid, each once, without the one left out.
std::vector<CCharacter*> ChildrenOf(const CCharacter& first, const CCharacter& second, const CCharacter& excluded)
{
    std::vector<CCharacter*> children;
    for (const CCharacter* parent : {&first, &second}) {
        if (!parent->IsValid())
            continue;
        for (CCharacter* child : parent->GetChildren()) {
            if (child != &excluded && std::find(children.begin(), children.end(), child) == children.end())
                children.push_back(child);
        }
    }
    return children;
}

// The first living relative with a court of its own.
CCharacter* FirstWithOwnCourt(const std::vector<CCharacter*>& relatives, const CCharacter& excluded)
{
    for (CCharacter* relative : relatives) {
        if (relative != &excluded && IsLiving(*relative) && HasOwnCourt(*relative))
            return relative;
    }
    return nullptr;
}

// How well a court suits a character whose family is represented by the reference character.
uint32_t CourtScore(const CCharacter& court, const CCharacter& reference)
{
    uint32_t score = (court.GetId() + reference.GetId()) % 10;
    const CCulture& culture = reference.GetCulture();
    if (culture.IsValid() && &court.GetCulture() == &culture)
        score += SameCultureScore;
    else if (culture.IsValid() && court.GetCulture().IsValid() && &court.GetCulture().GetGroup() == &culture.GetGroup())
        score += SameCultureGroupScore;
    const CReligion& religion = reference.GetReligion();
    if (religion.IsValid() && &court.GetReligion() == &religion)
        score += SameReligionScore;
    else if (religion.IsValid() && court.GetReligion().IsValid() &&
             &court.GetReligion().GetGroup() == &religion.GetGroup())
        score += SameReligionGroupScore;
    if (reference.GetDynasty().IsValid() && &court.GetDynasty() == &reference.GetDynasty())
        score += SameDynastyScore;
    return score;
}

// The best-scoring court of the world for the reference character; null when none scores.
CCharacter* BestScoringCourt(const CCharacter& reference)
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return nullptr;
    CCharacter* best = nullptr;
    uint32_t bestScore = 0;
    for (CCharacter* candidate : state->GetCharacterManager().GetCharacters()) {
        // A court whose ruler is dead keeps nobody.
        if (candidate == &reference || !HasOwnCourt(*candidate) || !IsLiving(*candidate))
            continue;
        const uint32_t score = CourtScore(*candidate, reference);
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

// The characters living at the court, in the order of the character list.
std::vector<CCharacter*> CourtMembers(const CCharacter& host)
{
    std::vector<CCharacter*> members;
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance()) {
        for (CCharacter* character : state->GetCharacterManager().GetCharacters()) {
            if (character != &host && &character->GetHost() == &host)
                members.push_back(character);
        }
    }
    return members;
}

const CTrait& TraitByKey(const char* key)
{
    return CTraitDatabase::Instance().FindByKey(key);
}

bool IsStrippedFromChildren(const CTrait& trait)
{
    if (trait.IsLifestyle() || trait.IsHealth())
        return true;
    for (const char* key : {"kinslayer", "excommunicated", "vudaduru", "mujahid"}) {
        if (&TraitByKey(key) == &trait)
            return true;
    }
    return false;
}

// Up to the number of draws from the list, each trait the character may have is added, until the count
// reaches the target.
void AddRandomTraits(CCharacter& character, const std::vector<const CTrait*>& list, int32_t& count, int32_t target,
                     int32_t draws)
{
    for (int32_t attempt = 0; attempt < draws && count < target && !list.empty(); ++attempt) {
        const CTrait& trait = *list[Draw() % list.size()];
        if (character.CanHaveTrait(trait)) {
            character.AddTrait(trait.GetIndex());
            ++count;
        }
    }
}

// How well the courtier could teach: its skill in what its own education taught, learning without one.
int32_t EducatorScore(const CCharacter& courtier)
{
    const CTrait& education = courtier.GetEducationTrait();
    const int32_t attribute = education.IsValid() ? education.GetAttribute() : ATTRIBUTE_LEARNING;
    return courtier.GetNaturalAttribute(attribute >= 0 && attribute < ATTRIBUTE_COUNT ? attribute : ATTRIBUTE_LEARNING);
}

class CCampaignSetUpScope
{
public:
    CCampaignSetUpScope() { CampaignSetUpRunning = true; }
    CCampaignSetUpScope(const CCampaignSetUpScope&) = delete;
    CCampaignSetUpScope& operator=(const CCampaignSetUpScope&) = delete;
    ~CCampaignSetUpScope() { CampaignSetUpRunning = false; }
};

}  // namespace setupdetail

bool CCharacter::IsCampaignSetUpRunning()
{
    return setupdetail::CampaignSetUpRunning;
}

void CCharacter::RunCampaignSetUp(bool loadedFromSave)
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    // A copy: the repairs move characters between courts but never add or remove one.
    const std::vector<CCharacter*> characters = state->GetCharacterManager().GetLivingCharacters();
    if (loadedFromSave) {
        for (CCharacter* character : characters) {
            character->ValidateCourt(true);
            character->CheckChildEducation(true);
        }
        // A save keeps what the characters are, not what follows from it: their trait counts, modifier
        // totals and AI personality are worked out again, as a new campaign works them out at its start.
        // Twice, as there: the bonuses of spouses and councillors read the others' totals of the first pass.
        const std::vector<CCharacter*>& all = state->GetCharacterManager().GetCharacters();
        // The save keeps the lieges of the dead only; the living follow their titles again.
        for (CCharacter* character : all) {
            if (character->IsLivingNotDying())
                character->SetLiege(character->ComputeLiege());
        }
        // Every realm works out its lines of heirs again, which no save keeps.
        for (CCharacter* character : characters) {
            if (setupdetail::HasOwnCourt(*character) && !character->GetGovernment().IsNomadic())
                character->RefreshRealm();
        }
        for (CCharacter* character : all) {
            character->CountTraitKinds();
            character->RecalculateModifiers();
            character->UpdateAIPersonality();
        }
        for (CCharacter* character : all)
            character->RecalculateModifiers();
        return;
    }
    setupdetail::CCampaignSetUpScope scope;
    // The set-up runs alike on every peer from the seed they share, so it may draw from the synchronised
    // generator whoever holds its lock; locked, every draw would be 0 and every character alike.
    CSyncRandomLock unlocked(false);
    const bool force = state->IsFirstAlternateStart();
    for (CCharacter* character : characters) {
        character->ValidateSpouses();
        character->EnsureDynasty();
        character->ValidateCourt(force);
    }
    for (CCharacter* character : characters) {
        character->SetUpTraitsAndAttributes();
        character->CheckChildEducation(false);
    }
    for (CCharacter* character : characters) {
        if (setupdetail::HasOwnCourt(*character) && !character->GetGovernment().IsNomadic()) {
            character->RefreshRealm();
            character->AppointCommanders();
        }
    }
    // Last, every character's modifiers follow from what the set-up made of it and of its spouse and
    // council: the attributes rolled above count from the first day.
    for (CCharacter* character : state->GetCharacterManager().GetCharacters())
        character->RecalculateModifiers();
    // A family palace passes by seniority from the first day, as it does in every campaign read from a save.
    if (CTitleDatabase* titles = CTitleDatabase::AccessInstance()) {
        for (CLandedTitle* title : titles->GetTitles()) {
            if (title->IsValid() && title->GetTier() == TITLE_TIER_BARONY && title->IsFamilyPalace() &&
                !title->HasFlag(TITLE_FLAG_HOLY_ORDER) && title->GetSuccessionLaw() != SUCCESSION_SENIORITY)
                title->SetSuccessionLaw(SUCCESSION_SENIORITY);
        }
    }
}

void CCharacter::GenerateFamily()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr || !IsValid())
        return;
    CCharacterManager& manager = state->GetCharacterManager();
    manager.CreateSpouseFor(*this, false);
    const uint32_t children = 1 + setupdetail::Draw() % 3;
    for (uint32_t child = 0; child < children; ++child)
        manager.CreateChildFor(*this);
    CCharacter& father = manager.CreateFatherFor(*this);
    const uint32_t siblings = 3 + setupdetail::Draw() % 4;
    for (uint32_t sibling = 0; sibling < siblings; ++sibling)
        manager.CreateChildFor(father);
}

void CCharacter::ValidateCourt(bool force)
{
    using namespace setupdetail;
    if (!IsValid())
        return;
    if (force) {
        SetEmployer(*m_Employer);
        AddToCourt(*this, *m_Host);
        return;
    }
    if (!IsLiving(*m_Employer)) {
        SetEmployer(*this);
        SetHost(*this);
    }
    const std::vector<CCharacter*> siblings = ChildrenOf(*m_Father, *m_Mother, *this);
    const std::vector<CCharacter*> unclesAndAunts = ChildrenOf(m_Father->GetFather(), m_Father->GetMother(), *m_Father);

    const std::vector<CLandedTitle*>& demesne = GetDemesne().GetTitles();
    CLandedTitle& primary = demesne.empty() ? GetNullTitle() : *demesne.front();
    const CCharRulerData* ruler = m_RulerData.get();
    if (IsLandlessRuler() && primary.IsValid()) {
        LOG_LINE(LOG_ERROR) << "Character ID:" << GetId() << " holds title '" << primary.GetKey()
                            << "', but no baronies!" << std::endl;
        CLandedTitle& liegeTitle = primary.GetLiege();
        if (liegeTitle.IsValid() && liegeTitle.GetHolder().IsValid())
            JoinCourt(*this, liegeTitle.GetHolder());
        OnBecomeUnlanded(nullptr, nullptr, false, nullptr);
    } else if ((ruler != nullptr && (ruler->m_Flags4 & RULER4_OFFMAP_RULER) != 0) || m_Employer->IsRuler()) {
        if (!GetJob().IsValid())
            AddToCourt(*this, *m_Employer);
    } else {
        CCharacter* court = nullptr;
        for (CCharacter* relative : {&GetLatestSpouse(false), m_Father, m_Mother}) {
            if (IsLiving(*relative) && relative->IsRuler()) {
                court = relative;
                break;
            }
        }
        if (court == nullptr)
            court = FirstWithOwnCourt(m_Children, *this);
        if (court == nullptr)
            court = FirstWithOwnCourt(siblings, *this);
        if (court == nullptr)
            court = FirstWithOwnCourt(unclesAndAunts, *this);
        if (court == nullptr) {
            const CCharacter& spouse = GetLatestSpouse(false);
            const CCharacter& reference = IsLiving(*m_Father)              ? *m_Father
                                          : IsLiving(*m_Mother)            ? *m_Mother
                                          : IsFemale() && IsLiving(spouse) ? spouse
                                                                           : *this;
            court = BestScoringCourt(reference);
        }
        if (court != nullptr)
            JoinCourt(*this, *court);
    }

    if (m_Employer == this)
        return;
    if (HoldsTitlesFlag(*this)) {
        if (GetJob().IsValid())
            RemoveJobTitle(0);
        JoinCourt(*this, *this);
    } else if (!IsLiving(*m_Employer)) {
        CCharacter& successor = m_Employer->GetPrimaryTitle().GetHolder();
        if (m_Employer->GetPrimaryTitle().IsValid() && successor.IsValid())
            JoinCourt(*this, successor);
    }

    // A character that serves another keeps no court of its own: its courtiers go to its employer.
    CCharacter& employer = *m_Employer;
    if (&employer != this && GetRealmBlock() != nullptr && employer.GetRealmBlock() != nullptr) {
        const std::vector<CCharacter*> courtiers = CourtMembers(*this);
        for (auto courtier = courtiers.rbegin(); courtier != courtiers.rend(); ++courtier)
            JoinCourt(**courtier, employer);
    }
}

void CCharacter::ValidateSpouses()
{
    using namespace setupdetail;
    if (!m_Spouses.empty()) {
        const std::vector<CCharacter*> spouses = m_Spouses;
        for (CCharacter* spouse : spouses) {
            if (spouse->IsMarkedToDie() || !spouse->IsAliveNow()) {
                AddFormerSpouse(*spouse);
                RemoveSpouse(*spouse);
            }
        }
    }
    if (!m_Spouses.empty()) {
        // While history runs, living is judged at the history's date.
        CCurrentGameState* state = CCurrentGameState::AccessInstance();
        const CDate reference = state != nullptr ? state->GetCurrentDate() : Today();
        const auto livingAtReference = [reference](const CCharacter& spouse) {
            const CDate death = spouse.GetDeathDate();
            return !spouse.IsMarkedToDie() &&
                   (death <= Date_1_1_1 || (spouse.GetBirthDate() <= reference && reference < death));
        };
        const auto latest = std::find_if(m_Spouses.rbegin(), m_Spouses.rend(),
                                         [&](const CCharacter* spouse) { return livingAtReference(*spouse); });
        if (latest != m_Spouses.rend() && latest != m_Spouses.rbegin()) {
            CCharacter* spouse = *latest;
            m_Spouses.erase(std::next(latest).base());
            m_Spouses.push_back(spouse);
        }
    }
    if (IsFemale() && GetLatestSpouse(false).IsValid()) {
        const CCharacter* first = nullptr;
        const std::vector<CCharacter*> spouses = m_Spouses;
        for (CCharacter* spouse : spouses) {
            if (!IsLiving(*spouse))
                continue;
            if (first == nullptr) {
                first = spouse;
                continue;
            }
            LOG_LINE(LOG_ERROR) << "Polyandry not allowed. Female ID:" << GetId()
                                << " is married to more than one living male; ID " << first->GetId() << " and ID "
                                << spouse->GetId() << std::endl;
            Divorce(*this, *spouse, false);
        }
    }
    CCharacter& spouse = GetLatestSpouse(false);
    if (!IsLiving(spouse) || &spouse.GetEmployer() == m_Employer)
        return;
    // The lower in rank joins the other; of equals, the spouse.
    const bool characterMoves = GetMarriageScore(false) < spouse.GetMarriageScore(false);
    CCharacter& mover = characterMoves ? *this : spouse;
    CCharacter& other = characterMoves ? spouse : *this;
    if (HoldsTitlesFlag(mover) && HoldsTitlesFlag(other)) {
        AddToCourt(mover, other.GetEmployer());
    } else if (CCurrentGameState* state = CCurrentGameState::AccessInstance()) {
        state->GetCharacterManager().MoveToCourt(mover, other.GetEmployer(), other, false, false, false, true, false);
    }
}

void CCharacter::SetUpTraitsAndAttributes()
{
    using namespace setupdetail;
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute) {
        if (m_Attributes.Get(attribute) < 1)
            m_Attributes.SetClamped(attribute, int32_t(Draw() % 10));
    }
    const bool keep = KeepsDefinedTraits();
    int32_t personalityTarget = keep ? 0 : NDefines::NCharacter::MAX_GENERATED_TRAITS_FOR_HISTORICAL;
    personalityTarget = std::min(personalityTarget, m_Age >= 7 ? (m_Age - 6) / 2 : 0);
    const CTraitDatabase& traits = CTraitDatabase::Instance();
    int32_t personality = 0;
    int32_t childhood = 0;
    const CTrait* education = nullptr;
    if (!keep) {
        for (uint16_t index : m_Traits) {
            const CTrait& trait = traits.GetTrait(index);
            personality += trait.IsPersonality() ? 1 : 0;
            childhood += trait.HasFlag(TRAIT_CHILDHOOD) ? 1 : 0;
            if (education == nullptr && trait.HasFlag(TRAIT_EDUCATION))
                education = &trait;
        }
    }
    const int32_t adolescent = NDefines::NCharacter::AGE_ADOLESCENT;
    int32_t childhoodTarget = 0;
    const bool child = IsChild();
    if (child) {
        if (ChildhoodTraitsEnabled)
            personalityTarget = std::max(0, (std::min<int32_t>(m_Age, adolescent) - 5) / 2);
        std::vector<uint16_t> removed;
        for (uint16_t index : m_Traits) {
            const CTrait& trait = traits.GetTrait(index);
            bool remove = trait.HasFlag(TRAIT_EDUCATION) || (!keep && IsStrippedFromChildren(trait));
            if (ChildhoodTraitsEnabled && !keep && m_Age < adolescent && trait.IsPersonality() &&
                !trait.HasFlag(TRAIT_CHILDHOOD)) {
                remove = true;
                --personality;
            }
            if (remove)
                removed.push_back(index);
        }
        if (!keep) {
            for (auto index = m_Traits.rbegin(); index != m_Traits.rend() && personalityTarget < personality; ++index) {
                if (traits.GetTrait(*index).IsPersonality() &&
                    std::find(removed.begin(), removed.end(), *index) == removed.end()) {
                    removed.push_back(*index);
                    --personality;
                }
            }
        }
        for (uint16_t index : removed)
            RemoveTrait(index);
        if (education != nullptr && !HasTrait(education->GetIndex()))
            education = nullptr;
        const int32_t adulthood = GetAdulthoodAge(IsFemale());
        const int32_t factor = adulthood == 0 ? -1 : m_Age * 1000 / adulthood;
        for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute)
            m_Attributes.SetClamped(attribute, m_Attributes.Get(attribute) * factor / 1000);
    }
    if (ChildhoodTraitsEnabled && child && !keep) {
        const int32_t adolescentTarget = std::max(0, (m_Age - adolescent) / 2);
        childhoodTarget = personalityTarget - adolescentTarget;
        personalityTarget = adolescentTarget;
    }
    if (!keep) {
        constexpr int32_t Draws = 20;
        AddRandomTraits(*this, traits.GetList(TRAIT_LIST_PERSONALITY), personality, personalityTarget, Draws);
        AddRandomTraits(*this, traits.GetList(TRAIT_LIST_CHILDHOOD), childhood, childhoodTarget, Draws);
    }
    if (!child && !keep) {
        if (education == nullptr) {
            const std::vector<const CTrait*>& list = traits.GetList(TRAIT_LIST_EDUCATION);
            if (!list.empty()) {
                const CTrait& picked = *list[Draw() % list.size()];
                if (CanHaveTrait(picked)) {
                    AddTrait(picked.GetIndex());
                    education = &picked;
                }
            }
        }
        const int32_t leadership = education != nullptr ? education->GetLeadershipTraits() : 0;
        const std::vector<const CTrait*>& leaders = traits.GetList(TRAIT_LIST_RANDOM_LEADER);
        int32_t added = 0;
        for (int32_t refused = 0; added < leadership && refused < 100 && !leaders.empty();) {
            const CTrait& trait = *leaders[Draw() % leaders.size()];
            if (CanHaveTrait(trait)) {
                AddTrait(trait.GetIndex());
                ++added;
            } else {
                ++refused;
            }
        }
    }
    if (HoldsTitlesFlag(*this)) {
        const int32_t tier = GetFirstTitleTier();
        if (GetWealth() == CFixedPoint64()) {
            const int32_t palace = GetFamilyPalaceTitle().IsValid() && !IsTopOfGovernmentGroup(false, false) ? 300 : 0;
            AddWealth(CFixedPoint64::FromRaw(int64_t(tier * 20 + palace) * CFixedPoint64::Scale));
        }
        if (m_RulerData->m_Prestige == CFixedPoint())
            m_RulerData->m_Prestige = CFixedPoint::FromRaw(tier * 10 * CFixedPoint::Scale);
        if (m_RulerData->m_Piety == CFixedPoint())
            m_RulerData->m_Piety = CFixedPoint::FromRaw(tier * 5 * CFixedPoint::Scale);
    }
}

CCharacter& CCharacter::FindGuardian(CCharacter& child, int32_t /*mode*/)
{
    using namespace setupdetail;
    CCharacter& employer = child.GetEmployer();
    CCharacter* best = &child;
    int32_t bestScore = 0;
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance()) {
        // The court and those employed there who live elsewhere.
        for (CCharacter* courtier : state->GetCharacterManager().GetCharacters()) {
            if (courtier == &child || courtier == &employer || !IsLiving(*courtier) || courtier->IsChild() ||
                (&courtier->GetHost() != &employer && &courtier->GetEmployer() != &employer))
                continue;
            const int32_t score = EducatorScore(*courtier);
            if (score > bestScore) {
                bestScore = score;
                best = courtier;
            }
        }
    }
    return *best;
}

void CCharacter::CheckChildEducation(bool skip)
{
    if (skip || !IsChild())
        return;
    if (const CTrait& education = GetEducationTrait(); education.IsValid())
        RemoveTrait(education.GetIndex());
    if (setupdetail::ChildhoodTraitsEnabled)
        return;
    CCharRulerData& ruler = EnsureRulerData();
    if (ruler.m_Guardian->IsValid() || m_Age < NDefines::NCharacter::NEED_GUARDIAN_AT_AGE)
        return;
    CCharacter& guardian = FindGuardian(*this, 0);
    if (&guardian != this)
        SetGuardian(guardian);
}

bool CCharacter::IsLandlessRuler() const
{
    if (!IsRuler() || HasLandlessTitle(true) || GetFirstBarony().IsValid() || GetFamilyPalaceTitle().IsValid())
        return false;
    // A nomad rules from its county.
    return !m_Government->IsNomadic() || !GetFirstCounty().IsValid();
}

void CCharacter::RefreshRealm()
{
    if (GetRealmBlock() == nullptr || !GetDemesne().IsValid())
        return;
    // The councils are filled when they come; the lines of succession follow the realm as it is now.
    EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, false);
}

void CCharacter::AppointCommanders()
{
    using namespace setupdetail;
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    if (GetRealmBlock() == nullptr || !GetDemesne().IsValid() || titles == nullptr)
        return;
    CMinorTitle& commander = titles->GetSpecialMinorTitle(MINOR_ROLE_COMMANDER);
    const int32_t capacity = GetMaxCommanders() - CountCommanders();
    if (!commander.IsValid() || capacity <= 0)
        return;
    const CJobTitle& excludedJob = titles->GetSpecialJobTitle(SPECIAL_JOB_MARSHAL);
    std::vector<CCharacter*> candidates = GetDemesne().GetDirectVassals();
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance()) {
        for (CCharacter* character : state->GetCharacterManager().GetCharacters()) {
            if (&character->GetEmployer() == this && IsLiving(*character) &&
                std::find(candidates.begin(), candidates.end(), character) == candidates.end())
                candidates.push_back(character);
        }
    }
    // The best first, at most as many as there are posts; a later equal goes after the earlier.
    struct SRated
    {
        CCharacter* character;
        uint32_t score;
    };
    std::vector<SRated> chosen;
    for (CCharacter* candidate : candidates) {
        if (candidate == this || (excludedJob.IsValid() && &candidate->GetJob() == &excludedJob) ||
            !candidate->CanReceiveTitle(commander, *this, false, false, false, false))
            continue;
        const uint32_t score = candidate->GetCommanderRating(3);
        if (int32_t(chosen.size()) == capacity) {
            if (score <= chosen.back().score)
                continue;
            chosen.pop_back();
        }
        const auto place =
            std::find_if(chosen.begin(), chosen.end(), [score](const SRated& rated) { return rated.score < score; });
        chosen.insert(place, {candidate, score});
    }
    for (const SRated& rated : chosen)
        rated.character->GiveMinorTitle(commander, false);
}
