// Fuzz target of the religion readers: any bytes as a file of common/religions (with the end of loading,
// the holy-site check and the reset), as a file of common/religion_features (with a roll of every slot),
// and as the saved block of a live religion and of the religion and religion_group blocks, in text and
// binary form. Nothing crashes; a saved religion read back writes the same again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "korvathlib/dlc/expansioncontent.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/character/character.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religiongroup.h"
#include "source/religion/religioninstance.h"
#include "tests/support/testrecord.h"

namespace {

const char* const BaseReligions = "faiths = { lumen = { } ardent = { parent = lumen } }\n"
                                  "pagan_group = { reformed_faith = { } old = { reformed = reformed_faith } }\n";

CParser* MakeParser(const std::string& bytes, const char* name)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(bytes.data(), int32_t(bytes.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName(name);
    return new CParser(new CTextLexer(file, true), "UNNAMED_SESSION", true);
}

void ReadReligions(const std::string& bytes)
{
    ReligionDatabase& database = ReligionDatabase::Instance();
    for (const std::string* text : {&bytes}) {
        CParser* parser = MakeParser(*text, "common/religions/a.txt");
        database.ReadReligionFile(*parser);
        delete parser;
    }
}

// Every religion the bytes define answers its queries.
void CheckReligionFile(const std::string& bytes)
{
    ReligionDatabase::Destroy();
    ReligionDatabase& database = ReligionDatabase::Instance();
    ReadReligions(bytes);
    database.FinishLoading();
    database.CheckHolySites(true);
    database.ResetToTemplates();
    for (CReligionInstance* religion : database.GetReligions()) {
        CFixedPoint authority;
        religion->CalcAuthority(authority, nullptr);
        if (authority.GetRaw() < 0 || authority.GetRaw() > 1000)
            std::abort();
        religion->GetName();
        religion->UpdateName();
        religion->IsReformed();
        religion->IsHostileTo(*database.GetReligions().front());
        religion->GetScopeValue("GetRandomGodNameCap");
        religion->MonthlyUpdate();
        if (&religion->GetInstance() != religion)
            std::abort();
    }
}

void CheckFeatureFile(const std::string& bytes)
{
    ReligionDatabase::Destroy();
    ReligionDatabase& database = ReligionDatabase::Instance();
    CParser* parser = MakeParser(bytes, "common/religion_features/a.txt");
    database.ReadFeatureFile(*parser);
    delete parser;
    for (int32_t seed : {0, 7, -5, 2500})
        for (bool weighted : {false, true})
            database.RollFeatures(GetNullCharacter(), seed, weighted, &GetNullReligionInstance());
}

void CheckSavedReligion(const std::string& bytes, bool binary)
{
    ReligionDatabase::Destroy();
    ReligionDatabase& database = ReligionDatabase::Instance();
    ReadReligions(BaseReligions);
    database.FinishLoading();
    database.ResetToTemplates();
    CReligionInstance& religion = *database.GetReligion("old");
    ReadRecord(bytes, religion, binary, "save.ck");
    const std::string first = WriteRecord(religion, binary);
    religion.ResetToTemplate();
    ReadRecord(first, religion, binary, "save.ck");
    const std::string second = WriteRecord(religion, binary);
    religion.ResetToTemplate();
    ReadRecord(second, religion, binary, "save.ck");
    if (WriteRecord(religion, binary) != second)
        std::abort();
    CParser* parser = MakeParser(bytes, "save.ck");
    database.ReadReligionBlock(*parser);
    delete parser;
    parser = MakeParser(bytes, "save.ck");
    database.ReadReligionGroupBlock(*parser);
    delete parser;
    if (database.GetReligions().size() != 5 || database.GetReligionGroups().size() != 3)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (uint32_t bit : {ReligionDatabase::HeresyTakeoverContent, ReligionDatabase::AztecReligionContent,
                         ReligionDatabase::ReligionFeaturesContent})
        SetExpansionContentActive(bit, true);
    CheckReligionFile(bytes);
    CheckFeatureFile(bytes);
    for (const bool binary : {false, true})
        CheckSavedReligion(bytes, binary);
    ReligionDatabase::Destroy();
    return 0;
}
