// The table of the null objects and their creation.
#include "source/vl_application/nullobjects.h"

#include <cstdio>
#include <cstdlib>

#include "korvathlib/base/log/logline.h"
#include "platform/messagebox.h"
#include "qvn_core/guardedblock.h"
#include "source/artifact/artifact.h"
#include "source/artifact/artifactspawn.h"
#include "source/artifact/artifacttype.h"
#include "source/bloodline/bloodline.h"
#include "source/bloodline/bloodlinetype.h"
#include "source/culture/culture.h"
#include "source/culture/culturegroup.h"
#include "source/demesne/demesne.h"
#include "source/dlc_metadata/expansionrecommendation.h"
#include "source/dlc_metadata/featuredcharacter.h"
#include "source/dynasty/dynasty.h"
#include "source/government/government.h"
#include "source/government/rulerfeat.h"
#include "source/offmap_history/offmappolicy.h"
#include "source/offmap_history/offmappower.h"
#include "source/offmap_history/offmappowertype.h"
#include "source/offmap_history/offmapstatus.h"
#include "source/portrait/portraitproperty.h"
#include "source/religion/religion.h"
#include "source/settlement/holdingtype.h"
#include "source/settlement/settlement.h"
#include "source/society_object/society.h"
#include "source/society_object/societyrank.h"
#include "source/society_object/societytype.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/title.h"
#include "source/trait/traitdatabase.h"
#include "source/tributary/tributarytype.h"
#include "source/wonder/wonder.h"
#include "source/wonder/wondertype.h"
#include "source/wonder_upgrade/wonderupgrade.h"
#include "source/wonder_upgrade/wonderupgradetype.h"

namespace {
// clang-format off
const SNullObjectEntry NullObjects[] = {
    {"artifact", &CArtifact::GetNullStore, nullptr},
    {"society rank", &GetNullSocietyRankStore, nullptr},
    {"society", &CSociety::GetNullStore, nullptr},
    {"society type", &GetNullSocietyTypeStore, nullptr},
    {"artifact spawn", &GetNullArtifactSpawnStore, nullptr},
    {"portrait property", &GetNullPortraitPropertyStore, nullptr},
    {"artifact type", &GetNullArtifactTypeStore, nullptr},
    {"holding", &GetNullSettlementStore, nullptr},
    {"offmap power", &COffmapPower::GetNullStore, nullptr},
    {"offmap policy", &GetNullOffmapPolicyStore, nullptr},
    {"offmap status", &GetNullOffmapStatusStore, nullptr},
    {"offmap power type", &GetNullOffmapPowerTypeStore, nullptr},
    {"holding type", &GetNullHoldingTypeStore, nullptr},
    {"tributary type", &GetNullTributaryTypeStore, nullptr},
    {"bloodline type", &GetNullBloodlineTypeStore, nullptr},
    {"bloodline", &CBloodline::GetNullStore, nullptr},
    {"featured character", &GetNullFeaturedCharacterStore, nullptr},
    {"expansion recommendation", &GetNullExpansionRecommendationStore, nullptr},
    {"ruler feat", &GetNullRulerFeatStore, nullptr},
    {"wonder upgrade type", &GetNullWonderUpgradeTypeStore, nullptr},
    {"wonder type", &GetNullWonderTypeStore, nullptr},
    {"wonder", &CWonder::GetNullStore, nullptr},
    {"wonder upgrade", &CWonderUpgrade::GetNullStore, nullptr},
    // Made by their subsystems' own routines, in ordinary memory.
    {"trait", nullptr, [] { GetDefaultTrait(); }},
    {"culture group", nullptr, [] { GetNullCultureGroup(); }},
    {"culture", nullptr, [] { GetNullCulture(); }},
    {"religion", nullptr, [] { GetNullReligion(); }},
    {"dynasty", nullptr, [] { GetNullDynasty(); }},
    {"government", nullptr, [] { GetNullGovernment(); }},
    {"demesne", nullptr, [] { GetNullDemesne(); }},
    {"title", nullptr, [] { GetNullBaseTitle(); }},
    {"job title", nullptr, [] { GetNullJobTitle(); }},
    {"minor title", nullptr, [] { GetNullMinorTitle(); }},
    {"landed title", nullptr, [] { GetNullTitle(); }},
};
// clang-format on
}  // namespace

std::span<const SNullObjectEntry> GetNullObjectTable()
{
    return NullObjects;
}

bool CreateNullObjects(std::span<const SNullObjectEntry> table, CString* failed)
{
    for (const SNullObjectEntry& entry : table) {
        if (entry.store != nullptr && !entry.store().Allocate()) {
            if (failed != nullptr)
                *failed = entry.name;
            return false;
        }
        if (entry.create != nullptr)
            entry.create();
    }
    for (const SNullObjectEntry& entry : table) {
        if (entry.store != nullptr)
            entry.store().Construct();
    }
    return true;
}

bool CreateNullObjects(CString* failed)
{
    return CreateNullObjects(GetNullObjectTable(), failed);
}

void CreateNullObjectsOrEnd(std::span<const SNullObjectEntry> table)
{
    CString failed;
    if (CreateNullObjects(table, &failed))
        return;
    const CString reason = "No memory for the null " + failed + "; the game cannot start.";
    LOG_LINE(LOG_KERNEL_RELEASE) << reason << std::endl;
    ShowErrorMessageBox("Error", reason.c_str());
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}
