// Tests of the expansion and mod descriptor: its keys, the acceptance rule, refused paths and its writer.
#include <gtest/gtest.h>

#include <string>

#include "korvathlib/dlc/dlccategory.h"
#include "korvathlib/dlc/dlcdescriptor.h"
#include "korvathlib/dlc/dlckeywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "tests/support/logcapture.h"
#include "tests/support/testrecord.h"

namespace {
// The members as the descriptor file holds them: top-level statements, no braces.
std::string WriteMembers(const CPersistent& record)
{
    CByteBuffer buffer;
    CMemoryFile file(&buffer, true, FILE_MODE_TEXT, false);
    CScriptWriter writer(&file, false);
    record.WriteMembers(writer);
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}
}  // namespace

TEST(DLCDescriptorTest, KeywordIdsAreThoseOfTheKeywordTable)
{
    const std::pair<int32_t, const char*> keywords[] = {
        {DLC_KEY_NAME, "name"},
        {DLC_KEY_ICON, "icon"},
        {DLC_KEY_GUI, "gui"},
        {DLC_KEY_FRAME, "frame"},
        {DLC_KEY_PATH, "path"},
        {DLC_KEY_DEPENDENCIES, "dependencies"},
        {DLC_KEY_STEAM_ID, "steam_id"},
        {DLC_KEY_QVN_ID, "qvn_id"},
        {DLC_KEY_ARCHIVE, "archive"},
        {DLC_KEY_CHECKSUM, "checksum"},
        {DLC_KEY_AFFECTS_CHECKSUM, "affects_checksum"},
        {DLC_KEY_GAMERSGATE_ID, "gamersgate_id"},
        {DLC_KEY_REPLACE_PATH, "replace_path"},
        {DLC_KEY_USER_DIR, "user_dir"},
        {DLC_KEY_TAGS, "tags"},
        {DLC_KEY_PICTURE, "picture"},
        {DLC_KEY_SUPPORTED_CHECKSUMS, "supported_checksums"},
        {DLC_KEY_DLCS, "dlcs"},
        {DLC_KEY_CATEGORIES, "categories"},
        {DLC_KEY_CATEGORY, "category"},
        {DLC_KEY_SHOW_HEADER, "show_header"},
        {DLC_KEY_DEFAULT_CATEGORY, "default_category"},
        {DLC_KEY_SHOW_EXAMPLE_IMAGE, "show_example_image"},
        {DLC_KEY_RECOMMENDATIONS, "recommendations"},
        {DLC_KEY_INTERESTING_CHARACTERS, "interesting_characters"},
        {DLC_KEY_REQUIRED_DLC, "required_dlc"},
        {DLC_KEY_SHOW_EXAMPLE_IMAGE_TOOLTIPS, "show_example_image_tooltips"},
        {DLC_KEY_CHANGE_LANDINGPAGE, "change_landingpage"},
    };
    for (const auto& [id, text] : keywords)
        EXPECT_EQ(FindTokenId(text), id) << text;
}

TEST(DLCDescriptorTest, EveryKeyIsRead)
{
    CDLCDescriptor descriptor;
    CLogCapture capture;
    ReadRecord("name = \"Songs of Varrow\" path = \"dlc/songs\" archive = dlc/songs.zip\n"
               "dependencies = { \"Base Lore\" other } replace_path = history/characters replace_path = map\n"
               "user_dir = songs checksum = abcd affects_checksum = no tags = { Music \"Sound Pack\" }\n"
               "picture = songs.png supported_checksums = { ab12 cd34 } gamersgate_id = 12 qvn_id = q1\n",
               descriptor, false);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(descriptor.GetName(), "Songs of Varrow");
    EXPECT_EQ(descriptor.GetPath(), "dlc/songs");
    EXPECT_EQ(descriptor.GetArchive(), "dlc/songs.zip");
    EXPECT_EQ(descriptor.GetDependencies(), (std::vector<CString>{"Base Lore", "other"}));
    EXPECT_EQ(descriptor.GetReplacePaths(), (std::vector<CString>{"history/characters", "map"}));
    EXPECT_EQ(descriptor.GetUserDirectory(), "songs");
    EXPECT_EQ(descriptor.GetChecksum(), "abcd");
    EXPECT_FALSE(descriptor.AffectsChecksum());
    EXPECT_EQ(descriptor.GetTags(), (std::vector<CString>{"Music", "Sound Pack"}));
    EXPECT_EQ(descriptor.GetPicture(), "songs.png");
    EXPECT_EQ(descriptor.GetSupportedChecksums(), (std::vector<CString>{"ab12", "cd34"}));
    EXPECT_EQ(descriptor.GetGamersgateId(), 12);
    EXPECT_EQ(descriptor.GetQvnId(), "q1");
    // The last store identity in the file decides the origin.
    EXPECT_EQ(descriptor.GetOrigin(), DLC_ORIGIN_QVN);
}

