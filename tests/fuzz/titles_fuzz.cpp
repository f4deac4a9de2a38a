// Fuzz target of the title readers: any bytes as a landed title file (nested blocks included), as a job,
// minor and religious title file, and as a title's saved block read on top of the loaded titles. Nothing
// crashes; the title database keeps its ids in order and its two hierarchies consistent, also after a
// world reset.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/directorysettings/directorysettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/religioustitle.h"
#include "source/title/titledatabase.h"

namespace {

const char* const TitleFolders[] = {"/common/landed_titles", "/common/job_titles", "/common/minor_titles",
                                    "/common/religious_titles"};

const std::string& Folder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/korvath-titlesfuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        for (const char* sub : TitleFolders)
            std::filesystem::create_directories(std::string(pattern) + sub);
        if (!CVirtualFileSystem::Init(nullptr))
            std::abort();
        CVirtualFileSystem::MountSearchPaths({CString(pattern)}, false);
        CDirectorySettings::Create();
        CCurrentGameState::Create().Init();
        return std::string(pattern);
    }();
    return folder;
}

// Ids ascend from the null title; each liege is of a higher tier and lists the title once; each de jure
// vassal points back; every de jure chain ends.
void CheckTitles()
{
    const CTitleDatabase& titles = CTitleDatabase::Instance();
    const std::vector<CLandedTitle*>& all = titles.GetTitles();
    if (all.empty() || all[0] != &GetNullTitle())
        std::abort();
    for (size_t i = 1; i < all.size(); ++i) {
        const CLandedTitle& title = *all[i];
        if (title.GetId() <= all[i - 1]->GetId() || &titles.FindTitleByIndex(title.GetId()) != &title)
            std::abort();
        const CLandedTitle& liege = title.GetLiege();
        if (liege.IsValid() &&
            (liege.GetTier() <= title.GetTier() ||
             std::count(liege.GetDeFactoVassals().begin(), liege.GetDeFactoVassals().end(), &title) != 1))
            std::abort();
        for (const CLandedTitle* vassal : title.GetDeJureVassals()) {
            if (&vassal->GetDeJureLiege() != &title)
                std::abort();
        }
        size_t steps = 0;
        for (const CLandedTitle* above = &title.GetDeJureLiege(); above->IsValid(); above = &above->GetDeJureLiege()) {
            if (++steps > all.size())
                std::abort();
        }
    }
}

// The bytes as the block of a title in a save.
void ReadSavedBlock(CLandedTitle& title, const uint8_t* data, size_t size)
{
    auto* buffer = new CByteBuffer;
    const std::string key = title.GetKey() + " = {\n";
    buffer->Append(key.data(), int32_t(key.size()));
    buffer->Append(data, int32_t(size));
    buffer->Append("\n}\n", 3);
    CParser parser(new CTextLexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true), "UNNAMED_SESSION", true);
    parser.ReadAssignment();
    title.Read(parser);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 15)
        return 0;
    const std::string& folder = Folder();
    for (const char* sub : TitleFolders)
        std::ofstream(folder + sub + "/a.txt", std::ios::binary)
            .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    CCurrentGameState& state = *CCurrentGameState::AccessInstance();
    state.SetLoadedFromSave(false);
    CTitleDatabase& titles = CTitleDatabase::Instance();
    titles.LoadLandedTitles();
    titles.LoadMinorTitles();
    titles.LoadJobTitles();
    titles.LoadReligiousTitles();
    titles.CheckCapitals(100);
    titles.CountDeJureCounties();
    CheckTitles();

    state.SetLoadedFromSave(true);
    CLandedTitle& target = titles.GetTitles().size() > 1
                               ? *titles.GetTitles().back()
                               : titles.CreateLandedTitle("k_saved", TITLE_TIER_KINGDOM, false, nullptr);
    ReadSavedBlock(target, data, size);
    CheckTitles();
    state.SetLoadedFromSave(false);
    titles.ValidateTitlesAtGameStart();
    CheckTitles();
    state.ResetWorld();
    CheckTitles();
    for (const CJobTitle* job : titles.GetJobTitles())
        job->GetName();
    return 0;
}
