// The character record: construction with its defaults, destruction, the null character, identities,
// names and the creation of ruler data, pending links and player data.
#include "source/character/character.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/localize.h"
#include "source/character/charpendinglinks.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/killlist.h"
#include "source/character_manager/charactermanager.h"
#include "source/character_player_data/charplayerdata.h"
#include "source/culture/culture.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

std::atomic<int32_t> LiveCharacters{0};

// Copied from the game constants by the first construction; later changes of the constants do not reach
// them. -1 until filled.
enum EAgeThreshold : int32_t
{
    AGE_ADULTHOOD_MALE,
    AGE_ADULTHOOD_FEMALE,
    AGE_MARRIAGE_MALE,
    AGE_MARRIAGE_FEMALE,
    AGE_PORTRAIT_MID,
    AGE_PORTRAIT_OLD,
    AGE_PORTRAIT_ADULT_MALE,
    AGE_PORTRAIT_ADULT_FEMALE,
    AGE_THRESHOLD_COUNT,
};
std::atomic<int32_t> AgeThresholds[AGE_THRESHOLD_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1};

class CNullCharacter : public CCharacter
{
public:
    CNullCharacter() : CCharacter(SNullTag{}) {}
    void SetPlayer(bool) override {}
};

// The day spreads keep a byte; a divisor below 1 spreads nothing.
uint8_t SpreadOf(uint32_t id, int32_t divisor)
{
    return divisor > 0 ? uint8_t(id % uint32_t(divisor)) : 0;
}

}  // namespace

CCharacter& GetNullCharacter()
{
    // Never destroyed: records torn down at exit may still point to it.
    static CCharacter* const null = new CNullCharacter;
    return *null;
}

CCharacter::CCharacter(bool light, bool withRulerData)
    : m_RealFather(&GetNullCharacter()), m_Government(&GetNullGovernment()), m_Dynasty(&GetNullDynasty()),
      m_Father(&GetNullCharacter()), m_Mother(&GetNullCharacter()), m_Regent(&GetNullCharacter()), m_Employer(this),
      m_Host(this), m_Religion(&GetNullReligion()), m_Culture(&GetNullCulture()), m_Liege(this),
      m_GraphicalCulture(&GetNullCulture()), m_Flags(light ? CHARACTER_ALWAYS : CHARACTER_ALWAYS | CHARACTER_VALID)
{
    InitCounters();
    if (light)
        return;
    Reset();
    if (withRulerData)
        EnsureRulerDataWithBirthday();
    else if (m_PendingLinks == nullptr)
        EnsurePendingLinks();
}

CCharacter::CCharacter(SNullTag)
    : m_RealFather(this), m_Government(&GetNullGovernment()), m_Dynasty(&GetNullDynasty()), m_Father(this),
      m_Mother(this), m_Regent(this), m_Employer(this), m_Host(this), m_Religion(&GetNullReligion()),
      m_Culture(&GetNullCulture()), m_Liege(this), m_GraphicalCulture(&GetNullCulture()),
      m_Flags(CHARACTER_ALWAYS | CHARACTER_IMMUNE_TO_PRUNING)
{
    InitCounters();
    m_BirthName = LocalizeKnownKey("NO_CHAR");
    RegisterPersistentId(CPersistentId(CHARACTER_ID_TYPE, 0), false);
}

CCharacter::~CCharacter()
{
    --LiveCharacters;
    // The world state's lists and registers name the character no more.
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance(); state != nullptr && !m_Detached)
        state->ForgetCharacter(*this);
    DestroyKillList();
    if (m_Dynasty->IsValid() && m_Dynasty->HasMember(*this))
        m_Dynasty->RemoveMember(*this);

    if (CCharRealmBlock* block = GetRealmBlock(); block != nullptr && block->m_Demesne->IsValid()) {
        // The titles leave a character that is going: nothing of it is to be refreshed any more.
        m_RulerData->m_Flags2 |= RULER2_INHERITING;
        std::vector<CLandedTitle*> dynamic;
        for (CLandedTitle* title : block->m_Demesne->GetTitles()) {
            if (title->IsDynamic())
                dynamic.push_back(title);
        }
        for (CLandedTitle* title : dynamic)
            title->ChangeHolder(GetNullCharacter());
    }

    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state != nullptr && state->IsGameRunning()) {
        const CLandedTitle& primary = GetPrimaryTitle();
        if (primary.IsValid()) {
            CCharacter* liege = &primary.GetLiege().GetHolder();
            for (int32_t visited = 0; visited < 5; ++visited) {
                CCharRealmBlock* liegeBlock = liege->GetRealmBlock();
                if (liegeBlock == nullptr || !liegeBlock->m_Demesne->IsValid())
                    break;
                if (!liegeBlock->m_Demesne->RemoveDirectVassal(*this))
                    liegeBlock->m_Demesne->RemoveIndirectVassal(*this);
                if (&liege->GetLiege() == liege)
                    break;
                liege = &liege->GetLiege();
            }
        }
    }

    if (CTitleDatabase* titles = CTitleDatabase::AccessInstance())
        titles->ClearHolder(*this);

    m_PendingLinks.reset();
    m_RulerData.reset();
    if (m_PlayerData != nullptr) {
        m_PlayerData.reset();
        LOG_LINE(LOG_GAME) << "CCharacter::~CCharacter"
                           << " -> Deleting playerdata for char " << m_BirthName << " #" << GetId();
    }
}

