// Tests of the date's script text: parsing year.month.day and printing it back.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "korvathlib/date.h"
#include "korvathlib/graphics/datetext.h"
#include "korvathlib/systemsettings.h"
#include "tests/support/textdatabase.h"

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

CDate MakeDate(int32_t year, int32_t month, int32_t day)
{
    CDate date = CDate::FromHours(CDate::YearZero);
    date.Parse((std::to_string(year) + "." + std::to_string(month) + "." + std::to_string(day)).c_str());
    return date;
}

TEST(DateTest, FixedDatesAreTheirTexts)
{
    const struct
    {
        CDate date;
        const char* text;
    } cases[] = {
        {Date_1_1_1, "1.1.1"},     {Date_2_1_1, "2.1.1"},     {Date_Minus1_1_1, "-1.1.1"},
        {Date_769_1_1, "769.1.1"}, {Date_867_1_1, "867.1.1"}, {Date_9999_1_1, "9999.1.1"},
    };
    for (const auto& c : cases) {
        CDate parsed = CDate::FromHours(CDate::YearZero);
        parsed.Parse(c.text);
        EXPECT_EQ(c.date, parsed) << c.text;
        EXPECT_EQ(c.date.ToString(), c.text);
    }
    EXPECT_EQ(CDate(), Date_1_1_1);
    EXPECT_EQ(Date_769_1_1.GetHours(), 50536440);
}

TEST(DateTest, FieldsAndFileText)
{
    const CDate date = MakeDate(1100, 3, 1);
    EXPECT_EQ(DateToYear(date), 1100);
    EXPECT_EQ(DateToMonth(date), 2);
    EXPECT_EQ(date.GetDay(), 0);
    EXPECT_EQ(DateToTotalMonths(date), 1100 * 12 + 2);
    EXPECT_EQ(date.ToFileString(), "1100_03_01");
    EXPECT_EQ(MakeDate(867, 12, 31).ToFileString(), "867_12_31");
    EXPECT_EQ(CDate::FromHours(CDate::YearZero).ToFileString(), "0_01_01");
}

TEST(DateTest, AddMonthsKeepsTheDayOfTheMonth)
{
    const struct
    {
        CDate from;
        int32_t months;
        CDate expected;
    } cases[] = {
        {MakeDate(900, 3, 15), 10, MakeDate(901, 1, 15)},
        {MakeDate(900, 3, 15), -3, MakeDate(899, 12, 15)},
        {MakeDate(900, 3, 15), -14, MakeDate(899, 1, 15)},
        {MakeDate(900, 3, 15), -15, MakeDate(898, 12, 15)},
        {MakeDate(900, 3, 15), -24, MakeDate(898, 3, 15)},
        {MakeDate(900, 3, 15), 0, MakeDate(900, 3, 15)},
        {MakeDate(900, 3, 15), 9, MakeDate(900, 12, 15)},
        {MakeDate(900, 3, 15), 120, MakeDate(910, 3, 15)},
        {MakeDate(900, 1, 31), 1, MakeDate(900, 3, 3)},
        {CDate::FromHours(MakeDate(900, 5, 2).GetHours() + 7), 1, CDate::FromHours(MakeDate(900, 6, 2).GetHours() + 7)},
    };
    for (const auto& c : cases) {
        CDate date = c.from;
        AddMonthsToDate(date, c.months);
        EXPECT_EQ(date.ToString(), c.expected.ToString()) << c.from.ToString() << " + " << c.months;
        EXPECT_EQ(date, c.expected);
    }
}

TEST(DateTest, LocalizedTextNamesTheMonthInTheUsersLanguage)
{
    CInstalledTextDatabase database("January;January;janvier;\nMay;May;mai;\nOct;Oct;oct.;\n");
    database->AddEntries(CTable("January;January;janvier;\nMay;May;mai;\nOct;Oct;oct.;\n", LANGUAGE_FRENCH),
                         LANGUAGE_FRENCH, true);
    EXPECT_EQ(Date_867_1_1.ToLocalizedString(false), "1 January, 867");
    EXPECT_EQ(MakeDate(1066, 10, 14).ToLocalizedString(true), "14 Oct, 1066");
    EXPECT_EQ(MakeDate(1066, 5, 9).ToLocalizedString(true), "9 May, 1066");
    // A month no table names shows its key.
    EXPECT_EQ(MakeDate(1066, 11, 30).ToLocalizedString(false), "30 November, 1066");
    CSystemSettings settings;
    settings.GetGuiSettings().m_Language = LANGUAGE_FRENCH;
    CSystemSettings::Install(&settings);
    EXPECT_EQ(Date_867_1_1.ToLocalizedString(false), "1 janvier, 867");
    EXPECT_EQ(MakeDate(1066, 5, 9).ToLocalizedString(false), "9 mai, 1066");
    CSystemSettings::Install(nullptr);
    EXPECT_EQ(GetMonthText(MakeDate(2, 2, 2), true).GetText(CTextForm()), "Feb");
}

}  // namespace
