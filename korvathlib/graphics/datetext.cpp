// Date texts of the interface: month names by localisation key and the localised date.
#include "korvathlib/graphics/datetext.h"

#include <array>

#include "korvathlib/date.h"
#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/systemsettings.h"

CLocalizedText GetMonthText(const CDate& date, bool shortName)
{
    static constexpr std::array<const char*, 12> LongNames = {"January",   "February", "March",    "April",
                                                              "May",       "June",     "July",     "August",
                                                              "September", "October",  "November", "December"};
    static constexpr std::array<const char*, 12> ShortNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int32_t month = DateToMonth(date);
    const CString key = month >= 0 && month < 12 ? (shortName ? ShortNames : LongNames)[size_t(month)] : "";
    const CTextDatabaseLock lock;
    return CTextDatabase::GetInstance()->CreateText(key);
}

CString CDate::ToLocalizedString(bool shortMonth) const
{
    return ::ToString(int32_t(GetDay() + 1)) + " " + GetMonthText(*this, shortMonth).GetText(GetUserTextForm()) + ", " +
           ::ToString(GetYear());
}
