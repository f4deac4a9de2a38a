// CDate: field access, setters, the script text form and its parsing.
#include "korvathlib/date.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "korvathlib/base/numberscan.h"

namespace {

constexpr std::array<int32_t, 12> MonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr std::array<int32_t, 12> MonthStarts = [] {
    std::array<int32_t, 12> starts{};
    for (size_t i = 1; i < 12; ++i)
        starts[i] = starts[i - 1] + MonthLengths[i - 1];
    return starts;
}();

// The month of each day of the year.
constexpr std::array<uint8_t, CDate::DaysPerYear> MonthOfDay = [] {
    std::array<uint8_t, CDate::DaysPerYear> months{};
    for (size_t day = 0, month = 0; day < months.size(); ++day) {
        if (month < 11 && int32_t(day) >= MonthStarts[month + 1])
            ++month;
        months[day] = uint8_t(month);
    }
    return months;
}();

// The latest year whose dates keep every intermediate value of Parse within 32 bits.
constexpr int32_t LatestPlainYear = 240000;

// The derived fields of a date; divisions truncate toward zero, so before year 0 the day of year and
// the hour are negative.
struct SFields
{
    int64_t year;
    int64_t dayOfYear;
    int64_t hour;
    int32_t month;
    int64_t day;
};

SFields SplitDate(int32_t hours)
{
    const int64_t offset = int64_t(hours) - CDate::YearZero;
    const int64_t days = offset / CDate::HoursPerDay;
    SFields fields{};
    fields.hour = offset - days * CDate::HoursPerDay;
    fields.year = days / CDate::DaysPerYear;
    fields.dayOfYear = days - fields.year * CDate::DaysPerYear;
    // Before year 0 the day of year is negative, which the month walk puts in January.
    fields.month = fields.dayOfYear < 0 ? 0 : MonthOfDay[size_t(fields.dayOfYear)];
    fields.day = fields.dayOfYear - MonthStarts[size_t(fields.month)];
    return fields;
}

int64_t YearMagnitude(int64_t value)
{
    return value < 0 ? -value : value;
}

int32_t WrapHours(int64_t hours)
{
    return int32_t(uint32_t(uint64_t(hours)));
}

}  // namespace

int32_t CDate::GetYear() const
{
    return int32_t(SplitDate(m_Hours).year);
}

int32_t CDate::GetMonth() const
{
    return SplitDate(m_Hours).month;
}

int32_t CDate::GetDay() const
{
    return int32_t(SplitDate(m_Hours).day);
}

void CDate::SetYear(int32_t year)
{
    const SFields old = SplitDate(m_Hours);
    const int64_t sign = year < 0 ? -1 : 1;
    const int64_t days = YearMagnitude(year) * DaysPerYear + old.dayOfYear;
    m_Hours = WrapHours(YearZero + HoursPerDay * (sign * days) + old.hour);
}

void CDate::SetMonth(int32_t month)
{
    if (month < 0 || month > 11)
        return;
    const SFields old = SplitDate(m_Hours);
    const int64_t sign = old.year < 0 ? -1 : 1;
    const int64_t days = YearMagnitude(old.year) * DaysPerYear + MonthStarts[size_t(month)] + old.day;
    m_Hours = WrapHours(YearZero + HoursPerDay * (sign * days) + old.hour);
}

void CDate::SetDay(int32_t day)
{
    const SFields old = SplitDate(m_Hours);
    const int64_t sign = old.year < 0 ? -1 : 1;
    const int64_t days = YearMagnitude(old.year) * DaysPerYear + MonthStarts[size_t(old.month)] + day;
    m_Hours = WrapHours(YearZero + sign * (HoursPerDay * days + old.hour));
}

