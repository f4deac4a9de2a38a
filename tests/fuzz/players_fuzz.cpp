// Fuzz target of this machine's player files and records: any bytes read as settings.txt (the game's keys
// and the engine's, with rule definitions loaded so that the game_rules blocks take effect), as
// common/region_colors.txt through the world state, and as a human player's record block. Nothing
// crashes; a record reads back to what it wrote.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "korvathlib/graphics/color.h"
#include "korvathlib/id/persistentidobject.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/gamerules.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/humanplayer.h"
#include "tests/fuzz/fuzzfolder.h"
#include "tests/support/testrecord.h"

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        const std::string made = MakeMountedFuzzFolder("playersfuzz");
        if (!CVirtualFileSystem::SetUserDir(made.c_str()))
            std::abort();
        std::filesystem::create_directories(made + "/common/game_rules");
        std::ofstream(made + "/common/game_rules/rules.txt")
            << "raiding = { option = { name = restricted } option = { name = off } }\n"
               "gender = { alt_start_default = all option = { name = default } option = { name = all } }\n";
        CGameRuleDatabase::Instance().Load();
        InitIdSystem(0, 0);
        CCurrentGameState::Create().Init();
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string& folder = Folder();

    std::ofstream(folder + "/settings.txt", std::ios::binary) << bytes;
    CGameSettings settings;
    settings.Load("settings.txt");
    settings.Load("settings.txt");
    CGameSettings again;
    ReadRecord(WriteRecord(settings, false), again, false);

    std::ofstream(folder + "/common/region_colors.txt", std::ios::binary) << bytes;
    CCurrentGameState& state = *CCurrentGameState::AccessInstance();
    state.LoadRegionColours();
    for (const CColor& colour : state.GetRegionColours())
        (void)colour.IsWhite();

    for (const bool binary : {false, true}) {
        CHumanPlayer player;
        ReadRecord(bytes, player, binary);
        const std::string written = WriteRecord(player, binary);
        CHumanPlayer read;
        ReadRecord(written, read, binary);
        if (WriteRecord(read, binary) != written)
            std::abort();
    }
    return 0;
}
