// Opinion benchmark: the opinion of every ruler of a generated 20,000-character world toward its liege,
// without explanation, as the AI asks it: an emperor, 10 kings, 100 dukes and 4,889 counts of two cultures
// and two houses per realm, each with opinion modifiers, raised levies and ruled years toward its liege.
//
//   opinion_bench [RUNS]
//
// Prints "BENCH opinion <opinions> <seconds> <opinions per second>" for each run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/bytebuffer.h"
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/character/opinionrecord.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/defines/defines.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/modifier/opinionmodifierdatabase.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

namespace {

constexpr int32_t Characters = 20000;
constexpr int32_t Rulers = 5000;

const char* const Modifiers = "opinion_at_war = { opinion = -50 }\nopinion_father_child = { opinion = 10 }\n"
                              "opinion_realm_foreign_culture = { opinion = -10 }\nsame_dynasty = { opinion = 10 }\n"
                              "opinion_female_ruler = { opinion = -10 }\nopinion_demesne_too_big = { opinion = -5 }\n"
                              "bench_gift = { opinion = 15 }\nbench_insult = { opinion = -20 stacking = yes }\n";

}  // namespace

int main(int argc, char** argv)
{
    const int32_t runs = argc > 1 ? std::atoi(argv[1]) : 3;
    InitIdSystem(0, 0);
    CCurrentGameState::Create().Init();
    {
        const std::string text = Modifiers;
        auto* buffer = new CByteBuffer;
        buffer->Append(text.data(), int32_t(text.size()));
        CParser parser(new CTextLexer(new CMemoryFile(buffer, false, FILE_MODE_TEXT, true), true), "UNNAMED_SESSION",
                       true);
        COpinionModifierDatabase::Instance().ReadOpinionModifiers(parser);
    }
    NDefines::NCharacter::RAISED_TROOPS_VASSAL_OPINION_DAYS = 73;
    NDefines::NDiplomacy::REALM_DIPLOMACY_OPINION_MUL_FACTOR = CFixedPoint::FromRaw(1000);
    NDefines::NDiplomacy::SHORT_REIGN_YEARS_END = 5;
    NDefines::NDiplomacy::LONG_REIGN_YEARS_START = 10;
    NDefines::NDiplomacy::MAX_LONG_REIGN_BONUS = 20;
    NDefines::NDiplomacy::SHORT_REIGN_OPINION_MULT = CFixedPoint::FromRaw(1000);
    NDefines::NDiplomacy::LONG_REIGN_OPINION_MULT = CFixedPoint::FromRaw(500);
    NDefines::NDiplomacy::PRESTIGE_OPINION_DIV = 100;
    NDefines::NDiplomacy::PRESTIGE_OPINION_MAX = 20;

    CCulture& north = CCultureDatabase::Instance().AddCulture("bench_north");
    CCulture& south = CCultureDatabase::Instance().AddCulture("bench_south");
    std::vector<CDynasty*> houses;
    for (int32_t house = 0; house < 222; ++house)
        houses.push_back(
            &CDynastyDatabase::Instance().CreateDynasty(north, "House" + std::to_string(house), GetNullReligion()));
    const COpinionModifier& gift = COpinionModifierDatabase::Instance().FindOpinionModifier("bench_gift");
    const COpinionModifier& insult = COpinionModifierDatabase::Instance().FindOpinionModifier("bench_insult");

    std::vector<std::unique_ptr<CCharacter>> characters;
    characters.reserve(Characters);
    std::vector<CLandedTitle*> titles;
    CTitleDatabase& database = CTitleDatabase::Instance();
    for (int32_t index = 0; index < Characters; ++index) {
        characters.push_back(std::make_unique<CCharacter>(false, true));
        CCharacter& character = *characters.back();
        character.AssignNewIdentity();
        character.SetBirthName("Bench");
        character.SetAge(20 + index % 40);
        character.SetFemale(index % 7 == 0);
        character.SetCulture(index % 3 == 0 ? south : north);
        character.SetDynasty(*houses[size_t(index % int32_t(houses.size()))]);
        character.AccessBaseAttributes().Set(0, index % 15);
        character.GetRulerData()->m_Prestige = CFixedPoint::FromRaw((index % 400 - 100) * 1000);
        if (index >= Rulers)
            continue;
        // One emperor, 10 kings, 100 dukes; every other ruler a count. Each serves the ruler a tier up.
        const int32_t tier = index == 0 ? 5 : index <= 10 ? 4 : index <= 110 ? 3 : 2;
        static const char Letters[] = " bcdke";
        const std::string key = std::string(1, Letters[tier]) + "_bench" + std::to_string(index);
        CLandedTitle& title = database.CreateLandedTitle(key, tier, false, nullptr);
        const int32_t liegeIndex = tier == 4 ? 0 : tier == 3 ? 1 + index % 10 : tier == 2 ? 11 + index % 100 : -1;
        if (liegeIndex >= 0)
            title.SetLiege(*titles[size_t(liegeIndex)], false);
        title.ChangeHolder(character);
        character.GetRulerData()->m_Flags2 |= RULER2_HOLDS_TITLES;
        titles.push_back(&title);
        if (liegeIndex < 0)
            continue;
        CCharacter& liege = *characters[size_t(liegeIndex)];
        character.SetLiege(liege);
        liege.EnsureDemesne().AccessDirectVassals().push_back(&character);
        COpinionRecord& record = character.GetOrCreateOpinionRecord(liege);
        record.AddOpinionModifier(gift, Date_1_1_1);
        for (int32_t times = 0; times < index % 3; ++times)
            record.AddOpinionModifier(insult, Date_1_1_1);
        record.SetRaisedDays(uint16_t(index % 200));
        record.SetRuledYears(uint16_t(index % 30));
    }

    std::vector<CCharacter*> vassals;
    for (int32_t index = 1; index < Rulers; ++index)
        vassals.push_back(characters[size_t(index)].get());
    for (int32_t run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        int64_t checksum = 0;
        for (CCharacter* vassal : vassals)
            checksum += vassal->GetOpinionOf(vassal->GetLiege());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("BENCH opinion %zu %.6f %.0f (checksum %lld)\n", vassals.size(), seconds,
                    double(vassals.size()) / seconds, static_cast<long long>(checksum));
    }
    characters.clear();
    return 0;
}