void CDate::Parse(const char* text)
{
    if (*text == '\0')
        return;
    // The numbers hold no point, so each point is searched from where its number ended.
    const char* end;
    const int32_t year = ScanDecimal(text, &end);
    const char* firstPoint = std::strchr(end, '.');
    if (firstPoint == nullptr)
        return;
    const char* monthText = firstPoint + 1;
    const int32_t monthNumber = ScanDecimal(monthText, &end);
    const char* secondPoint = std::strchr(end, '.');
    if (secondPoint == nullptr)
        return;
    const int32_t day = ScanDecimal(secondPoint + 1);
    const int32_t month =
        monthNumber != 0 ? monthNumber - 1 : MonthIndexFromName(CString(monthText, size_t(secondPoint - monthText)));
    // Months beyond the table have no meaning: such a date is refused like a missing month.
    if (month < 0 || month > 11)
        return;
    const int32_t dayIndex = int32_t(uint32_t(day) - 1u);
    if (year >= 0 && year <= LatestPlainYear && m_Hours >= YearZero) {
        // SetYear, SetMonth and SetDay in one step: every value stays in range and in years from 0
        // on, where the day of year, month and hour follow directly from the old date.
        const SFields old = SplitDate(m_Hours);
        const int64_t monthDay = MonthStarts[size_t(month)] + old.day;
        const int64_t days = int64_t(year) * DaysPerYear + MonthStarts[MonthOfDay[size_t(monthDay)]] + dayIndex;
        m_Hours = WrapHours(YearZero + HoursPerDay * days + old.hour);
        return;
    }
    SetYear(year);
    SetMonth(month);
    SetDay(dayIndex);
}

int32_t CDate::ToBuffer(char* buffer) const
{
    const SFields fields = SplitDate(m_Hours);
    const int64_t parts[3] = {fields.year, fields.month + 1, fields.day + 1};
    char* p = buffer;
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0)
            *p++ = '.';
        p = std::to_chars(p, buffer + 31, parts[i]).ptr;
    }
    *p = '\0';
    return int32_t(p - buffer);
}

CString CDate::ToString() const
{
    char buffer[32];
    return CString(buffer, size_t(ToBuffer(buffer)));
}

CString CDate::ToFileString() const
{
    const SFields fields = SplitDate(m_Hours);
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof(buffer), "%d_%02d_%02d", int32_t(fields.year), fields.month + 1,
                                     int32_t(fields.day + 1));
    return CString(buffer, size_t(length));
}

int32_t DateToYear(CDate date)
{
    return date.GetYear();
}

int32_t DateToMonth(CDate date)
{
    return date.GetMonth();
}

int32_t DateToTotalMonths(CDate date)
{
    const SFields fields = SplitDate(date.GetHours());
    return int32_t(fields.month + 12 * fields.year);
}

void AddMonthsToDate(CDate& date, int32_t months)
{
    constexpr int64_t HoursPerYear = int64_t(CDate::HoursPerDay) * CDate::DaysPerYear;
    const SFields fields = SplitDate(date.GetHours());
    const int64_t target = fields.month + int64_t(months);
    if (target >= 0 && target <= 11) {
        date.SetMonth(int32_t(target));
    } else if (target >= -11 && target <= -1) {
        date = CDate::FromHours(WrapHours(date.GetHours() - HoursPerYear));
        date.SetMonth(int32_t(target + 12));
    } else {
        // Whole years rounded toward minus infinity, so the month is 0 to 11.
        const int64_t years = target >= 0 ? target / 12 : -((11 - target) / 12);
        date.SetYear(int32_t(fields.year + years));
        date.SetMonth(int32_t(target - 12 * years));
    }
}

int32_t MonthIndexFromName(const CString& name)
{
    static const std::array<CString, 12> Names = {"jan", "feb", "mar", "apr", "may", "jun",
                                                  "jul", "aug", "sep", "oct", "nov", "dec"};
    for (size_t i = 0; i < Names.size(); ++i) {
        if (name == Names[i])
            return int32_t(i);
    }
    return -1;
}
