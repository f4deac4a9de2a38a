// The world state's save reader: one top-level key at a time, the older loose layout of saves before
// 2.1.0.1, and the repairs after reading.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/dlc/expansioncontent.h"
#include "korvathlib/id/persistentid.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/random.h"
#include "source/achievements/achievementmanager.h"
#include "source/alternatestart/alternatestartsettings.h"
#include "source/character/character.h"
#include "source/character/relationblock.h"
#include "source/character_action/characteractiondatabase.h"
#include "source/character_manager/charactermanager.h"
#include "source/coamanager/coatofarms.h"
#include "source/culture/culturedatabase.h"
#include "source/decision/decision.h"
#include "source/decision/decisiondatabase.h"
#include "source/demesne/demesne.h"
#include "source/disease/diseasedatabase.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamerules.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/currentgamestateparts.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/orvelidler/orvelidler.h"
#include "source/province/province.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlement.h"
#include "source/title/createdtitlerecord.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"

namespace {

// Saves of versions below this one keep several blocks as loose top-level keys.
const std::vector<int32_t> FirstBlockLayoutVersion = {2, 1, 0, 1};
// The map mode value that leaves the interface's map mode as it is.
constexpr int32_t UnchangedMapMode = 32;

// The statements of one block, each handed to a callback with the parser and the key's id.
template <class OnEntry>
class CEntryReader : public CPersistent
{
public:
    explicit CEntryReader(OnEntry onEntry) : m_OnEntry(std::move(onEntry)) {}
    int32_t ReadMember(CParser& parser, int32_t key) override { return m_OnEntry(parser, key); }

private:
    OnEntry m_OnEntry;
};

bool IsBlockValue(const CParser& parser)
{
    return parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
}

// A value that should be a block and is not: reported, and the reading goes on with the next key.
int32_t RefuseNonBlock(CParser& parser)
{
    parser.ReportMalformed();
    return parser.SkipValue();
}

template <class OnEntry>
int32_t ReadEntries(CParser& parser, OnEntry onEntry)
{
    if (!IsBlockValue(parser))
        return RefuseNonBlock(parser);
    CEntryReader<OnEntry> reader(std::move(onEntry));
    return reader.Read(parser);
}

// The whole text is a decimal number (a leading minus allowed) that fits 32 bits.
bool ParseWholeNumber(const CString& text, int32_t& value)
{
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end && begin != end;
}

// "3.3.5.1": four numbers in order; false for anything else.
bool ParseVersion(const CString& text, std::vector<int32_t>& version)
{
    std::vector<int32_t> numbers;
    size_t start = 0;
    while (start <= text.size()) {
        size_t dot = text.find('.', start);
        if (dot == CString::npos)
            dot = text.size();
        int32_t number = 0;
        if (!ParseWholeNumber(CString(text.substr(start, dot - start)), number) || number < 0)
            return false;
        numbers.push_back(number);
        start = dot + 1;
    }
    if (numbers.size() != 4)
        return false;
    version = std::move(numbers);
    return true;
}

CDate ReadDateValue(CParser& parser, CDate date)
{
    CString text;
    parser.ReadString(text);
    date.Parse(text);
    return date;
}

// The tier a created title's key names by its first letter when its second character is '_'; 0 otherwise.
int32_t CreatedTitleTier(const CString& key)
{
    if (key.size() < 2 || key[1] != '_')
        return TITLE_TIER_NONE;
    return TitleTierFromKey(key);
}

// A yes/no value; anything else is reported.
void ReadFlagValue(CParser& parser, bool& value)
{
    if (IsBlockValue(parser)) {
        RefuseNonBlock(parser);
        return;
    }
    parser.ReadBool(value);
}

// A loose relation entry of the old layout: "rel_" or "diplo_" and one more part.
bool IsRelationKey(const CString& key)
{
    const size_t underscore = key.find('_');
    if (underscore == CString::npos || key.find('_', underscore + 1) != CString::npos)
        return false;
    const CString kind(key.substr(0, underscore));
    return kind == "rel" || kind == "diplo";
}

// A province by the id its key spells, when 0 < id < the size of the province list; null otherwise.
CProvince* FindSavedProvince(const CString& key)
{
    int32_t id = 0;
    const CMap* map = CMap::AccessInstance();
    if (map == nullptr || !ParseWholeNumber(key, id) || id <= 0 || id >= map->GetProvinceCount())
        return nullptr;
    return &map->GetProvince(id);
}

// A title of the save that exists reads its block, is linked again to the province it names, and a created
// one is listed as created again and joins its holder's demesne.
void ReadExistingTitle(CParser& parser, CLandedTitle& title)
{
    title.Read(parser);
    const uint16_t provinceId = title.GetProvince();
    const CMap* map = CMap::AccessInstance();
    if (provinceId != 0 && map != nullptr && int32_t(provinceId) < map->GetProvinceCount()) {
        CProvince& province = map->GetProvince(provinceId);
        if (province.GetCountyTitle().GetKey() != title.GetKey())
            province.SetCountyTitle(title);
    }
    if (!title.IsDynamic())
        return;
    CTitleDatabase::Instance().RegisterCreatedTitle(title);
    CCharacter& holder = title.GetHolder();
    if (holder.IsValid() && holder.GetDemesne().IsValid())
        holder.EnsureDemesne().AddTitle(title);
}

// Title entries: step 1 for a title that exists, step 2 for a key of the created-title pattern. False when
// the key is neither; nothing is read then.
bool ReadTitleEntry(CParser& parser, CLandedTitle*& read)
{
    const CString key = parser.GetTokenText();
    CTitleDatabase& titles = CTitleDatabase::Instance();
    if (CLandedTitle* title = titles.FindByKey(key); title != nullptr && title->IsValid()) {
        if (!IsBlockValue(parser)) {
            RefuseNonBlock(parser);
            return true;
        }
        ReadExistingTitle(parser, *title);
        read = title;
        return true;
    }
    const int32_t tier = CreatedTitleTier(key);
    if (tier == TITLE_TIER_NONE)
        return false;
    if (!IsBlockValue(parser)) {
        RefuseNonBlock(parser);
        return true;
    }
    CLandedTitle& created = titles.CreateLandedTitle(key, tier, true, nullptr);
    if (created.IsValid()) {
        created.Read(parser);
        read = &created;
    } else {
        // A title the database cannot take: its block is passed over so that the stream stays in step. A
        // scratch title would enter its holder's demesne and leave a dangling entry behind.
        parser.SkipValue();
    }
    return true;
}

// Saves of before the crown authority laws kept the level in a centralization law: a kingdom or an empire
// with one and no crown authority law gains the crown authority law of the same level.
void ConvertCentralizationLaw(CLandedTitle& title)
{
    if (IsExpansionContentActive(EXPANSION_CONTENT_VOSK))
        return;
    if (title.GetTier() != TITLE_TIER_KINGDOM && title.GetTier() != TITLE_TIER_EMPIRE)
        return;
    bool centralized = false;
    for (int32_t level = 0; level <= 4; ++level) {
        const CString digit(1, char('0' + level));
        if (title.HasLaw("crown_authority_" + digit))
            return;
        centralized = centralized || title.HasLaw("centralization_" + digit);
    }
    if (!centralized)
        return;
    for (const CDecision* law : title.GetLaws()) {
        if (law->GetLawGroup() != "centralization" || law->GetKey().empty())
            continue;
        const CString key = "crown_authority_" + CString(1, law->GetKey().back());
        title.AddLaw(CDecisionDatabase::Instance().FindLaw(key));
        return;
    }
}

int32_t ReadTitleBlock(CParser& parser)
{
    return ReadEntries(parser, [](CParser& entry, int32_t) {
        CLandedTitle* title = nullptr;
        if (!ReadTitleEntry(entry, title))
            return entry.ReportUnexpected();
        if (title != nullptr)
            ConvertCentralizationLaw(*title);
        return 1;
    });
}

// dyn_title: a created-title record, or a bare key of the created-title pattern for an empty created title.
int32_t ReadCreatedTitle(CParser& parser)
{
    if (IsBlockValue(parser)) {
        CCreatedTitleRecord record;
        const int32_t result = record.Read(parser);
        record.CreateTitle();
        return result;
    }
    CString key;
    parser.ReadString(key);
    const int32_t tier = CreatedTitleTier(key);
    if (tier == TITLE_TIER_NONE)
        return parser.ReportMalformed() ? 1 : 0;
    CTitleDatabase& titles = CTitleDatabase::Instance();
    if (CLandedTitle* existing = titles.FindByKey(key); existing == nullptr || !existing->IsValid())
        titles.CreateLandedTitle(key, tier, true, nullptr);
    return 1;
}

int32_t ReadProvinces(CParser& parser)
{
    return ReadEntries(parser, [](CParser& entry, int32_t) {
        CProvince* province = FindSavedProvince(entry.GetTokenText());
        if (province == nullptr)
            return entry.ReportUnexpected();
        if (!IsBlockValue(entry))
            return RefuseNonBlock(entry);
        return province->Read(entry);
    });
}

// One line of played characters: its records in order, each a block of its own, bare ({ ... }) or under a
// key (none = { ... }). Anything else is reported and passed over.
int32_t ReadPlayedChain(CParser& parser, std::vector<CPlayedCharacterRecord>& chain)
{
    if (!IsBlockValue(parser))
        return RefuseNonBlock(parser);
    if (!parser.EnterObject())
        return 0;
    CLexer& lexer = parser.GetLexer();
    int32_t result = 1;
    for (;;) {
        const int32_t next = lexer.Peek().GetKind();
        if (next == TOKEN_END)
            break;
        if (next == TOKEN_CLOSE_BRACE) {
            result = lexer.Next();
            break;
        }
        if (next == TOKEN_OPEN_BRACE) {
            lexer.Next();
            chain.emplace_back().Read(parser);
            continue;
        }
        if (!parser.ReadStatement())
            continue;
        if (IsBlockValue(parser))
            chain.emplace_back().Read(parser);
        else
            parser.ReportUnexpected();
    }
    parser.LeaveObject();
    return result;
}

// The alternate-start settings of a save, back to their defaults first.
class CSavedAlternateStart : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key != KW_shattered)
            return parser.ReportUnexpected();
        bool shattered = true;
        ReadFlagValue(parser, shattered);
        CAlternateStartSettings::Instance().SetShatteredWorld(shattered);
        return 1;
    }
};

