// Game rules: the rule definitions of common/game_rules (CGameRuleDatabase) and one campaign's choices
// among their options (CGameRules), which every subsystem asks which option a rule has.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"
#include "source/gameruletypes.h"

// Rule keys and option keys are keyword ids of the token registry, which stay the same for the whole run;
// their texts appear only in files and localisation keys. Everything here runs on the main thread.

class CGameRuleOption : public CPersistent
{
public:
    // name (the option's key), text and desc (localisation keys), achievements and alt_start_achievements.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // -1 until its name is read.
    int32_t m_Id = -1;
    CString m_Text;
    CString m_Description;
    // Whether choosing the option still allows achievements, in normal and in random-world games.
    bool m_Achievements = true;
    bool m_AltStartAchievements = true;
};

class CGameRule : public CPersistent
{
public:
    explicit CGameRule(int32_t id) : m_Id(id) {}

    // name, group (repeatable), dlc, alt_start_default and option (repeatable, in file order).
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The first option with the id, or null.
    const CGameRuleOption* FindOption(int32_t id) const;
    // 0, or in random-world choices the position of the option named by alt_start_default.
    int32_t GetDefaultOptionIndex(bool randomWorld) const;

    int32_t m_Id;
    // The keyword id of alt_start_default, 0 when absent.
    int32_t m_AltStartDefault = 0;
    std::vector<CGameRuleOption> m_Options;
    // Localisation key of the rule's title.
    CString m_Name;
    // The expansion the rule needs, when m_HasExpansionRequirement.
    CString m_Expansion;
    // Localisation keys of the groups the rules window filters by.
    std::vector<CString> m_Groups;
    bool m_HasExpansionRequirement = false;
    // True after a load; follows the active expansions from the first RefreshAvailability on.
    bool m_Available = true;
};

class CGameRuleDatabase
{
public:
    // The program's definitions, empty until loaded.
    static CGameRuleDatabase& Instance();

    // Discards the definitions and reads every ".txt" file of common/game_rules: each top-level key with a
    // block is a rule, a key defined twice is kept twice; anything else is reported and skipped. Leaves
    // every CGameRules as it is.
    void Load();
    // The definition read first with the id; null when there is none, or when it is unavailable and
    // unavailable rules are not included.
    const CGameRule* FindRule(int32_t id, bool includeUnavailable) const;
    // Every rule without an expansion requirement is available; one with a requirement while its expansion
    // is known and active. Then the groups are rebuilt.
    void RefreshAvailability();
    // RULE_GROUP_ALL, then the distinct groups of the available rules in rule id order.
    void RebuildGroups();
    std::vector<CString> GetGroups() const { return m_Groups; }

    // The rule ids in the order the definitions were read, a rule defined twice twice: what lists rules to
    // the player walks.
    const std::vector<int32_t>& GetRuleOrder() const { return m_RuleOrder; }
    // Sorted by rule id, of one id the one read first first.
    const std::vector<CGameRule>& GetRules() const { return m_Rules; }

private:
    std::vector<CGameRule> m_Rules;
    std::vector<int32_t> m_RuleOrder;
    std::vector<CString> m_Groups;
};

// One set of choices: overrides on top of each rule's default option, whether they are random-world
// choices, and the values of the rules read most often, cached as plain bytes and numbers.
class CGameRules : public CPersistent
{
public:
    explicit CGameRules(bool randomWorld = false);

    // The option chosen for the rule: its override when the rule is available, else its default option;
    // -1 when no rule has the id or the rule has no option. An override's option is returned as stored,
    // even when the rule has no such option.
    int32_t GetOption(int32_t rule) const;
    // Records the choice (choosing the default removes the override), then recomputes the cached values.
    // A rule that is unknown, unavailable or without options records nothing.
    void SetOption(int32_t rule, int32_t option);
    void RemoveOverride(int32_t rule);
    // False when an override of an available rule chooses a known option that forbids achievements in this
    // kind of game.
    bool AreAchievementsAllowed() const;
    void CacheFlags();

    // Merges the overrides into the list: an entry of the same rule takes the option, others are appended.
    void CopyOverridesTo(std::vector<SGameRuleChoice>& choices) const;
    // The choices become the overrides as they are; then the cached values are recomputed.
    void TakeOverrides(const std::vector<SGameRuleChoice>& choices);
    // For a new game: no overrides, normal choices, the cached values recomputed.
    void Reset();
    // rule = "option" per override, without the block and without alternate_start.
    void WriteOverrides(CScriptWriter& writer) const;

