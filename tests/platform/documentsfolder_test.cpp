// Tests of finding the documents folder from the environment and the XDG user-dirs file.
#include <gtest/gtest.h>

#include "platform/documentsfolder.h"
#include "tests/support/envoverride.h"
#include "tests/support/tempdir.h"

TEST(ParseUserDirsFile, ReadsTheKeyInTheShellForm)
{
    struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/h/Docs"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"/data/papers\"\n", "/data/papers"},
        {"  XDG_DOCUMENTS_DIR=\"$HOME/My\\ Files\"\r\n", "/h/My Files"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"", "/h/b"},
        {"XDG_DOCUMENTS_DIR=relative\n", ""},
        {"XDG_DOCUMENTS_DIR=\"relative\"\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/unterminated\n", ""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"b\"\n", ""},
        {"XDG_DOCUMENTS_DIRX=\"/x\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseUserDirsFile(c.text, "DOCUMENTS", "/h"), c.expected) << c.text;
}

TEST(GetDocumentsFolder, EnvironmentThenUserDirsFileThenHomeDocuments)
{
    CTempDir home;
    CEnvironmentOverride environment;
    environment.Set("HOME", home.Path().c_str());
    environment.Set("XDG_CONFIG_HOME", nullptr);
    environment.Set("XDG_DOCUMENTS_DIR", nullptr);
    EXPECT_EQ(GetDocumentsFolder(), home / "Documents");

    home.WriteFile(".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n");
    EXPECT_EQ(GetDocumentsFolder(), home / "Papiers");

    environment.Set("XDG_CONFIG_HOME", (home / "elsewhere").c_str());
    EXPECT_EQ(GetDocumentsFolder(), home / "Documents");

    environment.Set("XDG_DOCUMENTS_DIR", "/from/environment");
    EXPECT_EQ(GetDocumentsFolder(), "/from/environment");
}
