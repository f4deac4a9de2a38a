// Death and succession benchmark: the ruler of a generated realm of 500 titles (an empire, 9 kingdoms, 40
// duchies and 450 counties) dies and his son inherits, run after run down a line of sons. The ruler keeps
// the empire, the kingdoms, the duchies and 10 counties; 440 counts serve under the duchies. Each run is
// the death (the character marked dead) and the succession of titles with the lieges of every vassal
// refreshed, in runs per second.
//
//   deathsuccession_bench [RUNS]
//
// Prints "BENCH death_succession <runs> <seconds> <runs per second>".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "korvathlib/lexer/tokenregistry.h"
#include "tests/support/successionworld.h"

namespace {

constexpr int32_t DeathSuccessionCounties = 450;
constexpr int32_t DeathSuccessionRulerCounties = 10;

struct SDeathSuccessionRealm
{
    std::vector<CCharacter*> rulers;
    std::vector<CLandedTitle*> titles;
};

// A line of rulers, each the only son of the one before, born half a year apart so that every one lives.
SDeathSuccessionRealm MakeDeathSuccessionRealm(CSuccessionWorld& world, int32_t runs)
{
    SDeathSuccessionRealm realm;
    CCharacter* father = nullptr;
    for (int32_t generation = 0; generation <= runs; ++generation) {
        const int32_t born = 1000 + generation * 99 / std::max(1, runs);
        CCharacter& son = world.Person(("Ruler" + std::to_string(generation)).c_str(), false, born, father);
        realm.rulers.push_back(&son);
        father = &son;
    }
    CCharacter& ruler = *realm.rulers.front();
    auto make = [&](const std::string& key, CCharacter& holder, CLandedTitle& liege) -> CLandedTitle& {
        CLandedTitle& title = world.LawTitle(key.c_str(), holder, SUCCESSION_PRIMOGENITURE, GENDER_AGNATIC, liege);
        if (liege.IsValid())
            title.SetDeJureLiege(&liege, true);
        title.SetFlag(TITLE_FLAG_ACTIVE, true);
        realm.titles.push_back(&title);
        return title;
    };
    CLandedTitle& empire = make("e_death", ruler, GetNullTitle());
    int32_t county = 0;
    int32_t duchyCount = 0;
    for (int32_t kingdomIndex = 0; kingdomIndex < 9; ++kingdomIndex) {
        CLandedTitle& kingdom = make("k_death" + std::to_string(kingdomIndex), ruler, empire);
        const int32_t duchies = kingdomIndex < 4 ? 5 : 4;
        for (int32_t duchyIndex = 0; duchyIndex < duchies; ++duchyIndex) {
            CLandedTitle& duchy =
                make("d_death" + std::to_string(kingdomIndex) + "_" + std::to_string(duchyIndex), ruler, kingdom);
            // 450 counties over 40 duchies: the first ten take 12.
            const int32_t counties = duchyCount++ < 10 ? 12 : 11;
            for (int32_t countyIndex = 0; countyIndex < counties && county < DeathSuccessionCounties;
                 ++countyIndex, ++county) {
                const bool own = county < DeathSuccessionRulerCounties;
                CCharacter& holder =
                    own ? ruler : world.Person(("Count" + std::to_string(county)).c_str(), false, 1050);
                CLandedTitle& title = make("c_death" + std::to_string(county), holder, duchy);
                title.SetProvince(uint16_t(county + 1));
                if (!own) {
                    holder.SetDynasty(world.m_OtherHouse);
                    CSuccessionWorld::MakeVassal(holder, ruler);
                }
            }
        }
    }
    ruler.SetCapitalProvince(1);
    return realm;
}

}  // namespace

int main(int argc, char** argv)
{
    const int32_t runs = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 400) : 100;
    CSuccessionWorld world;
    world.m_World.State().SetCampaignStarted(true);
    const SDeathSuccessionRealm realm = MakeDeathSuccessionRealm(world, runs);
    std::fprintf(stderr, "realm of %zu titles, %zu rulers in line\n", realm.titles.size(), realm.rulers.size());
    const int32_t reason = int32_t(GetOrAddTokenId("death_natural"));
    std::vector<CCharacter*> receivers;
    const auto start = std::chrono::steady_clock::now();
    for (int32_t run = 0; run < runs; ++run) {
        CCharacter& ruler = *realm.rulers[size_t(run)];
        ruler.OnDeath(false, false, reason, 0, true, true);
        // The death passes the titles on once it runs the succession itself.
        if (ruler.IsRuler())
            ruler.PassOnTitles(GetNullCharacter(), false, nullptr, &receivers, false);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const CCharacter& last = *realm.rulers[size_t(runs)];
    std::fprintf(stderr, "last ruler: %s with %zu titles, first count serves %s\n", last.GetBirthName().c_str(),
                 last.GetDemesne().GetTitles().size(),
                 realm.titles.back()->GetHolder().GetLiege().GetBirthName().c_str());
    std::printf("BENCH death_succession %d %.4f %.1f\n", runs, seconds, runs / seconds);
    return last.GetDemesne().GetTitles().empty() ? 1 : 0;
}
