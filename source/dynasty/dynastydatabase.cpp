// CDynastyDatabase: loading, creation, look-ups, the save block, the monthly update, pruning and statistics.
#include "source/dynasty/dynastydatabase.h"

#include <algorithm>

#include "korvathlib/base/instanceholder.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/graphics/texturehandler.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrulerdata.h"
#include "source/coamanager/coatofarmsmanager.h"
#include "source/coamanager/coatofarmstemplateset.h"
#include "source/culture/culture.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/dynasty/dynasty.h"
#include "source/gamestate/currentgamestate.h"
#include "source/main/gamelogchannel.h"
#include "source/orvelidler/orvelidler.h"
#include "source/title/landedtitle.h"

namespace {
CInstanceHolder<CDynastyDatabase> DynastyDatabaseHolder;

// The statement's key as a decimal id; text that is no number gives 0.
int32_t ReadId(const CParser& parser)
{
    return ScanDecimal(parser.GetTokenText().c_str());
}

bool IsHistoricalOrImmune(const CCharacter& character)
{
    return (character.GetFlags() & (CHARACTER_HISTORICAL | CHARACTER_IMMUNE_TO_PRUNING)) != 0;
}

void MakeImmune(CDynasty& dynasty, CCharacter& member)
{
    dynasty.SetImmuneToPruning(true);
    member.SetFlag(CHARACTER_IMMUNE_TO_PRUNING, true);
}

CDynasty* FindRegistered(int32_t id)
{
    if (!IsIdSystemInitialised())
        return nullptr;
    return dynamic_cast<CDynasty*>(FindPersistentObject(CPersistentId(DYNASTY_ID_TYPE, uint32_t(id))));
}
}  // namespace

CDynastyDatabase& CDynastyDatabase::Instance()
{
    return DynastyDatabaseHolder.GetOrCreate([] { return new CDynastyDatabase(); });
}

CDynastyDatabase::CDynastyDatabase() = default;

CDynastyDatabase::~CDynastyDatabase() = default;

void CDynastyDatabase::Clear()
{
    m_Created.clear();
    m_Defined.clear();
    m_HighestDefinedId = 0;
}

void CDynastyDatabase::LoadDynasties()
{
    Clear();
    ReadScriptFolder(FOLDER_COMMON_DYNASTIES, [this](CParser& parser) { ReadDefinitionFile(parser); });
    SetDynastyIdCounter(m_HighestDefinedId);
    Renumber();
}

void CDynastyDatabase::ReadDefinitionFile(CParser& parser)
{
    ReadTopLevelBlocks(parser, [this](CParser& parser) {
        const int32_t id = ReadId(parser);
        if (id < 1)
            LOG_LINE(LOG_ERROR) << "Out of bounds dynasty ID. " << parser.GetLocation() << std::endl;
        if (CDynasty* existing = FindRegistered(id)) {
            existing->ResetToDefinition();
            existing->Read(parser);
            existing->SetDefined(true);
            return;
        }
        m_HighestDefinedId = std::max(m_HighestDefinedId, id);
        auto dynasty = std::make_unique<CDynasty>();
        dynasty->RegisterWithId(CPersistentId(DYNASTY_ID_TYPE, uint32_t(id)));
        dynasty->Read(parser);
        dynasty->SetDefined(true);
        m_Defined.push_back(std::move(dynasty));
    });
}

void CDynastyDatabase::GenerateMissingCoatsOfArms()
{
    CCoatOfArmsManager& manager = CCoatOfArmsManager::Instance();
    for (const auto* list : {&m_Defined, &m_Created}) {
        for (const std::unique_ptr<CDynasty>& dynasty : *list) {
            if (dynasty->GetCoatOfArms().IsSet())
                continue;
            dynasty->SetCoatOfArms(
                manager.GenerateCoatOfArms(dynasty->GetId(), dynasty->GetCoatOfArmsReligion(), false, false), false);
        }
    }
}