// A waiting player event as saves keep it: { id = N event = N }.
class CSavedPlayerEvent : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key == KW_id)
            return parser.ReadInt(m_Id) ? 1 : 0;
        if (key == KW_event)
            return parser.ReadInt(m_EventId) ? 1 : 0;
        return parser.ReportUnexpected();
    }
    bool IsValid() const { return m_Id > 0 && m_EventId > 0; }

    int32_t m_Id = 0;
    int32_t m_EventId = 0;
};

// The achievement text of a save, each "\n" pair back to a line break.
CString UnescapeLineBreaks(const CString& text)
{
    CString result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

bool IsKnownDisease(const CString& key)
{
    for (const auto& disease : CDiseaseDatabase::Instance().GetEntries()) {
        if (disease->GetName() == key)
            return true;
    }
    return false;
}

}  // namespace

bool CCurrentGameState::IsOldSaveLayout() const
{
    // A save without a version reads as one of today.
    return !m_LoadingSaveVersion.empty() &&
           std::lexicographical_compare(m_LoadingSaveVersion.begin(), m_LoadingSaveVersion.end(),
                                        FirstBlockLayoutVersion.begin(), FirstBlockLayoutVersion.end());
}

int32_t CCurrentGameState::ReadMember(CParser& parser, int32_t key)
{
    if (ReadSubsystemMember(parser, key))
        return 1;
    switch (key) {
    case KW_id: {
        CPersistentId id;
        if (parser.ReadPersistentId(id) && id.GetType() == PERSISTENT_ID_PLAY_TYPE + GetIdMachineOffset())
            SetIdCounter(int32_t(id.GetId()));
        return 1;
    }
    case KW_version: {
        CString text;
        parser.ReadString(text);
        std::vector<int32_t> version;
        if (!ParseVersion(text, version))
            return parser.ReportMalformed() ? 1 : 0;
        SetLoadingSaveVersion(version);
        return 1;
    }
    case KW_date:
        SetDate(ReadDateValue(parser, m_Date));
        return 1;
    case KW_start_date:
        m_StartDate = ReadDateValue(parser, m_StartDate);
        return 1;
    case KW_unit:
        parser.ReadInt(m_NextUnitId);
        return 1;
    case KW_sub_unit:
        parser.ReadInt(m_NextSubUnitId);
        return 1;
    case KW_seed: {
        uint32_t seed = 0;
        if (!parser.ReadUInt(seed))
            return 0;
        // As the setrandom command does: the seed with no draws, the words where the count puts them.
        SetSyncRandomSeed(int32_t(seed));
        ReplaySyncRandom();
        StoreRandomRecord();
        return 1;
    }
    case KW_count: {
        int32_t count = 0;
        if (!parser.ReadInt(count))
            return 0;
        if (count < 0) {
            parser.ReportMalformed();
            count = 0;
        }
        SetSyncRandomCount(count);
        ReplaySyncRandom();
        StoreRandomRecord();
        return 1;
    }
    case KW_ironman:
        parser.ReadString(m_IronmanSavePath);
        m_Ironman = true;
        return 1;
    case KW_bronzeman:
        ReadFlagValue(parser, m_Bronzeman);
        return 1;
    case KW_player_realm: {
        // The header's: the save lists show it; the campaign takes its realm from the titles.
        CString realm;
        parser.ReadString(realm);
        return 1;
    }
    case KW_special_event:
        parser.ReadString(m_SpecialEvent);
        return 1;
    case KW_game_speed: {
        int32_t speed = 0;
        if (parser.ReadInt(speed))
            SetGameSpeed(std::clamp(speed, 0, MaxGameSpeed));
        return 1;
    }
    case KW_mapmode: {
        int32_t mode = 0;
        if (parser.ReadInt(mode) && mode != UnchangedMapMode && m_Interface != nullptr)
            m_Interface->SetMapMode(mode);
        return 1;
    }
    case KW_playthrough_id:
        parser.ReadInt(m_PlaythroughId);
        return 1;
    case KW_playthrough_duration:
        parser.ReadInt(m_PlaythroughDuration);
        return 1;
    case KW_learning_scenario:
        // The scenario's own reader comes with the learning scenario; its block is passed over meanwhile.
        m_LearningScenarioActive = true;
        return parser.SkipValue();
    case KW_is_vosk_save:
        ReadFlagValue(parser, m_VoskSave);
        return 1;
    case KW_generated_societies:
        ReadFlagValue(parser, m_SocietiesGenerated);
        return 1;
    case KW_generated_artifacts:
        ReadFlagValue(parser, m_ArtifactsGenerated);
        return 1;
    case KW_shattered:
    case KW_is_random_world:
        ReadFlagValue(parser, m_AlternateStart);
        return 1;
    case KW_first_alternate_start:
        ReadFlagValue(parser, m_FirstAlternateStart);
        m_LoadedFromSave = !m_FirstAlternateStart;
        return 1;
    case KW_alternate_start: {
        if (!IsBlockValue(parser))
            return RefuseNonBlock(parser);
        CAlternateStartSettings::Instance().SetShatteredWorld(true);
        CSavedAlternateStart settings;
        return settings.Read(parser);
    }
    case KW_game_rules:
        if (!IsBlockValue(parser))
            return RefuseNonBlock(parser);
        // The rules' reader recomputes their cached values after the block, errors or not.
        return m_GameRules->Read(parser);
    case KW_flags:
        if (!IsBlockValue(parser))
            return RefuseNonBlock(parser);
        return AccessWorldFlags().Read(parser);
    case KW_variables:
    case KW_vars:
    case KW_saved_event_target:
        return AccessWorldScriptStore().ReadMember(parser, key);
    case KW_player:
    case KW_enable:
    case KW_base_title:
    case KW_feat_progress:
    case KW_nr:
    case KW_player_name:
    case KW_player_age:
    case KW_player_portrait:
    case KW_income_statistics:
    case KW_nation_size_statistics:
    case KW_rebel:
    case KW_mission:
    case KW_diplomacy:
        return parser.SkipValue();
    case KW_player_shield: {
        if (!IsBlockValue(parser))
            return parser.SkipValue();
        CCoatOfArms scratch;
        return scratch.Read(parser);
    }
    case KW_pagan_coa: {
        bool pagan = false;
        ReadFlagValue(parser, pagan);
        return 1;
    }
    case KW_vc_data: {
        CString text;
        parser.ReadString(text);
        CAchievementManager::Instance().SetSaveText(UnescapeLineBreaks(text));
        return 1;
    }
    case KW_achievement: {
        if (!IsBlockValue(parser))
            return RefuseNonBlock(parser);
        std::vector<uint32_t> values;
        parser.ReadUIntList(values);
        std::vector<uint16_t> ids;
        for (const uint32_t value : values) {
            if (value > 0xFFFFu)
                parser.ReportMalformed();
            else
                ids.push_back(uint16_t(value));
        }
        CAchievementManager::Instance().SetEarnedIds(ids);
        return 1;
    }
    case KW_dynasties:
        if (!IsBlockValue(parser))
            return RefuseNonBlock(parser);
        return CDynastyDatabase::Instance().Read(parser);
    case KW_character:
        if (!IsBlockValue(parser))
            return RefuseNonBlock(parser);
        return m_CharacterManager->Read(parser);
    case KW_relation: {
        if (!IsBlockValue(parser))
            return RefuseNonBlock(parser);
        CCharacterRelationsReader relations;
        return relations.Read(parser);
    }
    case KW_religion:
        if (!IsBlockValue(parser))
            return RefuseNonBlock(parser);
        ReligionDatabase::Instance().ReadReligionBlock(parser);
        return 1;
    case KW_religion_group:
        if (!IsBlockValue(parser))
            return RefuseNonBlock(parser);
        ReligionDatabase::Instance().ReadReligionGroupBlock(parser);
        return 1;
    case KW_culture:
        return ReadEntries(parser, [](CParser& entry, int32_t) {
            CCultureDatabase::Instance().ReadSavedCulture(entry);
            return 1;
        });
    case KW_culture_group:
        return ReadEntries(parser, [](CParser& entry, int32_t) {
            CCultureDatabase::Instance().ReadSavedCultureGroup(entry);
            return 1;
        });
    case KW_provinces:
        return ReadProvinces(parser);
    case KW_title:
        return ReadTitleBlock(parser);
    case KW_dyn_title:
        return ReadCreatedTitle(parser);
    case KW_previous_war: {
        if (!IsBlockValue(parser))
            return RefuseNonBlock(parser);
        std::vector<int32_t> hashes;
        parser.ReadIntList(hashes);
        for (const int32_t hash : hashes)
            RememberEndedWarHash(hash);
        return 1;
    }
    case KW_character_history: {
        std::vector<CPlayedCharacterRecord> chain;
        const int32_t result = ReadPlayedChain(parser, chain);
        if (!chain.empty())
            m_Registers->characterHistory.push_back(std::move(chain));
        return result;
    }
    case KW_player_event: {
        if (!IsBlockValue(parser))
            return RefuseNonBlock(parser);
        CSavedPlayerEvent saved;
        const int32_t result = saved.Read(parser);
        if (saved.IsValid()) {
            AddPlayerEvent(saved.m_EventId, CScope(), saved.m_Id);
            m_LastPlayerEventId = std::max(m_LastPlayerEventId, saved.m_Id + 1);
        }
        return result;
    }
    case KW_character_action: {
        uint32_t count = 0;
        if (parser.ReadUInt(count))
            CharacterActionDatabase::SetActionCounter(count);
        return 1;
    }
    case KW_active_objective:
        // Records of an older kind of objective: passed over.
        return parser.SkipValue();
    default:
        return ReadOldLayoutMember(parser, key);
    }
}

