// Tax benchmark: a generated world of 1,000 counties with three holdings each (castle, city, temple) under
// 100 rulers; every holding's tax income is computed, with its one-figure tooltip, many times over.
//
//   settlementtax_bench [RUNS]
//
// Prints "BENCH settlementtax <holdings> <seconds> <holdings per second>" for each run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/id/persistentidobject.h"
#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"
#include "source/modifier/modifier.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"

namespace {

constexpr int32_t Counties = 1000;
constexpr int32_t Rulers = 100;
constexpr int32_t Passes = 200;

void AddStatic(const char* key, int32_t kind, int32_t raw)
{
    auto modifier = std::make_unique<CKeyedModifier>(key);
    modifier->SetValue(kind, CFixedPoint::FromRaw(raw));
    CStaticModifierDatabase::Instance().Add(std::move(modifier));
}

struct SWorld
{
    std::vector<std::unique_ptr<CCharacter>> rulers;
    std::vector<std::unique_ptr<CProvinceTemplate>> templates;
    std::vector<std::unique_ptr<CProvince>> provinces;
    std::vector<CSettlement*> holdings;
};

void Generate(SWorld& world)
{
    AddStatic("province_base_values", MODIFIER_KIND_CASTLE_TAX_MODIFIER, 100);
    AddStatic("castle", MODIFIER_KIND_TAX_INCOME, 2000);
    AddStatic("city", MODIFIER_KIND_TAX_INCOME, 3000);
    AddStatic("temple", MODIFIER_KIND_TAX_INCOME, 2500);
    AddStatic("capital_county_independent_holder", MODIFIER_KIND_LOCAL_TAX_MODIFIER, 250);
    AddStatic("outside_capital_empire", MODIFIER_KIND_LOCAL_TAX_MODIFIER, -100);
    CTitleDatabase& titles = CTitleDatabase::Instance();
    for (int32_t ruler = 0; ruler < Rulers; ++ruler) {
        world.rulers.push_back(std::make_unique<CCharacter>(false, true));
        world.rulers.back()->AssignNewIdentity();
    }
    for (int32_t index = 0; index < Counties; ++index) {
        const std::string name = std::to_string(index);
        CLandedTitle& county = titles.CreateLandedTitle(("c_gen" + name).c_str(), TITLE_TIER_COUNTY, false, nullptr);
        CCharacter& holder = *world.rulers[size_t(index % Rulers)];
        county.ChangeHolder(holder);
        const uint16_t id = uint16_t(index + 1);
        world.templates.push_back(std::make_unique<CProvinceTemplate>(id, uint32_t(id), CString(name)));
        world.provinces.push_back(std::make_unique<CProvince>(id, *world.templates.back()));
        CProvince& province = *world.provinces.back();
        province.SetCountyTitle(county);
        province.SetMaxSettlements(3);
        for (const char* kind : {"_keep", "_market", "_abbey"}) {
            CLandedTitle& barony =
                titles.CreateLandedTitle(("b_gen" + name + kind).c_str(), TITLE_TIER_BARONY, false, nullptr);
            barony.SetDeJureLiege(&county, true);
            barony.ChangeHolder(holder);
        }
        for (const int32_t type : {HOLDING_CASTLE, HOLDING_CITY, HOLDING_TEMPLE})
            province.CreateSettlement(type);
        province.SetLoot(CFixedPoint::FromRaw(index % 7 * 1000), CFixedPoint::FromRaw(6000));
        province.RecalcModifiers();
        for (const uint32_t handle : province.GetSettlementHandles())
            world.holdings.push_back(&SettlementByIndex(handle));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const int32_t runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    InitIdSystem(0, 1);
    CCurrentGameState::Create().Init();
    ResetSettlementTable();
    {
        SWorld world;
        Generate(world);
        const size_t count = world.holdings.size();
        for (int32_t run = 0; run < runs; ++run) {
            int64_t checksum = 0;
            CString tooltip;
            const auto start = std::chrono::steady_clock::now();
            for (int32_t pass = 0; pass < Passes; ++pass) {
                for (const CSettlement* holding : world.holdings) {
                    CFixedPoint64 income;
                    holding->CalcTaxIncome(income, &tooltip, false, false, false, true);
                    checksum += income.GetRaw();
                }
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double total = double(count) * Passes;
            std::printf("BENCH settlementtax %zu %.3f %.0f (checksum %lld)\n", count, seconds, total / seconds,
                        static_cast<long long>(checksum));
        }
        world.provinces.clear();
        ResetSettlementTable();
    }
    CTitleDatabase::Destroy();
    CStaticModifierDatabase::Destroy();
    CCurrentGameState::Destroy();
    return 0;
}
