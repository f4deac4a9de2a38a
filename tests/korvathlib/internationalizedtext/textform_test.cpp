// Tests of text forms: form names, their parsing and printing, and the language table.
#include <gtest/gtest.h>

#include "korvathlib/internationalizedtext/textform.h"
#include "tests/support/textdatabase.h"

namespace {

TEST(TextFormTest, ParseAppliesNamesLeftToRight)
{
    const struct
    {
        const char* names;
        CTextForm form;
    } cases[] = {
        {"", MakeTextForm(0, 0, 0, 0)},
        {"PLURAL|FEMININE", MakeTextForm(0, 1, 0, 1)},
        {"FEMININE|MASCULINE", MakeTextForm(0, 0, 0, 0)},
        {"INDIRECT_OBJECT||NEUTER", MakeTextForm(0, 0, 2, 2)},
        {"plural|DIRECT_OBJECT|ENGLISH", MakeTextForm(0, 0, 1, 0)},
        {"SINGULAR|PLURAL|SUBJECT", MakeTextForm(0, 1, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseTextForm(c.names), c.form) << c.names;
}

TEST(TextFormTest, ToStringNamesNumberGenderCaseAndNeverTheLanguage)
{
    EXPECT_EQ(MakeTextForm(3, 0, 0, 0).ToString(), "");
    EXPECT_EQ(MakeTextForm(1, 1, 1, 1).ToString(), "PLURAL|FEMININE|DIRECT_OBJECT");
    EXPECT_EQ(MakeTextForm(0, 0, 2, 0).ToString(), "INDIRECT_OBJECT");
    for (const char* names : {"PLURAL|NEUTER|INDIRECT_OBJECT", "FEMININE", "DIRECT_OBJECT"})
        EXPECT_EQ(ParseTextForm(names).ToString(), names);
}

TEST(TextFormTest, LanguageNamesAndCodes)
{
    EXPECT_EQ(GetLanguageName(0), "CODE");
    EXPECT_EQ(GetLanguageCode(0), "CODE");
    EXPECT_EQ(GetLanguageName(LANGUAGE_ENGLISH), "ENGLISH");
    EXPECT_EQ(GetLanguageCode(LANGUAGE_ENGLISH), "en");
    EXPECT_EQ(GetLanguageName(LANGUAGE_PORTUGESE), "PORTUGESE");
    EXPECT_EQ(GetLanguageCode(LANGUAGE_CZECH), "cs");
    EXPECT_EQ(GetLanguageName(LANGUAGE_FINNISH), "FINNISH");
    EXPECT_EQ(GetLanguageCode(LANGUAGE_FINNISH), "fi");
    EXPECT_EQ(GetLanguageName(14), "");
    EXPECT_EQ(GetLanguageCode(-1), "");
    EXPECT_EQ(GetNumberName(1), "PLURAL");
    EXPECT_EQ(GetCaseName(2), "INDIRECT_OBJECT");
    EXPECT_EQ(GetGenderName(2), "NEUTER");
    EXPECT_EQ(GetGenderName(3), "");
}

}  // namespace
