// Tests of the date's script text: parsing year.month.day and printing it back.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "korvathlib/date.h"

namespace {

// Where a date read from a text starts.
constexpr int32_t Unchanged = CDate::YearZero;

TEST(DateTest, ParseSetsOrLeavesTheDate)
{
    const struct
    {
        const char* text;
        int32_t hours;
    } cases[] = {
        {"867.1.1", 51394920},
        {"1.1.1", 43808760},
        {"9999.1.1", 131391240},
        {"-1.1.1", 43791240},
        {"1066.oct.14", CDate::YearZero + 24 * (365 * 1066 + 273 + 13)},
        {"867.2.30", CDate::YearZero + 24 * (365 * 867 + 60)},
        {"867.3.0", CDate::YearZero + 24 * (365 * 867 + 58)},
        {"1066.Oct.14", Unchanged},
        {"1066.october.14", Unchanged},
        {"1066.0.14", Unchanged},
        {"1066.-3.5", Unchanged},
        {"1066.13.1", Unchanged},
        {"1066", Unchanged},
        {"1066.10", Unchanged},
        {"", Unchanged},
    };
    for (const auto& c : cases) {
        CDate date = CDate::FromHours(Unchanged);
        date.Parse(c.text);
        EXPECT_EQ(date.GetHours(), c.hours) << c.text;
    }
}

TEST(DateTest, ParseKeepsTheHourOfThePreviousValue)
{
    CDate date = CDate::FromHours(CDate::YearZero + 5);
    date.Parse("2.1.1");
    EXPECT_EQ(date.GetHours(), CDate::YearZero + 24 * 365 * 2 + 5);
}

TEST(DateTest, ParseSetsYearThenMonthThenDay)
{
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) {
        const int32_t startHours = i % 2 == 0 ? int32_t(random()) : CDate::YearZero + int32_t(random() % 100000000);
        const CDate start = CDate::FromHours(startHours);
        const int32_t year = int32_t(random() % 300000) - 1000;
        const int32_t month = int32_t(random() % 12) + 1;
        const int32_t day = i % 7 == 0 ? int32_t(random()) : int32_t(random() % 60) - 10;
        CDate parsed = start;
        parsed.Parse((std::to_string(year) + "." + std::to_string(month) + "." + std::to_string(day)).c_str());
        CDate set = start;
        set.SetYear(year);
        set.SetMonth(month - 1);
        set.SetDay(int32_t(uint32_t(day) - 1u));
        ASSERT_EQ(parsed.GetHours(), set.GetHours()) << start.GetHours() << " " << year << "." << month << "." << day;
    }
    // From the last day of January, the month change runs on into March before the day is set.
    CDate date;
    date.Parse("867.1.31");
    date.Parse("867.2.5");
    EXPECT_EQ(date.ToString(), "867.3.5");
}

TEST(DateTest, TextFormHasNoPadding)
{
    const struct
    {
        int32_t hours;
        const char* text;
    } cases[] = {
        {CDate::YearZero, "0.1.1"},
        {51394920, "867.1.1"},
        {CDate::YearZero + 24 * (365 * 1066 + 286), "1066.10.14"},
        {CDate::YearZero + 24 * (365 * 900 + 364) + 23, "900.12.31"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDate::FromHours(c.hours).ToString(), c.text);
    EXPECT_EQ(CDate().ToString(), "1.1.1");
}

TEST(DateTest, FieldsOfDaysAroundTheEndOfFebruary)
{
    const CDate day58 = CDate::FromHours(CDate::YearZero + 24 * (365 * 5 + 58));
    const CDate day59 = CDate::FromHours(CDate::YearZero + 24 * (365 * 5 + 59));
    EXPECT_EQ(day58.GetMonth(), 1);
    EXPECT_EQ(day59.GetMonth(), 2);
    EXPECT_EQ(day59.GetDay(), 0);
    CDate date = day59;
    date.SetDay(-1);
    EXPECT_EQ(date.GetHours(), day58.GetHours());
}

TEST(DateTest, MonthNamesAreLowerCaseAndWhole)
{
    EXPECT_EQ(MonthIndexFromName("jan"), 0);
    EXPECT_EQ(MonthIndexFromName("dec"), 11);
    EXPECT_EQ(MonthIndexFromName("Jan"), -1);
    EXPECT_EQ(MonthIndexFromName("janu"), -1);
}

}  // namespace
