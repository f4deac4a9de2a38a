// Tests of the world state's save reader: the keys of today's saves, the older loose layout, the repairs
// after reading, the created-title record and the generator's state taken from a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "korvathlib/base/log/logchannel.h"
#include "korvathlib/dlc/expansioncontent.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/random.h"
#include "qvn_core/bytebuffer.h"
#include "source/character/diplomaticrelation.h"
#include "source/character/opinionrecord.h"
#include "source/character_manager/charactermanager.h"
#include "source/decision/decision.h"
#include "source/decision/decisiondatabase.h"
#include "source/event/playerevent.h"
#include "source/gamerules.h"
#include "source/gamestate/playedcharacterrecord.h"
#include "source/title/createdtitlerecord.h"
#include "tests/support/logcapture.h"
#include "tests/support/testdata.h"
#include "tests/support/testrealm.h"
#include "tests/support/textparser.h"

namespace {

class CurrentGameStateReadTest : public testing::Test
{
protected:
    void SetUp() override { SetExpansionContentActive(EXPANSION_CONTENT_VOSK, false); }
    void TearDown() override
    {
        SetExpansionContentActive(EXPANSION_CONTENT_VOSK, false);
        CDecisionDatabase::Instance().ClearLaws();
    }

    CCurrentGameState& State() { return m_Realm.m_World.State(); }

    // Reads the text as the top level of a save; the errors reported on the way, as logged.
    std::vector<std::string> Read(const std::string& text)
    {
        CLogCapture capture;
        State().Read(*TextParser(text, "save.vlm"));
        std::vector<std::string> errors;
        for (const std::string& line : capture.Texts(LOG_KORVATH_ERROR)) {
            if (line.find("Error: ") == 0)
                errors.push_back(line);
        }
        return errors;
    }
    static bool Mentions(const std::vector<std::string>& lines, const std::string& text)
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    std::string Id(const CCharacter& character) { return std::to_string(character.GetId()); }

