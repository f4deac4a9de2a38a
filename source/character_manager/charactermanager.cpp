// Character ids and the character lists of the character manager: filing, the save block, the purge,
// player names and the statistics.
#include "source/character_manager/charactermanager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_set>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charpendinglinks.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titledatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

CCharacterManager::CCharacterManager() = default;

CCharacterManager::~CCharacterManager()
{
    Clear();
}

void CCharacterManager::RaiseHighestId(int32_t id)
{
    if (id > m_HighestId)
        m_HighestId = id;
}

int32_t CCharacterManager::TakeNextId()
{
    if (m_HighestId < std::numeric_limits<int32_t>::max())
        ++m_HighestId;
    return m_HighestId;
}

namespace {
void RaiseToCharacterId(CCharacterManager& manager, const CCharacter& character)
{
    if (character.GetId() <= uint32_t(std::numeric_limits<int32_t>::max()))
        manager.RaiseHighestId(int32_t(character.GetId()));
}

// Removes the entry by moving the last one into its place; false when it was not there.
bool SwapRemoveCharacter(std::vector<CCharacter*>& list, const CCharacter& character)
{
    auto found = std::find(list.begin(), list.end(), &character);
    if (found == list.end())
        return false;
    *found = list.back();
    list.pop_back();
    return true;
}

// No liege, cached top liege, consort or lover link of the characters names one that goes: a liege walk
// or a consort list never meets a character that is freed, even where the other side of the link was
// already undone (history run backwards can leave such links one-sided).
template <class Going>
void UnlinkGoingCharacters(const std::vector<CCharacter*>& characters, Going going)
{
    for (CCharacter* other : characters) {
        if (going(&other->GetLiege()))
            other->SetLiege(*other);
        if (CCharRulerData* ruler = other->GetRulerData(); ruler != nullptr) {
            if (going(ruler->m_CachedTopLiege))
                ruler->m_CachedTopLiege = nullptr;
            if (going(ruler->m_ConsortOf))
                ruler->m_ConsortOf = &GetNullCharacter();
            std::erase_if(ruler->m_Consorts, going);
            std::erase_if(ruler->m_Lovers, going);
        }
    }
}

// Removes the entry keeping the order of the rest.
bool ShiftRemoveCharacter(std::vector<CCharacter*>& list, const CCharacter& character)
{
    auto found = std::find(list.begin(), list.end(), &character);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

}  // namespace

void CCharacterManager::InsertById(std::vector<CCharacter*>& list, CCharacter& character)
{
    const auto byId = [](const CCharacter* left, const CCharacter* right) { return left->GetId() < right->GetId(); };
    // New characters take the highest id yet: almost every insertion is an append.
    if (list.empty() || byId(list.back(), &character)) {
        list.push_back(&character);
        return;
    }
    auto at = std::lower_bound(list.begin(), list.end(), &character, byId);
    for (auto same = at; same != list.end() && (*same)->GetId() == character.GetId(); ++same) {
        if (*same == &character)
            return;
    }
    list.insert(at, &character);
}

void CCharacterManager::EraseById(std::vector<CCharacter*>& list, const CCharacter& character)
{
    const auto byId = [](const CCharacter* left, uint32_t id) { return left->GetId() < id; };
    for (auto at = std::lower_bound(list.begin(), list.end(), character.GetId(), byId);
         at != list.end() && (*at)->GetId() == character.GetId(); ++at) {
        if (*at == &character) {
            list.erase(at);
            return;
        }
    }
}

bool CCharacterManager::IsOwned(const CCharacter& character) const
{
    return std::any_of(m_Owned.begin(), m_Owned.end(),
                       [&character](const auto& owned) { return owned.get() == &character; });
}

void CCharacterManager::Adopt(std::unique_ptr<CCharacter> character)
{
    if (character != nullptr && !IsOwned(*character))
        m_Owned.push_back(std::move(character));
}

CCharacter& CCharacterManager::NewCharacter()
{
    m_Owned.push_back(std::make_unique<CCharacter>(false, true));
    CCharacter& character = *m_Owned.back();
    character.AssignNewIdentity();
    return character;
}

void CCharacterManager::AddLivingCharacter(CCharacter& character)
{
    InsertById(m_Characters, character);
    m_Living.push_back(&character);
    character.EnsureRulerDataWithBirthday();
    RaiseToCharacterId(*this, character);
}

void CCharacterManager::AddInactiveCharacter(CCharacter& character)
{
    m_Inactive.push_back(&character);
    RaiseToCharacterId(*this, character);
}

namespace {
// The dead hold nothing: the marks of holding titles and of a court go with their life, whether they died
// in play or before it in the history, so that a world read back from a save, which does not keep those
// marks, is the world that was saved.
void ForgetHoldingMarks(CCharacter& character)
{
    if (CCharRulerData* ruler = character.GetRulerData()) {
        ruler->m_Flags1 &= uint8_t(~RULER1_ACTIVE_RULER);
        ruler->m_Flags2 &= uint8_t(~RULER2_HOLDS_TITLES);
        ruler->m_Flags4 &= uint8_t(~RULER4_PLAYABLE);
    }
}

// What joining the living does besides the list: ruler data, the dynasty's member list and the realm.
void JoinTheLiving(CCharacter& character)
{
    character.EnsureRulerDataWithBirthday();
    if (!character.IsValid())
        return;
    if (character.GetDynasty().IsValid())
        character.GetDynasty().AddMember(character);
}
}  // namespace

void CCharacterManager::ActivateCharacter(CCharacter& character)
{
    SwapRemoveCharacter(m_Inactive, character);
    InsertById(m_Characters, character);
    m_Living.push_back(&character);
    JoinTheLiving(character);
}

void CCharacterManager::ReviveCharacter(CCharacter& character)
{
    SwapRemoveCharacter(m_Dead, character);
    InsertById(m_Characters, character);
    m_Living.push_back(&character);
    JoinTheLiving(character);
}

void CCharacterManager::DeactivateCharacter(CCharacter& character)
{
    character.StoreEmployer(character);
    character.SetHost(character);
    character.SetLiege(character);
    SwapRemoveCharacter(m_Living, character);
    SwapRemoveCharacter(m_Playable, character);
    if (character.GetDynasty().IsValid())
        character.GetDynasty().RemoveMember(character);
    EraseById(m_Characters, character);
    m_Inactive.push_back(&character);
}

void CCharacterManager::MarkDead(CCharacter& character)
{
    if (SwapRemoveCharacter(m_Living, character))
        ShiftRemoveCharacter(m_Playable, character);
    else
        SwapRemoveCharacter(m_Inactive, character);
    InsertById(m_Characters, character);
    m_Dead.push_back(&character);
    ForgetHoldingMarks(character);
}

void CCharacterManager::FileLoadedCharacter(CCharacter& character, CDate date)
{
    character.UpdateAge(date);
    SwapRemoveCharacter(m_Inactive, character);
    InsertById(m_Characters, character);
    if (IsDeadByDate(character, date)) {
        m_Dead.push_back(&character);
        ForgetHoldingMarks(character);
    } else {
        m_Living.push_back(&character);
        character.EnsureRulerDataWithBirthday();
    }
}

void CCharacterManager::RemoveCharacter(const CCharacter& character)
{
    EraseById(m_Characters, character);
    std::erase(m_Living, &character);
    std::erase(m_Playable, &character);
    std::erase(m_Inactive, &character);
    std::erase(m_Dead, &character);
    std::erase(m_Rulers, &character);
    // Whoever still names the going character as liege becomes its own liege.
    const auto isGoing = [&character](const CCharacter* other) { return other == &character; };
    UnlinkGoingCharacters(m_Characters, isGoing);
    UnlinkGoingCharacters(m_Inactive, isGoing);
    for (size_t index = 0; index < m_PlayerCharacters.size();) {
        if (m_PlayerCharacters[index] == &character) {
            m_PlayerCharacters.erase(m_PlayerCharacters.begin() + std::ptrdiff_t(index));
            m_PlayerNames.erase(m_PlayerNames.begin() + std::ptrdiff_t(index));
        } else {
            ++index;
        }
    }
}

void CCharacterManager::RebuildPlayableList()
{
    m_Playable.clear();
    for (CCharacter* character : m_Living) {
        const CCharRulerData* ruler = character->GetRulerData();
        if (ruler != nullptr && (ruler->m_Flags4 & RULER4_PLAYABLE) != 0)
            m_Playable.push_back(character);
    }
}

void CCharacterManager::RebuildRulerList()
{
    m_Rulers.clear();
    for (CCharacter* character : m_Characters) {
        const CCharRulerData* ruler = character->GetRulerData();
        if (ruler != nullptr && (ruler->m_Flags1 & RULER1_ACTIVE_RULER) != 0)
            m_Rulers.push_back(character);
    }
}

void CCharacterManager::Clear()
{
    m_ReadCharacters.clear();
    m_PlayerNames.clear();
    m_PlayerCharacters.clear();
    // No title keeps a character that goes, newest first; then no character names one, and the lists are
    // emptied before any is freed, so that what each frees after itself walks no list. All of it once, not
    // once a character.
    std::vector<const CCharacter*> going;
    going.reserve(m_Owned.size());
    for (auto owned = m_Owned.rbegin(); owned != m_Owned.rend(); ++owned)
        going.push_back(owned->get());
    CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    if (titles != nullptr)
        titles->ClearHolders(going);
    const std::unordered_set<const CCharacter*> goingSet(going.begin(), going.end());
    const auto isGoing = [&goingSet](const CCharacter* other) { return goingSet.contains(other); };
    UnlinkGoingCharacters(m_Characters, isGoing);
    UnlinkGoingCharacters(m_Inactive, isGoing);
    m_Characters.clear();
    m_Living.clear();
    m_Playable.clear();
    m_Inactive.clear();
    m_Dead.clear();
    m_Rulers.clear();
    while (!m_Owned.empty()) {
        std::unique_ptr<CCharacter> character = std::move(m_Owned.back());
        m_Owned.pop_back();
    }
    if (titles != nullptr)
        titles->ForgetClearedHolders();
    m_HighestId = 0;
}

bool CCharacterManager::IsDeadByDate(const CCharacter& character, CDate date)
{
    const CCharRulerData* ruler = character.GetRulerData();
    if (ruler != nullptr && (ruler->m_Flags1 & (RULER1_DEAD | RULER1_DEATH_PENDING)) != 0)
        return true;
    return character.GetDeathDate() > Date_1_1_1 &&
           (date < character.GetBirthDate() || date >= character.GetDeathDate());
}

namespace {
// The link's character: the one resolved already, else the one of its identity, else none.
CCharacter* Resolve(const SPendingLink& link)
{
    if (link.character != nullptr)
        return link.character;
    if (link.id.IsNull())
        return nullptr;
    CCharacter& found = CCharacter::Find(link.id);
    return found.IsValid() ? &found : nullptr;
}

void ResolveReferences(CCharacter& character)
{
    const CCharPendingLinks* pending = character.GetPendingLinks();
    if (pending == nullptr)
        return;
    const auto link = [pending](EPendingLink which) { return Resolve(pending->m_Links[which]); };
    if (CCharacter* father = link(PENDING_FATHER))
        character.SetFather(*father);
    if (CCharacter* father = link(PENDING_REAL_FATHER))
        character.SetRealFather(*father);
    if (CCharacter* mother = link(PENDING_MOTHER))
        character.SetMother(*mother);
    if (CCharacter* regent = link(PENDING_REGENT))
        character.SetRegent(*regent);
    if (CCharacter* employer = link(PENDING_EMPLOYER))
        character.StoreEmployer(*employer);
    if (CCharacter* host = link(PENDING_HOST))
        character.SetHost(*host);
    for (const SPendingLink& spouse : pending->m_Spouses) {
        CCharacter* found = Resolve(spouse);
        if (found != nullptr && found != &character && !character.IsSpouse(*found))
            character.AddSpouse(*found);
    }
}
}  // namespace

void CCharacterManager::ResolveAllReferences(CDate date)
{
    for (CCharacter* character : m_Characters) {
        if (!IsDeadByDate(*character, date))
            continue;
        ResolveReferences(*character);
        character->SetHost(*character);
    }
    for (CCharacter* character : m_Characters) {
        if (!IsDeadByDate(*character, date))
            ResolveReferences(*character);
    }
}

void CCharacterManager::RestoreMarriageAlliances(CDate date)
{
    for (CCharacter* man : m_Characters) {
        if (man->IsFemale() || IsDeadByDate(*man, date))
            continue;
        for (CCharacter* spouse : man->GetSpouses()) {
            if (spouse->IsValid() && !IsDeadByDate(*spouse, date) && !spouse->IsSpouse(*man))
                spouse->AddSpouse(*man);
        }
    }
}

void CCharacterManager::ListChildren(CDate date)
{
    // In birth order, as the succession rules walk them; the same order whether the world was set up from
    // the history or read from a save.
    std::vector<CCharacter*> byBirth = m_Characters;
    std::stable_sort(byBirth.begin(), byBirth.end(), [](const CCharacter* left, const CCharacter* right) {
        return left->GetBirthDate() < right->GetBirthDate();
    });
    for (CCharacter* child : byBirth) {
        // A child the history has born only after the date is no child of anyone yet.
        if (child->GetBirthDate() > date)
            continue;
        for (CCharacter* parent : {&child->GetFather(), &child->GetMother()}) {
            const std::vector<CCharacter*>& children = parent->GetChildren();
            if (parent->IsValid() && std::find(children.begin(), children.end(), child) == children.end())
                parent->AddChild(*child);
        }
    }
}

void CCharacterManager::SetUpForPlay(CDate date)
{
    // The history characters born by the date take part in the world, alive or dead; the later-born wait.
    const std::vector<CCharacter*> inactive = m_Inactive;
    for (CCharacter* character : inactive) {
        if (character->GetBirthDate() <= date)
            FileLoadedCharacter(*character, date);
    }
    // Those the history's births and deaths filed already are aged at the date too.
    for (const std::vector<CCharacter*>* list : {&m_Living, &m_Dead}) {
        for (CCharacter* character : *list)
            character->UpdateAge(date);
    }
    ResolveAllReferences(date);
    RestoreMarriageAlliances(date);
    EnsurePortraitData();
    for (CCharacter* character : m_Living)
        character->TakeTributeBondsFromTitles();
    // Every ruler takes the government its titles and holdings call for.
    const std::vector<CCharacter*> living = m_Living;
    for (CCharacter* character : living) {
        if (character->IsValid() &&
            (!character->GetDemesne().GetTitles().empty() || !character->GetOwnTitles().empty()))
            character->UpdateGovernment();
    }
    for (CCharacter* character : m_Characters) {
        character->CountTraitKinds();
        character->RecalculateModifiers();
        character->UpdateAIPersonality();
    }
    RebuildRulerList();
    RebuildPlayableList();
    ListChildren(date);
    // The titles take the succession laws their history gives; then every realm has its lines of heirs.
    for (CCharacter* character : living) {
        for (CLandedTitle* title : character->GetDemesne().GetTitles())
            title->ApplyHistoricalSuccessionLaws();
    }
    for (CCharacter* character : living) {
        if (character->IsValid() && !character->GetDemesne().GetTitles().empty())
            character->EnsureDemesne().UpdateRealm(SUCCESSION_NONE, false, false);
    }
}

void CCharacterManager::RegisterPlayerName(const CString& name, CCharacter& character)
{
    m_PlayerNames.push_back(name);
    m_PlayerCharacters.push_back(&character);
}

CCharacter& CCharacterManager::FindByPlayerName(const CString& name) const
{
    for (size_t index = 0; index < m_PlayerNames.size(); ++index) {
        const CString& entry = m_PlayerNames[index];
        if (entry.size() == name.size() && std::equal(entry.begin(), entry.end(), name.begin()))
            return *m_PlayerCharacters[index];
    }
    return GetNullCharacter();
}

void CCharacterManager::WriteMembers(CScriptWriter& writer) const
{
    for (const auto* list : {&m_Living, &m_Dead}) {
        for (const CCharacter* character : *list)
            writer.WriteObject(std::to_string(int64_t(int32_t(character->GetId()))).c_str(), *character);
    }
}

namespace {
// The block's key names the character: an identity inside the block does not move it.
void KeepCharacterIdentity(CCharacter& character, const CPersistentId& identity)
{
    if (!(character.GetPersistentId() == identity))
        character.RegisterPersistentId(identity, false);
}
}  // namespace

int32_t CCharacterManager::ReadMember(CParser& parser, int32_t)
{
    const CString keyText = parser.GetTokenText();
    int32_t id = 0;
    const auto [end, error] = std::from_chars(keyText.c_str(), keyText.c_str() + keyText.size(), id);
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        LOG_LINE(LOG_ERROR) << "Character block " << keyText << " without a block " << parser.GetLocation()
                            << std::endl;
        parser.SkipValue();
        return 0;
    }
    if (error != std::errc() || id <= 0) {
        // Id 0 is the null character's and negative ids are none a character can take: the block is read
        // into a scratch character and dropped.
        if (error != std::errc() || id < 0)
            LOG_LINE(LOG_ERROR) << "Out of bounds character ID " << keyText << " " << parser.GetLocation() << std::endl;
        CCharacter scratch(false, true);
        return scratch.Read(parser);
    }
    RaiseHighestId(id);
    const CPersistentId identity(CHARACTER_ID_TYPE, uint32_t(id));
    CCharacter& existing = CCharacter::Find(identity);
    if (existing.IsValid()) {
        // A second block for a known character refreshes it where it is.
        existing.EnsureRulerDataWithBirthday();
        const int32_t result = existing.Read(parser);
        KeepCharacterIdentity(existing, identity);
        m_ReadCharacters.push_back(&existing);
        return result;
    }
    auto character = std::make_unique<CCharacter>(false, false);
    character->SetFather(GetNullCharacter());
    character->SetMother(GetNullCharacter());
    character->AssignIdentity(identity);
    // A new character starts immune to pruning; a saved one is immune only when its block says so.
    character->SetFlag(CHARACTER_IMMUNE_TO_PRUNING, false);
    const int32_t result = character->Read(parser);
    KeepCharacterIdentity(*character, identity);
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    FileLoadedCharacter(*character, state != nullptr ? state->GetCurrentDate() : Date_1_1_1);
    m_ReadCharacters.push_back(character.get());
    m_Owned.push_back(std::move(character));
    return result;
}

