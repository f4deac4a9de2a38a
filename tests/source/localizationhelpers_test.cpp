// Tests of the localisation helpers and the tooltip text record.
#include <gtest/gtest.h>

#include <utility>

#include "korvathlib/localize.h"
#include "source/localizationhelpers.h"
#include "source/tooltiptext.h"
#include "tests/support/textdatabase.h"

namespace {

TEST(LocalizationHelpersTest, VariablesAreReplacedByName)
{
    CInstalledTextDatabase texts("LAG_PAUSE;$PLAYER$ is too far behind.;\nWAR_NAME;$WHO$ against $WHOM$;\n"
                                 "DAYS_LEFT;$WHO$: $NUM$ days;\nSTAR;*;\n");
    struct SCase
    {
        CString result;
        const char* expected;
    };
    const SCase cases[] = {
        {LocalizeWithVar("LAG_PAUSE", "PLAYER", "Aldwin"), "Aldwin is too far behind."},
        {LocalizeWithVar("LAG_PAUSE", "PLAYER", "Brun"), "Brun is too far behind."},
        {LocalizeStringKeyWithVar("LAG_PAUSE", "PLAYER", "Cora"), "Cora is too far behind."},
        {LocalizeWith2Vars("WAR_NAME", "WHO", "Varrow", "WHOM", "Esmer"), "Varrow against Esmer"},
        {LocalizeStringKeyWith2Vars("WAR_NAME", "WHOM", "Esmer", "WHO", "Varrow"), "Varrow against Esmer"},
        {LocalizeStringKeyWithVarAndInt("DAYS_LEFT", "WHO", "Osric", "NUM", 3), "Osric: 3 days"},
        // A translation that is exactly "*" is no text, whatever the variables.
        {LocalizeWithVar("STAR", "PLAYER", "Aldwin"), ""},
        {LocalizeWith2Vars("STAR", "A", "1", "B", "2"), ""},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.result, c.expected);
}

TEST(LocalizationHelpersTest, KeyWithoutTranslationGivesTheKeyAndIsEntered)
{
    CInstalledTextDatabase texts("KNOWN;Known;\n");
    EXPECT_FALSE(HasLocalization("LAG_UNKNOWN"));
    EXPECT_EQ(LocalizeWithVar("LAG_UNKNOWN", "PLAYER", "Aldwin"), "LAG_UNKNOWN");
    EXPECT_TRUE(HasLocalization("LAG_UNKNOWN"));
    EXPECT_EQ(LocalizeWithVar("LAG_UNKNOWN", "PLAYER", "Aldwin"), "LAG_UNKNOWN");
    EXPECT_EQ(LocalizeStringKeyWithVarAndInt("NO_SUCH_KEY", "A", "b", "NUM", 2), "NO_SUCH_KEY");
}

TEST(TooltipTextTest, MovingTakesTheTextsAndCopiesTheRest)
{
    CTooltipText source;
    EXPECT_TRUE(source.m_FirstFlag);
    EXPECT_FALSE(source.m_SecondFlag);
    source.m_Text = "Varrow";
    source.m_Description = "A kingdom";
    source.m_SecondFlag = true;
    source.m_Number = 7;
    source.m_ThirdFlag = true;

    const CTooltipText copy(source);
    EXPECT_EQ(copy.m_Text, "Varrow");
    EXPECT_EQ(source.m_Text, "Varrow");

    CTooltipText moved(std::move(source));
    EXPECT_EQ(moved.m_Text, "Varrow");
    EXPECT_EQ(moved.m_Description, "A kingdom");
    EXPECT_TRUE(moved.m_SecondFlag);
    EXPECT_EQ(moved.m_Number, 7);
    EXPECT_TRUE(source.m_Text.empty());
    EXPECT_TRUE(source.m_Description.empty());
    EXPECT_EQ(source.m_Number, 7);
    EXPECT_TRUE(source.m_ThirdFlag);

    CTooltipText assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.m_Text, "Varrow");
    EXPECT_TRUE(moved.m_Text.empty());
    assigned = copy;
    EXPECT_EQ(assigned.m_Description, "A kingdom");
}

}  // namespace
