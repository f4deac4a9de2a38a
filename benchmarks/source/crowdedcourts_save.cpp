// Writes the sample world as a save with 20,000 living characters, for runs of the game on a crowded
// world (`-start_save=`): the sample world replayed from its history to 1000.1.1 as the tests replay it,
// then families made by the game's own character creation join its landed rulers' courts in turn, each a
// courtier of the ruler's culture and religion, a spouse made for him and three tries at a child, until the
// world has 20,000 living characters. The save is written by the game's save writer, as text, with no
// player character.
//
//   crowdedcourts_save OUTPUT [CONTENT] [CHARACTERS]
//
// CONTENT is the sample world's folder (default: content/ of the repository the binary was built in).
// Prints the characters and the save's size.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/order/orderfactory.h"
#include "korvathlib/random.h"
#include "korvathlib/savegamehelper.h"
#include "korvathlib/session/session.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/directorysettings/directorysettings.h"
#include "source/gamestate/commandprototypes.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/gamestate/humanplayer.h"
#include "source/map/map.h"
#include "source/orvelidler/orvelidler.h"
#include "source/settlement/settlementtable.h"
#include "source/title/titledatabase.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/localisationtables.h"
#include "tests/support/sampleworldreplay.h"
#include "tests/support/tempdir.h"
#include "tests/support/textdatabase.h"

namespace {

std::string BenchProgramPath()
{
    char path[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

// One family at the ruler's court: a courtier, his wife and their children (none, twins or one per try).
void AddFamily(CCharacterManager& manager, CCharacter& ruler)
{
    CCharacterCreationParams params;
    params.employer = &ruler;
    params.culture = &ruler.GetCulture();
    params.religion = &ruler.GetReligion();
    params.province = ruler.GetCapital();
    params.randomTraits = true;
    CCharacter& head = manager.NewCharacter();
    manager.CreateCharacter(head, params);
    manager.CreateSpouseFor(head, true);
    for (int32_t child = 0; child < 3; ++child)
        manager.CreateChildFor(head);
}

bool WriteFile(const std::string& path, const CByteBuffer& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength());
    return bool(out.flush());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: crowdedcourts_save OUTPUT [CONTENT] [CHARACTERS]\n");
        return 2;
    }
    const std::string output = argv[1];
    const std::filesystem::path program = BenchProgramPath();
    const std::string content =
        argc > 2
            ? std::string(argv[2])
            : (program.parent_path().parent_path().parent_path().parent_path() / "content").lexically_normal().string();
    const size_t wanted = argc > 3 ? size_t(std::atol(argv[3])) : 20000;
    if (!CVirtualFileSystem::Init(program.c_str())) {
        std::fprintf(stderr, "The virtual file system did not start\n");
        return 1;
    }
    // The game's file prefix and checksum, as the game writes its saves.
    SetSaveFilePrefix("VLM");
    InitSaveGameHelper();
    CTempDir user;
    CVirtualFileSystem::MountSearchPaths({CString(content)}, false);
    CVirtualFileSystem::SetUserDir(user.Path().c_str());
    int32_t status = 0;
    {
        CInstalledTextDatabase texts(std::string(JoinedLocalisationTables()));
        RegisterCommandPrototypes();
        CSession session("InitialSession", "localhost");
        COrvelIdler view(&session);
        InitIdSystem(0, 1);
        CDirectorySettings::Create();
        CCurrentGameState& state = CCurrentGameState::Create();
        state.Init();
        ResetSettlementTable();
        CDate start;
        start.Parse("1000.1.1");
        ReplaySampleWorld(state, start);
        // A campaign begun on that date, as a new game begins one.
        state.SetStartDate(start);
        state.SetInterface(&view);
        state.AddHumanPlayer(CHumanPlayer("Player", int32_t(session.GetMachineId())));
        state.SetGameRunning(true);
        SetSyncRandomSeed(1066);
        state.SetPlaythroughId(GetSyncRandom());

        CCharacterManager& manager = state.GetCharacterManager();
        std::vector<CCharacter*> rulers;
        for (CCharacter* character : manager.GetLivingCharacters()) {
            if (character->IsLanded())
                rulers.push_back(character);
        }
        if (rulers.empty()) {
            std::fprintf(stderr, "The world at %s has no landed ruler\n", content.c_str());
            status = 1;
        }
        for (size_t turn = 0; status == 0 && manager.GetLivingCharacters().size() < wanted; ++turn)
            AddFamily(manager, *rulers[turn % rulers.size()]);
        SetSyncRandomDisabled(1);

        if (status == 0) {
            CMemoryFile file(new CByteBuffer, true, FILE_MODE_TEXT, true);
            file.SetName("save games/crowded.vlm");
            const CString marker = COrvelIdler::SaveIntegrityMarker;
            if (!WriteSaveGame(file, state, marker.data(), marker.GetLength()) ||
                !WriteFile(output, *file.GetBuffer())) {
                std::fprintf(stderr, "Could not write the save to %s\n", output.c_str());
                status = 1;
            } else {
                std::printf("%zu living characters at %zu courts, %zu characters in all, %d bytes in %s\n",
                            manager.GetLivingCharacters().size(), rulers.size(), manager.GetCharacters().size(),
                            file.GetBuffer()->GetLength(), output.c_str());
            }
        }
        state.SetInterface(nullptr);
        CHistory::Destroy();
        CMap::Destroy();
        CCurrentGameState::Destroy();
        CTitleDatabase::Destroy();
        CTraitDatabase::Destroy();
        ClearCommandPrototypes();
    }
    CVirtualFileSystem::Shutdown();
    return status;
}