void CDynastyDatabase::CheckDefinedCoatsOfArms(const CTextureHandler& textures)
{
    CCoatOfArmsManager& manager = CCoatOfArmsManager::Instance();
    for (const std::unique_ptr<CDynasty>& dynasty : m_Defined) {
        dynasty->RefreshCoatOfArms();
        const CCoatOfArms& coatOfArms = dynasty->GetCoatOfArms();
        const CCoatOfArmsTemplateSet* set = manager.FindTemplateSet(coatOfArms.GetReligion());
        for (const CCoatOfArmsLayer& layer : coatOfArms.GetLayers()) {
            bool valid = set != nullptr && layer.m_Texture >= 0 && layer.m_Texture < int32_t(set->GetTextures().size());
            if (valid) {
                const int32_t handle = set->GetTextures()[size_t(layer.m_Texture)].textureHandle;
                valid = handle >= 0 && handle < CTextureHandler::MaxSlots && textures.GetTexture(handle) != nullptr;
            }
            if (valid)
                continue;
            manager.UnregisterCoatOfArms(coatOfArms, coatOfArms.GetReligion());
            dynasty->SetArmsFixed(false);
            dynasty->SetCoatOfArms(
                manager.GenerateCoatOfArms(dynasty->GetId(), dynasty->GetCoatOfArmsReligion(), false, false), false);
            LOG_LINE(LOG_ERROR) << "Scripted Dynasty: " << dynasty->GetName()
                                << " has an invalid texture in their coat of arms, randomizing!\n"
                                << std::endl;
            break;
        }
    }
}

CDynasty& CDynastyDatabase::CreateDynasty(const CCulture& culture, const CString& name, const CReligion& religion)
{
    auto created = std::make_unique<CDynasty>(name, &culture, &religion);
    CDynasty& dynasty = *created;
    dynasty.AssignNewId();
    m_Created.push_back(std::move(created));
    dynasty.SetListPosition(int32_t(m_Defined.size() + m_Created.size() - 1));
    dynasty.SetCoatOfArms(CCoatOfArmsManager::Instance().GenerateCoatOfArms(dynasty.GetId(), religion, false, false),
                          false);
    dynasty.SetDefined(false);
    dynasty.RefreshCoatOfArms();
    return dynasty;
}

CDynasty& CDynastyDatabase::FindUnusedDynasty(const CCulture& culture) const
{
    if (!IsCampaignRunning())
        return GetNullDynasty();
    for (const std::unique_ptr<CDynasty>& dynasty : m_Defined) {
        if (dynasty->CanAppear() && dynasty->IsUsedForRandom() &&
            (!culture.IsValid() || &dynasty->GetCulture() == &culture) && dynasty->GetMembers().empty())
            return *dynasty;
    }
    return GetNullDynasty();
}

CDynasty* CDynastyDatabase::FindDynastyByName(const CString& name) const
{
    for (const auto* list : {&m_Defined, &m_Created}) {
        for (const std::unique_ptr<CDynasty>& dynasty : *list) {
            if (dynasty->GetNameRef() == name)
                return dynasty.get();
        }
    }
    return nullptr;
}

CDynasty& CDynastyDatabase::GetDynasty(int32_t id) const
{
    CDynasty* dynasty = FindRegistered(id);
    return dynasty != nullptr ? *dynasty : GetNullDynasty();
}

void CDynastyDatabase::WriteMembers(CScriptWriter& writer) const
{
    for (const auto* list : {&m_Created, &m_Defined}) {
        for (const std::unique_ptr<CDynasty>& dynasty : *list)
            writer.WriteObject(ToString(int32_t(dynasty->GetId())), *dynasty);
    }
}

