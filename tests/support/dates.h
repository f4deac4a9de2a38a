// Test support: dates from their script text.
#pragma once

#include "korvathlib/date.h"

// The date of a "year.month.day" text.
inline CDate DateOf(const char* text)
{
    CDate date;
    date.Parse(text);
    return date;
}