int32_t CCurrentGameState::ReadOldLayoutMember(CParser& parser, int32_t key)
{
    if (!IsOldSaveLayout())
        return CPersistent::ReadMember(parser, key);
    const CString text = parser.GetTokenText();
    // 1. A loose entry of the relation block.
    if (IsRelationKey(text)) {
        CCharacterRelationsReader relations;
        return relations.ReadMember(parser, key);
    }
    // 2. A disease's state under "disease_" and its key. The diseases' save state is read by its own block;
    // the older loose form is passed over.
    if (text.rfind("disease_", 0) == 0 && text.size() > 8 && IsKnownDisease(CString(text.substr(8))))
        return parser.SkipValue();
    // 3. A province by its id.
    if (CProvince* province = FindSavedProvince(text)) {
        if (!IsBlockValue(parser))
            return RefuseNonBlock(parser);
        return province->Read(parser);
    }
    // 4. A religion by its key, unless the value is a plain number.
    if (parser.GetTokrhs().GetKind() != TOKEN_NUMBER) {
        CReligionInstance* religion = ReligionDatabase::Instance().GetReligion(text);
        if (religion != nullptr && religion->IsValid()) {
            if (!IsBlockValue(parser))
                return RefuseNonBlock(parser);
            return religion->Read(parser);
        }
    }
    // 5 and 6. A title, or the key of a created title.
    CLandedTitle* title = nullptr;
    if (ReadTitleEntry(parser, title))
        return 1;
    return CPersistent::ReadMember(parser, key);
}

int32_t CCurrentGameState::AfterRead()
{
    // 1. The dynasties' own after-read work (list positions), the database made when missing.
    CDynastyDatabase::Instance().AfterRead();
    // 2. The trade posts are refreshed by their manager, which comes with the trade routes.
    // 3. Every religion resolves its links again.
    for (CReligionInstance* religion : ReligionDatabase::Instance().GetReligions()) {
        if (religion->IsValid())
            religion->AfterRead();
    }
    // 4. The characters a character block left unlinked (a block with an error skips its own after-read
    // work) are linked now; then the ruler list.
    m_CharacterManager->AfterRead();
    m_CharacterManager->RebuildRulerList();
    // 5. A barony whose holding is gone is taken from its real holder.
    if (const CTitleDatabase* titles = CTitleDatabase::AccessInstance()) {
        const std::vector<CLandedTitle*> baronies = titles->GetTitles();
        for (CLandedTitle* title : baronies) {
            if (title->IsValid() && title->GetTier() == TITLE_TIER_BARONY && !title->GetHolding().IsValid() &&
                title->GetHolder().IsValid())
                title->ChangeHolder(GetNullCharacter());
        }
    }
    return 1;
}