int32_t CDynastyDatabase::ReadMember(CParser& parser, int32_t)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected("Malformed");
    const int32_t id = ReadId(parser);
    for (const std::unique_ptr<CDynasty>& dynasty : m_Defined) {
        if (int32_t(dynasty->GetId()) == id)
            return dynasty->Read(parser);
    }
    auto created = std::make_unique<CDynasty>();
    created->RegisterWithId(CPersistentId(DYNASTY_ID_TYPE, uint32_t(id)));
    CDynasty& dynasty = *created;
    m_Created.push_back(std::move(created));
    SetDynastyIdCounter(std::max(GetDynastyIdCounter(), id));
    dynasty.SetDefined(false);
    return dynasty.Read(parser);
}

int32_t CDynastyDatabase::AfterRead()
{
    Renumber();
    return 1;
}

void CDynastyDatabase::Renumber()
{
    int32_t position = 0;
    for (const auto* list : {&m_Defined, &m_Created}) {
        for (const std::unique_ptr<CDynasty>& dynasty : *list)
            dynasty->SetListPosition(position++);
    }
}

void CDynastyDatabase::MonthlyUpdate()
{
    Renumber();
    for (const auto* list : {&m_Defined, &m_Created}) {
        for (const std::unique_ptr<CDynasty>& dynasty : *list)
            dynasty->UpdateDecadence();
    }
}

void CDynastyDatabase::RefreshAllCoatsOfArms()
{
    for (const auto* list : {&m_Defined, &m_Created}) {
        for (const std::unique_ptr<CDynasty>& dynasty : *list)
            dynasty->RefreshCoatOfArms();
    }
}

void CDynastyDatabase::DeleteCreatedDynasties()
{
    m_Created.clear();
    SetDynastyIdCounter(m_HighestDefinedId);
}

void CDynastyDatabase::ResetForNewGame()
{
    DeleteCreatedDynasties();
    for (const std::unique_ptr<CDynasty>& dynasty : m_Defined) {
        dynasty->ClearMembers();
        dynasty->ResetToDefinition();
    }
    ClearAllModifiers();
}

void CDynastyDatabase::ClearAllModifiers()
{
    for (const auto* list : {&m_Created, &m_Defined}) {
        for (const std::unique_ptr<CDynasty>& dynasty : *list)
            dynasty->ClearModifiers();
    }
}

bool CDynastyDatabase::IsRelativeKept(const CCharacter& member, const CCharacter& relative, bool& immune)
{
    if (!relative.IsValid())
        return false;
    if (CDynasty::IsLivingMember(relative) || &relative.GetDynasty() != &member.GetDynasty()) {
        immune = IsHistoricalOrImmune(relative);
        return true;
    }
    if (IsHistoricalOrImmune(relative)) {
        immune = true;
        return true;
    }
    return false;
}

bool CDynastyDatabase::IsPrunable(CDynasty& dynasty, int64_t today)
{
    for (CCharacter* member : dynasty.GetMembers()) {
        if (IsHistoricalOrImmune(*member)) {
            MakeImmune(dynasty, *member);
            return false;
        }
        const CCharRulerData* ruler = member->GetRulerData();
        if (ruler != nullptr && (ruler->m_Flags4 & RULER4_OFFMAP_RULER) != 0) {
            MakeImmune(dynasty, *member);
            return false;
        }
        if (CDynasty::IsLivingMember(*member))
            return false;
        if (ruler != nullptr && (ruler->m_Flags1 & (RULER1_DEAD | RULER1_DEATH_PENDING)) != 0)
            return false;
        if (!member->GetOwnTitles().empty() && member->GetOwnTitles().front()->IsValid()) {
            MakeImmune(dynasty, *member);
            return false;
        }
        const int64_t dead = today - CCurrentGameState::GetDayNumber(member->GetDeathDate());
        if (dead >= 0 && dead < PruneAfterDays)
            return false;
        std::vector<const CCharacter*> relatives = {&member->GetFather(), &member->GetMother(),
                                                    &member->GetRealFather()};
        for (const CCharacter* parent : relatives) {
            bool immune = false;
            if (parent != member && IsRelativeKept(*member, *parent, immune)) {
                if (immune)
                    MakeImmune(dynasty, *member);
                return false;
            }
        }
        if (ruler != nullptr && ruler->m_Unit != nullptr)
            return false;
        relatives.assign(member->GetSpouses().begin(), member->GetSpouses().end());
        relatives.insert(relatives.end(), member->GetChildren().begin(), member->GetChildren().end());
        for (const CCharacter* relative : relatives) {
            bool immune = false;
            if (relative != member && IsRelativeKept(*member, *relative, immune)) {
                if (immune)
                    MakeImmune(dynasty, *member);
                return false;
            }
        }
    }
    return true;
}

