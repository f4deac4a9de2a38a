// Tests of the sample world saved and loaded again, as text, in binary and zipped: each form reads without
// a reported key or value, gives the same world, and the save after a load holds the load's repairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/random.h"
#include "korvathlib/savegamehelper.h"
#include "korvathlib/session/session.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/ziparchive.h"
#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/daycommands/dailytickcommand.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/main/startupvalues.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"
#include "tests/support/gameworld.h"
#include "tests/support/logcapture.h"
#include "tests/support/runningsampleworldtest.h"
#include "tests/support/savekeys.h"

namespace {

enum ERoundTripForm
{
    ROUND_TRIP_TEXT,
    ROUND_TRIP_BINARY,
    ROUND_TRIP_ZIPPED,
};

const char* const FormNames[] = {"text", "binary", "zipped"};

// The lines a load adds to the first save of a new campaign, each a whole line of the text save:
// a loaded campaign has generated its societies and artifacts (it has none to generate).
const std::vector<std::string> LoadRepairLines = {
    "generated_societies=yes",
    "generated_artifacts=yes",
};

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        lines.push_back(start == std::string::npos ? std::string() : line.substr(start));
    }
    return lines;
}

// How many times each line stands in the text.
std::map<std::string, int32_t> CountLines(const std::string& text)
{
    std::map<std::string, int32_t> counts;
    for (const std::string& line : SplitLines(text))
        ++counts[line];
    return counts;
}

// The family palace baronies whose succession is not seniority: the load gives each seniority.
int32_t CountPalacesToRepair()
{
    int32_t count = 0;
    for (const CLandedTitle* title : CTitleDatabase::Instance().GetTitles()) {
        if (title->IsValid() && title->GetTier() == TITLE_TIER_BARONY && title->IsFamilyPalace() &&
            title->GetSuccessionLaw() != SUCCESSION_SENIORITY)
            ++count;
    }
    return count;
}

// Each province's slot count and the baronies of its holdings, in order.
std::vector<std::pair<int32_t, std::vector<std::string>>> ProvinceHoldings()
{
    std::vector<std::pair<int32_t, std::vector<std::string>>> provinces;
    for (const std::unique_ptr<CProvince>& province : CMap::AccessInstance()->GetProvinces()) {
        std::vector<std::string> baronies;
        for (const uint32_t handle : province->GetSettlementHandles())
            baronies.push_back(SettlementByIndex(handle).GetBaronyTitle().GetKey());
        provinces.emplace_back(province->GetMaxSettlements(), baronies);
    }
    return provinces;
}

class SampleWorldSaveRoundTripTest : public CRunningSampleWorldTest
{
protected:
    void SetUp() override
    {
        CRunningSampleWorldTest::SetUp();
        SetRandomLogLevel(1);
        AIEnabled = false;
    }
    void TearDown() override
    {
        AIEnabled = true;
        CRunningSampleWorldTest::TearDown();
    }

    static void RunDay(CSession& session)
    {
        session.PostCommand(new CDailyTickCommand(State().GetRandomRecord()));
        session.Update();
    }

    // The world from 1000.1.1 to 31 December and three days more, behind the view.
    void StartAndRun(COrvelIdler& view, CSession& session)
    {
        PrepareWorld(view).AddHumanPlayer(CHumanPlayer("Player", int32_t(session.GetMachineId())));
        StartWorld();
        CDate end;
        end.Parse("1001.1.3");
        for (int32_t day = 0; State().GetCurrentDate() < end && day < 400; ++day)
            RunDay(session);
        ASSERT_EQ(State().GetCurrentDate(), end);
    }

    static std::string Save(ERoundTripForm form)
    {
        CMemoryFile file(new CByteBuffer, true, form == ROUND_TRIP_BINARY ? FILE_MODE_BINARY : FILE_MODE_TEXT, true);
        file.SetName("save games/roundtrip.vlm");
        const bool written = form == ROUND_TRIP_ZIPPED ? WriteCompressedSaveGame(file, State(), nullptr, 0)
                                                       : WriteSaveGame(file, State(), nullptr, 0);
        EXPECT_TRUE(written);
        return std::string(reinterpret_cast<const char*>(file.GetContent()), size_t(file.GetContentSize()));
    }

    // Loads the bytes as the game loads a file; every line the reader logged is kept.
    static bool Load(const std::string& bytes, std::vector<std::string>& reported)
    {
        CByteBuffer buffer;
        buffer.Append(bytes.data(), int32_t(bytes.size()));
        CMemoryFile file(&buffer, false, FILE_MODE_BINARY, false);
        file.SetName("save games/roundtrip.vlm");
        CLogCapture log;
        const bool loaded = State().LoadGame(file);
        for (const auto& line : log.Lines()) {
            if (line.text.find("Unexpected") != std::string::npos || line.text.find("Malformed") != std::string::npos)
                reported.push_back(line.text);
        }
        State().BeginPlay();
        return loaded;
    }
};

