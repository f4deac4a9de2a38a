// Fuzz target of the game rules and their neighbours among the content readers: any bytes as rule
// definitions, death reasons and execution methods (as content files), as a saved game_rules block, as a
// flag-set block and as a colour block, in text and binary form. Nothing crashes; what is written reads
// back to the same thing.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "korvathlib/graphics/color.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/character_death/deathreasondatabase.h"
#include "source/character_death/executionmethoddatabase.h"
#include "source/gamerules.h"
#include "source/script/flagregistry.h"
#include "source/script/flagset.h"
#include "source/script/scope.h"
#include "tests/support/testrecord.h"

namespace {

const std::string& Folder()
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/korvath-rulesfuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        for (const char* sub : {"/common/game_rules", "/common/death", "/common/execution_methods"})
            std::filesystem::create_directories(std::string(pattern) + sub);
        return std::string(pattern);
    }();
    return folder;
}

// The bytes as the content files of the three folders, loaded; then every option of every rule chosen.
void LoadContent(const std::string& bytes)
{
    for (const char* path : {"/common/game_rules/a.txt", "/common/death/a.txt", "/common/execution_methods/a.txt"})
        std::ofstream(Folder() + path, std::ios::binary) << bytes;
    // A folder mount reads the files as they are now.
    static const bool mounted = [] {
        if (!CVirtualFileSystem::Init(nullptr))
            std::abort();
        CVirtualFileSystem::MountSearchPaths({CString(Folder())}, false);
        return true;
    }();
    (void)mounted;
    CGameRuleDatabase& rules = CGameRuleDatabase::Instance();
    rules.Load();
    rules.RefreshAvailability();
    CDeathReasonDatabase reasons;
    reasons.Load();
    if (reasons.GetReasons().empty())
        std::abort();
    for (const int32_t id : {-1, 0, 11861})
        reasons.FindById(id);
    CExecutionMethodDatabase methods;
    methods.Load();
    CScope scope;
    methods.ChooseMethod(scope);

    CGameRules choices;
    for (const int32_t rule : rules.GetRuleOrder()) {
        const CGameRule* definition = rules.FindRule(rule, true);
        if (definition == nullptr)
            std::abort();
        for (const CGameRuleOption& option : definition->m_Options) {
            choices.SetOption(rule, option.m_Id);
            // An option without a name counts as no choice; an unavailable rule takes none.
            if (definition->m_Available && option.m_Id != -1 && choices.GetOption(rule) != option.m_Id)
                std::abort();
        }
    }
    choices.AreAchievementsAllowed();
}

// Reading what was written gives the same choices once the first option's pairs have dropped out.
void CheckSavedBlock(const std::string& bytes, bool binary)
{
    CGameRules first;
    ReadRecord(bytes, first, binary);
    CGameRules second;
    ReadRecord(WriteRecord(first, binary), second, binary);
    CGameRules third;
    const std::string written = WriteRecord(second, binary);
    ReadRecord(written, third, binary);
    if (WriteRecord(third, binary) != written || third.IsRandomWorld() != first.IsRandomWorld())
        std::abort();
}

// A written set reads back with the same names, and the same dates where dates keep their text form.
void CheckFlagSet(const std::string& bytes, bool binary)
{
    CFlagSet set;
    ReadRecord(bytes, set, binary);
    CFlagSet again;
    ReadRecord(WriteRecord(set, binary), again, binary);
    std::vector<size_t> kept;
    for (size_t i = 0; i < set.GetIds().size(); ++i) {
        const CString& name = FlagRegistry::GetName(set.GetIds()[i]);
        // Names the text form cuts or drops do not come back whole.
        if (!name.empty() && name.size() <= 500)
            kept.push_back(i);
    }
    size_t matched = 0;
    for (size_t i : kept) {
        while (matched < again.GetIds().size() &&
               FlagRegistry::GetName(again.GetIds()[matched]) != FlagRegistry::GetName(set.GetIds()[i]))
            ++matched;
        if (matched == again.GetIds().size())
            std::abort();
        const CDate date = set.GetDates()[i];
        if (date.GetYear() >= 0 && date.GetYear() <= 200000 && date.GetHours() >= CDate::YearZero &&
            again.GetDates()[matched] != date)
            std::abort();
        ++matched;
    }
    set.SetFlag(-1);
    if (!set.GetIds().empty())
        set.ClearFlag(set.GetIds().front());
}

void CheckColor(const std::string& bytes)
{
    auto* buffer = new CByteBuffer;
    const std::string text = "color = " + bytes;
    buffer->Append(text.data(), int32_t(text.size()));
    CParser parser(new CTextLexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true), "UNNAMED_SESSION", true);
    parser.ReadAssignment();
    CColor color = COLOR_MAGENTA;
    color.Read(parser);
    if (color.IsWhite() !=
        (color.GetRed() > 0.999f && color.GetGreen() > 0.999f && color.GetBlue() > 0.999f && color.GetAlpha() > 0.999f))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    LoadContent(bytes);
    for (const bool binary : {false, true}) {
        CheckSavedBlock(bytes, binary);
        CheckFlagSet(bytes, binary);
    }
    CheckColor(bytes);
    return 0;
}
