// Tests of text forms: form names, their parsing and printing, and the language table.
#include <gtest/gtest.h>

#include "korvathlib/internationalizedtext/textform.h"

namespace {

CTextForm Form(int32_t language, int32_t number, int32_t grammaticalCase, int32_t gender)
{
    CTextForm form;
    form.m_Language = language;
    form.m_Number = number;
    form.m_Case = grammaticalCase;
    form.m_Gender = gender;
    return form;
}

TEST(TextFormTest, ParseAppliesNamesLeftToRight)
{
    const struct
    {
        const char* names;
        CTextForm form;
    } cases[] = {
        {"", Form(0, 0, 0, 0)},
        {"PLURAL|FEMININE", Form(0, 1, 0, 1)},
        {"FEMININE|MASCULINE", Form(0, 0, 0, 0)},
        {"INDIRECT_OBJECT||NEUTER", Form(0, 0, 2, 2)},
        {"plural|DIRECT_OBJECT|ENGLISH", Form(0, 0, 1, 0)},
        {"SINGULAR|PLURAL|SUBJECT", Form(0, 1, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseTextForm(c.names), c.form) << c.names;
}

TEST(TextFormTest, ToStringNamesNumberGenderCaseAndNeverTheLanguage)
{
    EXPECT_EQ(Form(3, 0, 0, 0).ToString(), "");
    EXPECT_EQ(Form(1, 1, 1, 1).ToString(), "PLURAL|FEMININE|DIRECT_OBJECT");
    EXPECT_EQ(Form(0, 0, 2, 0).ToString(), "INDIRECT_OBJECT");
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
