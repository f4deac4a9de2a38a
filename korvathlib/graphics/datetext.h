// Date texts of the interface: the localised name of a date's month.
#pragma once

#include "korvathlib/internationalizedtext/localizedtext.h"

class CDate;

// The text of the month's key, "January" to "December" or with shortName "Jan" to "Dec" ("May" for
// both). Made with CTextDatabase::CreateText, so a key no table defines shows as itself.
CLocalizedText GetMonthText(const CDate& date, bool shortName);