    // alternate_start = yes or no, then the overrides.
    void WriteMembers(CScriptWriter& writer) const override;
    // alternate_start, or a rule key with an option key. A rule the definitions do not have is reported
    // "Unexpected"; choosing the first option for a rule without an override stores nothing.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // The cached values follow what was read, also when the block had errors (which skip AfterRead).
    int32_t Read(CParser& parser) override;
    // Recomputes the cached values.
    int32_t AfterRead() override;

    const std::vector<SGameRuleChoice>& GetOverrides() const { return m_Overrides; }
    bool IsRandomWorld() const { return m_RandomWorld != 0; }

    // The cached values: a rule "not off" has no option (-1) or an option other than off.
    // demesne_size and vassal_limit: unlimited 1, quartered 2, half 3, else 0.
    int32_t GetDemesneSizeMode() const { return m_DemesneSizeMode; }
    int32_t GetVassalLimitMode() const { return m_VassalLimitMode; }
    // provincial_revolts: rare 1, none 2, else 0.
    int32_t GetProvincialRevoltsMode() const { return m_ProvincialRevoltsMode; }
    // wonder_rule_historical: on 0, off 1, restricted 2; any other option leaves it.
    int32_t GetHistoricalWondersMode() const { return m_HistoricalWondersMode; }
    bool HasDefensivePacts() const { return m_DefensivePacts != 0; }
    bool DoNonAggressionPactsBlockFactions() const { return m_NonAggressionPactsBlockFactions != 0; }
    // gender is all, or historical.
    bool IsGenderAll() const { return m_GenderAll != 0; }
    bool IsGenderHistorical() const { return m_GenderHistorical != 0; }
    bool HasDefensiveAttrition() const { return m_DefensiveAttrition != 0; }
    bool HasRegencies() const { return m_Regencies != 0; }
    bool HasShatteredRetreat() const { return m_ShatteredRetreat != 0; }
    bool HasDiplomaticRange() const { return m_DiplomaticRange != 0; }
    // diplo_range is restricted.
    bool IsDiplomaticRangeRestricted() const { return m_DiplomaticRangeRestricted != 0; }
    bool HasMatrilinealMarriages() const { return m_MatrilinealMarriages != 0; }
    // raiding is unrestricted.
    bool IsRaidingUnrestricted() const { return m_RaidingUnrestricted != 0; }
    bool HasRaiding() const { return m_Raiding != 0; }
    bool HasCulturalTitleNames() const { return m_CulturalTitleNames != 0; }
    bool HasArmyMovementLock() const { return m_ArmyMovementLock != 0; }
    bool HasWonders() const { return m_Wonders != 0; }
    bool HasCourtLimit() const { return m_CourtLimit != 0; }

private:
    SGameRuleChoice* FindOverride(int32_t rule);
    void SetOverride(int32_t rule, int32_t option);

    std::vector<SGameRuleChoice> m_Overrides;
    int32_t m_DemesneSizeMode = 0;
    int32_t m_VassalLimitMode = 0;
    int32_t m_ProvincialRevoltsMode = 0;
    int32_t m_HistoricalWondersMode = 0;
    uint8_t m_DefensivePacts = 1;
    uint8_t m_NonAggressionPactsBlockFactions = 1;
    uint8_t m_GenderAll = 0;
    uint8_t m_GenderHistorical = 0;
    uint8_t m_DefensiveAttrition = 1;
    uint8_t m_Regencies = 1;
    uint8_t m_ShatteredRetreat = 1;
    uint8_t m_DiplomaticRange = 1;
    uint8_t m_DiplomaticRangeRestricted = 0;
    uint8_t m_MatrilinealMarriages = 1;
    uint8_t m_RaidingUnrestricted = 1;
    uint8_t m_Raiding = 1;
    uint8_t m_CulturalTitleNames = 1;
    uint8_t m_ArmyMovementLock = 1;
    uint8_t m_RandomWorld;
    uint8_t m_Wonders = 1;
    uint8_t m_CourtLimit = 1;
};

// rule = "option" per choice, skipping alternate_start and ids without text: the form of the overrides in
// saves and of the choices in the user settings.
void WriteGameRuleChoices(CScriptWriter& writer, const std::vector<SGameRuleChoice>& choices);
