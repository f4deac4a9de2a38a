// Character save benchmark: the character blocks of a generated world of 20,000 (families, houses,
// attributes, traits, opinion records and relations) written and read back as text and binary, and the
// daily opinion-record upkeep over the world.
//
//   charactersave_bench [RUNS]
//
// Prints "BENCH charactersave_write <format> <MB> <seconds> <MB/s>", "BENCH charactersave_read ..." and
// "BENCH opinionupkeep <characters> <seconds> <characters per second>" for each run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/source/generatedworld.h"
#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/bytebuffer.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character/diplomaticrelation.h"
#include "source/culture/culturedatabase.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/religion/religion.h"

namespace {

constexpr int32_t Characters = 20000;
constexpr int32_t Houses = 200;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

CParser* NewParser(CByteBuffer& bytes, bool binary)
{
    auto* copy = new CByteBuffer;
    copy->Append(bytes.GetData(), bytes.GetLength());
    auto* file = new CMemoryFile(copy, false, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, true);
    CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(file, true)) : new CTextLexer(file, true);
    return new CParser(lexer, "UNNAMED_SESSION", true);
}

}  // namespace

int main(int argc, char** argv)
{
    const int32_t runs = argc > 1 ? std::atoi(argv[1]) : 3;
    InitIdSystem(0, 0);
    CCurrentGameState& state = CCurrentGameState::Create();
    state.Init();
    CDate today;
    today.Parse("1000.1.1");
    state.SetDate(today);
    generatedworld::ReadOpinionModifiers();
    const COpinionModifier* modifiers[] = {
        &COpinionModifierDatabase::Instance().FindOpinionModifier("bench_liked"),
        &COpinionModifierDatabase::Instance().FindOpinionModifier("bench_feud"),
        &COpinionModifierDatabase::Instance().FindOpinionModifier("bench_grateful"),
    };
    CCulture& culture = CCultureDatabase::Instance().AddCulture("benchmark");
    std::vector<CDynasty*> houses;
    for (int32_t house = 0; house < Houses; ++house)
        houses.push_back(
            &CDynastyDatabase::Instance().CreateDynasty(culture, "House" + std::to_string(house), GetNullReligion()));

    std::vector<std::unique_ptr<CCharacter>> characters;
    characters.reserve(Characters);
    for (int32_t index = 0; index < Characters; ++index) {
        characters.push_back(std::make_unique<CCharacter>(false, true));
        CCharacter& character = *characters.back();
        character.AssignNewIdentity();
        character.SetBirthName("Person" + std::to_string(index));
        character.SetFemale(index % 2 == 1);
        CDate birth;
        birth.Parse(("9" + std::to_string(40 + index % 50) + ".3.4").c_str());
        character.SetBirthDate(birth);
        character.SetDynasty(*houses[size_t(index % Houses)]);
        character.SetCulture(culture);
        for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute)
            character.AccessBaseAttributes().Set(attribute, (index * 7 + attribute * 3) % 20);
        if (index >= 2) {
            character.SetFather(*characters[size_t(index - 2)]);
            character.GetRulerData()->m_Prestige = CFixedPoint::FromRaw(index * 13);
        }
    }
    // Each character remembers a few others and shares a relation with its neighbour.
    for (int32_t index = 0; index < Characters; ++index) {
        CCharacter& character = *characters[size_t(index)];
        for (int32_t step = 1; step <= 3; ++step) {
            CCharacter& other = *characters[size_t((index + step * 37) % Characters)];
            CDate expiry = today;
            AddMonthsToDate(expiry, 1 + (index + step) % 40);
            character.AddOpinionModifierCount(other, *modifiers[step - 1], expiry, "", 1 + index % 2);
        }
        CDiplomaticRelation& relation =
            character.GetOrCreateRelationWith(*characters[size_t((index + 1) % Characters)], true);
        relation.SetFlag(DIPLO_ALLIANCE, index % 5 == 0);
    }

    for (int32_t run = 0; run < runs; ++run) {
        for (const bool binary : {false, true}) {
            const char* format = binary ? "binary" : "text";
            CByteBuffer bytes;
            auto start = std::chrono::steady_clock::now();
            {
                CMemoryFile file(&bytes, true, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, false);
                CScriptWriter writer(&file, false);
                for (const auto& character : characters) {
                    writer.WriteObject(CString(std::to_string(character->GetId())), *character);
                }
            }
            double seconds = Seconds(start);
            const double megabytes = double(bytes.GetLength()) / (1024.0 * 1024.0);
            std::printf("BENCH charactersave_write %s %.2f %.4f %.1f\n", format, megabytes, seconds,
                        megabytes / seconds);

            std::vector<std::unique_ptr<CCharacter>> read;
            read.reserve(Characters);
            std::unique_ptr<CParser> parser(NewParser(bytes, binary));
            start = std::chrono::steady_clock::now();
            while (parser->ReadStatement()) {
                read.push_back(std::make_unique<CCharacter>(false, false));
                read.back()->Read(*parser);
            }
            seconds = Seconds(start);
            std::printf("BENCH charactersave_read %s %.2f %.4f %.1f (%zu characters)\n", format, megabytes, seconds,
                        megabytes / seconds, read.size());
        }

        const auto start = std::chrono::steady_clock::now();
        for (const auto& character : characters)
            character->UpdateOpinionRecords();
        const double seconds = Seconds(start);
        std::printf("BENCH opinionupkeep %d %.4f %.0f\n", Characters, seconds, double(Characters) / seconds);
    }
    characters.clear();
    CCurrentGameState::Destroy();
    return 0;
}