int32_t CCharacterManager::AfterRead()
{
    for (CCharacter* character : m_ReadCharacters)
        character->ResolveSavedReferences();
    // A save names each character's parents, not the parents' children.
    if (!m_ReadCharacters.empty()) {
        const CCurrentGameState* state = CCurrentGameState::AccessInstance();
        ListChildren(state != nullptr ? state->GetCurrentDate() : Date_9999_1_1);
    }
    // The opinion records are brought up to the save's date once every character is linked.
    for (CCharacter* character : m_ReadCharacters)
        character->UpdateOpinionRecords();
    for (CCharacter* character : m_ReadCharacters)
        character->FinishLoading();
    m_ReadCharacters.clear();
    return 1;
}

namespace {
bool IsProtected(const CCharacter& character)
{
    return (character.GetFlags() & (CHARACTER_HISTORICAL | CHARACTER_IMMUNE_TO_PRUNING)) != 0;
}

int32_t DayOf(CDate date)
{
    return (date.GetHours() - CDate::YearZero) / CDate::HoursPerDay;
}
}  // namespace

bool CCharacterManager::IsPurgeCandidate(CCharacter& character, int32_t today)
{
    if (character.GetDynasty().IsValid() || IsProtected(character) || character.GetFather().IsValid() ||
        character.GetMother().IsValid() || character.GetRealFather().IsValid() || !character.GetChildren().empty() ||
        character.GetRulerData() != nullptr || character.GetPrimaryTitle().IsValid() ||
        (!character.GetOwnTitles().empty() && character.GetOwnTitles().front()->IsValid()))
        return false;
    if (uint32_t(today - DayOf(character.GetDeathDate())) < uint32_t(PurgeAfterDays))
        return false;
    for (const auto* spouses : {&character.GetSpouses(), &character.GetFormerSpouses()}) {
        for (const CCharacter* spouse : *spouses) {
            if (spouse->GetDynasty().IsValid() || IsProtected(*spouse)) {
                character.SetFlag(CHARACTER_IMMUNE_TO_PRUNING, true);
                return false;
            }
        }
    }
    if ((character.GetFlags() & CHARACTER_HAS_HELD_TITLES) != 0) {
        for (const CCharacter* vassal : m_Dead) {
            if (vassal == &character || &vassal->GetLiege() != &character)
                continue;
            if (IsProtected(*vassal) || uint32_t(today - DayOf(vassal->GetDeathDate())) > 1094u)
                character.SetFlag(CHARACTER_IMMUNE_TO_PRUNING, true);
            return false;
        }
    }
    return true;
}

