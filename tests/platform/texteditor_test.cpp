// Tests of opening a file in a text editor: the argument vector from the settings, and a real start whose
// arguments no shell reads.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/spawnprogram.h"
#include "platform/texteditor.h"
#include "tests/support/tempdir.h"

namespace {

using Arguments = std::vector<std::string>;

TEST(TextEditor, TheArgumentsFollowTheEditorAndThePostfix)
{
    struct SCase
    {
        const char* editor;
        const char* postfix;
        Arguments expected;
    };
    const SCase cases[] = {
        {"", "", {"xdg-open", "/w/a.txt"}},
        // The postfix is the editor's: the desktop's opener takes the file alone.
        {"", " -n12", {"xdg-open", "/w/a.txt"}},
        {"gedit", "", {"gedit", "/w/a.txt"}},
        {"/opt/My Editor/ed", " +12", {"/opt/My Editor/ed", "/w/a.txt", "+12"}},
        {"code", ":12 -g", {"code", "/w/a.txt:12", "-g"}},
        {"ed", "  -a   -b ", {"ed", "/w/a.txt", "-a", "-b"}},
        {"ed", " \"two words\" x\"y z\"", {"ed", "/w/a.txt", "two words", "xy z"}},
        {"ed", " \"\"", {"ed", "/w/a.txt", ""}},
        // Shell characters are plain text.
        {"ed", " ;rm$(x)|`y`", {"ed", "/w/a.txt", ";rm$(x)|`y`"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.editor) + "|" + c.postfix);
        EXPECT_EQ(BuildTextEditorArguments(c.editor, "/w/a.txt", c.postfix), c.expected);
    }
}

TEST(TextEditor, NothingStartsWithoutAProgram)
{
    EXPECT_FALSE(SpawnDetached({}));
    EXPECT_FALSE(SpawnDetached({""}));
    EXPECT_FALSE(SpawnDetached({"/nonexistent/korvath-editor"}));
}

// The editor is a script that writes its arguments, one per line; the file and postfix hold shell syntax
// that would create a file if any shell read them.
TEST(TextEditor, TheEditorGetsItsArgumentsAsGivenAndNoShellRunsThem)
{
    CTempDir folder;
    const std::string editor =
        folder.WriteFile("bin/editor", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; "
                                       "done > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
    ASSERT_EQ(chmod(editor.c_str(), 0700), 0);
    const std::string file = folder.WriteFile("a;touch pwned1;$(touch pwned2).txt", "x");
    ASSERT_TRUE(OpenFileInTextEditor(editor, file, " `touch pwned3` +7"));
    const std::string arguments = folder / "bin/editor.args";
    for (int waited = 0; waited < 500 && !std::filesystem::exists(arguments); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(folder.ReadFile("bin/editor.args"), file + "\n`touch\npwned3`\n+7\n");
    // A shell would have run in the test's own folder.
    for (const char* name : {"pwned1", "pwned2", "pwned3"}) {
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / name)) << name;
    }
}

}  // namespace
