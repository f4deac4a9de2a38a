// Tests of the language screen: which languages it lists and in what order, what a click stores, and the
// screens without a list or without a supported language.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "korvathlib/graphics/button.h"
#include "korvathlib/graphics/guityperegistry.h"
#include "korvathlib/graphics/icon.h"
#include "korvathlib/graphics/listbox.h"
#include "korvathlib/graphics/spritetype.h"
#include "korvathlib/graphics/textbox.h"
#include "korvathlib/graphics/window.h"
#include "source/languageidler/languageidler.h"
#include "source/orvelgraphicalmap/gamegraphics.h"
#include "tests/source/vl_application/applicationfixture.h"

namespace {
std::string SampleFile(const std::string& relative)
{
    std::ifstream file(SampleWorldPath() + "/" + relative, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class LanguageIdlerTest : public CApplicationTest
{
protected:
    // The sample world's screen and pictures, with the test's own localisation.
    void Start(const std::string& localisation, bool withList = true)
    {
        m_Settings->GetGuiSettings().m_HasSetLanguage = false;
        for (const char* file : {"interface/languageselection.gfx", "gfx/interface/language/entry.dds",
                                 "gfx/interface/language/flag_english.dds", "gfx/interface/language/flag_french.dds",
                                 "gfx/interface/language/selection_box.dds"})
            m_Content.WriteFile(file, SampleFile(file));
        std::string gui = SampleFile("interface/languageselection.gui");
        if (!withList)
            gui.replace(gui.find("\"language_list\""), 15, "\"other_list\"");
        m_Content.WriteFile("interface/languageselection.gui", gui);
        m_Content.WriteFile("gfx/interface/language/flag_german.dds",
                            SampleFile("gfx/interface/language/flag_english.dds"));
        m_Content.WriteFile("interface/german.gfx", "spriteTypes = { spriteType = { name = \"GERMAN_FLAG\" "
                                                    "texturefile = \"gfx/interface/language/flag_german.dds\" } }\n");
        m_Content.WriteFile("localisation/languages.csv", localisation);
        MountContent(false);
        CGameApplication& application = MakeApplication(1);
        application.InitPhase1(false);
        m_Screen =
            std::make_unique<CLanguageIdler>(*application.GetGraphics(), *application.GetGuiRegistry(), application);
    }
    void TearDown() override
    {
        m_Screen.reset();
        CApplicationTest::TearDown();
    }

    CListBox& List() const { return *m_Screen->GetWindow()->FindListBox("language_list"); }
    CWindow& Entry(int32_t index) const { return static_cast<CWindow&>(*List().GetChildren()[size_t(index)]); }

    std::unique_ptr<CLanguageIdler> m_Screen;
};

const char* const EnglishAndGerman = "ENGLISH;English;\nGERMAN;German;\n"
                                     "GERMAN_SUPPORTED;yes;\nENGLISH_SUPPORTED;yes;\n";

TEST_F(LanguageIdlerTest, TheSupportedLanguagesAreListedInTheirOrderWithNameAndFlag)
{
    Start(EnglishAndGerman);
    EXPECT_TRUE(m_Application->IsLanguageScreenRunning());
    ASSERT_EQ(List().GetEntryCount(), 2);
    EXPECT_EQ(Entry(0).FindTextBox("name")->GetText(), "English");
    EXPECT_EQ(Entry(0).FindButton("select")->GetUserValue(), LANGUAGE_ENGLISH);
    EXPECT_EQ(Entry(1).FindTextBox("name")->GetText(), "German");
    EXPECT_EQ(Entry(1).FindIcon("flag")->GetUserValue(), LANGUAGE_GERMAN);
    EXPECT_EQ(Entry(1).FindIcon("flag")->GetSprite()->GetName(), "GERMAN_FLAG");
}

TEST_F(LanguageIdlerTest, AClickOnAFlagOrAButtonStoresThatLanguageAndEndsTheScreen)
{
    Start(EnglishAndGerman);
    Entry(1).FindIcon("flag")->Click();
    EXPECT_EQ(m_Settings->GetGuiSettings().m_Language, LANGUAGE_GERMAN);
    EXPECT_TRUE(m_Settings->GetGuiSettings().m_HasSetLanguage);
    EXPECT_FALSE(m_Application->IsLanguageScreenRunning());
    CGameSettings saved;
    saved.Load(CString("settings.txt"));
    EXPECT_EQ(saved.GetGuiSettings().m_Language, LANGUAGE_GERMAN);

    Entry(0).FindButton("select")->Click();
    EXPECT_EQ(m_Settings->GetGuiSettings().m_Language, LANGUAGE_ENGLISH);
}

TEST_F(LanguageIdlerTest, WithoutAListTheScreenEndsAndTheSettingsStay)
{
    m_Settings->GetGuiSettings().m_Language = LANGUAGE_GERMAN;
    Start(EnglishAndGerman, false);
    EXPECT_FALSE(m_Application->IsLanguageScreenRunning());
    EXPECT_EQ(m_Settings->GetGuiSettings().m_Language, LANGUAGE_GERMAN);
    EXPECT_FALSE(m_Settings->GetGuiSettings().m_HasSetLanguage);
}

TEST_F(LanguageIdlerTest, WithoutASupportedLanguageEnglishIsTakenAndTheScreenEnds)
{
    m_Settings->GetGuiSettings().m_Language = LANGUAGE_GERMAN;
    Start("ENGLISH;English;\n");
    EXPECT_FALSE(m_Application->IsLanguageScreenRunning());
    EXPECT_EQ(m_Settings->GetGuiSettings().m_Language, LANGUAGE_ENGLISH);
}

TEST_F(LanguageIdlerTest, ReloadingTheDefinitionsRebuildsTheSameEntries)
{
    Start(EnglishAndGerman);
    m_Screen->Build();
    ASSERT_EQ(List().GetEntryCount(), 2);
    EXPECT_EQ(Entry(1).FindTextBox("name")->GetText(), "German");
}
}  // namespace
