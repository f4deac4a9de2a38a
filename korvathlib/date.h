// CDate: the game's calendar date, a signed count of hours since year -5000 in 365-day years.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CDate
{
public:
    // Hour 0 of 1 January of year 0.
    static constexpr int32_t YearZero = 43800000;
    static constexpr int32_t HoursPerDay = 24;
    static constexpr int32_t DaysPerYear = 365;

    // 1 January of year 1.
    constexpr CDate() = default;
    static constexpr CDate FromHours(int32_t hours)
    {
        CDate date;
        date.m_Hours = hours;
        return date;
    }
    constexpr int32_t GetHours() const { return m_Hours; }

    int32_t GetYear() const;
    // 0 to 11.
    int32_t GetMonth() const;
    // 0-based day of the month.
    int32_t GetDay() const;

    // Each keeps the fields it does not name. A day beyond the month's length runs on into the
    // following months; dates outside the 32-bit range wrap.
    void SetYear(int32_t year);
    void SetMonth(int32_t month);
    void SetDay(int32_t day);

    // Sets the date from year.month.day, the month as a number or a three-letter lower-case name
    // ("jan"); a text without two points, or with a month that is not 1 to 12, leaves it unchanged.
    void Parse(const char* text);
    void Parse(const CString& text) { Parse(text.c_str()); }
    // "%d.%d.%d": 867.1.1.
    CString ToString() const;
    // The same into a caller's buffer of at least 32 bytes; returns the length.
    int32_t ToBuffer(char* buffer) const;
    // "%d_%02d_%02d": 867_01_01, for file names.
    CString ToFileString() const;
    // The day, a space, the month's name in the user's language, ", " and the year: 1 January, 867.
    // Defined with the month texts (graphics/datetext.cpp), beside the text database it reads.
    CString ToLocalizedString(bool shortMonth) const;

    constexpr auto operator<=>(const CDate&) const = default;

private:
    int32_t m_Hours = YearZero + HoursPerDay * DaysPerYear;
};

// 0 to 11 for "jan" to "dec" (case-sensitive, whole text), -1 for anything else.
int32_t MonthIndexFromName(const CString& name);

int32_t DateToYear(CDate date);
// 0 to 11.
int32_t DateToMonth(CDate date);
// Month + 12 x year, for differences in months.
int32_t DateToTotalMonths(CDate date);
// Moves the date by a signed number of months, keeping the day of the month, which runs on into the
// next month when the target month is shorter (31 January + 1 is 3 March).
void AddMonthsToDate(CDate& date, int32_t months);

// The shared fixed dates; each equals CDate::Parse of the text its name spells.
// The unset date, and the lower cap of birth dates.
inline constexpr CDate Date_1_1_1 = CDate::FromHours(43808760);
// The end of the first history pass at start-up.
inline constexpr CDate Date_2_1_1 = CDate::FromHours(43817520);
// The start of the first history pass: one 365-day year before year 0.
inline constexpr CDate Date_Minus1_1_1 = CDate::FromHours(43791240);
inline constexpr CDate Date_769_1_1 = CDate::FromHours(50536440);
inline constexpr CDate Date_867_1_1 = CDate::FromHours(51394920);
// The upper cap of birth dates and the far-future start of searches for an earliest date.
inline constexpr CDate Date_9999_1_1 = CDate::FromHours(131391240);
