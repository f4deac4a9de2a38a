// Game rules: reading the definitions, availability and groups, and the choices with their cached values
// and their script form.
#include "source/gamerules.h"

#include <algorithm>

#include "korvathlib/dlc/dlcmanager.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/scriptfolder.h"

namespace {

struct SGameRuleKeys
{
    int32_t name = FindTokenId("name");
    int32_t group = FindTokenId("group");
    int32_t dlc = FindTokenId("dlc");
    int32_t altStartDefault = FindTokenId("alt_start_default");
    int32_t option = FindTokenId("option");
    int32_t text = FindTokenId("text");
    int32_t desc = FindTokenId("desc");
    int32_t achievements = FindTokenId("achievements");
    int32_t altStartAchievements = FindTokenId("alt_start_achievements");
    int32_t alternateStart = FindTokenId("alternate_start");

    static const SGameRuleKeys& Get()
    {
        static const SGameRuleKeys keys;
        return keys;
    }
};

// The id of a word that rules and options are keyed by; words that are no keyword get their id on first
// use and keep it for the run.
int32_t WordId(const char* text)
{
    return int32_t(GetOrAddTokenId(text));
}

// The text of an id, empty for an id outside the registry.
const CString& TextOf(int32_t id)
{
    return id >= 0 && id <= MAX_TOKEN_ID ? GetKeywordText(id) : GlobalEmptyString;
}

// A block where a single value belongs: reported and skipped whole, so the reader stays in step. True when
// the value was such a block.
bool RefuseBlock(CParser& parser)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return false;
    parser.ReportMalformed();
    parser.SkipValue();
    return true;
}

}  // namespace

int32_t CGameRuleOption::ReadMember(CParser& parser, int32_t key)
{
    const SGameRuleKeys& keys = SGameRuleKeys::Get();
    if (key != keys.name && key != keys.text && key != keys.desc && key != keys.achievements &&
        key != keys.altStartAchievements)
        return parser.ReportUnexpected();
    if (RefuseBlock(parser))
        return 0;
    if (key == keys.name)
        m_Id = int32_t(GetOrAddTokenId(parser.GetTokrhs().GetString()));
    else if (key == keys.text)
        parser.ReadString(m_Text);
    else if (key == keys.desc)
        parser.ReadString(m_Description);
    else if (key == keys.achievements)
        parser.ReadBool(m_Achievements);
    else
        parser.ReadBool(m_AltStartAchievements);
    return 0;
}

int32_t CGameRule::ReadMember(CParser& parser, int32_t key)
{
    const SGameRuleKeys& keys = SGameRuleKeys::Get();
    if (key == keys.option) {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportMalformed();
        CGameRuleOption option;
        option.Read(parser);
        m_Options.push_back(option);
        return 0;
    }
    if (key != keys.name && key != keys.group && key != keys.dlc && key != keys.altStartDefault)
        return parser.ReportUnexpected();
    if (RefuseBlock(parser))
        return 0;
    if (key == keys.name) {
        parser.ReadString(m_Name);
    } else if (key == keys.group) {
        m_Groups.push_back(parser.GetTokrhs().GetString());
    } else if (key == keys.dlc) {
        parser.ReadString(m_Expansion);
        m_HasExpansionRequirement = true;
    } else {
        m_AltStartDefault = int32_t(GetOrAddTokenId(parser.GetTokrhs().GetString()));
    }
    return 0;
}

const CGameRuleOption* CGameRule::FindOption(int32_t id) const
{
    for (const CGameRuleOption& option : m_Options) {
        if (option.m_Id == id)
            return &option;
    }
    return nullptr;
}

int32_t CGameRule::GetDefaultOptionIndex(bool randomWorld) const
{
    if (randomWorld) {
        for (size_t i = 0; i < m_Options.size(); ++i) {
            if (m_Options[i].m_Id == m_AltStartDefault)
                return int32_t(i);
        }
    }
    return 0;
}

CGameRuleDatabase& CGameRuleDatabase::Instance()
{
    static CGameRuleDatabase database;
    return database;
}

void CGameRuleDatabase::Load()
{
    m_Rules.clear();
    m_RuleOrder.clear();
    ReadScriptFolder(FOLDER_COMMON_GAME_RULES, [this](CParser& parser) {
        CLexer& lexer = parser.GetLexer();
        while (lexer.Peek().GetKind() != TOKEN_END) {
            parser.ReadAssignment();
            // Only a block is a rule: reading anything else as one would take the entries after it for
            // its members.
            if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
                parser.ReportMalformed();
                continue;
            }
            int32_t id = 0;
            if (!ReadKeyTokenId(parser, id))
                continue;
            CGameRule rule(id);
            rule.Read(parser);
            m_Rules.push_back(rule);
            m_RuleOrder.push_back(id);
        }
    });
    RebuildGroups();
    std::stable_sort(m_Rules.begin(), m_Rules.end(),
                     [](const CGameRule& a, const CGameRule& b) { return a.m_Id < b.m_Id; });
}

