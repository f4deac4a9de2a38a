// Tests of the localisation scope context over a world of fakes: the command syntax, the saved scope of an
// expansion, the fall-backs, texts that name themselves, unmatched brackets, the work limits, and the owned
// script scope across copies.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/base/log/logchannel.h"
#include "tests/support/logcapture.h"
#include "tests/support/scopefakes.h"

namespace {

class LocalizationScopeContextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallScopeFakes();
        CLocalizationScopeContext::SetGameServices(&m_Services);
        m_Queen.liege = &m_Emperor;
        m_Emperor.liege = &m_Emperor;
        m_Services.m_Places["d_varrow"] = &m_Varrow;
    }
    void TearDown() override { CLocalizationScopeContext::SetGameServices(nullptr); }

    CString ExpandFor(SFakePerson& person, const char* text)
    {
        CLocalizationScopeContext context;
        context.SetObject(SCOPE_KIND_CHARACTER, &person);
        return context.Expand(text);
    }

    CFakeScopeServices m_Services;
    SFakePerson m_Emperor{"Aldric", "the emperor"};
    SFakePerson m_Queen{"Maelis", "a queen"};
    SFakePlace m_Varrow{"Varrow"};
};

TEST_F(LocalizationScopeContextTest, CommandsResolveLinksThenTheValueAndTextAroundThemStays)
{
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"[GetFirstName]", "Maelis"},
        {"Hail [Liege.GetFirstName]!", "Hail Aldric!"},
        {"[Liege.Liege.Liege.GetFirstName]", "Aldric"},
        // Names are case-sensitive: no value, no custom text, nothing.
        {"<[getfirstname]>", "<>"},
        // A link that matches nothing leaves the scope where it was.
        {"[Nobody.GetFirstName]", "Maelis"},
        // Unmatched brackets keep the rest of the text as written.
        {"Lady [Maelis", "Lady [Maelis"},
        {"[GetFirstName] of [the west", "Maelis of [the west"},
        {"a]b", "a]b"},
        {"", ""},
        {"[]", ""},
        // Global names: a place by its key.
        {"[d_varrow.GetName]", "Varrow"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ExpandFor(m_Queen, test.text), test.expected) << test.text;
}

TEST_F(LocalizationScopeContextTest, EveryCommandStartsFromTheScopeTheExpansionBeganWith)
{
    CLocalizationScopeContext context;
    context.SetObject(SCOPE_KIND_CHARACTER, &m_Queen);
    EXPECT_EQ(context.Expand("[Liege.GetFirstName] and [GetFirstName]"), "Aldric and Maelis");
    EXPECT_EQ(context.GetKind(), SCOPE_KIND_CHARACTER);
    EXPECT_EQ(context.GetObject(), &m_Queen);
}

TEST_F(LocalizationScopeContextTest, EmptySlotsNoScopeAndMissingVariables)
{
    SFakePerson orphan{"Tam", ""};
    // The liege link leads to an empty slot: a known value is "NULL", an unknown one empty.
    EXPECT_EQ(ExpandFor(orphan, "[Liege.GetFirstName]|[Liege.GetNothing]"), "NULL|");
    // A missing spouse leaves the scope.
    EXPECT_EQ(ExpandFor(orphan, "[Spouse.GetFirstName]"), "Tam");
    CLocalizationScopeContext none;
    EXPECT_EQ(none.Expand("x[GetFirstName]y"), "xy");
    EXPECT_EQ(ExpandFor(orphan, "[global_x.GetValue]"), "0");
    EXPECT_EQ(ExpandFor(orphan, "[global_x.GetName]"), "global_x");
    m_Services.m_Globals["global_gold"] = CVariableRecord{"global_gold", CFixedPoint::FromRaw(2500)};
    EXPECT_EQ(ExpandFor(orphan, "[global_gold.GetValue]"), "2.5");
}

TEST_F(LocalizationScopeContextTest, ContentTextsAreExpandedAgainUpToTheDepthLimit)
{
    // Inside it, a value of no script scope matches nothing.
    m_Queen.text = "<[GetFirstName]>";
    EXPECT_EQ(ExpandFor(m_Queen, "[GetText]"), "<>");
    // A text from content is expanded again with the object it belongs to as its script scope's ROOT.
    m_Queen.text = "[Root.Liege.GetFirstName]'s vassal";
    EXPECT_EQ(ExpandFor(m_Queen, "[GetText]"), "Aldric's vassal");
    // A text that names itself stops at the depth limit with an empty innermost level.
    m_Queen.text = "<[Root.GetText]>";
    const CString nested = ExpandFor(m_Queen, "[GetText]");
    EXPECT_EQ(nested, std::string(CLocalizationScopeContext::MaxDepth - 1, '<') +
                          std::string(CLocalizationScopeContext::MaxDepth - 1, '>'));
    // Custom texts give keys whose texts are expanded too.
    m_Services.m_Custom["GreetingSet"] = "Be welcome, [Root.GetFirstName]";
    EXPECT_EQ(ExpandFor(m_Queen, "[GreetingSet]"), "Be welcome, Maelis");
}

