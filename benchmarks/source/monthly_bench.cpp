// Monthly pass benchmark: the monthly character pass of every character of a generated world of 20,000:
// 200 counts and their courts, married couples, lovers, courtiers of all ages, pregnancies and births
// delivered between the months, natural deaths.
//
//   monthly_bench [MONTHS]
//
// Prints "BENCH monthly <characters> <seconds> <characters per second>" for each month, then the births
// and deaths of the run, and "BENCH monthly-clear <characters> <seconds>" for the manager's teardown.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/religion/religion.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/trait/traitdatabase.h"
#include "tests/support/textparser.h"

namespace {

constexpr int32_t Characters = 20000;
constexpr int32_t Counts = 200;
constexpr int32_t Houses = 400;

CDate MonthlyBenchDate(int32_t year, int32_t month)
{
    CDate date = Date_1_1_1;
    date.Parse((std::to_string(year) + "." + std::to_string(month + 1) + ".1").c_str());
    return date;
}

}  // namespace

int main(int argc, char** argv)
{
    const int32_t months = argc > 1 ? std::atoi(argv[1]) : 12;
    InitIdSystem(0, 0);
    CCurrentGameState& state = CCurrentGameState::Create();
    state.Init();
    state.SetDate(MonthlyBenchDate(1000, 0));
    SetSyncRandomSeed(1066);
    CCultureDatabase::Instance().ReadCultureFile(
        *TextParser("north = { fjord = { male_names = { Arn Bor Cal Dag Egil } female_names = { Ase Brita Dora } } }"));
    CTraitDatabase::Instance().ReadFile(
        *TextParser("pregnant = { } bastard = { } twin = { } sickly = { health = -1 }"));
    const CCulture& culture = *CCultureDatabase::Instance().GetCulture("fjord");
    std::vector<CDynasty*> houses;
    for (int32_t house = 0; house < Houses; ++house)
        houses.push_back(
            &CDynastyDatabase::Instance().CreateDynasty(culture, "House" + std::to_string(house), GetNullReligion()));

    CCharacterManager& manager = state.GetCharacterManager();
    std::vector<CCharacter*> people;
    people.reserve(Characters);
    for (int32_t index = 0; index < Characters; ++index) {
        CCharacter& character = manager.NewCharacter();
        character.SetBirthName("Person");
        character.SetFemale(index % 2 == 1);
        character.SetCulture(culture);
        character.SetDynasty(*houses[size_t(index % Houses)]);
        // Ages 0 to 79, with health and fertility spread around the average.
        const int32_t age = (index * 37) % 80;
        CDate birth = MonthlyBenchDate(1000 - age, (index * 5) % 12);
        character.SetBirthDate(birth);
        character.SetAge(age);
        CCharRulerData& ruler = character.EnsureRulerData();
        ruler.m_Health = CFixedPoint::FromRaw(4000 + (index * 131) % 3000);
        ruler.m_EffectiveHealth = ruler.m_Health;
        ruler.m_Fertility = CFixedPoint::FromRaw(300 + (index * 97) % 500);
        ruler.m_EffectiveFertility = ruler.m_Fertility;
        manager.AddLivingCharacter(character);
        people.push_back(&character);
    }
    // Counts head the first 200 men's courts; everyone serves one of them.
    for (int32_t count = 0; count < Counts; ++count) {
        CCharacter& ruler = *people[size_t(count * 2)];
        CLandedTitle& title =
            CTitleDatabase::Instance().CreateLandedTitle("c_bench" + std::to_string(count), 2, false, nullptr);
        title.ChangeHolder(ruler);
    }
    // Couples serve at one court.
    for (int32_t index = 0; index < Characters; ++index) {
        CCharacter& court = *people[size_t((index / 2 % Counts) * 2)];
        people[size_t(index)]->SetEmployer(court);
        people[size_t(index)]->SetHost(court);
        people[size_t(index)]->SetLiege(court);
    }
    // Adults marry their neighbour of the other sex; one wife in ten keeps a lover.
    for (int32_t index = 0; index + 1 < Characters; index += 2) {
        CCharacter& man = *people[size_t(index)];
        CCharacter& woman = *people[size_t(index + 1)];
        if (man.GetAge() < 16 || woman.GetAge() < 16)
            continue;
        man.AddSpouse(woman);
        woman.AddSpouse(man);
        if (index % 20 == 0 && index + 3 < Characters)
            woman.GetRulerData()->m_Lovers.push_back(people[size_t(index + 2)]);
    }

    int64_t processed = 0;
    double total = 0;
    const size_t startCount = manager.GetCharacters().size();
    for (int32_t month = 0; month < months; ++month) {
        state.SetDate(MonthlyBenchDate(1000 + month / 12, month % 12));
        const std::vector<CCharacter*> snapshot = manager.GetCharacters();
        const auto start = std::chrono::steady_clock::now();
        for (CCharacter* character : snapshot)
            character->MonthlyUpdate();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("BENCH monthly %zu %.4f %.0f\n", snapshot.size(), seconds, double(snapshot.size()) / seconds);
        processed += int64_t(snapshot.size());
        total += seconds;
        // The births of the month, outside the measured pass.
        for (CCharacter* character : snapshot) {
            const CCharRulerData* ruler = character->GetRulerData();
            if (ruler != nullptr && !ruler->m_Unborn.empty())
                character->UpdatePregnancy();
        }
    }
    int64_t dead = 0;
    int64_t pregnant = 0;
    for (CCharacter* character : manager.GetCharacters()) {
        const CCharRulerData* ruler = character->GetRulerData();
        dead += ruler != nullptr && (ruler->m_Flags1 & RULER1_DEAD) != 0 ? 1 : 0;
        pregnant += ruler != nullptr && !ruler->m_Unborn.empty() ? 1 : 0;
    }
    std::printf("BENCH monthly-total %lld %.4f %.0f births %zu deaths %lld pregnant %lld\n",
                static_cast<long long>(processed), total, double(processed) / total,
                manager.GetCharacters().size() - startCount, static_cast<long long>(dead),
                static_cast<long long>(pregnant));
    const size_t cleared = manager.GetCharacters().size();
    const auto teardown = std::chrono::steady_clock::now();
    manager.Clear();
    const double clearSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - teardown).count();
    std::printf("BENCH monthly-clear %zu %.4f\n", cleared, clearSeconds);
    CTitleDatabase::Destroy();
    CDynastyDatabase::Instance().Clear();
    CCultureDatabase::Instance().Clear();
    CCurrentGameState::Destroy();
    return 0;
}
