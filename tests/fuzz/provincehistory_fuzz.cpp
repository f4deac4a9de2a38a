// Fuzz target of the province readers on a small world: the first byte chooses what the rest is read as,
// in text or binary form: a province history file, replayed forwards and back past its start (which
// must leave the province without holdings, culture or religion); a province block of a save, whose
// holdings then sum their modifiers and yield their tax; or the static modifiers file, which a castle
// then sums.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "korvathlib/id/persistentidobject.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/map/map.h"
#include "source/modifier/staticmodifierdatabase.h"
#include "source/province/province.h"
#include "source/province/provincehistory.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"
#include "tests/fuzz/historyfuzzworld.h"
#include "tests/support/tempdir.h"
#include "tests/support/testmap.h"
#include "tests/support/testrecord.h"

namespace {

const char* const StaticModifiers =
    "castle = { tax_income = 4 }\nprovince_base_values = { castle_tax_modifier = 0.5 }\n"
    "coastal = { local_tax_modifier = 0.1 }\nnon_accepted_culture = { levy_size = -0.1 }\n";

CTempDir& World()
{
    static CTempDir world;
    return world;
}

CLandedTitle& County()
{
    return CTitleDatabase::Instance().FindLandedTitle("c_fuzz");
}

CProvince& Fuzzed()
{
    return CMap::Instance().GetProvince(1);
}

void SetUpOnce()
{
    static const bool done = [] {
        testmap::WriteTestMap(World());
        World().WriteFile("common/static_modifiers.txt", StaticModifiers);
        World().WriteFile("common/religions/a.txt", "sun = { radiant = { } ember = { parent = radiant } }\n");
        if (!CVirtualFileSystem::Init(nullptr))
            std::abort();
        CVirtualFileSystem::MountSearchPaths({CString(World().Path())}, false);
        InitIdSystem(0, 0);
        CCurrentGameState::Create().Init();
        ResetSettlementTable();
        CMap::Instance().Load(nullptr);
        ReligionDatabase::Instance().Load();
        CCultureDatabase::Instance().AddCulture("fuzzfolk");
        CTitleDatabase& titles = CTitleDatabase::Instance();
        CLandedTitle& kingdom = titles.CreateLandedTitle("k_fuzz", TITLE_TIER_KINGDOM, false, nullptr);
        CLandedTitle& county = titles.CreateLandedTitle("c_fuzz", TITLE_TIER_COUNTY, false, nullptr);
        county.SetDeJureLiege(&kingdom, true);
        for (const char* key : {"b_fuzz", "b_fuzz_market", "b_fuzz_abbey"})
            titles.CreateLandedTitle(key, TITLE_TIER_BARONY, false, nullptr).SetDeJureLiege(&county, true);
        CLandedTitle& other = titles.CreateLandedTitle("c_other", TITLE_TIER_COUNTY, false, nullptr);
        titles.CreateLandedTitle("b_other", TITLE_TIER_BARONY, false, nullptr).SetDeJureLiege(&other, true);
        CStaticModifierDatabase::Instance().Load("common/static_modifiers.txt");
        Fuzzed().SetCountyTitle(county);
        return true;
    }();
    (void)done;
}

// Every holding of the province sums its modifiers and yields a tax that is never negative.
void TaxEveryHolding()
{
    Fuzzed().RecalcModifiers();
    std::vector<CSettlement*> holdings;
    Fuzzed().GetAllSettlements(holdings);
    for (CSettlement* holding : holdings) {
        CFixedPoint64 income;
        CString tooltip;
        holding->CalcTaxIncome(income, &tooltip, true, false, false, true);
        if (income.GetRaw() < 0)
            std::abort();
        // A rebuild leaves every home troop type within its maximum.
        const CMilitaryComposition& home = holding->GetLevy();
        for (int32_t type = 0; type < UNIT_TYPE_COUNT; ++type) {
            if (home.m_Current[type].GetRaw() < 0 || home.m_Current[type] > home.m_Max[type])
                std::abort();
        }
    }
    CString revolt;
    Fuzzed().GetRevoltRiskTooltip(revolt);
}

void ResetProvince()
{
    Fuzzed().Reset();
    Fuzzed().SetCountyTitle(County());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 16)
        return 0;
    SetUpOnce();
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool binary = (data[0] & 4) != 0;
    switch (data[0] % 3) {
    case 0: {
        CHistory& history = CHistory::AccessInstance();
        history.Clear();
        auto root = std::make_unique<CProvinceHistory>(uint16_t(1));
        ReadRecord(bytes, *root, binary, "history/provinces/1 - Redholm.txt");
        history.AddRoot(*root);
        const CDate later = ReplayFuzzHistory();
        TaxEveryHolding();
        history.ExecuteHistory(later, Date_Minus1_1_1);
        if (!Fuzzed().GetSettlementHandles().empty() || Fuzzed().GetStoredCulture().IsValid() ||
            Fuzzed().GetStoredReligion().IsValid())
            std::abort();
        history.Clear();
        break;
    }
    case 1:
        ReadRecord(bytes, Fuzzed(), binary);
        TaxEveryHolding();
        break;
    default: {
        // Sums refer to the database's modifiers: the province lets go of them before the database goes.
        ResetProvince();
        CStaticModifierDatabase::Destroy();
        World().WriteFile("common/fuzzed_modifiers.txt", bytes);
        CStaticModifierDatabase::Instance().Load("common/fuzzed_modifiers.txt");
        Fuzzed().SetMaxSettlements(3);
        Fuzzed().CreateSettlement(HOLDING_CASTLE);
        TaxEveryHolding();
        // Timed modifiers of the fuzzed database, major or not, come and go.
        Fuzzed().AddModifier("castle", -1, 0, false);
        Fuzzed().AddModifier("fair", 30, 0, true);
        Fuzzed().YearlyMajorModifierPulse();
        Fuzzed().RemoveModifier("castle", true);
        TaxEveryHolding();
        ResetProvince();
        CStaticModifierDatabase::Destroy();
        CStaticModifierDatabase::Instance().Load("common/static_modifiers.txt");
        break;
    }
    }
    ResetProvince();
    return 0;
}
