// Tests of the save-game header: its keys in their order, the ironman name check, the zip members it is
// read from, the version gate, the cloud answer of this platform, the latest-save search, the short
// reader and the portrait that is read detached from the world.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/persistent/persistent.h"
#include "korvathlib/savegamehelper.h"
#include "korvathlib/version.h"
#include "platform/cloudfile.h"
#include "platform/steamremotestorage.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/ziparchive.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/killlist.h"
#include "source/coamanager/coatofarms.h"
#include "source/culture/culturedatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/main/gamelogchannel.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/savegameinterfaces/savegameheader.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "tests/support/logcapture.h"
#include "tests/support/testdata.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"
#include "tests/support/titlesave.h"
#include "tests/support/vfsfixture.h"

namespace {

// A header written statement by statement through the script writer, so that the same statements give
// the text and the binary form.
class CHeaderFixture : public CPersistent
{
public:
    CHeaderFixture& Text(int32_t key, const CString& value)
    {
        return Add([key, value](CScriptWriter& writer) {
            writer.WriteKey(key);
            writer.WriteString(value);
        });
    }
    CHeaderFixture& Int(int32_t key, int32_t value)
    {
        return Add([key, value](CScriptWriter& writer) { writer.WriteInt(key, value); });
    }
    CHeaderFixture& Yes(int32_t key)
    {
        return Add([key](CScriptWriter& writer) { writer.WriteBool(key, true); });
    }
    CHeaderFixture& Player(uint32_t id)
    {
        return Add([id](CScriptWriter& writer) {
            writer.WriteKey(KW_player);
            writer.WritePersistentId(CPersistentId(66, id));
        });
    }
    // The record is written when the header is, as it is then.
    CHeaderFixture& Block(int32_t key, const CPersistent& record)
    {
        return Add([key, &record](CScriptWriter& writer) {
            writer.WriteKey(key);
            record.Write(writer);
        });
    }
    CHeaderFixture& Add(std::function<void(CScriptWriter&)> statement)
    {
        m_Statements.push_back(std::move(statement));
        return *this;
    }

    void WriteMembers(CScriptWriter& writer) const override
    {
        for (const auto& statement : m_Statements)
            statement(writer);
    }

private:
    std::vector<std::function<void(CScriptWriter&)>> m_Statements;
};

// key = number statements of words that are no keywords.
class CFeatBlock : public CPersistent
{
public:
    std::vector<std::pair<CString, int32_t>> m_Entries;
    void WriteMembers(CScriptWriter& writer) const override
    {
        for (const auto& [key, value] : m_Entries)
            writer.WriteInt(int32_t(GetOrAddTokenId(key)), value);
    }
};

// The keys every header must hold, in their order.
CHeaderFixture Required(const char* version = "3.3.5.1")
{
    CHeaderFixture header;
    header.Text(KW_version, version).Text(KW_date, "1066.9.15").Player(7);
    return header;
}

CHeaderFixture Minimal(const char* version = "3.3.5.1")
{
    CHeaderFixture header = Required(version);
    header.Text(KW_player_realm, "k_orvel");
    return header;
}

std::string Bytes(const CMemoryFile& file)
{
    return std::string(reinterpret_cast<const char*>(file.GetContent()), size_t(file.GetContentSize()));
}

std::string SaveBytes(const CPersistent& header, bool binary)
{
    // A header is small: the file starts with room for it rather than the writer's room for a whole world,
    // which the many combinations below would allocate thousands of times.
    auto* buffer = new CByteBuffer;
    buffer->Reserve(1 << 16);
    CMemoryFile file(buffer, true, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, true);
    file.SetName("save.vlm");
    EXPECT_TRUE(WriteSaveGame(file, header, nullptr, 0));
    return Bytes(file);
}

// A zip of the members in their order.
std::string ZipBytes(const std::vector<std::pair<CString, std::string>>& members)
{
    CMemoryFile file(new CByteBuffer, true, FILE_MODE_BINARY, true);
    CZipArchive archive(&file);
    for (const auto& [name, bytes] : members)
        EXPECT_TRUE(
            archive.AddBufferMember(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), name, 3));
    archive.Finish();
    return Bytes(file);
}