void CCharacter::InitCounters()
{
    ++LiveCharacters;
    const int32_t defaults[AGE_THRESHOLD_COUNT] = {
        NDefines::NCharacter::AGE_OF_ADULTHOOD_MALE,
        NDefines::NCharacter::AGE_OF_ADULTHOOD_FEMALE,
        NDefines::NCharacter::AGE_OF_MARRIAGE_MALE,
        NDefines::NCharacter::AGE_OF_MARRIAGE_FEMALE,
        NDefines::NCharacter::PORTRAIT_MID_AGE_THRESHOLD,
        NDefines::NCharacter::PORTRAIT_OLD_AGE_THRESHOLD,
        NDefines::NCharacter::PORTRAIT_ADULT_MALE_AGE_THRESHOLD,
        NDefines::NCharacter::PORTRAIT_ADULT_FEMALE_AGE_THRESHOLD,
    };
    for (int32_t threshold = 0; threshold < AGE_THRESHOLD_COUNT; ++threshold) {
        int32_t unset = -1;
        AgeThresholds[threshold].compare_exchange_strong(unset, defaults[threshold]);
    }
}

void CCharacter::Reset()
{
    m_BirthName.clear();
    m_NameOverride.clear();
    m_SpecialTitle.reset();
    m_Nickname = &GetNullNickname();
    m_Spouses.clear();
    m_FormerSpouses.clear();
    m_Children.clear();
    m_OwnTitles.clear();
    m_Traits.clear();
    std::fill(std::begin(m_TraitCounters), std::end(m_TraitCounters), 0);
    m_Flags &= uint8_t(
        ~(CHARACTER_FEMALE | CHARACTER_HAS_HELD_TITLES | CHARACTER_IMMUNE_TO_PRUNING | CHARACTER_DYNASTY_NAMED_TITLE));
    m_Culture = &GetNullCulture();
    m_GraphicalCulture = &GetNullCulture();
    m_Religion = &GetNullReligion();
    m_Dynasty = &GetNullDynasty();
    m_Government = &GetNullGovernment();
    m_BirthDate = Date_1_1_1;
    m_DeathDate = Date_1_1_1;
    m_DeathCause = -1;
    m_KillerId = 0;
    DestroyKillList();
    m_RulerData.reset();
    m_Employer = m_Host = m_Liege = this;
    m_Father = m_Mother = m_RealFather = m_Regent = &GetNullCharacter();
}

CCharacter& CCharacter::Find(const CPersistentId& id)
{
    // Other kinds of object share the tables: only a character answers.
    CCharacter* character = dynamic_cast<CCharacter*>(FindPersistentObject(id));
    return character != nullptr ? *character : GetNullCharacter();
}

int32_t CCharacter::GetLiveCount()
{
    return LiveCharacters;
}

int32_t CCharacter::GetAdulthoodAge(bool female)
{
    return AgeThresholds[female ? AGE_ADULTHOOD_FEMALE : AGE_ADULTHOOD_MALE];
}

int32_t CCharacter::GetMarriageAge(bool female)
{
    return AgeThresholds[female ? AGE_MARRIAGE_FEMALE : AGE_MARRIAGE_MALE];
}

CDate CCharacter::Today()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr ? state->GetCurrentDate() : Date_1_1_1;
}

void CCharacter::AssignNewIdentity()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr) {
        AssignIdentity(NewIdentity());
        return;
    }
    AssignIdentity(CPersistentId(CHARACTER_ID_TYPE, uint32_t(state->GetCharacterManager().TakeNextId())));
}

void CCharacter::AssignIdentity(const CPersistentId& id)
{
    RegisterPersistentId(id, false);
    m_Employer = m_Host = this;
    UpdateSpreadDays();
}

void CCharacter::SetPlayer(bool human)
{
    CCharRulerData& ruler = EnsureRulerDataWithBirthday();
    ruler.m_Flags2 = human ? uint8_t(ruler.m_Flags2 | RULER2_HUMAN) : uint8_t(ruler.m_Flags2 & ~RULER2_HUMAN);
}

void CCharacter::SetFlag(uint8_t flag, bool on)
{
    m_Flags = on ? uint8_t(m_Flags | flag) : uint8_t(m_Flags & ~flag);
}

CCharRulerData& CCharacter::EnsureRulerData()
{
    if (m_RulerData == nullptr) {
        m_RulerData = std::make_unique<CCharRulerData>(*this);
        UpdateSpreadDays();
    }
    return *m_RulerData;
}