void CCharacterManager::PurgeDeadCharacters()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    const int32_t today = state != nullptr ? DayOf(state->GetCurrentDate()) : 0;
    std::vector<CCharacter*> purged;
    for (CCharacter* character : m_Dead) {
        if (purged.size() >= PurgeLimit)
            break;
        if (IsPurgeCandidate(*character, today))
            purged.push_back(character);
    }
    for (CCharacter* character : purged)
        DeleteCharacter(*character);
}

void CCharacterManager::DeleteCharacter(CCharacter& character)
{
    if ((character.GetFlags() & CHARACTER_HISTORICAL) != 0)
        return;
    UnlinkDeletedCharacter(character);
    ShiftRemoveCharacter(m_Dead, character);
    FreeCharacter(character);
}

void CCharacterManager::UnlinkDeletedCharacter(CCharacter& character)
{
    if (character.GetDynasty().IsValid())
        character.SetDynasty(GetNullDynasty());
    if (CCharRulerData* ruler = character.GetRulerData()) {
        if (ruler->m_Betrothed != nullptr && ruler->m_Betrothed->IsValid()) {
            if (CCharRulerData* other = ruler->m_Betrothed->GetRulerData();
                other != nullptr && other->m_Betrothed == &character)
                other->m_Betrothed = &GetNullCharacter();
            ruler->m_Betrothed = &GetNullCharacter();
        }
        for (CCharacter* lover : ruler->m_Lovers) {
            if (CCharRulerData* other = lover->GetRulerData())
                std::erase(other->m_Lovers, &character);
        }
        ruler->m_Lovers.clear();
    }
    for (CCharacter* spouse : std::vector<CCharacter*>(character.GetSpouses())) {
        spouse->RemoveSpouse(character);
        spouse->RemoveFormerSpouse(character);
    }
    for (CCharacter* spouse : std::vector<CCharacter*>(character.GetFormerSpouses())) {
        spouse->RemoveSpouse(character);
        spouse->RemoveFormerSpouse(character);
    }
    character.GetMother().RemoveChild(character);
    character.GetFather().RemoveChild(character);
    if (character.GetRealFather().IsValid())
        character.GetRealFather().RemoveChild(character);
    for (CCharacter* child : character.GetChildren()) {
        if (&child->GetMother() == &character)
            child->SetMother(GetNullCharacter());
        if (&child->GetFather() == &character)
            child->SetFather(GetNullCharacter());
        if (&child->GetRealFather() == &character)
            child->SetRealFather(GetNullCharacter());
    }
    // The courts it belonged to keep no seat or vassal entry of it.
    for (CCharacter* court : {&character.GetEmployer(), &character.GetHost(), &character.GetLiege()}) {
        CCharRealmBlock* block = court != &character ? court->GetRealmBlock() : nullptr;
        if (block == nullptr)
            continue;
        block->m_Demesne->UnseatCouncillor(character);
        std::erase(block->m_Demesne->AccessCouncillors(), &character);
        block->m_Demesne->RemoveDirectVassal(character);
        block->m_Demesne->RemoveIndirectVassal(character);
        block->m_Demesne->RemoveFromCourtList(character);
        block->m_Demesne->RemoveEmployeeElsewhere(character);
    }
    // Nobody keeps an opinion, a relation or a friend mark toward a character that goes, and nobody keeps
    // it as employer, host, liege or guardian.
    for (CCharacter* other : m_Characters) {
        if (other == &character)
            continue;
        other->ForgetCharacter(character);
        if (&other->GetEmployer() == &character)
            other->StoreEmployer(*other);
        if (&other->GetHost() == &character)
            other->SetHost(*other);
        if (&other->GetLiege() == &character)
            other->SetLiege(*other);
        if (CCharRulerData* ruler = other->GetRulerData(); ruler != nullptr && ruler->m_Guardian == &character)
            ruler->m_Guardian = &GetNullCharacter();
    }
}