TEST_F(LocalizationScopeContextTest, ChosenNamesAreShownAsWrittenAndNeverExpandedAgain)
{
    SFakePerson trickster{"[GetFirstName][GetFirstName]", ""};
    EXPECT_EQ(ExpandFor(trickster, "[GetFirstName]"), "[GetFirstName][GetFirstName]");
    m_Queen.liege = &trickster;
    EXPECT_EQ(ExpandFor(m_Queen, "[Liege.GetName] rules"), "[GetFirstName][GetFirstName] rules");
    SFakePerson bracket{"Ser [Bold", ""};
    EXPECT_EQ(ExpandFor(bracket, "[GetFirstName] rides out"), "Ser [Bold rides out");
}

TEST_F(LocalizationScopeContextTest, TextsThatDoubleAtEveryLevelStopWithinTheWorkLimit)
{
    // Content that names itself twice would take 2^100 steps under the depth limit alone.
    m_Queen.text = "[Root.GetText][Root.GetText]";
    CLogCapture log;
    const int32_t scopesBefore = m_Services.m_Clones;
    const CString result = ExpandFor(m_Queen, "[GetText]");
    EXPECT_LE(result.size(), size_t(CLocalizationScopeContext::MaxExpansionLength));
    // Every command builds a scope: their number shows the work done.
    EXPECT_LE(m_Services.m_Clones - scopesBefore, 3 * CLocalizationScopeContext::MaxCommandsPerExpansion);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].channel, uint32_t(LOG_TEXT_WARNINGS));
    // Long outputs are cut at the length limit.
    m_Queen.text = std::string(40000, 'a');
    EXPECT_EQ(ExpandFor(m_Queen, "[GetText][GetText]").size(), size_t(CLocalizationScopeContext::MaxExpansionLength));
    // The limit is per expansion: the next one starts afresh.
    EXPECT_EQ(ExpandFor(m_Queen, "[GetFirstName]"), "Maelis");
}

TEST_F(LocalizationScopeContextTest, RootOfAScriptScopeAndOfACharacter)
{
    CScope scope;
    scope.m_Person = &m_Emperor;
    CLocalizationScopeContext fromScope;
    fromScope.SetScope(scope);
    EXPECT_EQ(fromScope.Expand("[Root.GetFirstName]"), "Aldric");
    // Without a script scope Root is a script-scope link that does nothing.
    EXPECT_EQ(ExpandFor(m_Queen, "[Root.GetFirstName]"), "Maelis");
}

TEST_F(LocalizationScopeContextTest, CopiesOwnTheirScriptScopeAndEachIsDeletedOnce)
{
    const int32_t before = CScope::Live();
    {
        CScope scope;
        scope.m_Person = &m_Queen;
        CLocalizationScopeContext first;
        first.SetScope(scope);
        CLocalizationScopeContext second(first);
        CLocalizationScopeContext third;
        third = second;
        third = third;
        EXPECT_NE(second.GetCurrentScriptScope(), first.GetCurrentScriptScope());
        EXPECT_EQ(second.GetObject(), second.GetCurrentScriptScope());
        EXPECT_EQ(third.Expand("[Root.GetFirstName]"), "Maelis");
        // Taking the owned scope again keeps it.
        first.SetScope(*first.GetCurrentScriptScope());
        EXPECT_EQ(first.Expand("[Root.GetFirstName]"), "Maelis");
    }
    EXPECT_EQ(CScope::Live(), before);
    EXPECT_EQ(m_Services.m_Clones, m_Services.m_Deletes);
}

TEST(ScopeTableTest, RowsMatchWholeNamesOnly)
{
    const CScopeTableEntry rows[] = {{"GetName", 3}, {"GetNameCap", 4}, {"GetFullName", 3}};
    int32_t id = 0;
    EXPECT_TRUE(FindScopeTableEntry(rows, 3, "GetNameCap", id));
    EXPECT_EQ(id, 4);
    EXPECT_TRUE(FindScopeTableEntry(rows, 3, "GetFullName", id));
    EXPECT_EQ(id, 3);
    for (const char* name : {"GetNam", "GetNameCapX", "getname", ""}) {
        EXPECT_FALSE(FindScopeTableEntry(rows, 3, name, id)) << name;
        EXPECT_EQ(id, -1);
    }
}

}  // namespace
