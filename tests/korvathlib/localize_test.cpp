// Tests of the look-up functions: defined, undefined and empty keys, and the user's language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/localize.h"
#include "korvathlib/systemsettings.h"
#include "tests/support/logcapture.h"
#include "tests/support/textdatabase.h"

namespace {

size_t CountNotDefined(const CLogCapture& log, const std::string& key)
{
    size_t count = 0;
    for (const auto& line : log.Lines())
        count += line.channel == LOG_TEXT_WARNINGS && line.text == "'" + key + "' not defined!\n" ? 1 : 0;
    return count;
}

TEST(LocalizeTest, DefinedKeys)
{
    CInstalledTextDatabase database("GREETING;Hello $WHO$;\nSTAR;*;\nENGLISH;English;\n");
    EXPECT_EQ(Localize("GREETING"), "Hello NO_TEXT_FOR_KEY WHO");
    EXPECT_EQ(LocalizeKnownKey("GREETING"), "Hello NO_TEXT_FOR_KEY WHO");
    EXPECT_TRUE(HasLocalization("GREETING"));
    CLocalizedText text = GetLocalizedText("GREETING");
    text.AddVariable("WHO", CString("Aldric"));
    EXPECT_EQ(Localize(text), "Hello Aldric");
    // A text that renders empty shows its key through Localize only.
    EXPECT_EQ(Localize("STAR"), "STAR");
    EXPECT_EQ(LocalizeKnownKey("STAR"), "");
    EXPECT_EQ(LocalizeLanguageName(LANGUAGE_ENGLISH), "English");
}

TEST(LocalizeTest, UndefinedKeysAreEnteredOnlyByLocalizeAndGetLocalizedText)
{
    CInstalledTextDatabase database("KNOWN;Known;\n");
    CLogCapture log;
    EXPECT_EQ(LocalizeKnownKey("MISSING"), "MISSING");
    EXPECT_FALSE(HasLocalization("MISSING"));
    EXPECT_EQ(Localize("MISSING"), "MISSING");
    EXPECT_EQ(Localize("MISSING"), "MISSING");
    EXPECT_EQ(CountNotDefined(log, "MISSING"), 1u);
    EXPECT_TRUE(HasLocalization("MISSING"));
    EXPECT_EQ(LocalizeKnownKey("MISSING"), "");
    EXPECT_EQ(Localize(GetLocalizedText("ALSO_MISSING")), "");
    EXPECT_EQ(CountNotDefined(log, "ALSO_MISSING"), 1u);
    EXPECT_TRUE(HasLocalization("ALSO_MISSING"));
    EXPECT_EQ(LocalizeLanguageName(LANGUAGE_GERMAN), "GERMAN");
}

TEST(LocalizeTest, TheEmptyKey)
{
    {
        CInstalledTextDatabase database("KNOWN;Known;\n");
        CLogCapture log;
        EXPECT_EQ(Localize(""), "");
        EXPECT_EQ(LocalizeKnownKey(""), "");
        EXPECT_FALSE(HasLocalization(""));
        EXPECT_EQ(GetLocalizedText("").GetEntry(), database->GetDefaultEntry());
        EXPECT_EQ(LocalizeLanguageName(14), "");
        EXPECT_EQ(Localize(static_cast<const char*>(nullptr)), "");
        EXPECT_TRUE(log.Lines().empty());
    }
    CInstalledTextDatabase database(";Default;\n");
    EXPECT_EQ(Localize(""), "Default");
    EXPECT_EQ(LocalizeLanguageName(-1), "Default");
    EXPECT_EQ(LocalizeKnownKey(""), "");
}

TEST(LocalizeTest, ADatabaseIsCreatedOnFirstUse)
{
    CTextDatabase::SetInstance(nullptr);
    CLogCapture log;
    EXPECT_EQ(Localize("ANYTHING"), "ANYTHING");
    EXPECT_TRUE(HasLocalization("ANYTHING"));
    // Nothing was loaded yet, so nothing is reported.
    EXPECT_TRUE(log.Lines().empty());
    CTextDatabase::SetInstance(nullptr);
}

TEST(LocalizeTest, TextsAreShownInTheUsersLanguage)
{
    CInstalledTextDatabase database("HELLO;Hello;Bonjour;\n");
    database->AddEntries(CTable("HELLO;Hello;Bonjour;\n", LANGUAGE_FRENCH), LANGUAGE_FRENCH, true);
    EXPECT_EQ(GetUserTextForm().m_Language, LANGUAGE_ENGLISH);
    EXPECT_EQ(Localize("HELLO"), "Hello");
    CSystemSettings settings;
    settings.GetGuiSettings().m_Language = LANGUAGE_FRENCH;
    CSystemSettings::Install(&settings);
    EXPECT_EQ(Localize("HELLO"), "Bonjour");
    CSystemSettings::Install(nullptr);
}

}  // namespace