CCharRulerData& CCharacter::EnsureRulerDataWithBirthday()
{
    if (m_RulerData == nullptr) {
        EnsureRulerData();
        m_RulerData->m_BirthDay = uint8_t(m_BirthDate.GetDay());
        m_RulerData->m_BirthMonth = uint8_t(m_BirthDate.GetMonth());
    }
    return *m_RulerData;
}

CCharPendingLinks& CCharacter::EnsurePendingLinks()
{
    if (m_PendingLinks == nullptr)
        m_PendingLinks = std::make_unique<CCharPendingLinks>();
    return *m_PendingLinks;
}

CCharPlayerData& CCharacter::EnsurePlayerData()
{
    if (m_PlayerData == nullptr)
        m_PlayerData = std::make_unique<CCharPlayerData>(*this);
    return *m_PlayerData;
}

void CCharacter::DeInitPlayerData()
{
    if (m_PlayerData == nullptr)
        return;
    m_PlayerData.reset();
    LOG_LINE(LOG_GAME) << "CCharacter::DeInitPlayerData"
                       << " -> Deleting playerdata for char " << m_BirthName << " of " << GetPrimaryTitle().GetKey()
                       << " #" << GetId();
}

void CCharacter::ReleaseRulerData()
{
    m_RulerData.reset();
}

CCharRealmBlock& CCharacter::CreateRealmBlock()
{
    CCharRulerData& ruler = EnsureRulerData();
    ruler.m_RealmBlock = std::make_unique<CCharRealmBlock>(*this);
    return *ruler.m_RealmBlock;
}

CCharRealmBlock& CCharacter::EnsureRealmBlock()
{
    CCharRealmBlock* block = GetRealmBlock();
    return block != nullptr ? *block : CreateRealmBlock();
}

CCharRealmBlock* CCharacter::GetRealmBlock() const
{
    return m_RulerData != nullptr ? m_RulerData->m_RealmBlock.get() : nullptr;
}

void CCharacter::UpdateSpreadDays()
{
    if (m_RulerData == nullptr)
        return;
    const uint32_t id = GetId();
    m_RulerData->m_EventSpreadA = SpreadOf(id, NDefines::NEngine::EVENT_PROCESS_OFFSET);
    m_RulerData->m_EventSpreadB = SpreadOf(id, NDefines::NEngine::COURTIER_EVENT_PROCESS_OFFSET);
    m_RulerData->m_MonthlyDay = SpreadOf(id, 28);
}

CCharacterAI* CCharacter::GetAI() const
{
    return m_RulerData != nullptr ? m_RulerData->m_AI : nullptr;
}

void CCharacter::SetAI(CCharacterAI* ai)
{
    EnsureRulerData().m_AI = ai;
}

CString CCharacter::GetNameOfTitleNoId() const
{
    // A character without a title is named of nothing, not of the null title's key.
    const CLandedTitle& primary = GetPrimaryTitle();
    return m_BirthName + " of " + (primary.IsValid() ? primary.GetKey() : CString());
}

CString CCharacter::GetNameOfTitle() const
{
    return GetNameOfTitleNoId() + "(" + ToString(uint64_t(GetId())) + ")";
}

void CCharacter::SetSpecialTitle(const CString& title)
{
    if (title.empty())
        m_SpecialTitle.reset();
    else
        m_SpecialTitle = std::make_unique<CString>(title);
}

const CString& CCharacter::GetFirstName() const
{
    return m_NameOverride.empty() ? m_BirthName : m_NameOverride;
}

CString CCharacter::GetListName(bool withTitle, const CString* name) const
{
    const CString text = withTitle || name == nullptr ? GetFirstName() : *name;
    if (m_Culture->IsDynastyNameFirst() && m_Dynasty->IsValid() && m_Dynasty->GetName() != text)
        return m_Dynasty->GetName() + " " + text;
    return text;
}

void CCharacter::SetBirthDate(CDate date)
{
    m_BirthDate = date;
    if (m_RulerData != nullptr) {
        m_RulerData->m_BirthDay = uint8_t(date.GetDay());
        m_RulerData->m_BirthMonth = uint8_t(date.GetMonth());
    }
}

bool CCharacter::IsAliveNow() const
{
    const CDate today = Today();
    if (today < m_BirthDate)
        return false;
    return m_DeathDate <= Date_1_1_1 || today < m_DeathDate;
}

void CCharacter::SetAge(int32_t age)
{
    m_Age = uint16_t(std::clamp<int32_t>(age, 0, std::numeric_limits<uint16_t>::max()));
}

void CCharacter::SetImmortalAge(int32_t age)
{
    m_ImmortalAge = uint8_t(std::clamp<int32_t>(age, 0, std::numeric_limits<uint8_t>::max()));
}

void CCharacter::SetDeathCause(int32_t cause, uint32_t killerId)
{
    m_DeathCause = cause;
    m_KillerId = killerId;
}
