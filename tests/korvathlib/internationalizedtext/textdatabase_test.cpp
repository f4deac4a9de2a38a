// Tests of the text database: rows and duplicates, variants and their choice, undefined keys, publishing.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/table.h"
#include "tests/support/logcapture.h"
#include "tests/support/textdatabase.h"

namespace {

std::vector<std::string> LinesOn(const CLogCapture& log, uint32_t channel)
{
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        if (line.channel == channel)
            lines.push_back(line.text);
    }
    return lines;
}

TEST(TextDatabaseTest, TheFirstDefinitionWinsAtStartUp)
{
    CLogCapture log;
    CInstalledTextDatabase database("K;First;\nK;Second;\n");
    EXPECT_EQ(database.Render("K"), "First");
    EXPECT_EQ(LinesOn(log, LOG_TEXT_WARNINGS), std::vector<std::string>{"Duplicate text-key \"K\".\n"});
    database->AddEntries(CTable("K;Second;\n", LANGUAGE_ENGLISH), LANGUAGE_ENGLISH, true);
    EXPECT_EQ(database.Render("K"), "Second");
}

TEST(TextDatabaseTest, RowTextsAndTheirEscapes)
{
    CLogCapture log;
    CInstalledTextDatabase database("EMPTY;;;\nLINES;A\\nB;\nTAB;A\\tB;\nSTAR;*;\nEND;ends\\;\n", LANGUAGE_FRENCH);
    EXPECT_EQ(database.Render("EMPTY"), "EMPTY");
    EXPECT_EQ(database.Render("LINES"), "A\nB");
    EXPECT_EQ(database.Render("TAB"), "A\\tB");
    EXPECT_EQ(database.Render("STAR"), "");
    EXPECT_EQ(database.Render("END"), "ends\\");
    EXPECT_EQ(LinesOn(log, LOG_TEXT_WARNINGS), std::vector<std::string>{"Empty key \"EMPTY\" found.\n"});
}

TEST(TextDatabaseTest, AnEmptyKeyRowGoesToTheDefaultEntry)
{
    CInstalledTextDatabase database(";Default text;\n");
    EXPECT_EQ(database->FindOrAddEntry(""), database->GetDefaultEntry());
    EXPECT_EQ(database.Render(""), "Default text");
    CInstalledTextDatabase empty;
    EXPECT_EQ(empty.Render(""), "");
    EXPECT_EQ(empty->FindEntry(""), nullptr);
}

TEST(TextDatabaseTest, VariantsAreCutAtTildesOutsideTags)
{
    // clang-format off
    CInstalledTextDatabase database("TWO;x~y;\n"
                                    "COUNT;one\xBDSINGULAR~many\xBDPLURAL;\n"
                                    "TAG;$A~B$;\n"
                                    "BLOCK;\x80" "a~b|PLURAL\x80;\n"
                                    "TRAIL;x~;\n");
    // clang-format on
    EXPECT_EQ(database->FindEntry("TWO")->GetVariants().size(), 2u);
    EXPECT_EQ(database.Render("TWO"), "x");
    EXPECT_EQ(database.Render("COUNT", MakeTextForm(LANGUAGE_ENGLISH, 0)), "one");
    EXPECT_EQ(database.Render("COUNT", MakeTextForm(LANGUAGE_ENGLISH, 1)), "many");
    EXPECT_EQ(database->FindEntry("COUNT")->GetVariants()[1].m_Form, MakeTextForm(LANGUAGE_ENGLISH, 1));
    EXPECT_EQ(database->FindEntry("TAG")->GetVariants().size(), 1u);
    EXPECT_EQ(database->FindEntry("BLOCK")->GetVariants().size(), 1u);
    EXPECT_EQ(database.Render("BLOCK"), "a~b");
    EXPECT_EQ(database->FindEntry("TRAIL")->GetVariants().size(), 2u);
}

TEST(TextDatabaseTest, TheBestScoringVariantIsChosenEarliestFirst)
{
    CTextDatabase database;
    CTextEntry* entry = database.FindOrAddEntry("K");
    entry->AddVariant("french", MakeTextForm(LANGUAGE_FRENCH), false);
    entry->AddVariant("neutral plural", MakeTextForm(0, 1), false);
    entry->AddVariant("neutral", MakeTextForm(0), false);
    entry->AddVariant("english plural", MakeTextForm(LANGUAGE_ENGLISH, 1), false);
    entry->AddVariant("english", MakeTextForm(LANGUAGE_ENGLISH), false);
    entry->AddVariant("english again", MakeTextForm(LANGUAGE_ENGLISH), false);
    const CLocalizedText text(entry);
    EXPECT_EQ(text.GetText(MakeTextForm(LANGUAGE_ENGLISH)), "english");
    EXPECT_EQ(text.GetText(MakeTextForm(LANGUAGE_ENGLISH, 1)), "english plural");
    EXPECT_EQ(text.GetText(MakeTextForm(LANGUAGE_GERMAN)), "neutral");
    EXPECT_EQ(text.GetText(MakeTextForm(LANGUAGE_GERMAN, 1)), "neutral plural");
    EXPECT_EQ(text.GetText(MakeTextForm(LANGUAGE_FRENCH)), "french");
    // Language 0 asks for nothing in particular: every variant gets 999, and equal languages 1000 more.
    EXPECT_EQ(text.GetText(MakeTextForm(0)), "neutral");
}