void CCharacterManager::FreeCharacter(CCharacter& character)
{
    auto owned = std::find_if(m_Owned.begin(), m_Owned.end(),
                              [&character](const auto& held) { return held.get() == &character; });
    if (owned != m_Owned.end()) {
        std::unique_ptr<CCharacter> freed = std::move(*owned);
        m_Owned.erase(owned);
        if (CTitleDatabase* titles = CTitleDatabase::AccessInstance())
            titles->ClearHolder(*freed);
        RemoveCharacter(*freed);
    } else {
        RemoveCharacter(character);
    }
}

void CCharacterManager::DeleteNonHistoricalCharacters(std::vector<CCharacter*>& list)
{
    const std::vector<CCharacter*> walked = list;
    for (CCharacter* character : walked) {
        if ((character->GetFlags() & CHARACTER_HISTORICAL) != 0)
            continue;
        std::erase(list, character);
        if (character->IsValid() && character->GetDynasty().IsValid())
            character->GetDynasty().RemoveMember(*character);
        UnlinkDeletedCharacter(*character);
        FreeCharacter(*character);
    }
}

void CCharacterManager::ResetToHistory()
{
    m_PlayerNames.clear();
    m_PlayerCharacters.clear();
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    for (CCharacter* character : m_Living) {
        CCharRealmBlock* block = character->GetRealmBlock();
        if (block == nullptr)
            continue;
        std::vector<CUnit*>& units = block->m_Demesne->AccessUnits();
        while (!units.empty()) {
            CUnit* first = units.front();
            if (state != nullptr)
                state->DeleteUnit(*first, block->m_Demesne.get());
            // A unit the world state did not know is only taken off the list.
            if (!units.empty() && units.front() == first)
                units.erase(units.begin());
        }
    }
    for (const auto* list : {&m_Living, &m_Dead, &m_Inactive}) {
        for (CCharacter* character : *list) {
            // The court data goes: the character keeps its own court until history places it again.
            character->StoreEmployer(*character);
            character->SetHost(*character);
            if ((character->GetFlags() & CHARACTER_HISTORICAL) != 0)
                character->EnsureRulerDataWithBirthday();
        }
    }
    for (auto* list : {&m_Living, &m_Dead, &m_Inactive})
        DeleteNonHistoricalCharacters(*list);
    for (const auto* list : {&m_Living, &m_Dead})
        m_Inactive.insert(m_Inactive.end(), list->begin(), list->end());
    m_Characters.clear();
    m_Living.clear();
    m_Dead.clear();
    m_Playable.clear();
    m_Rulers.clear();
}

