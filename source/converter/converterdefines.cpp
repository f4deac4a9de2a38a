// The save converter's constants and their loader.
#include "source/converter/converterdefines.h"

#include <lua.hpp>
#include <luabind/object.hpp>

#include "korvathlib/base/log/logline.h"
#include "qvn_core/exception.h"
#include "qvn_core/luainterface.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/defines/definereaders.h"
#include "source/main/gamelogchannel.h"

namespace NConverterDefines {
namespace NCharacters {
int32_t MAX_STATS = 0;
float RULER_STATS_DIVIDER = 0.0f;
float YOUNG_RULER_MODIFIER = 0.0f;
float YOUNG_RULER_AGE = 0.0f;
float HEIR_STATS_DIVIDER = 0.0f;
float YOUNG_HEIR_MODIFIER = 0.0f;
float YOUNG_HEIR_AGE = 0.0f;
float TREASURY_DIVIDER = 0.0f;
float PRESTIGE_DIVIDER = 0.0f;
}  // namespace NCharacters
namespace NEmpire {
CString HRE_TITLE;
int32_t UNITED_CROWN_LAW_STAGE = 0;
int32_t MAX_ELECTORS = 0;
}  // namespace NEmpire
namespace NNation {
int32_t PERSERVE_HUMAN_VASSALS = 0;
int32_t INDEPENDENT_VASSALS_CROWN_LAW_STAGE = 0;
int32_t MAX_VASSALS = 0;
}  // namespace NNation
namespace NMisc {
int32_t START_DATE_YEAR = 0;
int32_t START_DATE_MONTH = 0;
int32_t START_DATE_DAY = 0;
CString TAMSK_VERSION;
CString WINDOWS_TAMSK_DIR;
}  // namespace NMisc
namespace NTechGroups {
int32_t EASTERN_ABOVE_AVERAGE_BOUND = 0;
int32_t EASTERN_BELOW_AVERAGE_BOUND = 0;
int32_t KEY_PROVINCE_BOOST = 0;
int32_t ORGANIZED_RELIGION_BOOST = 0;
}  // namespace NTechGroups
}  // namespace NConverterDefines

namespace {
// One converter value: its group and key in NDefines and the variable of its kind.
struct SConverterDefine
{
    const char* group;
    const char* key;
    int32_t* whole = nullptr;
    float* decimal = nullptr;
    CString* text = nullptr;
};

// clang-format off
#define KORVATH_CONVERTER_WHOLE(group, key) {#group, #key, &NConverterDefines::group::key, nullptr, nullptr}
#define KORVATH_CONVERTER_DECIMAL(group, key) {#group, #key, nullptr, &NConverterDefines::group::key, nullptr}
#define KORVATH_CONVERTER_TEXT(group, key) {#group, #key, nullptr, nullptr, &NConverterDefines::group::key}
const SConverterDefine ConverterDefines[] = {
    KORVATH_CONVERTER_WHOLE(NCharacters, MAX_STATS),
    KORVATH_CONVERTER_DECIMAL(NCharacters, RULER_STATS_DIVIDER),
    KORVATH_CONVERTER_DECIMAL(NCharacters, YOUNG_RULER_MODIFIER),
    KORVATH_CONVERTER_DECIMAL(NCharacters, YOUNG_RULER_AGE),
    KORVATH_CONVERTER_DECIMAL(NCharacters, HEIR_STATS_DIVIDER),
    KORVATH_CONVERTER_DECIMAL(NCharacters, YOUNG_HEIR_MODIFIER),
    KORVATH_CONVERTER_DECIMAL(NCharacters, YOUNG_HEIR_AGE),
    KORVATH_CONVERTER_DECIMAL(NCharacters, TREASURY_DIVIDER),
    KORVATH_CONVERTER_DECIMAL(NCharacters, PRESTIGE_DIVIDER),
    KORVATH_CONVERTER_TEXT(NEmpire, HRE_TITLE),
    KORVATH_CONVERTER_WHOLE(NEmpire, UNITED_CROWN_LAW_STAGE),
    KORVATH_CONVERTER_WHOLE(NEmpire, MAX_ELECTORS),
    KORVATH_CONVERTER_WHOLE(NNation, PERSERVE_HUMAN_VASSALS),
    KORVATH_CONVERTER_WHOLE(NNation, INDEPENDENT_VASSALS_CROWN_LAW_STAGE),
    KORVATH_CONVERTER_WHOLE(NNation, MAX_VASSALS),
    KORVATH_CONVERTER_WHOLE(NMisc, START_DATE_YEAR),
    KORVATH_CONVERTER_WHOLE(NMisc, START_DATE_MONTH),
    KORVATH_CONVERTER_WHOLE(NMisc, START_DATE_DAY),
    KORVATH_CONVERTER_TEXT(NMisc, TAMSK_VERSION),
    KORVATH_CONVERTER_TEXT(NMisc, WINDOWS_TAMSK_DIR),
    KORVATH_CONVERTER_WHOLE(NTechGroups, EASTERN_ABOVE_AVERAGE_BOUND),
    KORVATH_CONVERTER_WHOLE(NTechGroups, EASTERN_BELOW_AVERAGE_BOUND),
    KORVATH_CONVERTER_WHOLE(NTechGroups, KEY_PROVINCE_BOOST),
    KORVATH_CONVERTER_WHOLE(NTechGroups, ORGANIZED_RELIGION_BOOST),
};
#undef KORVATH_CONVERTER_WHOLE
#undef KORVATH_CONVERTER_DECIMAL
#undef KORVATH_CONVERTER_TEXT
// clang-format on
}  // namespace

bool LoadConverterDefines()
{
    if (!CVirtualFileSystem::Exists(ConverterDefinesFile)) {
        LOG_LINE(LOG_CONVERTER) << "No converter constants: " << ConverterDefinesFile << " is missing" << std::endl;
        return false;
    }
    CLuaStateHolder& lua = GetLuaState();
    int32_t status = 0;
    try {
        status = RunLuaFile(lua, ConverterDefinesFile, CString());
    } catch (const CFileException&) {
        // The file system has logged which file and why.
        status = -1;
    }
    if (status != 0) {
        LOG_LINE(LOG_ERROR) << "The converter constants of " << ConverterDefinesFile << " could not be run."
                            << std::endl;
        return false;
    }
    luabind::object defines;
    if (LookUpDefine(luabind::globals(lua.GetState()), "NDefines", defines) != DEFINE_READ ||
        luabind::type(defines) != LUA_TTABLE) {
        LOG_LINE(LOG_ERROR) << ConverterDefinesFile << " holds no NDefines table." << std::endl;
        return false;
    }
    for (const SConverterDefine& entry : ConverterDefines) {
        luabind::object group;
        if (LookUpDefine(defines, entry.group, group) != DEFINE_READ || luabind::type(group) != LUA_TTABLE)
            continue;
        if (entry.whole != nullptr)
            ReadDefineInt(group, entry.key, entry.whole);
        else if (entry.decimal != nullptr)
            ReadDefineFloat(group, entry.key, entry.decimal);
        else
            ReadDefineString(group, entry.key, entry.text);
    }
    return true;
}
