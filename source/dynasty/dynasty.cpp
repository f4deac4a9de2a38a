// CDynasty: identity, members, coats of arms, modifiers and the script block; the shared null dynasty.
#include "source/dynasty/dynasty.h"

#include <algorithm>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/coamanager/coatofarmsmanager.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/gamestate/currentgamestate.h"
#include "source/main/gamelogchannel.h"
#include "source/modifier/modifier.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religioninstance.h"
#include "source/title/landedtitle.h"

namespace {
class CNullDynasty : public CDynasty
{
public:
    CNullDynasty() : CDynasty("NO_DYNASTY") {}
    bool IsValid() const override { return false; }
    CString GetName() const override { return Localize(GetNameRef()); }
};

int32_t DynastyIdCounter = 0;

CFixedPoint64 Clamp(CFixedPoint64 value)
{
    return CFixedPoint64::FromRaw(std::clamp(value.GetRaw(), CDynasty::MinDecadence, CDynasty::MaxDecadence));
}

// The script-assert switch lives with the script framework; until it exists asserts are off.
bool AreScriptAssertsEnabled()
{
    return false;
}

}  // namespace

int32_t GetDynastyIdCounter()
{
    return DynastyIdCounter;
}

void SetDynastyIdCounter(int32_t counter)
{
    DynastyIdCounter = counter;
}

CDynasty::CDynasty(const CString& name, const CCulture* culture, const CReligion* religion)
    : m_Name(name), m_Culture(culture != nullptr ? culture : &GetNullCulture()),
      m_Religion(religion != nullptr ? religion : &GetNullReligion())
{
}

CDynasty::~CDynasty()
{
    // Members outlive a pruned or reloaded dynasty: they are left without one rather than with a dangling one.
    ClearMembers();
}

void CDynasty::ClearMembers()
{
    const std::vector<CCharacter*> members = m_Members;
    for (CCharacter* member : members) {
        if (&member->GetDynasty() == this)
            member->SetDynasty(GetNullDynasty());
    }
    m_Members.clear();
}

void CDynasty::AssignNewId()
{
    RegisterWithId(CPersistentId(DYNASTY_ID_TYPE, uint32_t(DynastyIdCounter + 1)));
    ++DynastyIdCounter;
}

void CDynasty::RegisterWithId(const CPersistentId& id)
{
    RegisterPersistentId(id, false);
}

CString CDynasty::GetLastNamePart() const
{
    if (m_Name.empty())
        return CString();
    const std::vector<CString> words = m_Name.Split(' ');
    const CString last = words.empty() ? m_Name : words.back();
    const std::vector<CString> pieces = last.Split('\'');
    return pieces.empty() ? last : pieces.back();
}

void CDynasty::SetDynastyTitle(CLandedTitle* title)
{
    m_DynastyTitle = title;
    if (title != nullptr)
        m_ImmuneToPruning = true;
}

void CDynasty::AddMember(CCharacter& member)
{
    if (!IsValid() || member.GetId() == 0 || HasMember(member))
        return;
    if (!m_Members.empty() && member.GetBirthDate() < m_Members.front()->GetBirthDate())
        m_Members.insert(m_Members.begin(), &member);
    else
        m_Members.push_back(&member);
}

void CDynasty::RemoveMember(const CCharacter& member)
{
    if (m_Members.empty())
        return;
    const bool wasFirst = m_Members.front() == &member;
    m_Members.erase(std::remove(m_Members.begin(), m_Members.end(), &member), m_Members.end());
    if (wasFirst && !m_Members.empty()) {
        std::stable_sort(m_Members.begin(), m_Members.end(), [](const CCharacter* a, const CCharacter* b) {
            return a->GetBirthDate() < b->GetBirthDate();
        });
    }
}

bool CDynasty::HasMember(const CCharacter& member) const
{
    return std::find(m_Members.begin(), m_Members.end(), &member) != m_Members.end();
}

bool CDynasty::IsLivingMember(const CCharacter& member)
{
    const CCharRulerData* ruler = member.GetRulerData();
    if (ruler != nullptr && (ruler->m_Flags1 & RULER1_DEATH_PENDING) != 0)
        return false;
    if (member.GetDeathDate() <= Date_1_1_1)
        return true;
    const CDate today = CCharacter::Today();
    return member.GetBirthDate() <= today && today < member.GetDeathDate();
}