void CCharacterManager::ReleaseUnneededData()
{
    for (const auto* list : {&m_Dead, &m_Inactive}) {
        for (CCharacter* character : *list) {
            character->ReleaseRulerData();
            character->DeInitPlayerData();
        }
    }
    for (CCharacter* character : m_Living)
        character->DeInitPlayerData();
}

namespace {
// The statistics lines after the totals, in their order.
enum ECharacterStatistic : int32_t
{
    STAT_WOMEN,
    STAT_MEN,
    STAT_UNMARRIED_WOMEN,
    STAT_UNMARRIED_MEN,
    STAT_ADULTS,
    STAT_CHILDREN,
    STAT_UNBORN,
    STAT_HIGHBORN,
    STAT_LOWBORN,
    STAT_UNACKNOWLEDGED_BASTARDS,
    STAT_ACKNOWLEDGED_BASTARDS,
    STAT_LEGITIMIZED_BASTARDS,
    STAT_SECRET_BASTARDS,
    STAT_TOTAL_BASTARDS,
    STAT_RULERS,
    STAT_PLAYABLE,
    STAT_TIER_FIRST,
    STAT_TIER_LAST = STAT_TIER_FIRST + 5,
    STAT_INDEPENDENT,
    STAT_INDEPENDENT_NO_LAND,
    STAT_UNIMPORTANT,
    STAT_HEALTH_5,
    STAT_HEALTH_6,
    STAT_HEALTH_7,
    STAT_NICKNAME,
    STAT_INCAPABLE,
    STAT_IMMORTAL,
    STAT_IN_HIDING,
    STAT_IN_SECLUSION,
    STAT_IN_PLOT,
    STAT_LEADING_PLOT,
    STAT_BACKING_PLOT,
    STAT_IN_FACTION,
    STAT_LEADING_FACTION,
    STAT_BACKING_FACTION,
    STAT_HAS_AMBITION,
    STAT_IN_SOCIETY,
    STAT_HAS_FRIENDS,
    STAT_HAS_RIVALS,
    STAT_FERTILITY_FIRST,
    STAT_FERTILITY_LAST = STAT_FERTILITY_FIRST + 6,
    STAT_COUNT,
};

// Labels of the lines, and whether a blank line follows.
struct SCharacterStatisticLine
{
    const char* label;
    bool breakAfter;
};

constexpr SCharacterStatisticLine CharacterStatisticLines[STAT_COUNT] = {
    {"\nWomen: ", false},
    {"\nMen: ", false},
    {"\nUnmarried women: ", false},
    {"\nUnmarried men: ", true},
    {"\nAdults: ", false},
    {"\nChildren: ", false},
    {"\nUnborn: ", true},
    {"\nHighborn: ", false},
    {"\nLowborn: ", false},
    {"\nUnacknowledged bastards: ", false},
    {"\nAcknowledged bastards: ", false},
    {"\nLegitimized bastards: ", false},
    {"\nSecret bastards: ", false},
    {"\nTotal bastards: ", true},
    {"\nRulers: ", false},
    {"\nPlayable: ", false},
    {"\nUnlanded: ", false},
    {"\nBarons: ", false},
    {"\nCounts: ", false},
    {"\nDukes: ", false},
    {"\nKings: ", false},
    {"\nEmperors: ", false},
    {"\nIndependent: ", false},
    {"\nIndependent with no land: ", false},
    {"\nUnimportant: ", true},
    {"\n5+ health: ", false},
    {"\n6+ health: ", false},
    {"\n7+ health: ", false},
    {"\nNickname: ", false},
    {"\nIncapable: ", false},
    {"\nImmortal: ", false},
    {"\nIn hiding: ", false},
    {"\nIn seclusion: ", true},
    {"\nIn plot: ", false},
    {"\nLeading plot: ", false},
    {"\nBacking plot: ", false},
    {"\nIn faction: ", false},
    {"\nLeading faction: ", false},
    {"\nBacking faction: ", false},
    {"\nHas ambition: ", false},
    {"\nIn society: ", true},
    {"\nHas friends: ", false},
    {"\nHas rivals: ", true},
    {"\nFertility < 0%: ", false},
    {"\nFertility 0-20%: ", false},
    {"\nFertility 20-40%: ", false},
    {"\nFertility 40-60%: ", false},
    {"\nFertility 60-80%: ", false},
    {"\nFertility 80-100%: ", false},
    {"\nFertility > 100%: ", true},
};

int32_t CharacterFertilityBucket(int64_t thousandths)
{
    // Fifths of the whole, toward zero, shifted so that anything below 0% is the first bucket.
    return int32_t(std::clamp<int64_t>(thousandths * 5 / 1000 + 1, 0, 6));
}
}  // namespace

