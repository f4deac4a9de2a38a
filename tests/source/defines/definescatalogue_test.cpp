// Tests of the catalogue of game constants: its size, groups and kinds, and the compiled defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "source/defines/defines.h"

namespace {
int64_t RawValue(const SDefineEntry& entry)
{
    switch (entry.kind) {
    case DEFINE_FIXED:
        return static_cast<const CFixedPoint*>(entry.variable)->GetRaw();
    case DEFINE_FIXED64:
        return static_cast<const CFixedPoint64*>(entry.variable)->GetRaw();
    case DEFINE_INT:
        return *static_cast<const int32_t*>(entry.variable);
    case DEFINE_FLOAT:
        return *static_cast<const float*>(entry.variable) != 0.0f;
    case DEFINE_TEXT:
        return !static_cast<const CString*>(entry.variable)->empty();
    }
    return 0;
}
}  // namespace

TEST(DefinesCatalogueTest, GroupsInReadingOrderWithTheirKinds)
{
    struct SGroup
    {
        const char* name;
        int fixed, fixed64, integer, floating, text;
    };
    const SGroup groups[] = {
        {"NDiplomacy", 87, 0, 52, 0, 0},    {"NCouncil", 0, 0, 15, 0, 1},          {"NSociety", 0, 0, 3, 0, 0},
        {"NInfamy", 13, 0, 0, 0, 0},        {"NCharacter", 27, 1, 61, 0, 0},       {"NTitle", 11, 0, 23, 0, 0},
        {"NReligion", 22, 0, 8, 0, 0},      {"NEconomy", 38, 3, 14, 0, 0},         {"NDecadence", 9, 0, 1, 0, 0},
        {"NNomad", 18, 2, 15, 0, 0},        {"NMilitary", 133, 4, 66, 0, 0},       {"NTechnology", 12, 0, 3, 0, 0},
        {"NDisease", 15, 0, 2, 0, 0},       {"NGraphics", 1, 0, 7, 5, 2},          {"NEngine", 1, 0, 8, 0, 0},
        {"NAI", 35, 0, 73, 2, 0},           {"NFrontend", 0, 0, 2, 41, 0},         {"NEndGame", 0, 0, 30, 0, 0},
        {"NRulerDesigner", 34, 0, 3, 0, 0}, {"NLearningScenario", 0, 0, 36, 0, 0}, {"NWonders", 1, 0, 2, 0, 0},
    };
    const std::span<const SDefineEntry> entries = GetDefineEntries();
    ASSERT_EQ(entries.size(), 942u);
    size_t next = 0;
    for (const SGroup& group : groups) {
        int counts[5] = {};
        while (next < entries.size() && std::strcmp(entries[next].group, group.name) == 0)
            ++counts[entries[next++].kind];
        EXPECT_EQ(counts[DEFINE_FIXED], group.fixed) << group.name;
        EXPECT_EQ(counts[DEFINE_FIXED64], group.fixed64) << group.name;
        EXPECT_EQ(counts[DEFINE_INT], group.integer) << group.name;
        EXPECT_EQ(counts[DEFINE_FLOAT], group.floating) << group.name;
        EXPECT_EQ(counts[DEFINE_TEXT], group.text) << group.name;
    }
    EXPECT_EQ(next, entries.size());

    std::set<std::string> keys;
    std::set<void*> variables;
    for (const SDefineEntry& entry : entries) {
        EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
        EXPECT_TRUE(variables.insert(entry.variable).second) << entry.key;
    }
}

TEST(DefinesCatalogueTest, CompiledDefaultsBeforeTheFirstLoad)
{
    ResetDefines();
    int withDefault = 0;
    for (const SDefineEntry& entry : GetDefineEntries())
        withDefault += RawValue(entry) != 0;
    EXPECT_EQ(withDefault, 96);

    using namespace NDefines;
    EXPECT_EQ(NCharacter::AGE_OF_ADULTHOOD_MALE, 16);
    EXPECT_EQ(NCharacter::MAX_CHILD_BIRTH_AGE, 45);
    EXPECT_EQ(NCharacter::NATURAL_DEATH_CHANCE_AGE_100, 8160);
    EXPECT_EQ(NCharacter::TREASURY_CHANCE_TO_DISAPPEAR_STANDARD.GetRaw(), 50);
    EXPECT_EQ(NReligion::REFORM_RELIGION_PIETY_COST.GetRaw(), 500000);
    EXPECT_EQ(NDiplomacy::TRIBUTARY_UPRISING_AI_WEAK_MALUS, -50);
    EXPECT_EQ(NDiplomacy::TRIBUTARY_UPRISING_AI_STRONG_LEVEL.GetRaw(), 1500);
    EXPECT_EQ(NEconomy::OVERSIZED_COURT_UPKEEP_COST.GetRaw(), 35);
    EXPECT_EQ(NEconomy::OVERSIZED_COURT_PRESTIGE_GAIN.GetRaw(), 27);
    EXPECT_EQ(NWonders::NON_SARQUEL_COST_MULTIPLIER.GetRaw(), 600);
    EXPECT_EQ(NAI::AI_WONDER_RESUME_THRESHOLD.GetRaw(), 200000);
    EXPECT_EQ(NEngine::HEALTH_IMMUNITY_TO_PRUNING.GetRaw(), 10000);
    EXPECT_EQ(NMilitary::DAYS_BEFORE_FIRST_COMBAT_EVENT, 5);
    EXPECT_EQ(NCharacter::DYNAMIC_MERCENARY_HEIR_WEALTH_MULT.GetRaw(), 0);
    EXPECT_EQ(NFrontend::CAMERA_LOOKAT_X, 0.0f);
    EXPECT_TRUE(NCouncil::REGENCY_VOTING.empty());
    for (std::span<CFixedPoint> table : GetBuiltKeyTables()) {
        for (CFixedPoint value : table)
            EXPECT_EQ(value.GetRaw(), 0);
    }
    EXPECT_TRUE(RegencyVotingLaws.empty());
}

TEST(DefinesCatalogueTest, BuiltKeyTableSizes)
{
    const size_t sizes[] = {78 * 7, 12 * 5, 8, 8, 8, 24, 24};
    const std::array<std::span<CFixedPoint>, 7> tables = GetBuiltKeyTables();
    for (size_t i = 0; i < tables.size(); ++i)
        EXPECT_EQ(tables[i].size(), sizes[i]) << i;
    EXPECT_STREQ(NDefines::INTERACTION_COST_KEYS[0], "IMPRISON_CHARACTER_INTERACTION");
    EXPECT_STREQ(NDefines::INTERACTION_COST_KEYS[77], "CALL_IN_FAVOR_SUCCESSION_VOTE_INTERACTION");
}