void CDynasty::GetLivingMembers(std::vector<CCharacter*>& out) const
{
    for (CCharacter* member : m_Members) {
        if (IsLivingMember(*member))
            out.push_back(member);
    }
}

int32_t CDynasty::CountLivingMembers(bool menOnly) const
{
    int32_t count = 0;
    for (const CCharacter* member : m_Members) {
        if (IsLivingMember(*member) && !(menOnly && member->IsFemale()))
            ++count;
    }
    return count;
}

CCharacter& CDynasty::GetHead(bool& player) const
{
    CCharacter* best = nullptr;
    int64_t bestScore = -1;
    const CDate today = CCharacter::Today();
    for (CCharacter* member : m_Members) {
        if (!member->IsValid() || !IsLivingMember(*member) || today < member->GetBirthDate())
            continue;
        if (const CCharRulerData* ruler = member->GetRulerData();
            ruler != nullptr && (ruler->m_Flags2 & RULER2_HUMAN) != 0)
            player = true;
        // 100 x the sum of the tiers of the demesne's titles.
        int64_t score = 0;
        for (const CLandedTitle* title : member->GetDemesne().GetTitles())
            score += 100 * int64_t(title->GetTier());
        if (score > bestScore) {
            bestScore = score;
            best = member;
        }
    }
    return best != nullptr ? *best : GetNullCharacter();
}

CFixedPoint CDynasty::GetTitleScore() const
{
    CFixedPoint score;
    if (!IsValid())
        return score;
    const CDate today = CCharacter::Today();
    for (const CCharacter* member : m_Members) {
        const CCharRulerData* ruler = member->GetRulerData();
        const bool dead = (ruler != nullptr && (ruler->m_Flags1 & RULER1_DEAD) != 0) ||
                          (member->GetDeathDate() > Date_1_1_1 &&
                           (today < member->GetBirthDate() || !(today < member->GetDeathDate())));
        const std::vector<CLandedTitle*>& titles = dead ? member->GetOwnTitles() : member->GetDemesne().GetTitles();
        for (const CLandedTitle* title : titles) {
            const int32_t tier = title->GetTier();
            if (tier < TITLE_TIER_BARONY || tier > TITLE_TIER_EMPIRE)
                continue;
            if (tier == TITLE_TIER_BARONY && !title->IsSecondaryBarony())
                continue;
            score = score + NDefines::TitleTierDefines[NDefines::TIER_TITLE_DYNASTY_PRESTIGE][tier - 1];
        }
    }
    return score;
}

CCharacter& CDynasty::GetFirstTitledMember() const
{
    for (CCharacter* member : m_Members) {
        if (IsLivingMember(*member) && member->GetPrimaryTitle().IsValid())
            return *member;
    }
    return GetNullCharacter();
}

const CReligion& CDynasty::GetCoatOfArmsReligion() const
{
    if (m_Religion->IsValid())
        return *m_Religion;
    if (!m_Members.empty())
        return m_Members.front()->GetReligion();
    return GetNullCharacter().GetReligion();
}

void CDynasty::SetCoatOfArms(const CCoatOfArms& coatOfArms, bool forced)
{
    if (!forced && (m_ArmsFixed || !IsValid()))
        return;
    if (!m_StartingCoatOfArms.IsSet() && IsCampaignRunning()) {
        m_StartingCoatOfArms = m_CoatOfArms;
        m_StartingArmsFixed = m_ArmsFixed;
    }
    m_CoatOfArms = coatOfArms;
    if (forced)
        m_ArmsFixed = false;
}

void CDynasty::RefreshCoatOfArms()
{
    if (!IsValid() || m_Modified || m_ArmsFixed)
        return;
    const CReligion* wanted = nullptr;
    if (m_ForcedReligionGroup.empty()) {
        wanted = &GetCoatOfArmsReligion();
        if (!wanted->IsValid())
            return;
    } else {
        const std::vector<CReligion*>& religions =
            ReligionDatabase::Instance().GetReligionGroup(m_ForcedReligionGroup).GetReligions();
        wanted = religions.empty() ? &GetNullReligion() : &religions.front()->GetInstance();
    }
    if (wanted == &m_CoatOfArms.GetReligion())
        return;
    CCoatOfArmsManager& manager = CCoatOfArmsManager::Instance();
    manager.UnregisterCoatOfArms(m_CoatOfArms, m_CoatOfArms.GetReligion());
    SetCoatOfArms(manager.GenerateCoatOfArms(uint32_t(m_ListPosition), *wanted, false, false), false);
}

