// Fuzz target of the start date the command line gives the setup lobby: read as a plain date or refused,
// then held within the start dates.
#include <cstdint>
#include <cstdlib>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "source/gamesetup/gamesetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 64)
        return 0;
    const CString text(reinterpret_cast<const char*>(data), size);
    CDate date = Date_1_1_1;
    if (!CGameSetup::ParseStartDate(text, date)) {
        // A refused text leaves the date alone.
        if (date != Date_1_1_1)
            std::abort();
        return 0;
    }
    // A readable date is written back as the numbers it was read from, without leading zeros.
    CDate again = Date_1_1_1;
    if (!CGameSetup::ParseStartDate(date.ToString(), again) || again != date)
        std::abort();
    CDate earliest, latest;
    earliest.Parse("1000.1.1");
    latest.Parse("1200.1.1");
    const CDate clamped = CGameSetup::ClampStartDate(date, earliest, latest);
    if (clamped < earliest || latest < clamped)
        std::abort();
    if (!(date < earliest) && !(latest < date) && clamped != date)
        std::abort();
    return 0;
}