void CDynastyDatabase::PruneDynasties()
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    if (state->GetInterface() != nullptr && state->GetInterface()->IsMultiplayer())
        return;
    const int64_t today = CCurrentGameState::GetDayNumber(state->GetCurrentDate());
    std::vector<CDynasty*> removal;
    for (const std::unique_ptr<CDynasty>& dynasty : m_Created) {
        if (!dynasty->IsImmuneToPruning() && IsPrunable(*dynasty, today))
            removal.push_back(dynasty.get());
    }
    // The dynasty's destruction leaves its members without a dynasty.
    m_Created.erase(std::remove_if(m_Created.begin(), m_Created.end(),
                                   [&removal](const std::unique_ptr<CDynasty>& dynasty) {
                                       return std::find(removal.begin(), removal.end(), dynasty.get()) != removal.end();
                                   }),
                    m_Created.end());
}

CString CDynastyDatabase::GetListStatistics(const std::vector<std::unique_ptr<CDynasty>>& list)
{
    int32_t living = 0;
    int32_t dead = 0;
    int32_t single = 0;
    int32_t empty = 0;
    int32_t onlyDead = 0;
    int32_t immune = 0;
    for (const std::unique_ptr<CDynasty>& dynasty : list) {
        int32_t livingHere = 0;
        for (const CCharacter* member : dynasty->GetMembers()) {
            if (CDynasty::IsLivingMember(*member))
                ++livingHere;
        }
        const int32_t members = int32_t(dynasty->GetMembers().size());
        living += livingHere;
        dead += members - livingHere;
        single += members == 1 ? 1 : 0;
        empty += members == 0 ? 1 : 0;
        onlyDead += members > 0 && livingHere == 0 ? 1 : 0;
        immune += dynasty->IsImmuneToPruning() ? 1 : 0;
    }
    return "\nLiving people in dynasties: " + ToString(living) + "\nDead people in dynasties: " + ToString(dead) +
           "\nTotal people in dynasties: " + ToString(living + dead) + "\n" +
           "\nDynasties with only one member: " + ToString(single) + "\nDynasties with no members: " + ToString(empty) +
           "\nDynasties with only dead members: " + ToString(onlyDead) +
           "\nDynasties that are immune to pruning: " + ToString(immune);
}

CString CDynastyDatabase::LogStatistics() const
{
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    const CString date = state != nullptr ? state->GetCurrentDate().ToString() : Date_1_1_1.ToString();
    const int32_t defined = int32_t(m_Defined.size());
    const int32_t created = int32_t(m_Created.size());
    const CString text = "Dynasty statistics " + date + ":" + "\nStatic: " + ToString(defined) +
                         "\nDynamic: " + ToString(created) + "\nTotal: " + ToString(defined + created) + "\n" +
                         "\nDynamic dynasty stats:" + GetListStatistics(m_Created) + "\n" +
                         "\nStatic dynasty stats:" + GetListStatistics(m_Defined);
    LOG_LINE(LOG_STATS) << text << std::endl;
    return text;
}

CString GetRandomDynastyName(const CCulture& culture, int32_t value)
{
    std::vector<const CDynasty*> matching;
    for (const std::unique_ptr<CDynasty>& dynasty : CDynastyDatabase::Instance().GetDefinedDynasties()) {
        if (&dynasty->GetCulture() == &culture)
            matching.push_back(dynasty.get());
    }
    if (matching.empty())
        return CString();
    return matching[size_t(value < 0 ? 0 : value) % matching.size()]->GetName();
}