void CDynasty::ResetToDefinition()
{
    m_Decadence = m_BattleDecadence = m_SiegeDecadence = m_EventDecadence = m_TitleGrantDecadence = CFixedPoint64();
    m_DynastyTitle = nullptr;
    m_ImmuneToPruning = false;
    m_RealmSize = 0;
    m_Modified = false;
    m_DemesneFraction = DefaultDemesneFraction;
    m_DivineBloodOverride = m_DivineBlood;
    m_Flags = CFlagSet();
    if (m_StartingCoatOfArms.IsSet()) {
        m_CoatOfArms = m_StartingCoatOfArms;
        m_ArmsFixed = m_StartingArmsFixed;
    }
    m_Modifiers.clear();
}

bool CDynasty::ContainsModifierWithKey(const CString& key) const
{
    return std::any_of(m_Modifiers.begin(), m_Modifiers.end(),
                       [&key](const std::unique_ptr<CKeyedModifier>& held) { return held->GetKey() == key; });
}

void CDynasty::AddModifier(const CKeyedModifier* modifier)
{
    if (modifier == nullptr || !IsValid() || m_Members.empty() || ContainsModifierWithKey(modifier->GetKey()))
        return;
    m_Modifiers.push_back(std::make_unique<CKeyedModifier>(*modifier));
}

void CDynasty::AppendModifier(std::unique_ptr<CKeyedModifier> modifier)
{
    if (IsValid() && modifier != nullptr)
        m_Modifiers.push_back(std::move(modifier));
}

void CDynasty::RemoveModifier(const CKeyedModifier& modifier)
{
    const CString key = modifier.GetKey();
    m_Modifiers.erase(
        std::remove_if(m_Modifiers.begin(), m_Modifiers.end(),
                       [&key](const std::unique_ptr<CKeyedModifier>& held) { return held->GetKey() == key; }),
        m_Modifiers.end());
}

bool CDynasty::HasModifier(const CKeyedModifier* modifier) const
{
    return modifier != nullptr && ContainsModifierWithKey(modifier->GetKey());
}

void CDynasty::ClearModifiers()
{
    m_Modifiers.clear();
}

void CDynasty::WriteMembers(CScriptWriter& writer) const
{
    if (!m_Defined || m_Modified) {
        writer.WriteKey(KW_name);
        writer.WriteQuoted(m_Name);
        if (m_Culture->IsValid()) {
            writer.WriteKey(KW_culture);
            writer.WriteString(m_Culture->GetKey());
        }
        if (m_Religion->IsValid()) {
            writer.WriteKey(KW_religion);
            writer.WriteString(m_Religion->GetKey());
        }
    }
    if (m_Modified)
        writer.WriteBool(KW_is_modified, true);
    if (m_CoatOfArms.IsSet()) {
        writer.WriteKey(KW_coat_of_arms);
        m_CoatOfArms.Write(writer);
    }
    if (m_ArmsFixed)
        writer.WriteBool(KW_set_coat_of_arms, true);
    if (m_Decadence.GetRaw() != 0)
        writer.WriteFixedPoint64(KW_decadence, m_Decadence);
    if (!m_Flags.GetIds().empty()) {
        writer.WriteKey(KW_flags);
        m_Flags.Write(writer);
    }
    if (m_DivineBloodOverride != m_DivineBlood)
        writer.WriteBool(KW_divine_blood_override, m_DivineBloodOverride);
    for (const std::unique_ptr<CKeyedModifier>& modifier : m_Modifiers) {
        writer.WriteKey(KW_modifier);
        writer.WriteQuoted(modifier->GetKey());
    }
}

