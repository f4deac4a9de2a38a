// CTextForm: form names, their parsing and printing, and the language names and codes.
#include "korvathlib/internationalizedtext/textform.h"

#include <array>
#include <span>

namespace {

constexpr std::array<const char*, LANGUAGE_LAST + 1> LanguageNames = {
    "CODE",    "ENGLISH", "FRENCH",    "GERMAN", "POLISH",    "SPANISH", "ITALIAN",
    "SWEDISH", "CZECH",   "HUNGARIAN", "DUTCH",  "PORTUGESE", "RUSSIAN", "FINNISH"};
constexpr std::array<const char*, LANGUAGE_LAST + 1> LanguageCodes = {"CODE", "en", "fr", "de", "pl", "es", "it",
                                                                      "sv",   "cs", "hu", "nl", "pt", "ru", "fi"};
constexpr std::array<const char*, 2> NumberNames = {"SINGULAR", "PLURAL"};
constexpr std::array<const char*, 3> CaseNames = {"SUBJECT", "DIRECT_OBJECT", "INDIRECT_OBJECT"};
constexpr std::array<const char*, 3> GenderNames = {"MASCULINE", "FEMININE", "NEUTER"};

CString FormNameAt(std::span<const char* const> names, int32_t index)
{
    return index >= 0 && size_t(index) < names.size() ? CString(names[size_t(index)]) : CString();
}

// Sets field to the index of name in names; false when name is not among them.
bool ApplyFormName(std::span<const char* const> names, const CString& name, int32_t& field)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (name == names[i]) {
            field = int32_t(i);
            return true;
        }
    }
    return false;
}

}  // namespace

void CTextForm::ApplyName(const CString& name)
{
    ApplyFormName(NumberNames, name, m_Number) || ApplyFormName(CaseNames, name, m_Case) ||
        ApplyFormName(GenderNames, name, m_Gender);
}

CString CTextForm::ToString() const
{
    CString text;
    for (const CString& name :
         {m_Number != 0 ? GetNumberName(m_Number) : CString(), m_Gender != 0 ? GetGenderName(m_Gender) : CString(),
          m_Case != 0 ? GetCaseName(m_Case) : CString()}) {
        if (name.empty())
            continue;
        if (!text.empty())
            text += '|';
        text += name;
    }
    return text;
}

CTextForm ParseTextForm(const CString& names)
{
    CTextForm form;
    for (const CString& name : names.Split('|'))
        form.ApplyName(name);
    return form;
}

CString GetLanguageName(int32_t index)
{
    return FormNameAt(LanguageNames, index);
}

CString GetLanguageCode(int32_t index)
{
    return FormNameAt(LanguageCodes, index);
}

CString GetNumberName(int32_t value)
{
    return FormNameAt(NumberNames, value);
}

CString GetCaseName(int32_t value)
{
    return FormNameAt(CaseNames, value);
}

CString GetGenderName(int32_t value)
{
    return FormNameAt(GenderNames, value);
}
