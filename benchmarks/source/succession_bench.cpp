// Succession benchmark: the recalculation of a generated empire of 500 titles (an empire, 9 kingdoms, 40
// duchies and 450 counties, all held by its emperor) whose house counts 2,000 relatives, under
// primogeniture and under gavelkind, in recalculations per second.
//
//   succession_bench [RUNS]
//
// Prints "BENCH succession_<law> <recalculations> <seconds> <recalculations per second>" for each law.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "tests/support/successionworld.h"

namespace {

constexpr int32_t SuccessionBenchRelatives = 2000;

struct SSuccessionBenchEmpire
{
    CCharacter* emperor = nullptr;
    std::vector<CLandedTitle*> titles;
};

// The emperor's grandfather founds the house; each member has four children, sons and daughters in turn,
// breadth first, until the house counts the relatives. The emperor is the grandfather's first son.
SSuccessionBenchEmpire MakeSuccessionBenchEmpire(CSuccessionWorld& world)
{
    SSuccessionBenchEmpire empire;
    CCharacter& founder = world.Person("Founder", false, 1000);
    CSuccessionWorld::Kill(founder);
    std::deque<CCharacter*> parents{&founder};
    int32_t made = 1;
    while (made < SuccessionBenchRelatives && !parents.empty()) {
        CCharacter* parent = parents.front();
        parents.pop_front();
        for (int32_t child = 0; child < 4 && made < SuccessionBenchRelatives; ++child, ++made) {
            const int32_t born = std::min(parent->GetBirthDate().GetYear() + 20 + 2 * child, 1099);
            CCharacter& person =
                world.Person(("Relative" + std::to_string(made)).c_str(), child % 2 == 1, born,
                             parent->IsFemale() ? nullptr : parent, parent->IsFemale() ? parent : nullptr);
            parents.push_back(&person);
            if (made == 1)
                empire.emperor = &person;
        }
    }
    CLandedTitle& top = world.LawTitle("e_bench", *empire.emperor, SUCCESSION_PRIMOGENITURE, GENDER_COGNATIC);
    empire.titles.push_back(&top);
    int32_t county = 0;
    for (int32_t kingdomIndex = 0; kingdomIndex < 9; ++kingdomIndex) {
        CLandedTitle& kingdom = world.LawTitle(("k_bench" + std::to_string(kingdomIndex)).c_str(), *empire.emperor,
                                               SUCCESSION_PRIMOGENITURE, GENDER_COGNATIC, top);
        kingdom.SetDeJureLiege(&top, true);
        empire.titles.push_back(&kingdom);
        const int32_t duchies = kingdomIndex < 4 ? 5 : 4;
        for (int32_t duchyIndex = 0; duchyIndex < duchies; ++duchyIndex) {
            CLandedTitle& duchy =
                world.LawTitle(("d_bench" + std::to_string(kingdomIndex) + "_" + std::to_string(duchyIndex)).c_str(),
                               *empire.emperor, SUCCESSION_PRIMOGENITURE, GENDER_COGNATIC, kingdom);
            duchy.SetDeJureLiege(&kingdom, true);
            empire.titles.push_back(&duchy);
            for (int32_t countyIndex = 0; countyIndex < 11 + (duchyIndex + kingdomIndex) % 2 && county < 450;
                 ++countyIndex, ++county) {
                CLandedTitle& title = world.LawTitle(("c_bench" + std::to_string(county)).c_str(), *empire.emperor,
                                                     SUCCESSION_PRIMOGENITURE, GENDER_COGNATIC, duchy);
                title.SetDeJureLiege(&duchy, true);
                title.SetProvince(uint16_t(county + 1));
                empire.titles.push_back(&title);
            }
        }
    }
    while (county < 450) {
        CLandedTitle& title = world.LawTitle(("c_bench" + std::to_string(county)).c_str(), *empire.emperor,
                                             SUCCESSION_PRIMOGENITURE, GENDER_COGNATIC, top);
        title.SetProvince(uint16_t(++county));
        empire.titles.push_back(&title);
    }
    return empire;
}

}  // namespace

int main(int argc, char** argv)
{
    const int32_t runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    CSuccessionWorld world;
    const SSuccessionBenchEmpire empire = MakeSuccessionBenchEmpire(world);
    std::fprintf(stderr, "empire of %zu titles, house of %zu members\n", empire.titles.size(),
                 empire.emperor->GetDynasty().GetMembers().size());
    for (int32_t law : {SUCCESSION_PRIMOGENITURE, SUCCESSION_GAVELKIND}) {
        for (CLandedTitle* title : empire.titles)
            title->SetSuccessionLaw(law);
        CDemesne& demesne = empire.emperor->EnsureDemesne();
        demesne.UpdateRealm(SUCCESSION_NONE, false, false);
        const auto start = std::chrono::steady_clock::now();
        for (int32_t run = 0; run < runs; ++run)
            demesne.UpdateRealm(SUCCESSION_NONE, false, false);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("BENCH succession_%s %d %.4f %.1f\n", law == SUCCESSION_GAVELKIND ? "gavelkind" : "primogeniture",
                    runs, seconds, runs / seconds);
        std::fprintf(stderr, "first heir of the empire: %s, %zu in line\n",
                     empire.titles.front()->GetHeir().GetBirthName().c_str(),
                     empire.titles.front()->GetLineOfSuccession().size());
    }
    return 0;
}