CString CCharacterManager::GetStatistics() const
{
    int64_t counts[STAT_COUNT] = {};
    int64_t wealth = 0;
    int64_t debt = 0;
    const CTrait& bastard = CTraitDatabase::Instance().FindByKey("bastard");
    const CTrait& legitimized = CTraitDatabase::Instance().FindByKey("legit_bastard");
    for (const CCharacter* character : m_Living) {
        const bool female = character->IsFemale();
        const CCharRulerData* ruler = character->GetRulerData();
        ++counts[female ? STAT_WOMEN : STAT_MEN];
        if (character->GetSpouses().empty())
            ++counts[female ? STAT_UNMARRIED_WOMEN : STAT_UNMARRIED_MEN];
        ++counts[character->IsChild() ? STAT_CHILDREN : STAT_ADULTS];
        ++counts[character->GetDynasty().IsValid() ? STAT_HIGHBORN : STAT_LOWBORN];
        const bool isBastard = bastard.IsValid() && character->HasTrait(bastard.GetIndex());
        if (isBastard)
            ++counts[character->GetFather().IsValid() ? STAT_ACKNOWLEDGED_BASTARDS : STAT_UNACKNOWLEDGED_BASTARDS];
        else if (legitimized.IsValid() && character->HasTrait(legitimized.GetIndex()))
            ++counts[STAT_LEGITIMIZED_BASTARDS];
        else if (character->GetRealFather().IsValid() && &character->GetRealFather() != &character->GetFather())
            ++counts[STAT_SECRET_BASTARDS];
        const bool landed = ruler != nullptr && (ruler->m_Flags2 & RULER2_HOLDS_TITLES) != 0;
        if (landed)
            ++counts[STAT_RULERS];
        if (ruler != nullptr && (ruler->m_Flags4 & RULER4_PLAYABLE) != 0)
            ++counts[STAT_PLAYABLE];
        ++counts[STAT_TIER_FIRST + std::clamp(character->GetPrimaryTitle().GetTier(), 0, 5)];
        if (landed && &character->GetLiege() == character) {
            ++counts[STAT_INDEPENDENT];
            if (character->GetDemesne().GetTitles().empty())
                ++counts[STAT_INDEPENDENT_NO_LAND];
        }
        const int64_t health = ruler != nullptr ? ruler->m_EffectiveHealth.GetRaw() : 0;
        counts[STAT_HEALTH_5] += health > 5000;
        counts[STAT_HEALTH_6] += health > 6000;
        counts[STAT_HEALTH_7] += health > 7000;
        counts[STAT_NICKNAME] += character->GetNickname().IsValid();
        counts[STAT_IMMORTAL] += character->IsImmortal();
        counts[STAT_IN_HIDING] += ruler != nullptr && (ruler->m_Flags1 & RULER1_IN_HIDING) != 0;
        counts[STAT_IN_SECLUSION] += character->IsInSeclusion();
        counts[STAT_IN_SOCIETY] += ruler != nullptr && ruler->m_Society >= 0;
        counts[STAT_HAS_FRIENDS] += ruler != nullptr && !ruler->m_Friends.empty();
        counts[STAT_HAS_RIVALS] += ruler != nullptr && !ruler->m_Rivals.empty();
        ++counts[STAT_FERTILITY_FIRST +
                 CharacterFertilityBucket(ruler != nullptr ? ruler->m_EffectiveFertility.GetRaw() : 0)];
        const int64_t money = ruler != nullptr ? ruler->m_Money[MONEY_WEALTH].GetRaw() : 0;
        (money >= 0 ? wealth : debt) += money >= 0 ? money : -money;
    }
    counts[STAT_TOTAL_BASTARDS] = counts[STAT_UNACKNOWLEDGED_BASTARDS] + counts[STAT_ACKNOWLEDGED_BASTARDS] +
                                  counts[STAT_LEGITIMIZED_BASTARDS] + counts[STAT_SECRET_BASTARDS];
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    std::string text = "Character statistics ";
    text += (state != nullptr ? state->GetCurrentDate() : Date_1_1_1).ToString().c_str();
    text += ":\nAlive: " + std::to_string(m_Living.size()) + "\nDead: " + std::to_string(m_Dead.size()) +
            "\nTotal: " + std::to_string(m_Living.size() + m_Dead.size()) + "\n";
    for (int32_t line = 0; line < STAT_COUNT; ++line) {
        text += CharacterStatisticLines[line].label + std::to_string(counts[line]);
        if (CharacterStatisticLines[line].breakAfter)
            text += "\n";
    }
    text += "\nWealth: " + std::to_string(wealth >> CFixedPoint64::FractionBits) +
            "\nDebt: " + std::to_string(debt >> CFixedPoint64::FractionBits);
    LOG_LINE(LOG_STATS) << text << std::endl;
    return CString(text.c_str());
}