    CTestRealm m_Realm;
};

TEST_F(CurrentGameStateReadTest, GameSpeedIsClampedToTheFiveSpeeds)
{
    const struct
    {
        const char* value;
        int32_t speed;
    } cases[] = {{"9", 4}, {"-3", 0}, {"2", 2}, {"4", 4}, {"0", 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        State().SetGameSpeed(1);
        EXPECT_TRUE(Read(std::string("game_speed = ") + test.value).empty());
        EXPECT_EQ(State().GetGameSpeed(), test.speed);
    }
}

TEST_F(CurrentGameStateReadTest, PreviousWarsEnterTheRegisterSortedAndOnce)
{
    Read("previous_war = { 5 3 5 }");
    EXPECT_EQ(State().GetEndedWarNames(), (std::vector<int64_t>{3, 5}));
}

TEST_F(CurrentGameStateReadTest, LooseRelationKeysBelongToTheOldLayoutOnly)
{
    const std::string key = "rel_" + Id(m_Realm.m_King);
    const std::string block = key + " = { " + Id(m_Realm.m_Duke) + " = { } }\n";
    const struct
    {
        const char* version;
        bool read;
    } cases[] = {{"2.0.0.0", true}, {"2.1.0.0", true}, {"2.1.0.1", false}, {"3.3.5.1", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.version);
        m_Realm.m_King.ForgetCharacter(m_Realm.m_Duke);
        const std::vector<std::string> errors = Read(std::string("version = \"") + test.version + "\"\n" + block);
        EXPECT_EQ(m_Realm.m_King.FindOpinionRecord(m_Realm.m_Duke) != nullptr, test.read);
        EXPECT_EQ(Mentions(errors, "Unexpected"), !test.read);
        EXPECT_EQ(Mentions(errors, key), !test.read);
    }
}

TEST_F(CurrentGameStateReadTest, RelationBlockFillsRealPairsOnly)
{
    const std::string king = Id(m_Realm.m_King);
    const std::string duke = Id(m_Realm.m_Duke);
    const std::vector<std::string> errors =
        Read("version = \"3.3.5.1\"\nrelation = {\n rel_" + king + " = { " + duke + " = { } " + king +
             " = { } 9999 = { } }\n diplo_" + king + " = { " + duke + " = { } }\n diplo_9999 = { " + king +
             " = { } }\n rival_3 = { }\n}\nunit = 7\n");
    EXPECT_NE(m_Realm.m_King.FindOpinionRecord(m_Realm.m_Duke), nullptr);
    EXPECT_EQ(m_Realm.m_King.FindOpinionRecord(m_Realm.m_King), nullptr);
    EXPECT_TRUE(m_Realm.m_King.GetRelationWith(m_Realm.m_Duke).IsValid());
    EXPECT_EQ(&m_Realm.m_King.GetRelationWith(m_Realm.m_Duke), &m_Realm.m_Duke.GetRelationWith(m_Realm.m_King));
    // The unknown key inside is reported; the stream stays in step for the key after the block.
    EXPECT_TRUE(Mentions(errors, "rival_3"));
    EXPECT_EQ(State().GetNextUnitId(), 7);
}

TEST_F(CurrentGameStateReadTest, PlainCreatedTitleKeyMakesAnEmptyTitleOfItsTier)
{
    const struct
    {
        const char* key;
        int32_t tier;
    } cases[] = {{"k_foo", TITLE_TIER_KINGDOM}, {"e_bar", TITLE_TIER_EMPIRE}, {"b_baz", TITLE_TIER_BARONY}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.key);
        EXPECT_TRUE(Read(std::string("dyn_title = ") + test.key).empty());
        CLandedTitle& title = CTitleDatabase::Instance().FindLandedTitle(test.key);
        ASSERT_TRUE(title.IsValid());
        EXPECT_EQ(title.GetTier(), test.tier);
        EXPECT_TRUE(title.IsDynamic());
        EXPECT_FALSE(title.GetHolder().IsValid());
        const std::vector<CLandedTitle*>& created = CTitleDatabase::Instance().GetCreatedTitles();
        EXPECT_NE(std::find(created.begin(), created.end(), &title), created.end());
    }
    EXPECT_TRUE(Mentions(Read("dyn_title = x_foo"), "Malformed"));
    EXPECT_EQ(CTitleDatabase::Instance().FindByKey("x_foo"), nullptr);
}

TEST_F(CurrentGameStateReadTest, CreatedTitleRecordMakesTheTitleAgain)
{
    CTitleDatabase& titles = CTitleDatabase::Instance();
    CLandedTitle& made = titles.CreateLandedTitle("d_made", TITLE_TIER_DUCHY, true, &m_Realm.m_Duchy);
    made.SetName("Made Land", true);
    made.SetAdjective("Madish");
    made.SetFlag(TITLE_FLAG_TEMPORARY, true);
    auto* buffer = new CByteBuffer;
    CMemoryFile file(buffer, false, FILE_MODE_TEXT, true);
    {
        CScriptWriter writer(&file, false);
        writer.WriteKey(KW_dyn_title);
        CCreatedTitleRecord(made).Write(writer);
    }
    const std::string text(reinterpret_cast<const char*>(buffer->GetData()), size_t(buffer->GetLength()));
    titles.DestroyTitle(made, true);
    ASSERT_EQ(titles.FindByKey("d_made"), nullptr);

    EXPECT_TRUE(Read(text).empty()) << text;
    CLandedTitle& again = titles.FindLandedTitle("d_made");
    ASSERT_TRUE(again.IsValid()) << text;
    EXPECT_EQ(again.GetTier(), TITLE_TIER_DUCHY);
    EXPECT_EQ(&again.GetBaseTitleLink(), &m_Realm.m_Duchy);
    EXPECT_EQ(again.GetName(), "Made Land");
    EXPECT_EQ(again.GetAdjective(), "Madish");
    EXPECT_TRUE(again.IsTemporary());
    EXPECT_TRUE(again.IsDynamic());
    // A record of a title that exists gives that title back and makes no second one.
    const size_t count = titles.GetTitles().size();
    Read(text);
    EXPECT_EQ(titles.GetTitles().size(), count);
}

// Fresh objects of every centralization and crown authority law; earlier ones stay alive but are no longer
// found, so that a title's law check drops them.
void AddCentralizationLaws()
{
    for (const char* group : {"centralization", "crown_authority"}) {
        for (int32_t level = 0; level <= 4; ++level)
            CDecisionDatabase::Instance()
                .AddLaw(CString(group) + "_" + std::to_string(level).c_str(), DECISION_DE_JURE_LAW)
                .SetLawGroup(group);
    }
}

TEST_F(CurrentGameStateReadTest, CentralizationLawsGainTheirCrownAuthority)
{
    const struct
    {
        const char* name;
        const char* key;
        const char* laws;
        bool vosk;
        const char* gained;
    } cases[] = {
        {"kingdom", "k_north", "law = centralization_3", false, "crown_authority_3"},
        {"empire", "e_varr", "law = centralization_1", false, "crown_authority_1"},
        {"vosk content", "k_north", "law = centralization_3", true, nullptr},
        {"has crown authority", "k_north", "law = centralization_3 law = crown_authority_0", false, nullptr},
        {"duchy", "d_ford", "law = centralization_2", false, nullptr},
        {"no centralization", "k_north", "", false, nullptr},
    };
    const auto crownLaws = [](const CLandedTitle& title) {
        int32_t count = 0;
        for (int32_t level = 0; level <= 4; ++level)
            count += title.HasLaw(("crown_authority_" + std::to_string(level)).c_str()) ? 1 : 0;
        return count;
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        AddCentralizationLaws();
        CLandedTitle& title = CTitleDatabase::Instance().FindLandedTitle(test.key);
        title.ValidateLaws(false, false);
        ASSERT_EQ(crownLaws(title), 0);
        SetExpansionContentActive(EXPANSION_CONTENT_VOSK, test.vosk);
        Read(std::string("title = { ") + test.key + " = { " + test.laws + " } }");
        if (test.gained != nullptr) {
            EXPECT_TRUE(title.HasLaw(test.gained));
            EXPECT_EQ(crownLaws(title), 1);
        } else {
            EXPECT_EQ(crownLaws(title), CString(test.laws).find("crown_authority") != CString::npos ? 1 : 0);
        }
    }
    // The titles keep no law of the table the fixture empties.
    AddCentralizationLaws();
    for (CLandedTitle* title : {&m_Realm.m_Kingdom, &m_Realm.m_Empire, &m_Realm.m_Duchy})
        title->ValidateLaws(false, false);
}

TEST_F(CurrentGameStateReadTest, FirstAlternateStartIsNotLoadedFromSave)
{
    const struct
    {
        const char* value;
        bool first;
        bool loaded;
    } cases[] = {{"yes", true, false}, {"no", false, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        State().SetLoadedFromSave(!test.loaded);
        EXPECT_TRUE(Read(std::string("first_alternate_start = ") + test.value).empty());
        EXPECT_EQ(State().IsFirstAlternateStart(), test.first);
        EXPECT_EQ(State().IsLoadedFromSave(), test.loaded);
    }
    EXPECT_TRUE(Mentions(Read("is_vosk_save = maybe"), "Malformed"));
}

TEST_F(CurrentGameStateReadTest, NegativeCountIsMalformedAndReadsAsZero)
{
    SetSyncRandomSeed(5);
    SetSyncRandomCount(40);
    const std::vector<std::string> errors = Read("seed = 77\ncount = -5\n");
    EXPECT_TRUE(Mentions(errors, "Malformed"));
    EXPECT_EQ(GetSyncRandomSeed(), 77);
    EXPECT_EQ(GetSyncRandomCount(), 0);
}

TEST_F(CurrentGameStateReadTest, SeedAndCountContinueTheOriginalDraws)
{
    for (const int32_t count : {0, 1, 623, 624, 625, 1248, 5000}) {
        SCOPED_TRACE(count);
        SetSyncRandomDisabled(0);
        SetSyncRandomSeed(int32_t(0x9E3779B9u));
        for (int32_t i = 0; i < count; ++i)
            GetSyncRandom();
        std::vector<int32_t> expected;
        for (int32_t i = 0; i < 8; ++i)
            expected.push_back(GetSyncRandom());

        SetSyncRandomSeed(1);
        GetSyncRandom();
        Read("seed = " + std::to_string(0x9E3779B9u) + "\ncount = " + std::to_string(count) + "\n");
        EXPECT_EQ(GetSyncRandomCount(), count);
        std::vector<int32_t> drawn;
        for (int32_t i = 0; i < 8; ++i)
            drawn.push_back(GetSyncRandom());
        EXPECT_EQ(drawn, expected);
        SetSyncRandomDisabled(1);
    }
}

TEST_F(CurrentGameStateReadTest, RepairsRunOnceAlsoAfterAReportedKey)
{
    // b_mill is held but has no holding: the repairs take it from its holder.
    ASSERT_TRUE(m_Realm.m_Barony.GetHolder().IsValid());
    const std::vector<std::string> errors = Read("version = \"3.3.5.1\"\nno_such_key = 3\nunit = 4\n");
    EXPECT_TRUE(Mentions(errors, "Unexpected"));
    EXPECT_FALSE(m_Realm.m_Barony.GetHolder().IsValid());
    EXPECT_FALSE(m_Realm.m_CountBarony.GetHolder().IsValid());
    EXPECT_TRUE(m_Realm.m_County.GetHolder().IsValid());
    EXPECT_EQ(State().GetNextUnitId(), 4);
}

TEST_F(CurrentGameStateReadTest, HeaderValuesAndPassedOverKeys)
{
    COrvelIdler& view = m_Realm.m_World.m_View;
    view.SetMapMode(3);
    const std::vector<std::string> errors = Read(
        "version = \"3.3.5.1\"\ndate = \"1001.3.4\"\nplayer = { id = 3 type = 66 }\nironman = \"save games/a.vlm\"\n"
        "bronzeman = yes\nplayer_shield = { }\npagan_coa = yes\nplayer_realm = \"k_north\"\n"
        "player_name = \"Someone\"\nplayer_portrait = { fem = yes dna = \"abc\" }\nbase_title = \"k_x\"\n"
        "special_event = \"festival\"\nmapmode = 32\nplaythrough_id = 12345\nstart_date = \"1000.1.1\"\n"
        "sub_unit = 9\nfeat_progress = { 1 2 }\nplaythrough_duration = 600\ncharacter_action = 17\n"
        "shattered = yes\n");
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(State().GetLoadingSaveVersion(), (std::vector<int32_t>{3, 3, 5, 1}));
    EXPECT_EQ(State().GetCurrentDate().ToString(), "1001.3.4");
    EXPECT_EQ(State().GetStartDate().ToString(), "1000.1.1");
    EXPECT_TRUE(State().IsIronman());
    EXPECT_EQ(State().GetIronmanSavePath(), "save games/a.vlm");
    EXPECT_TRUE(State().IsBronzeman());
    EXPECT_EQ(State().GetSpecialEvent(), "festival");
    EXPECT_EQ(view.GetMapMode(), 3);
    EXPECT_EQ(State().GetPlaythroughId(), 12345);
    EXPECT_EQ(State().GetPlaythroughDuration(), 600);
    EXPECT_EQ(State().GetNextSubUnitId(), 9);
    EXPECT_TRUE(State().IsAlternateStart());
    Read("mapmode = 5");
    EXPECT_EQ(view.GetMapMode(), 5);
    EXPECT_TRUE(Mentions(Read("version = \"3.3\""), "Malformed"));
}

TEST_F(CurrentGameStateReadTest, OlderLooseLayoutSaveReads)
{
    std::ifstream in(TestDataFolder() / "savegames" / "loose_layout_2_0.vlm");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    std::string save = text.str();
    // The fixture names its characters by the ids the realm gives them.
    for (const auto& [name, character] : {std::pair{"KING", &m_Realm.m_King}, std::pair{"DUKE", &m_Realm.m_Duke}}) {
        for (size_t at = save.find(name); at != std::string::npos; at = save.find(name))
            save.replace(at, std::string(name).size(), Id(*character));
    }
    const std::vector<std::string> errors = Read(save);
    EXPECT_EQ(State().GetLoadingSaveVersion(), (std::vector<int32_t>{2, 0, 0, 0}));
    EXPECT_NE(m_Realm.m_King.FindOpinionRecord(m_Realm.m_Duke), nullptr);
    EXPECT_TRUE(m_Realm.m_King.GetRelationWith(m_Realm.m_Duke).IsValid());
    EXPECT_EQ(m_Realm.m_Kingdom.GetName(), "Old North");
    CLandedTitle& created = CTitleDatabase::Instance().FindLandedTitle("d_oldmade");
    ASSERT_TRUE(created.IsValid());
    EXPECT_EQ(created.GetTier(), TITLE_TIER_DUCHY);
    EXPECT_EQ(State().GetGameSpeed(), 3);
    // Only the key that is nothing at all is reported.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Mentions(errors, "nothing_at_all"));
}

TEST_F(CurrentGameStateReadTest, ThisMachinesIdentityCounterContinuesAfterTheSave)
{
    // The test world's machine offset is 1: its identities have the type 4713.
    EXPECT_TRUE(Read("id = { id = 500 type = 4713 }\nid = { id = 900 type = 4714 }\n").empty());
    const CPersistentId next = NewIdentity();
    EXPECT_EQ(next.GetType(), 4713u);
    EXPECT_EQ(next.GetId(), 501u);
}

TEST_F(CurrentGameStateReadTest, PlayedLinesAndWaitingEventsAreKept)
{
    const std::vector<std::string> errors =
        Read("character_history = { { identity = 4 date = \"1000.1.1\" } { identity = 9 date = \"1010.5.6\" } }\n"
             "character_history = { none = { identity = 12 } stray = 3 }\n"
             "player_event = { id = 6 event = 2001 }\nplayer_event = { id = 0 event = 5 }\nunit = 2\n");
    const std::vector<std::vector<CPlayedCharacterRecord>>& chains = State().GetCharacterHistory();
    ASSERT_EQ(chains.size(), 2u);
    ASSERT_EQ(chains[0].size(), 2u);
    EXPECT_EQ(chains[0][0].m_Identity, 4);
    EXPECT_EQ(chains[0][1].m_Identity, 9);
    EXPECT_EQ(chains[0][1].m_Date.ToString(), "1010.5.6");
    ASSERT_EQ(chains[1].size(), 1u);
    EXPECT_EQ(chains[1][0].m_Identity, 12);
    EXPECT_TRUE(Mentions(errors, "stray"));
    // The event without an id is dropped; the next id follows the one kept.
    ASSERT_EQ(State().GetPlayerEvents().size(), 1u);
    EXPECT_EQ(State().GetPlayerEvents().front()->GetEventId(), 2001);
    EXPECT_EQ(State().GetPlayerEvents().front()->GetId(), 6);
    EXPECT_EQ(State().GetLastPlayerEventId(), 7);
    EXPECT_EQ(State().GetNextUnitId(), 2);
}

}  // namespace