const CGameRule* CGameRuleDatabase::FindRule(int32_t id, bool includeUnavailable) const
{
    const auto found = std::lower_bound(m_Rules.begin(), m_Rules.end(), id,
                                        [](const CGameRule& rule, int32_t wanted) { return rule.m_Id < wanted; });
    if (found == m_Rules.end() || found->m_Id != id)
        return nullptr;
    return includeUnavailable || found->m_Available ? &*found : nullptr;
}

void CGameRuleDatabase::RefreshAvailability()
{
    const CDLCManager& expansions = CDLCManager::Instance();
    for (CGameRule& rule : m_Rules)
        rule.m_Available = !rule.m_HasExpansionRequirement || expansions.IsExpansionActive(rule.m_Expansion);
    RebuildGroups();
}

void CGameRuleDatabase::RebuildGroups()
{
    m_Groups.clear();
    m_Groups.push_back("RULE_GROUP_ALL");
    for (const CGameRule& rule : m_Rules) {
        if (!rule.m_Available)
            continue;
        for (const CString& group : rule.m_Groups) {
            if (std::find(m_Groups.begin(), m_Groups.end(), group) == m_Groups.end())
                m_Groups.push_back(group);
        }
    }
}

CGameRules::CGameRules(bool randomWorld) : m_RandomWorld(randomWorld ? 1 : 0)
{
}

int32_t CGameRules::GetOption(int32_t rule) const
{
    const CGameRule* definition = CGameRuleDatabase::Instance().FindRule(rule, true);
    if (definition == nullptr || definition->m_Options.empty())
        return -1;
    if (definition->m_Available) {
        for (const SGameRuleChoice& choice : m_Overrides) {
            if (choice.rule == rule && choice.option != -1)
                return choice.option;
        }
    }
    return definition->m_Options[size_t(definition->GetDefaultOptionIndex(IsRandomWorld()))].m_Id;
}

void CGameRules::SetOption(int32_t rule, int32_t option)
{
    const CGameRule* definition = CGameRuleDatabase::Instance().FindRule(rule, true);
    if (definition != nullptr && definition->m_Available && !definition->m_Options.empty()) {
        const int32_t defaultOption =
            definition->m_Options[size_t(definition->GetDefaultOptionIndex(IsRandomWorld()))].m_Id;
        if (option == defaultOption)
            RemoveOverride(rule);
        else
            SetOverride(rule, option);
    }
    CacheFlags();
}

void CGameRules::RemoveOverride(int32_t rule)
{
    for (auto it = m_Overrides.rbegin(); it != m_Overrides.rend(); ++it) {
        if (it->rule == rule) {
            m_Overrides.erase(std::next(it).base());
            return;
        }
    }
}

SGameRuleChoice* CGameRules::FindOverride(int32_t rule)
{
    for (SGameRuleChoice& choice : m_Overrides) {
        if (choice.rule == rule)
            return &choice;
    }
    return nullptr;
}

void CGameRules::SetOverride(int32_t rule, int32_t option)
{
    if (SGameRuleChoice* choice = FindOverride(rule))
        choice->option = option;
    else
        m_Overrides.push_back({rule, option});
}

bool CGameRules::AreAchievementsAllowed() const
{
    for (const SGameRuleChoice& choice : m_Overrides) {
        const CGameRule* definition = CGameRuleDatabase::Instance().FindRule(choice.rule, false);
        const CGameRuleOption* option = definition != nullptr ? definition->FindOption(choice.option) : nullptr;
        if (option != nullptr && !(IsRandomWorld() ? option->m_AltStartAchievements : option->m_Achievements))
            return false;
    }
    return true;
}

