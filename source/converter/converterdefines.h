// The save converter's constants: the groups of NDefines in tamsk_converter/defines.lua, copied into
// program-wide values that the converter's writers read.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

namespace NConverterDefines {
// Every value is 0 or empty until a file gives it; a key the file does not give keeps its value.
namespace NCharacters {
extern int32_t MAX_STATS;
extern float RULER_STATS_DIVIDER;
extern float YOUNG_RULER_MODIFIER;
extern float YOUNG_RULER_AGE;
extern float HEIR_STATS_DIVIDER;
extern float YOUNG_HEIR_MODIFIER;
extern float YOUNG_HEIR_AGE;
extern float TREASURY_DIVIDER;
extern float PRESTIGE_DIVIDER;
}  // namespace NCharacters
namespace NEmpire {
extern CString HRE_TITLE;
extern int32_t UNITED_CROWN_LAW_STAGE;
extern int32_t MAX_ELECTORS;
}  // namespace NEmpire
namespace NNation {
extern int32_t PERSERVE_HUMAN_VASSALS;
extern int32_t INDEPENDENT_VASSALS_CROWN_LAW_STAGE;
extern int32_t MAX_VASSALS;
}  // namespace NNation
namespace NMisc {
extern int32_t START_DATE_YEAR;
extern int32_t START_DATE_MONTH;
extern int32_t START_DATE_DAY;
extern CString TAMSK_VERSION;
extern CString WINDOWS_TAMSK_DIR;
}  // namespace NMisc
namespace NTechGroups {
extern int32_t EASTERN_ABOVE_AVERAGE_BOUND;
extern int32_t EASTERN_BELOW_AVERAGE_BOUND;
extern int32_t KEY_PROVINCE_BOOST;
extern int32_t ORGANIZED_RELIGION_BOOST;
}  // namespace NTechGroups
}  // namespace NConverterDefines

// The converter's constants file.
inline constexpr const char* ConverterDefinesFile = "tamsk_converter/defines.lua";

// Runs the file in the program's Lua state and copies its values. A missing file, a Lua error or a file
// without an NDefines table is logged and changes nothing; false then. Main thread only.
bool LoadConverterDefines();