TEST(TextDatabaseTest, ASingleVariantIsTakenWhateverItsForm)
{
    CTextDatabase database;
    database.FindOrAddEntry("K")->AddText("deutsch", LANGUAGE_GERMAN, false);
    EXPECT_EQ(database.GetLocalizedText("K").GetText(MakeTextForm(LANGUAGE_ENGLISH, 1, 2, 2)), "deutsch");
}

TEST(TextDatabaseTest, ReplacingOverwritesTheFirstVariantOfTheLanguage)
{
    CTextDatabase database;
    CTextEntry* entry = database.FindOrAddEntry("K");
    entry->AddText("old", LANGUAGE_ENGLISH, false);
    entry->AddText("a~b", LANGUAGE_ENGLISH, true);
    ASSERT_EQ(entry->GetVariants().size(), 3u);
    EXPECT_EQ(database.GetLocalizedText("K").GetText(MakeTextForm(LANGUAGE_ENGLISH)), "b");
}

TEST(TextDatabaseTest, UndefinedKeysAreReportedOnceRowsWereAdded)
{
    CTextDatabase fresh;
    {
        CLogCapture log;
        EXPECT_EQ(fresh.GetLocalizedText("BEFORE").GetText(MakeTextForm(1)), "");
        EXPECT_TRUE(log.Lines().empty());
    }
    CInstalledTextDatabase database("KNOWN;Known;\n");
    CLogCapture log;
    EXPECT_EQ(database->FindEntry("NEW"), nullptr);
    EXPECT_EQ(database->CreateText("NEW").GetText(MakeTextForm(1)), "NEW");
    EXPECT_EQ(database->CreateText("NEW").GetText(MakeTextForm(1)), "NEW");
    EXPECT_NE(database->FindEntry("NEW"), nullptr);
    EXPECT_EQ(database->GetLocalizedText("PLAIN").GetText(MakeTextForm(1)), "");
    EXPECT_EQ(database->CreateText("PLAIN").GetText(MakeTextForm(1)), "");
    EXPECT_EQ(database->CreateText("$A$ tag").GetText(MakeTextForm(1)), "NO_TEXT_FOR_KEY A tag");
    EXPECT_EQ(LinesOn(log, LOG_TEXT_WARNINGS),
              (std::vector<std::string>{"'NEW' not defined!\n", "'PLAIN' not defined!\n", "'$A$ tag' not defined!\n"}));
}

TEST(TextDatabaseTest, KeyTextsStayWithTheDatabase)
{
    CInstalledTextDatabase database("KEY;text;\n");
    const char* stored = database->FindKeyText("KEY");
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored, "KEY");
    for (int i = 0; i < 1000; ++i)
        database->FindOrAddEntry("MORE_" + std::to_string(i));
    EXPECT_EQ(database->FindKeyText("KEY"), stored);
    EXPECT_EQ(database->FindKeyText("OTHER"), nullptr);
    EXPECT_EQ(database->GetKeyCount(), 1001);
}

TEST(TextDatabaseTest, LanguageZeroKeepsEveryRepeatedRow)
{
    CLogCapture log;
    CTextDatabase database(CTable("K;a;\nK;b;\n", 0), 0);
    EXPECT_EQ(database.FindEntry("K")->GetVariants().size(), 2u);
    for (const std::string& line : LinesOn(log, LOG_TEXT_WARNINGS))
        EXPECT_EQ(line.find("Duplicate"), std::string::npos) << line;
}

TEST(TextDatabaseTest, CreateTextDatabaseInstallsTheUsersColumn)
{
    CLogCapture log;
    CreateTextDatabase("#CODE;ENGLISH;FRENCH;\nHELLO;Hello;Bonjour;\nONLY;Only English;;\n", LANGUAGE_FRENCH);
    {
        const CTextDatabaseLock lock;
        CTextDatabase* database = CTextDatabase::GetInstance();
        EXPECT_EQ(database->GetLocalizedText("HELLO").GetText(MakeTextForm(LANGUAGE_FRENCH)), "Bonjour");
        EXPECT_EQ(database->GetLocalizedText("ONLY").GetText(MakeTextForm(LANGUAGE_FRENCH)), "Only English");
        EXPECT_EQ(database->FindEntry("HELLO")->GetVariants()[0].m_Form.m_Language, LANGUAGE_FRENCH);
    }
    EXPECT_EQ(LinesOn(log, LOG_KERNEL_RELEASE), (std::vector<std::string>{"Create table\n", "Create text database\n"}));
    CTextDatabase::SetInstance(nullptr);
}

// A database is built privately and published whole: readers see the old texts or the new ones,
// never a database half built or already deleted.
TEST(TextDatabaseTest, LookUpsNeverMeetARebuild)
{
    CTextDatabase::SetInstance(nullptr);
    std::atomic<bool> done = false;
    std::thread builder([&done] {
        for (int i = 0; i < 50; ++i) {
            std::string text;
            for (int k = 0; k < 2000; ++k)
                text += "KEY_" + std::to_string(k) + ";Text " + std::to_string(i % 2) + ";\n";
            CreateTextDatabase(text, LANGUAGE_ENGLISH);
        }
        done = true;
    });
    int32_t seen = 0;
    while (!done || seen == 0) {
        const CTextDatabaseLock lock;
        const CString text = CTextDatabase::GetInstance()->GetLocalizedText("KEY_1999").GetText(MakeTextForm(1));
        ASSERT_TRUE(text == "Text 0" || text == "Text 1" || text.empty()) << text;
        seen += text.empty() ? 0 : 1;
    }
    builder.join();
    CTextDatabase::SetInstance(nullptr);
}

}  // namespace