// Each form loads with no reported key or value, the three forms load the same world, the save after a
// load holds the load's repairs and nothing else new, and a second load saves the same bytes again.
TEST_F(SampleWorldSaveRoundTripTest, EachFormOfTheSaveLoadsTheSameWorldWithItsRepairs)
{
    CSavePrefixScope prefix;
    AllocateSaveGameWorkBuffer();
    std::vector<std::string> loadedTexts;
    for (ERoundTripForm form : {ROUND_TRIP_TEXT, ROUND_TRIP_BINARY, ROUND_TRIP_ZIPPED}) {
        SCOPED_TRACE(FormNames[form]);
        CSession session("InitialSession", "localhost");
        CRecordingView view(&session);
        StartAndRun(view, session);
        const int32_t palaces = CountPalacesToRepair();
        const std::string first = Save(form);
        const std::string firstText = Save(ROUND_TRIP_TEXT);
        std::vector<std::string> reported;
        ASSERT_TRUE(Load(first, reported));
        EXPECT_TRUE(State().IsLoadedFromSave());
        loadedTexts.push_back(Save(ROUND_TRIP_TEXT));
        const std::string second = Save(form);
        ASSERT_TRUE(Load(second, reported));
        EXPECT_TRUE(Save(form) == second) << "the save after a second load differs from the one before it";
        EXPECT_TRUE(Save(ROUND_TRIP_TEXT) == loadedTexts.back());
        EXPECT_TRUE(reported.empty()) << reported.front();

        // The lines the load added and took away, the file's checksum aside, are its repairs alone: the
        // two flags, and seniority for each family palace that had another succession.
        const std::vector<std::string> before = SplitLines(firstText);
        const std::vector<std::string> after = SplitLines(loadedTexts.back());
        for (const std::string& repair : LoadRepairLines) {
            EXPECT_EQ(std::count(before.begin(), before.end(), repair), 0) << repair;
            EXPECT_EQ(std::count(after.begin(), after.end(), repair), 1) << repair;
        }
        std::map<std::string, int32_t> change = CountLines(loadedTexts.back());
        for (const auto& [line, count] : CountLines(firstText))
            change[line] -= count;
        int32_t otherSuccessions = 0;
        for (const auto& [line, count] : change) {
            const bool repair =
                std::find(LoadRepairLines.begin(), LoadRepairLines.end(), line) != LoadRepairLines.end();
            if (line == "succession=seniority")
                EXPECT_EQ(count, palaces);
            else if (line.rfind("succession=", 0) == 0)
                otherSuccessions += count;
            else if (!repair && line.rfind("checksum=", 0) != 0)
                EXPECT_EQ(count, 0) << "line \"" << line << "\" changed by a load";
        }
        EXPECT_EQ(otherSuccessions, -palaces);
        State().SetInterface(nullptr);
    }
    ASSERT_EQ(loadedTexts.size(), 3u);
    for (const std::string& text : loadedTexts)
        EXPECT_TRUE(text == loadedTexts.front()) << "each form loads the same world";
}

// A load into a world that holds a campaign keeps only the save's holdings: none of the campaign before
// stays beside them, and no province gains slots for them.
TEST_F(SampleWorldSaveRoundTripTest, ALoadKeepsOnlyTheHoldingsOfTheSave)
{
    CSavePrefixScope prefix;
    AllocateSaveGameWorkBuffer();
    CSession session("InitialSession", "localhost");
    CRecordingView view(&session);
    StartAndRun(view, session);
    const auto saved = ProvinceHoldings();
    size_t holdings = 0;
    for (const auto& province : saved)
        holdings += province.second.size();
    ASSERT_GT(holdings, 0u);
    std::vector<std::string> reported;
    for (int32_t load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_TRUE(Load(Save(ROUND_TRIP_TEXT), reported));
        EXPECT_EQ(ProvinceHoldings(), saved);
    }
    State().SetInterface(nullptr);
}

// The dead keep the employer and host they had when they died: a load moves no one into a court.
TEST_F(SampleWorldSaveRoundTripTest, TheDeadKeepTheirEmployerAndHostThroughALoad)
{
    CSavePrefixScope prefix;
    AllocateSaveGameWorkBuffer();
    CSession session("InitialSession", "localhost");
    CRecordingView view(&session);
    StartAndRun(view, session);
    const auto courts = [] {
        std::map<uint32_t, std::pair<uint32_t, uint32_t>> dead;
        for (const CCharacter* character : State().GetCharacterManager().GetCharacters()) {
            if (character->GetRulerData() != nullptr && !character->IsLivingNotDying())
                dead[character->GetId()] = {character->GetEmployer().GetId(), character->GetHost().GetId()};
        }
        return dead;
    };
    const auto before = courts();
    const bool elsewhere = std::any_of(before.begin(), before.end(), [](const auto& entry) {
        return entry.second.first != entry.first || entry.second.second != entry.first;
    });
    ASSERT_TRUE(elsewhere) << "no dead character served another";
    std::vector<std::string> reported;
    ASSERT_TRUE(Load(Save(ROUND_TRIP_TEXT), reported));
    EXPECT_EQ(courts(), before);
    State().SetInterface(nullptr);
}

// The daily passes walk the character list: a loaded world walks it in the order of the world that was
// saved, the inactive history characters taking no part in either.
TEST_F(SampleWorldSaveRoundTripTest, ALoadWalksTheCharactersInTheOrderOfTheSavedWorld)
{
    CSavePrefixScope prefix;
    AllocateSaveGameWorkBuffer();
    CSession session("InitialSession", "localhost");
    CRecordingView view(&session);
    StartAndRun(view, session);
    const auto ids = [] {
        std::vector<uint32_t> list;
        for (const CCharacter* character : State().GetCharacterManager().GetCharacters())
            list.push_back(character->GetId());
        return list;
    };
    const std::vector<uint32_t> before = ids();
    ASSERT_FALSE(State().GetCharacterManager().GetDeadCharacters().empty());
    std::vector<std::string> reported;
    ASSERT_TRUE(Load(Save(ROUND_TRIP_TEXT), reported));
    EXPECT_EQ(ids(), before);
    State().SetInterface(nullptr);
}

}  // namespace
