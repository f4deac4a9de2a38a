// Fuzz target of the title saves and title history: the first byte chooses whether the rest is a title's
// saved block (with its history and title references) or a title history file, and whether it is text or
// binary. A saved block is written, read back into the title reset to its file state and written again. A history is
// replayed forwards and back, copied to another title, its store cleared and the titles reset: every node is freed
// once.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/bytebuffer.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titlehistory.h"
#include "source/title/titletypes.h"
#include "tests/fuzz/historyfuzzworld.h"

namespace {

std::vector<std::unique_ptr<CCharacter>>& Characters()
{
    static std::vector<std::unique_ptr<CCharacter>> characters;
    return characters;
}

void SetUpOnce()
{
    static const bool done = [] {
        InitIdSystem(0, 0);
        CCurrentGameState::Create().Init();
        for (uint32_t id = 1; id <= 3; ++id) {
            Characters().push_back(std::make_unique<CCharacter>(false, true));
            Characters().back()->AssignIdentity(CPersistentId(CHARACTER_ID_TYPE, id));
        }
        return true;
    }();
    (void)done;
}

// The characters outlive the titles: they give their titles up before the titles go.
void DestroyTitles()
{
    if (CTitleDatabase* titles = CTitleDatabase::AccessInstance()) {
        for (const std::unique_ptr<CCharacter>& character : Characters()) {
            titles->ClearHolder(*character);
            character->AccessOwnTitles().clear();
        }
    }
    CTitleDatabase::Destroy();
}

// A fresh set of titles: a kingdom over a duchy over a county over a barony, and a created duchy.
void MakeTitles()
{
    DestroyTitles();
    CTitleDatabase& titles = CTitleDatabase::Instance();
    CLandedTitle& kingdom = titles.CreateLandedTitle("k_fuzz", TITLE_TIER_KINGDOM, false, nullptr);
    CLandedTitle& duchy = titles.CreateLandedTitle("d_fuzz", TITLE_TIER_DUCHY, false, nullptr);
    CLandedTitle& county = titles.CreateLandedTitle("c_fuzz", TITLE_TIER_COUNTY, false, nullptr);
    duchy.SetDeJureLiege(&kingdom, true);
    county.SetDeJureLiege(&duchy, true);
    titles.CreateLandedTitle("b_fuzz", TITLE_TIER_BARONY, false, nullptr).SetDeJureLiege(&county, true);
    titles.CreateLandedTitle("d_made", TITLE_TIER_DUCHY, true, &duchy);
}

std::unique_ptr<CParser> MakeParser(const std::string& bytes, bool binary)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(bytes.data(), int32_t(bytes.size()));
    auto* file = new CMemoryFile(buffer, false, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, true);
    file->SetName("history/titles/c_fuzz.txt");
    CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(file, true)) : new CTextLexer(file, true);
    return std::make_unique<CParser>(lexer, "UNNAMED_SESSION", true);
}

std::string Write(const CLandedTitle& title, bool binary)
{
    CByteBuffer buffer;
    CMemoryFile file(&buffer, true, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, false);
    CScriptWriter writer(&file, false);
    writer.SetDepth(-1);
    title.Write(writer);
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), size_t(buffer.GetLength()));
}

void ReadSavedBlock(CLandedTitle& title, const std::string& bytes, bool binary)
{
    std::unique_ptr<CParser> parser = MakeParser(bytes, binary);
    title.Read(*parser);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 15)
        return 0;
    SetUpOnce();
    MakeTitles();
    const bool binary = (data[0] & 1) != 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    CCurrentGameState& state = *CCurrentGameState::AccessInstance();
    CTitleDatabase& titles = CTitleDatabase::Instance();
    CLandedTitle& county = titles.FindLandedTitle("c_fuzz");
    CLandedTitle& duchy = titles.FindLandedTitle("d_fuzz");

    if ((data[0] & 2) == 0) {
        // A saved block read on top of the file state; its writes agree through a save and back.
        state.SetLoadedFromSave(true);
        CLandedTitle& target = (data[0] & 4) != 0 ? duchy : county;
        ReadSavedBlock(target, bytes, binary);
        const std::string first = Write(target, binary);
        // The world reset frees the characters too; here they stay, so the title leaves its holder first.
        target.ChangeHolder(GetNullCharacter());
        target.ResetToFileState();
        ReadSavedBlock(target, first, binary);
        const std::string second = Write(target, binary);
        if (first != second) {
            std::fputs("first write:\n", stderr);
            std::fwrite(first.data(), 1, first.size(), stderr);
            std::fputs("\nsecond write:\n", stderr);
            std::fwrite(second.data(), 1, second.size(), stderr);
            std::abort();
        }
        duchy.CopyHistory(county, false);
        state.SetLoadedFromSave(false);
    } else {
        // A history file: replayed, handed to its title, copied and freed.
        CHistory& history = CHistory::AccessInstance();
        history.Clear();
        auto root = std::make_unique<CTitleHistory>("c_fuzz");
        root->Read(*MakeParser(bytes, binary));
        history.AddRoot(*root);
        const CDate later = ReplayFuzzHistory();
        for (CHistoryNode* child : root->GetEntries())
            county.AddHistoryEntry(*child);
        county.ChangeHolder(*Characters()[1], CHolderChange());
        duchy.CopyHistory(county, false);
        Write(county, binary);
        history.ExecuteHistory(later, Date_Minus1_1_1);
        history.Clear();
        Write(duchy, binary);
        county.ChangeHolder(GetNullCharacter());
        county.ResetToFileState();
    }
    DestroyTitles();
    return 0;
}
