// CTextForm: the language and grammatical form a text is written for or asked in; the language table.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

// Language indexes are also the column numbers of the localisation tables; 0 is the key column.
enum ELanguage : int32_t
{
    LANGUAGE_NONE = 0,
    LANGUAGE_ENGLISH = 1,
    LANGUAGE_FRENCH = 2,
    LANGUAGE_GERMAN = 3,
    LANGUAGE_POLISH = 4,
    LANGUAGE_SPANISH = 5,
    LANGUAGE_ITALIAN = 6,
    LANGUAGE_SWEDISH = 7,
    LANGUAGE_CZECH = 8,
    LANGUAGE_HUNGARIAN = 9,
    LANGUAGE_DUTCH = 10,
    LANGUAGE_PORTUGESE = 11,
    LANGUAGE_RUSSIAN = 12,
    LANGUAGE_FINNISH = 13,
};
inline constexpr int32_t LANGUAGE_LAST = LANGUAGE_FINNISH;

enum EGrammaticalNumber : int32_t
{
    NUMBER_SINGULAR = 0,
    NUMBER_PLURAL = 1,
};

enum EGrammaticalCase : int32_t
{
    CASE_SUBJECT = 0,
    CASE_DIRECT_OBJECT = 1,
    CASE_INDIRECT_OBJECT = 2,
};

enum EGrammaticalGender : int32_t
{
    GENDER_MASCULINE = 0,
    GENDER_FEMININE = 1,
    GENDER_NEUTER = 2,
};

// All zero is the default form: no particular language, singular, subject, masculine.
class CTextForm
{
public:
    int32_t m_Language = LANGUAGE_NONE;
    int32_t m_Number = NUMBER_SINGULAR;
    int32_t m_Case = CASE_SUBJECT;
    int32_t m_Gender = GENDER_MASCULINE;

    // One form name ("PLURAL", "FEMININE", ...) sets its field; any other name changes nothing, and the
    // language is never touched.
    void ApplyName(const CString& name);
    // The names of the fields that are not 0, in the order number, gender, case, joined by '|'.
    CString ToString() const;

    bool operator==(const CTextForm&) const = default;
};

// The all-zero form with the '|'-separated names applied from left to right.
CTextForm ParseTextForm(const CString& names);

// "ENGLISH" and "en" for 1; "CODE" for 0; the empty string outside 0 to 13.
CString GetLanguageName(int32_t index);
CString GetLanguageCode(int32_t index);
// The name of a field value ("PLURAL"), the empty string for a value without one.
CString GetNumberName(int32_t value);
CString GetCaseName(int32_t value);
CString GetGenderName(int32_t value);
