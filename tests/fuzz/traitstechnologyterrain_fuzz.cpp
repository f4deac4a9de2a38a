// Fuzz target of the trait, technology and terrain readers: any bytes as a file of common/traits (read and
// resolved), as common/technology.txt, as a technology seed file (built for several years and applied), as
// a terrain definition file, and as a province's saved technology block in text and binary form. Nothing
// crashes; indices stay in range, opposites stay symmetric, levels stay within 0 to 8, and a saved block
// read back writes the same again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/technology/provincetechnology.h"
#include "source/technology/technologydatabase.h"
#include "source/technology/technologyseed.h"
#include "source/terrain/terraincolorgroup.h"
#include "source/terrain/terraintype.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/testrecord.h"

namespace {

const char* const BaseTechnologies = "TECH_GROUP_MILITARY = { TECH_SPEARS = { modifier = { levy_size = 0.2 } } }\n"
                                     "TECH_GROUP_ECONOMY = { TECH_MILLS = { } TECH_ROADS = { } }\n"
                                     "TECH_GROUP_CULTURE = { TECH_LORE = { modifier = { martial = 1 } } }\n";

std::unique_ptr<CParser> MakeParser(const std::string& bytes, const char* name)
{
    auto* buffer = new CByteBuffer;
    buffer->Append(bytes.data(), int32_t(bytes.size()));
    auto* file = new CMemoryFile(buffer, false, FILE_MODE_TEXT, true);
    file->SetName(name);
    return std::make_unique<CParser>(new CTextLexer(file, true), "UNNAMED_SESSION", true);
}

void CheckTraits(const std::string& bytes)
{
    CTraitDatabase::Destroy();
    CTraitDatabase& database = CTraitDatabase::Instance();
    database.ReadFile(*MakeParser(bytes, "common/traits/a.txt"));
    database.ResolveAll();
    for (int32_t index = 1; index < database.GetCount(); ++index) {
        const CTrait& trait = database.GetTrait(index);
        if (!trait.IsValid() || trait.GetIndex() != index || trait.GetAttribute() < 0 || trait.GetAttribute() > 4)
            std::abort();
        for (const int32_t opposite : trait.GetOppositeIndices()) {
            if (opposite <= 0 || opposite >= database.GetCount() || !database.GetTrait(opposite).IsOppositeOf(index))
                std::abort();
        }
        for (const CTrait::SOpinionEntry& entry : trait.GetOpinionEntries()) {
            if (entry.traitIndex <= 0 || entry.traitIndex >= database.GetCount())
                std::abort();
        }
    }
    CTraitDatabase::Destroy();
}

void CheckTechnologies(const std::string& bytes)
{
    CTechnologyDatabase& database = CTechnologyDatabase::Instance();
    database.Read(*MakeParser(bytes, "common/technology.txt"));
    for (int32_t index = 0; index < database.CountTechnologies(); ++index) {
        const CTechnology* technology = database.GetTechnology(index);
        if (technology == nullptr || technology->GetIndex() != index)
            std::abort();
        const int32_t found = database.FindTechnology(technology->GetKey());
        if (found < 0 || found > index)
            std::abort();
        const int32_t category = database.GetCategoryOfTechnology(index);
        if (category < 0 || category >= database.CountCategories())
            std::abort();
        for (int32_t level = -1; level <= 9; ++level)
            technology->GetBuildingUnlocks(level).size();
    }
    if (database.GetTechnology(database.CountTechnologies()) != nullptr || database.GetTechnology(-1) != nullptr)
        std::abort();
}

void CheckSeeds(const std::string& bytes)
{
    CTechnologyDatabase& database = CTechnologyDatabase::Instance();
    database.Read(*MakeParser(BaseTechnologies, "common/technology.txt"));
    database.ClearSeeds();
    database.ReadSeedFile(*MakeParser(bytes, "history/technology/a.txt"));
    CProvinceTechnology technology;
    for (const auto& group : database.GetSeedGroups()) {
        for (const int32_t year : {-5, 0, 769, 1000, 1066, 99999}) {
            technology.ApplySeed(group->BuildSeed(year));
            for (int32_t index = 0; index < technology.CountLevels(); ++index) {
                if (technology.GetLevel(index).GetRaw() < 0 || technology.GetLevel(index).GetRaw() > 8000)
                    std::abort();
            }
        }
    }
    technology.RecalcModifier();
    if (technology.IsDirty())
        std::abort();
    database.ApplySeeds(1000);
    database.ClearSeeds();
}

// The terrain definition file as the map reads it: `categories` holds the types, every other block is a
// colour group.
class CTerrainFile : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.SkipValue();
        if (key != KW_categories) {
            CTerrainColorGroup group(parser.GetTokenText(), 0);
            return group.Read(parser);
        }
        CTerrainCategories categories;
        return categories.Read(parser);
    }

private:
    class CTerrainCategories : public CPersistent
    {
    public:
        int32_t ReadMember(CParser& parser, int32_t) override
        {
            if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
                return parser.ReportUnexpected();
            CTerrainType type(parser.GetTokenText(), 0);
            const int32_t result = type.Read(parser);
            if (type.GetMovementCost().GetRaw() != 0 && type.GetMovementCost().GetRaw() < 10)
                std::abort();
            return result;
        }
    };
};

void CheckTerrain(const std::string& bytes)
{
    CTerrainFile file;
    file.Read(*MakeParser(bytes, "map/terrain.txt"));
}

void CheckSavedTechnology(const std::string& bytes, bool binary)
{
    CTechnologyDatabase::Instance().Read(*MakeParser(BaseTechnologies, "common/technology.txt"));
    CProvinceTechnology technology;
    ReadRecord(bytes, technology, binary, "save.ck");
    // An empty level list writes nothing and comes back with a level for every technology; from the
    // second write on the text is stable.
    CProvinceTechnology copy;
    ReadRecord(WriteRecord(technology, binary), copy, binary, "save.ck");
    const std::string first = WriteRecord(copy, binary);
    CProvinceTechnology third;
    ReadRecord(first, third, binary, "save.ck");
    if (const std::string second = WriteRecord(third, binary); second != first) {
        std::fprintf(stderr, "FIRST:\n%s\nSECOND:\n%s\n", first.c_str(), second.c_str());
        std::abort();
    }
    for (int32_t index = 0; index < technology.CountLevels(); ++index)
        technology.AddToLevel(index, CFixedPoint::FromRaw(1500));
    technology.RecalcModifier();
    technology.GetChecksum(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckTraits(bytes);
    CheckTechnologies(bytes);
    CheckSeeds(bytes);
    CheckTerrain(bytes);
    for (const bool binary : {false, true})
        CheckSavedTechnology(bytes, binary);
    CTechnologyDatabase::Instance().Read(*MakeParser("", "common/technology.txt"));
    return 0;
}