void CGameRules::CacheFlags()
{
    const int32_t off = WordId("off");
    auto notOff = [&](const char* rule) -> uint8_t {
        const int32_t option = GetOption(WordId(rule));
        return option == -1 || option != off ? 1 : 0;
    };
    auto is = [&](const char* rule, const char* option) -> uint8_t {
        return GetOption(WordId(rule)) == WordId(option) ? 1 : 0;
    };
    // Note the order of the numbers: half is 3 and quartered 2.
    auto sizeMode = [&](const char* rule) {
        const int32_t option = GetOption(WordId(rule));
        return option == WordId("unlimited") ? 1 : option == WordId("half") ? 3 : option == WordId("quartered") ? 2 : 0;
    };

    m_DefensivePacts = notOff("defensive_pacts");
    m_NonAggressionPactsBlockFactions = notOff("non_aggression_pacts_block_factions");
    m_GenderAll = is("gender", "all");
    m_GenderHistorical = is("gender", "historical");
    m_DefensiveAttrition = notOff("defensive_attrition");
    m_Regencies = notOff("regencies");
    m_ShatteredRetreat = notOff("shattered_retreat");
    m_DiplomaticRange = notOff("diplo_range");
    m_DiplomaticRangeRestricted = is("diplo_range", "restricted");
    m_MatrilinealMarriages = notOff("matrilineal_marriages");
    m_RaidingUnrestricted = is("raiding", "unrestricted");
    m_Raiding = notOff("raiding");
    m_CulturalTitleNames = notOff("cultural_title_names");
    m_ArmyMovementLock = notOff("army_movement_lock");
    m_Wonders = notOff("wonder_rule");
    m_CourtLimit = notOff("court_limit_rule");
    m_DemesneSizeMode = sizeMode("demesne_size");
    m_VassalLimitMode = sizeMode("vassal_limit");

    const int32_t revolts = GetOption(WordId("provincial_revolts"));
    m_ProvincialRevoltsMode = revolts == WordId("rare") ? 1 : revolts == WordId("none") ? 2 : 0;
    const int32_t wonders = GetOption(WordId("wonder_rule_historical"));
    if (wonders == WordId("on"))
        m_HistoricalWondersMode = 0;
    else if (wonders == off)
        m_HistoricalWondersMode = 1;
    else if (wonders == WordId("restricted"))
        m_HistoricalWondersMode = 2;
}

void CGameRules::CopyOverridesTo(std::vector<SGameRuleChoice>& choices) const
{
    for (const SGameRuleChoice& choice : m_Overrides) {
        const auto found = std::find_if(choices.begin(), choices.end(),
                                        [&](const SGameRuleChoice& entry) { return entry.rule == choice.rule; });
        if (found != choices.end())
            found->option = choice.option;
        else
            choices.push_back(choice);
    }
}

void CGameRules::TakeOverrides(const std::vector<SGameRuleChoice>& choices)
{
    m_Overrides = choices;
    CacheFlags();
}

void CGameRules::Reset()
{
    m_Overrides.clear();
    m_RandomWorld = 0;
    CacheFlags();
}

void CGameRules::WriteOverrides(CScriptWriter& writer) const
{
    WriteGameRuleChoices(writer, m_Overrides);
}

void CGameRules::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteBool(SGameRuleKeys::Get().alternateStart, IsRandomWorld());
    WriteOverrides(writer);
}

int32_t CGameRules::ReadMember(CParser& parser, int32_t key)
{
    if (key == SGameRuleKeys::Get().alternateStart) {
        bool randomWorld = false;
        if (parser.GetTokrhs().GetBool(randomWorld))
            m_RandomWorld = randomWorld ? 1 : 0;
        else
            parser.ReportMalformed();
        return parser.SkipValue();
    }
    const int32_t rule = FindTokenId(parser.GetTokenText());
    const CGameRule* definition = rule >= 0 ? CGameRuleDatabase::Instance().FindRule(rule, true) : nullptr;
    if (definition == nullptr || definition->m_Options.empty())
        return parser.ReportUnexpected();
    if (RefuseBlock(parser))
        return 0;
    // The option is kept as read, whether the rule has it or not. The first option, not the random-world
    // default, is the one that needs no override.
    const int32_t option = int32_t(GetOrAddTokenId(parser.GetTokrhs().GetString()));
    if (option == definition->m_Options.front().m_Id && FindOverride(rule) == nullptr)
        return 0;
    SetOverride(rule, option);
    return 0;
}

int32_t CGameRules::Read(CParser& parser)
{
    const int32_t result = CPersistent::Read(parser);
    CacheFlags();
    return result;
}

int32_t CGameRules::AfterRead()
{
    CacheFlags();
    return 1;
}

void WriteGameRuleChoices(CScriptWriter& writer, const std::vector<SGameRuleChoice>& choices)
{
    const int32_t alternateStart = SGameRuleKeys::Get().alternateStart;
    for (const SGameRuleChoice& choice : choices) {
        // A choice of option -1 counts as none; a rule without text cannot be named.
        if (choice.rule == alternateStart || choice.option == -1 || TextOf(choice.rule).empty())
            continue;
        writer.WriteKey(choice.rule);
        writer.WriteString(TextOf(choice.option));
    }
}