int32_t CDynasty::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_name:
        parser.ReadString(m_Name);
        if (m_Defined)
            m_Modified = true;
        return 1;
    case KW_culture: {
        CString word;
        parser.ReadString(word);
        const CCulture* culture = CCultureDatabase::Instance().GetCulture(word);
        if (culture == nullptr) {
            LOG_LINE(LOG_ERROR) << "Invalid culture of origin in dynasty: " << m_Name << std::endl;
            culture = &GetNullCulture();
        }
        m_Culture = culture;
        return 1;
    }
    case KW_religion: {
        CString word;
        parser.ReadString(word);
        const CReligion* religion = ReligionDatabase::Instance().GetReligion(word);
        if (religion == nullptr) {
            LOG_LINE(LOG_ERROR) << "Invalid religion of origin in dynasty: " << m_Name << std::endl;
            religion = &GetNullReligion();
        }
        m_Religion = religion;
        return 1;
    }
    case KW_modifier: {
        CString word;
        parser.ReadString(word);
        if (AreScriptAssertsEnabled() && ContainsModifierWithKey(word)) {
            LOG_LINE(LOG_ERROR) << "!ContainsModifierWithKey( ModifierKey, _Modifiers )" << parser.GetLocation()
                                << " Dynasty \"" << m_Name << "\" already has modifier \"" << word << "\"" << std::endl;
        }
        if (const CKeyedModifier* modifier = CStaticModifierDatabase::Instance().Find(word))
            AppendModifier(std::make_unique<CKeyedModifier>(*modifier));
        return 1;
    }
    case KW_flags:
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        return m_Flags.Read(parser);
    case KW_coat_of_arms: {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected("Malformed");
        if (m_CoatOfArms.IsSet() && !m_StartingCoatOfArms.IsSet()) {
            m_StartingCoatOfArms = m_CoatOfArms;
            m_StartingArmsFixed = m_ArmsFixed;
        }
        const int32_t result = m_CoatOfArms.Read(parser);
        // Arms read from the content are fixed; a save says by its own key which of its arms are.
        const CCurrentGameState* state = CCurrentGameState::AccessInstance();
        const bool fromSave = state != nullptr && !state->GetLoadingSaveVersion().empty();
        if (m_Modified || (!fromSave && !IsCampaignRunning()))
            m_ArmsFixed = true;
        return result;
    }
    case KW_decadence:
        return parser.ReadFixedPoint64(m_Decadence);
    case KW_divine_blood:
        if (parser.ReadBool(m_DivineBlood))
            m_DivineBloodOverride = m_DivineBlood;
        return 1;
    case KW_set_coat_of_arms:
        return parser.ReadBool(m_ArmsFixed);
    case KW_divine_blood_override:
        return parser.ReadBool(m_DivineBloodOverride);
    case KW_used_for_random:
        return parser.ReadBool(m_UsedForRandom);
    case KW_can_appear:
        return parser.ReadBool(m_CanAppear);
    case KW_is_modified:
        return parser.ReadBool(m_Modified);
    case KW_forced_coa_religiongroup:
        return parser.ReadString(m_ForcedReligionGroup);
    default:
        return parser.ReportUnexpected();
    }
}

void CDynasty::AddClampedDecadence(CFixedPoint64 change)
{
    m_Decadence = Clamp(CFixedPoint64::FromRaw(m_Decadence.GetRaw() + change.GetRaw()));
}

void CDynasty::AddBattleDecadence(CFixedPoint64 change)
{
    AddClampedDecadence(change);
    m_BattleDecadence = CFixedPoint64::FromRaw(m_BattleDecadence.GetRaw() + change.GetRaw());
}

void CDynasty::AddSiegeDecadence(CFixedPoint64 change)
{
    AddClampedDecadence(change);
    m_SiegeDecadence = CFixedPoint64::FromRaw(m_SiegeDecadence.GetRaw() + change.GetRaw());
}

void CDynasty::AddEventDecadence(CFixedPoint64 change)
{
    AddClampedDecadence(change);
    m_EventDecadence = CFixedPoint64::FromRaw(m_EventDecadence.GetRaw() + change.GetRaw());
}

void CDynasty::AddTitleGrantDecadence(CFixedPoint64 change)
{
    AddClampedDecadence(change);
    m_TitleGrantDecadence = CFixedPoint64::FromRaw(m_TitleGrantDecadence.GetRaw() + change.GetRaw());
}

CDynasty& GetNullDynasty()
{
    static CNullDynasty null;
    return null;
}
