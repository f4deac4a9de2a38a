// SPendingBloodline: a bloodline that history asked for, created when play begins.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "korvathlib/id/persistentid.h"

struct SPendingBloodline
{
    // The key of the bloodline's type.
    CString type;
    CPersistentId founder;
    CDate date = Date_1_1_1;
    // Empty texts leave the type's own.
    CString name;
    CString description;
    // The expansion content bit the type needs; 0 for none.
    uint32_t expansion = 0;
};
