// Tests of the sample world saved and loaded again, as text, in binary and zipped: each form reads without
// a reported key or value, gives the same world, and the save after a load holds the load's repairs.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "source/daycommands/dailytickcommand.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "source/main/startupvalues.h"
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

// Each form loads with no reported key or value, the three forms load the same world, and the load's
// repairs stand in the save written after it.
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
        const std::string first = Save(form);
        const std::string firstText = Save(ROUND_TRIP_TEXT);
        std::vector<std::string> reported;
        ASSERT_TRUE(Load(first, reported));
        EXPECT_TRUE(State().IsLoadedFromSave());
        loadedTexts.push_back(Save(ROUND_TRIP_TEXT));
        ASSERT_TRUE(Load(Save(form), reported));
        EXPECT_TRUE(reported.empty()) << reported.front();

        const std::vector<std::string> before = SplitLines(firstText);
        const std::vector<std::string> after = SplitLines(loadedTexts.back());
        for (const std::string& repair : LoadRepairLines) {
            EXPECT_EQ(std::count(before.begin(), before.end(), repair), 0) << repair;
            EXPECT_EQ(std::count(after.begin(), after.end(), repair), 1) << repair;
        }
        State().SetInterface(nullptr);
    }
    ASSERT_EQ(loadedTexts.size(), 3u);
    for (const std::string& text : loadedTexts)
        EXPECT_TRUE(text == loadedTexts.front()) << "each form loads the same world";
}

}  // namespace