TEST(DLCDescriptorTest, AcceptanceRule)
{
    struct SCase
    {
        const char* text;
        bool accepted;
    };
    const SCase cases[] = {
        {"name = a archive = a.zip steam_id = 5", true},
        {"name = a path = a steam_id = 0", false},
        {"name = a path = a", false},
        {"name = a path = a qvn_id = x", true},
        {"name = a path = a qvn_id = \"\"", false},
        {"name = a path = a gamersgate_id = 7", true},
        {"name = a path = a gamersgate_id = 0", false},
        {"path = a steam_id = 5", false},
        {"name = a steam_id = 5", false},
    };
    for (const SCase& test : cases) {
        CDLCDescriptor descriptor;
        ReadRecord(test.text, descriptor, false);
        EXPECT_EQ(descriptor.IsAcceptable(), test.accepted) << test.text;
    }
    CDLCDescriptor local;
    ReadRecord("name = a path = a", local, false);
    local.SetOrigin(DLC_ORIGIN_LOCAL);
    EXPECT_TRUE(local.IsAcceptable());
}

TEST(DLCDescriptorTest, PathsThatLeaveTheirFolderAreRefused)
{
    const char* cases[] = {
        "path = \"/etc\"",       "path = \"../other\"",         "path = \"mods/../../x\"",
        "path = \"C:/Windows\"", "archive = \"/tmp/a.zip\"",    "archive = \"..\\\\a.zip\"",
        "replace_path = \"..\"", "replace_path = \"/history\"", "user_dir = \"..\"",
        "user_dir = \"a/b\"",    "user_dir = \"/home\"",
    };
    for (const char* text : cases) {
        CDLCDescriptor descriptor;
        CLogCapture capture;
        ReadRecord(std::string("name = a ") + text, descriptor, false);
        EXPECT_TRUE(descriptor.GetPath().empty()) << text;
        EXPECT_TRUE(descriptor.GetArchive().empty()) << text;
        EXPECT_TRUE(descriptor.GetReplacePaths().empty()) << text;
        EXPECT_TRUE(descriptor.GetUserDirectory().empty()) << text;
        ASSERT_EQ(capture.Lines().size(), 1u) << text;
        EXPECT_NE(capture.Lines()[0].text.find("Unsafe path"), std::string::npos) << capture.Lines()[0].text;
    }
    CDLCDescriptor plain;
    ReadRecord("name = a path = \"mod/a..b\" archive = \"mod/x.zip\"", plain, false);
    EXPECT_EQ(plain.GetPath(), "mod/a..b");
    EXPECT_EQ(plain.GetArchive(), "mod/x.zip");
}

TEST(DLCDescriptorTest, UnknownKeysAndMalformedValuesAreReported)
{
    CDLCDescriptor descriptor;
    CLogCapture capture;
    ReadRecord("name = a colour = red affects_checksum = maybe path = { x } archive = b.zip", descriptor, false);
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(descriptor.GetPath().empty());
    EXPECT_TRUE(descriptor.AffectsChecksum());
    EXPECT_EQ(descriptor.GetArchive(), "b.zip");
}

TEST(DLCDescriptorTest, WriterKeepsOnlyWhatTravelsWithTheMod)
{
    CDLCDescriptor descriptor;
    ReadRecord(
        "name = \"Songs \\\"of\\\" Varrow\" path = dlc/songs archive = dlc/songs.zip dependencies = { \"Base Lore\" }\n"
        "replace_path = map replace_path = history user_dir = songs checksum = abcd affects_checksum = no\n"
        "tags = { Music } picture = songs.png supported_checksums = { ab12 cd34 } steam_id = 99\n",
        descriptor, false);
    EXPECT_EQ(WriteMembers(descriptor),
              "name=\"Songs \\\"of\\\" Varrow\"\npath=\"dlc/songs\"\narchive=\"dlc/songs.zip\"\n"
              "dependencies={\"Base Lore\"}\nreplace_path=\"map\"\nreplace_path=\"history\"\nuser_dir=\"songs\"\n"
              "tags={\"Music\"}\npicture=\"songs.png\"\nsupported_checksums={\"ab12\" \"cd34\"}\n");
    CDLCDescriptor empty;
    EXPECT_EQ(WriteMembers(empty), "name=\"\"\n");

    CDLCDescriptor reread;
    ReadRecord(WriteMembers(descriptor), reread, false);
    EXPECT_EQ(WriteMembers(reread), WriteMembers(descriptor));
}

TEST(DLCDescriptorTest, CategoryKeys)
{
    CDLCCategory category("story");
    CLogCapture capture;
    ReadRecord("show_header = no frame = 3 colour = red", category, false);
    EXPECT_EQ(category.GetName(), "story");
    EXPECT_FALSE(category.ShowsHeader());
    EXPECT_EQ(category.GetFrame(), 3);
    EXPECT_EQ(capture.Lines().size(), 1u);
    CDLCCategory defaults("plain");
    EXPECT_TRUE(defaults.ShowsHeader());
    EXPECT_EQ(defaults.GetFrame(), -1);
}