std::unique_ptr<CMemoryFile> MemoryStream(const std::string& bytes)
{
    auto file = std::make_unique<CMemoryFile>(new CByteBuffer, false, FILE_MODE_BINARY, true);
    file->GetBuffer()->Append(bytes.data(), int32_t(bytes.size()));
    file->SetName("summary.vlm");
    return file;
}

}  // namespace

class SaveGameHeaderTest : public CVirtualFileSystemTest
{
protected:
    void SetUp() override
    {
        CVirtualFileSystemTest::SetUp();
        MountAll();
        SetSaveFilePrefix("VLM");
        InitSaveGameHelper();
    }
    void TearDown() override
    {
        CTitleDatabase::Destroy();
        CVirtualFileSystemTest::TearDown();
    }

    // Writes the bytes as "save games/<name>" of the user folder; the path below the user folder.
    CString Put(const std::string& name, const std::string& bytes)
    {
        m_User.WriteFile("save games/" + name, bytes);
        return CString("save games/" + name);
    }
    std::unique_ptr<CSaveGameHeader> Open(const std::string& name, const std::string& bytes, bool readShield = false,
                                          bool full = false)
    {
        const CString path = Put(name, bytes);
        return std::make_unique<CSaveGameHeader>(name, path, nullptr, false, readShield, full);
    }
    void SetAge(const std::string& name, int32_t hoursAgo)
    {
        std::filesystem::last_write_time(m_User / ("save games/" + name),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    }
};

TEST_F(SaveGameHeaderTest, EveryCombinationOfTheOptionalKeysReadsBackAndLoads)
{
    enum
    {
        IRONMAN = 1 << 0,
        BRONZEMAN = 1 << 1,
        SHIELD = 1 << 2,
        PAGAN = 1 << 3,
        BASE_TITLE = 1 << 4,
        LEARNING = 1 << 5,
        VOSK = 1 << 6,
        SHATTERED = 1 << 7,
        RANDOM = 1 << 8,
        EVENT = 1 << 9,
        FEATS = 1 << 10,
        PLAYER = 1 << 11,
        ALL = (1 << 12) - 1,
    };
    const CCoatOfArms shield;
    CCharacter portrait(false, false);
    portrait.SetBirthName("Ulric");
    CFeatBlock feats;
    feats.m_Entries = {{"feat_first_blood", 3}, {"feat_long_reign", -2}};
    // Each combination in one form, text and binary taking turns by the parity of the keys present, so that
    // every key and every pair of keys is read in both forms.
    {
        for (int32_t flags = 0; flags <= ALL; ++flags) {
            const bool binary = __builtin_popcount(uint32_t(flags)) % 2 == 1;
            const std::string name = "combo" + std::to_string(flags) + (binary ? "b" : "t") + ".vlm";
            CHeaderFixture header = Required();
            if (flags & IRONMAN)
                header.Text(KW_ironman, "save games/" + name).Int(KW_seed, 12345).Int(KW_count, 678);
            if (flags & BRONZEMAN)
                header.Yes(KW_bronzeman);
            if (flags & SHIELD)
                header.Block(KW_player_shield, shield);
            if (flags & PAGAN)
                header.Yes(KW_pagan_coa);
            header.Text(KW_player_realm, "k_orvel");
            if (flags & PLAYER)
                header.Text(KW_player_name, "Ulric the Bold")
                    .Int(KW_player_age, 41)
                    .Block(KW_player_portrait, portrait);
            if (flags & BASE_TITLE)
                header.Text(KW_base_title, "e_orvel");
            if (flags & LEARNING)
                header.Text(KW_learning_scenario, "tutorial");
            if (flags & VOSK)
                header.Yes(KW_is_vosk_save);
            if (flags & SHATTERED)
                header.Yes(KW_shattered);
            if (flags & RANDOM)
                header.Yes(KW_is_random_world);
            if (flags & EVENT)
                header.Text(KW_special_event, "the_long_winter");
            if (flags & FEATS)
                header.Block(KW_feat_progress, feats);
            // The body that follows the header is never read.
            header.Int(KW_count, 99);

            const auto read = Open(name, SaveBytes(header, binary), true, true);
            SCOPED_TRACE(name);
            ASSERT_TRUE(read->CanLoad());
            EXPECT_EQ(read->GetVersion(), "3.3.5.1");
            EXPECT_EQ(read->GetDate().ToString(), "1066.9.15");
            EXPECT_EQ(read->GetPlayer().GetId(), CPersistentId(66, 7));
            EXPECT_EQ(read->IsIronman(), (flags & IRONMAN) != 0);
            EXPECT_EQ(read->IsBronzeman(), (flags & BRONZEMAN) != 0);
            EXPECT_EQ(read->HasShield(), (flags & SHIELD) != 0);
            EXPECT_EQ(read->HasPaganArms(), (flags & PAGAN) != 0);
            EXPECT_EQ(read->GetRealmTitleKey(), (flags & BASE_TITLE) ? "e_orvel" : "k_orvel");
            EXPECT_EQ(read->GetPlayerName(), (flags & PLAYER) ? "Ulric the Bold" : "");
            EXPECT_EQ(read->GetPlayerAge(), (flags & PLAYER) ? 41 : 0);
            EXPECT_EQ(read->GetPortrait() != nullptr, (flags & PLAYER) != 0);
            EXPECT_EQ(read->IsVoskSave(), (flags & VOSK) != 0);
            EXPECT_EQ(read->IsShattered(), (flags & SHATTERED) != 0);
            EXPECT_EQ(read->IsRandomWorld(), (flags & RANDOM) != 0);
            EXPECT_EQ(read->GetSpecialEvent(), (flags & EVENT) ? "the_long_winter" : "");
            ASSERT_EQ(read->GetFeatProgress().size(), (flags & FEATS) ? 2u : 0u);
            if (flags & FEATS) {
                EXPECT_EQ(read->GetFeatProgress()[0].key, "feat_first_blood");
                EXPECT_EQ(read->GetFeatProgress()[0].value, 3);
                EXPECT_EQ(read->GetFeatProgress()[1].key, "feat_long_reign");
                EXPECT_EQ(read->GetFeatProgress()[1].value, -2);
            }
            EXPECT_EQ(read->GetFileSize(), int32_t(SaveBytes(header, binary).size()));
            EXPECT_FALSE(read->IsFolder());
            EXPECT_EQ(read->GetCloudFile(), nullptr);
        }
    }
}

TEST_F(SaveGameHeaderTest, TheFixtureSavesReadAsTheirFormsPromise)
{
    const struct
    {
        const char* file;
        bool loads;
        const char* realm;
        const char* versionError;
        bool ironman;
    } cases[] = {
        {"ironman_text.vlm", true, "e_orvel", "", true},
        {"full_binary.vlm", true, "e_orvel", "", false},
        {"zipped_meta.vlm", true, "k_meta", "", false},
        {"zipped_two_saves.vlm", true, "k_y", "", false},
        {"version_2_0.vlm", false, "k_orvel", "UNSUPPORTED_VERSION_2_1", false},
    };
    const std::filesystem::path folder = TestDataFolder() / "savegames" / "header";
    for (const auto& test : cases) {
        std::ifstream file(folder / test.file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << test.file;
        const auto read = Open(test.file, bytes, true, true);
        EXPECT_EQ(read->CanLoad(), test.loads) << test.file;
        EXPECT_FALSE(read->IsBroken()) << test.file;
        EXPECT_EQ(read->GetRealmTitleKey(), test.realm) << test.file;
        EXPECT_EQ(read->GetVersionError(), test.versionError) << test.file;
        EXPECT_EQ(read->IsIronman(), test.ironman) << test.file;
    }
    // The ironman save under another name is refused.
    std::ifstream file(folder / "ironman_text.vlm", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(Open("ironman_copy.vlm", bytes)->CanLoad());
}

TEST_F(SaveGameHeaderTest, TheVersionGateRefusesSavesOlderThan210AndNewerThanThisBuild)
{
    const struct
    {
        const char* version;
        const char* key;
    } cases[] = {
        {"2.0.9.9", "UNSUPPORTED_VERSION_2_1"},
        {"1.10", "UNSUPPORTED_VERSION_2_1"},
        {"2.1.0.0", ""},
        {"2.1", ""},
        {"3.3.5.1", ""},
        {"3.3.5.1 Orvel", ""},
        {"3.3.5.2", "UNSUPPORTED_VERSION"},
        {"3.4.0.0", "UNSUPPORTED_VERSION"},
        {"4", "UNSUPPORTED_VERSION"},
        {"", "UNSUPPORTED_VERSION_2_1"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(GetVersionErrorKey(test.version), test.key) << test.version;
    EXPECT_EQ(GetCurrentVersion(), "3.3.5.1");

    const auto newer = Open("newer.vlm", SaveBytes(Minimal("3.4.0.0"), false));
    EXPECT_FALSE(newer->IsBroken()) << "a newer save is read, but not loaded";
    EXPECT_EQ(newer->GetVersionError(), "UNSUPPORTED_VERSION");
    EXPECT_FALSE(newer->CanLoad());
}

TEST_F(SaveGameHeaderTest, OlderVersionsAreThoseWithALowerMajorOrMinorNumber)
{
    const struct
    {
        const char* version;
        bool older;
    } cases[] = {
        {"3.2.9.9", true},
        {"2.8.0.0", true},
        {"3.3.0.0", false},
        {"3.4.0.0", false},
        {"3.3.9.9", false},
        // The two numbers are tested apart: a higher major number does not hide a lower minor one.
        {"4.1.0.0", true},
    };
    for (const auto& test : cases) {
        const auto read = Open(std::string("v") + test.version + ".vlm", SaveBytes(Minimal(test.version), false));
        EXPECT_EQ(read->IsOlderVersion(), test.older) << test.version;
    }
}

TEST_F(SaveGameHeaderTest, AMissingOrMisplacedRequiredKeyBreaksTheHeaderWithItsLogLine)
{
    const struct
    {
        const char* name;
        std::string text;
        const char* line;
    } cases[] = {
        {"first_not_version",
         "date=\"1066.9.15\"\nversion=\"3.3.5.1\"\nplayer={ id=7 type=66 }\nplayer_realm=\"k_a\"\n",
         "File error: Missing Version"},
        {"no_date", "version=\"3.3.5.1\"\nplayer={ id=7 type=66 }\nplayer_realm=\"k_a\"\n", "File error: Missing Date"},
        {"no_player", "version=\"3.3.5.1\"\ndate=\"1066.9.15\"\nplayer_realm=\"k_a\"\n", "File error: Missing Player"},
        {"no_realm", "version=\"3.3.5.1\"\ndate=\"1066.9.15\"\nplayer={ id=7 type=66 }\nplayer_name=\"Ulric\"\n",
         "File error: Missing Player Realm"},
        {"empty", "", "File error: Missing Version"},
    };
    for (const auto& test : cases) {
        CLogCapture log;
        const auto read = Open(std::string(test.name) + ".vlm", "VLMtxt\n" + test.text);
        EXPECT_TRUE(read->IsBroken()) << test.name;
        EXPECT_FALSE(read->CanLoad()) << test.name;
        EXPECT_EQ(log.Texts(LOG_ERROR), std::vector<std::string>{test.line}) << test.name;
    }
}

TEST_F(SaveGameHeaderTest, IronmanBehindBronzemanEndsTheHeaderBeforeTheRealm)
{
    CLogCapture log;
    const auto read = Open("late.vlm", "VLMtxt\nversion=\"3.3.5.1\"\ndate=\"1066.9.15\"\nplayer={ id=7 type=66 }\n"
                                       "bronzeman=yes\nironman=\"save games/late.vlm\"\nseed=1\ncount=2\n"
                                       "player_realm=\"k_a\"\n");
    EXPECT_TRUE(read->IsBroken());
    EXPECT_FALSE(read->IsIronman());
    EXPECT_TRUE(read->IsBronzeman());
    EXPECT_EQ(log.Texts(LOG_ERROR), std::vector<std::string>{"File error: Missing Player Realm"});
}

TEST_F(SaveGameHeaderTest, AnIronmanSaveLoadsOnlyUnderItsOwnNameInAnyLetterCase)
{
    const struct
    {
        const char* savedAs;
        const char* copiedTo;
        bool loads;
    } cases[] = {
        {"save games/A.vlm", "a.vlm", true},
        {"save games/A.vlm", "b.vlm", false},
        {"A.vlm", "a.vlm", true},
        {"other folder/Ironman Game.VLM", "ironman game.vlm", true},
        {"save games/a.vlm/", "a.vlm", false},
    };
    for (const bool binary : {false, true}) {
        for (const auto& test : cases) {
            CHeaderFixture header = Required();
            header.Text(KW_ironman, test.savedAs).Int(KW_seed, 5).Int(KW_count, 6).Text(KW_player_realm, "k_a");
            CLogCapture log;
            const auto read = Open(test.copiedTo, SaveBytes(header, binary));
            EXPECT_EQ(read->CanLoad(), test.loads) << test.savedAs << " -> " << test.copiedTo;
            EXPECT_EQ(log.Texts(LOG_ERROR), test.loads ? std::vector<std::string>{}
                                                       : std::vector<std::string>{"File error: Invalid ironman."});
        }
    }
}

TEST_F(SaveGameHeaderTest, AnIronmanSaveWithoutSeedAndCountIsBroken)
{
    const std::string start =
        "VLMtxt\nversion=\"3.3.5.1\"\ndate=\"1066.9.15\"\nplayer={ id=7 type=66 }\nironman=\"save games/i.vlm\"\n";
    const std::string cases[] = {
        "player_realm=\"k_a\"\n",
        "count=2\nseed=1\nplayer_realm=\"k_a\"\n",
        "seed=1\nplayer_realm=\"k_a\"\n",
    };
    for (const std::string& rest : cases) {
        CLogCapture log;
        const auto read = Open("i.vlm", start + rest);
        EXPECT_TRUE(read->IsBroken()) << rest;
        EXPECT_EQ(log.Texts(LOG_ERROR), std::vector<std::string>{"File error: Invalid ironman."}) << rest;
    }
    const auto fine = Open("i.vlm", start + "seed=1\ncount=2\nplayer_realm=\"k_a\"\n");
    EXPECT_TRUE(fine->CanLoad());
}

TEST_F(SaveGameHeaderTest, MalformedValuesInsideTheHeaderDoNotBreakIt)
{
    CLogCapture log;
    const auto read = Open("odd.vlm",
                           "VLMtxt\nversion=\"3.3.5.1\"\ndate=\"1066.9.15\"\nplayer={ id=7 type=66 }\n"
                           "bronzeman=maybe\nplayer_realm=\"k_a\"\nplayer_age=old\n",
                           false, true);
    EXPECT_TRUE(read->CanLoad());
    EXPECT_FALSE(read->IsBronzeman());
    EXPECT_EQ(read->GetPlayerAge(), 0);
    EXPECT_TRUE(log.Texts(LOG_ERROR).empty());
}

TEST_F(SaveGameHeaderTest, BaseTitleAfterThePlayerRealmReplacesTheRealmKey)
{
    CHeaderFixture header = Minimal();
    header.Text(KW_base_title, "k_base");
    const auto read = Open("base.vlm", SaveBytes(header, false));
    EXPECT_EQ(read->GetRealmTitleKey(), "k_base");

    CLandedTitle& title = CTitleDatabase::Instance().CreateLandedTitle("k_base", 4, false, nullptr);
    EXPECT_EQ(&read->GetRealmTitle(), &title);
    const auto unknown = Open("unknown.vlm", SaveBytes(Minimal(), false));
    EXPECT_EQ(&unknown->GetRealmTitle(), &GetNullTitle()) << "k_orvel is no title here";
}

TEST_F(SaveGameHeaderTest, FullReadsKeepThePlayersNameAgeAndPortraitAndOthersDoNot)
{
    CCharacter portrait(false, false);
    portrait.SetBirthName("Ulric");
    CHeaderFixture header = Minimal();
    header.Text(KW_player_name, "Ulric the Bold").Int(KW_player_age, 41).Block(KW_player_portrait, portrait);
    for (const bool binary : {false, true}) {
        const std::string bytes = SaveBytes(header, binary);
        const auto full = Open("full.vlm", bytes, false, true);
        ASSERT_TRUE(full->CanLoad());
        EXPECT_EQ(full->GetPlayerName(), "Ulric the Bold");
        EXPECT_EQ(full->GetPlayerAge(), 41);
        ASSERT_NE(full->GetPortrait(), nullptr);
        EXPECT_EQ(full->GetPortrait()->GetBirthName(), "Ulric");
        EXPECT_TRUE(full->GetPortrait()->IsDetached());

        const auto listed = Open("listed.vlm", bytes);
        ASSERT_TRUE(listed->CanLoad());
        EXPECT_EQ(listed->GetPlayerName(), "");
        EXPECT_EQ(listed->GetPlayerAge(), 0);
        EXPECT_EQ(listed->GetPortrait(), nullptr);
    }
}

TEST_F(SaveGameHeaderTest, TheShieldIsParsedOnlyWhenAskedAndSkippedOtherwise)
{
    CCoatOfArms shield;
    CHeaderFixture header = Required();
    header.Block(KW_player_shield, shield).Text(KW_player_realm, "k_a");
    const std::string bytes = SaveBytes(header, false);
    const auto parsed = Open("shield.vlm", bytes, true);
    EXPECT_TRUE(parsed->CanLoad());
    EXPECT_TRUE(parsed->HasShield());
    const auto skipped = Open("shield.vlm", bytes, false);
    EXPECT_TRUE(skipped->CanLoad());
    EXPECT_FALSE(skipped->HasShield());
    EXPECT_EQ(skipped->GetRealmTitleKey(), "k_a");
}

TEST_F(SaveGameHeaderTest, AZipIsReadFromItsMetaMemberElseFromItsLastSaveMember)
{
    CHeaderFixture game = Minimal();
    game.Text(KW_base_title, "k_game");
    CHeaderFixture meta = Minimal();
    meta.Text(KW_base_title, "k_meta");
    CHeaderFixture first = Minimal();
    first.Text(KW_base_title, "k_x");
    CHeaderFixture second = Minimal();
    second.Text(KW_base_title, "k_y");
    for (const bool binary : {false, true}) {
        const auto withMeta =
            Open("meta.vlm", ZipBytes({{"game.vlm", SaveBytes(game, binary)}, {"meta", SaveBytes(meta, binary)}}));
        ASSERT_TRUE(withMeta->CanLoad());
        EXPECT_EQ(withMeta->GetRealmTitleKey(), "k_meta");

        const auto twoSaves =
            Open("two.vlm", ZipBytes({{"x.vlm", SaveBytes(first, binary)}, {"y.vlm", SaveBytes(second, binary)}}));
        ASSERT_TRUE(twoSaves->CanLoad());
        EXPECT_EQ(twoSaves->GetRealmTitleKey(), "k_y");
    }
    // Only the start of a member is kept: one larger than the header window still gives its header.
    const auto large = Open("large.vlm", ZipBytes({{"game.vlm", SaveBytes(game, false) + std::string(20 << 20, ' ')}}));
    ASSERT_TRUE(large->CanLoad());
    EXPECT_EQ(large->GetRealmTitleKey(), "k_game");

    const auto neither = Open("neither.vlm", ZipBytes({{"notes.txt", SaveBytes(meta, false)}}));
    EXPECT_TRUE(neither->IsBroken());
    const auto empty = Open("empty.vlm", ZipBytes({}));
    EXPECT_TRUE(empty->IsBroken());
    const auto cut = Open("cut.vlm", ZipBytes({{"meta", SaveBytes(meta, false)}}).substr(0, 40));
    EXPECT_TRUE(cut->IsBroken());
}

TEST_F(SaveGameHeaderTest, AFolderRowIsBrokenWithoutAnyFileAccess)
{
    const CString path = Put("real.vlm", SaveBytes(Minimal(), false));
    const CSaveGameHeader folder("real.vlm", path, nullptr, true, false, false);
    EXPECT_TRUE(folder.IsFolder());
    EXPECT_TRUE(folder.IsBroken());
    EXPECT_FALSE(folder.CanLoad());
    EXPECT_EQ(folder.GetFileSize(), -1) << "the file was not opened";
    EXPECT_EQ(folder.GetVersion(), "");

    const CSaveGameHeader missing("gone.vlm", "save games/gone.vlm", nullptr, false, false, false);
    EXPECT_TRUE(missing.IsBroken());
    EXPECT_EQ(missing.GetFileSize(), -1);
}

TEST_F(SaveGameHeaderTest, ACloudFileIsBrokenWhileNoCloudStorageIsAvailable)
{
    CCloudFile file("cloud save.vlm", "save games", 2048, 1700000000, true);
    const CSaveGameHeader header("ignored.vlm", "save games", &file, false, false, false);
    EXPECT_EQ(header.GetFileName(), "cloud save.vlm");
    EXPECT_EQ(header.GetCloudFile(), &file);
    EXPECT_TRUE(header.IsCloudSynced());
    EXPECT_TRUE(header.IsBroken()) << "nothing can be read from the cloud on this platform";
    EXPECT_EQ(header.GetFileSize(), 0);

    CSteamRemoteStorage storage;
    std::vector<CCloudFile*> files = {&file};
    storage.ListFiles("save games", ".vlm", files);
    EXPECT_TRUE(files.empty());
}

TEST_F(SaveGameHeaderTest, TheLatestSaveIsTheNewestLoadableOneOutsideAlternateStarts)
{
    CHeaderFixture winter = Minimal();
    winter.Text(KW_special_event, "the_long_winter");
    Put("old.vlm", SaveBytes(Minimal(), false));
    Put("sub/middle.vlm", SaveBytes(winter, true));
    Put("broken.vlm", "VLMtxt\nplayer_realm=\"k_a\"\n");
    Put("alternate_start/newest.vlm", SaveBytes(Minimal(), false));
    Put("notes.txt", "not a save");
    SetAge("old.vlm", 30);
    SetAge("sub/middle.vlm", 20);
    SetAge("broken.vlm", 10);
    SetAge("alternate_start/newest.vlm", 1);

    CSteamRemoteStorage cloud;
    CString name;
    CString path = "unchanged";
    CCloudFile marker("marker", "", 0, 0, false);
    CCloudFile* cloudFile = &marker;
    EXPECT_EQ(FindLatestSave(name, false, &cloud, &path, &cloudFile, nullptr, nullptr, false), "middle.vlm");
    EXPECT_EQ(name, "middle.vlm");
    EXPECT_EQ(path, "save games/sub/middle.vlm");
    EXPECT_EQ(cloudFile, nullptr);

    EXPECT_EQ(FindLatestSave(name, true, nullptr, nullptr, nullptr, nullptr, nullptr, false), "broken.vlm")
        << "accept any: the newest, loadable or not";

    const CString none = "no_such_event";
    EXPECT_EQ(FindLatestSave(name, false, nullptr, nullptr, nullptr, &none, nullptr, false), "");
    EXPECT_EQ(name, "");

    const CString plain = "";
    CString event = "x";
    EXPECT_EQ(FindLatestSave(name, false, nullptr, &path, nullptr, &plain, &event, false), "old.vlm");
    EXPECT_EQ(path, "save games/old.vlm");
    EXPECT_EQ(event, "");

    // Considering all, the special event of every counting header is reported; the newest still wins.
    EXPECT_EQ(FindLatestSave(name, false, nullptr, nullptr, nullptr, nullptr, &event, true), "middle.vlm");
    EXPECT_EQ(event, "") << "old.vlm, the last header looked at, has none";
}

TEST_F(SaveGameHeaderTest, TheShortReaderKeepsThePlayerAndTheIronmanMark)
{
    const struct
    {
        std::string text;
        bool result;
        uint32_t player;
        bool ironman;
        std::vector<std::string> lines;
    } cases[] = {
        {"version=\"3.3.5.1\"\ndate=\"1066.9.15\"\nplayer={ id=9 type=66 }\nironman=\"x.vlm\"\n", true, 9, true, {}},
        {"version=\"3.3.5.1\"\ndate=\"1066.9.15\"\nplayer={ id=9 type=66 }\nplayer_realm=\"k_a\"\n",
         true,
         9,
         false,
         {}},
        {"version=\"9.9\"\ndate=\"1066.9.15\"\nplayer={ id=4 type=66 }\n", true, 4, false, {}},
        {"date=\"1066.9.15\"\nversion=\"3.3.5.1\"\n", false, 0, false, {"File error: Missing Version"}},
        {"version=\"3.3.5.1\"\nplayer={ id=9 type=66 }\n", false, 0, false, {"File error: Missing Date"}},
        {"version=\"3.3.5.1\"\ndate=\"1066.9.15\"\nironman=yes\n", false, 0, false, {"File error: Missing Player"}},
    };
    for (const auto& test : cases) {
        CLogCapture log;
        SFoundSave found;
        found.player = CCharacterHandle();
        const auto stream = MemoryStream("VLMtxt\n" + test.text);
        EXPECT_EQ(ReadSaveSummary(found, *stream), test.result) << test.text;
        if (test.result)
            EXPECT_EQ(found.player.GetId(), CPersistentId(66, test.player)) << test.text;
        EXPECT_EQ(found.ironman, test.ironman) << test.text;
        EXPECT_EQ(log.Texts(LOG_ERROR), test.lines) << test.text;
    }
}

// The portrait of a save's header is read while a game may be running: it must not become a member of
// the world's records.
class SaveGameHeaderPortraitTest : public SaveGameHeaderTest
{
protected:
    void SetUp() override
    {
        SaveGameHeaderTest::SetUp();
        ReligionDatabase::Instance().Clear();
        ReligionDatabase::Instance().ReadReligionFile(*TextParser("dawn_faiths = { sunlit = { } }\n"));
        CCultureDatabase::Instance().ReadCultureFile(*TextParser("g = { aurelan = { } }"));
        m_Realm = std::make_unique<CTestRealm>();
    }
    void TearDown() override
    {
        m_Realm.reset();
        CDynastyDatabase::Instance().Clear();
        CCultureDatabase::Instance().Clear();
        ReligionDatabase::Instance().Clear();
        SaveGameHeaderTest::TearDown();
    }

    std::unique_ptr<CTestRealm> m_Realm;
};

TEST_F(SaveGameHeaderPortraitTest, ThePortraitJoinsNoDynastyClaimsNoTitleAndKeepsNoKillList)
{
    CTestRealm& realm = *m_Realm;
    const CCulture& culture = CCultureDatabase::Instance().FindCulture("aurelan");
    const CReligion& religion = *static_cast<const CReligion*>(ReligionDatabase::Instance().GetReligion("sunlit"));
    CDynasty& house = CDynastyDatabase::Instance().CreateDynasty(culture, "Orvel", religion);
    CCharacter& player = realm.m_Baron;
    player.SetDynasty(house);
    player.AddClaim(realm.m_Duchy, true, true);
    player.AddToKillList(realm.m_Count);
    const size_t members = house.GetMembers().size();
    const int32_t claimants = realm.m_Duchy.GetClaimants().GetCount();
    const size_t killLists = realm.m_World.State().GetKillLists().size();
    CHeaderFixture header = Minimal();
    header.Block(KW_player_portrait, player);

    for (const bool binary : {false, true}) {
        auto read = Open("portrait.vlm", SaveBytes(header, binary), false, true);
        ASSERT_TRUE(read->CanLoad());
        const CCharacter* portrait = read->GetPortrait();
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(portrait->GetBirthName(), player.GetBirthName());
        EXPECT_EQ(&portrait->GetCulture(), &culture) << "the house's culture is taken";
        EXPECT_FALSE(portrait->GetDynasty().IsValid());
        EXPECT_EQ(portrait->GetKillList(), nullptr);
        EXPECT_TRUE(portrait->GetRulerData() == nullptr || portrait->GetRulerData()->m_Claims.empty());
        EXPECT_EQ(house.GetMembers().size(), members);
        EXPECT_EQ(realm.m_Duchy.GetClaimants().GetCount(), claimants);
        EXPECT_EQ(realm.m_World.State().GetKillLists().size(), killLists);
        read.reset();
        EXPECT_EQ(house.GetMembers().size(), members);
        EXPECT_EQ(realm.m_Duchy.GetClaimants().GetCount(), claimants);
        EXPECT_EQ(realm.m_World.State().GetKillLists().size(), killLists);
        EXPECT_TRUE(house.HasMember(player));
    }

    // The same block read as a record of the world links it: what the detached reading leaves out.
    {
        CCharacter linked(false, false);
        linked.AssignNewIdentity();
        auto parser = TextParser(WriteRecord("1", player));
        parser->ReadAssignment();
        linked.Read(*parser);
        EXPECT_EQ(house.GetMembers().size(), members + 1);
        EXPECT_EQ(realm.m_Duchy.GetClaimants().GetCount(), claimants + 1);
        EXPECT_EQ(realm.m_World.State().GetKillLists().size(), killLists + 1);
        realm.m_Duchy.RemoveClaimant(linked);
    }
    player.RemoveClaim(realm.m_Duchy);
}
