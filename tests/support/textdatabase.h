// Test support: a text database built from table text and installed for the life of the object.
#pragma once

#include <string>

#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/table.h"

inline CTextForm MakeTextForm(int32_t language, int32_t number = 0, int32_t grammaticalCase = 0, int32_t gender = 0)
{
    CTextForm form;
    form.m_Language = language;
    form.m_Number = number;
    form.m_Case = grammaticalCase;
    form.m_Gender = gender;
    return form;
}

class CInstalledTextDatabase
{
public:
    explicit CInstalledTextDatabase(const std::string& table = "", int32_t language = LANGUAGE_ENGLISH)
        : m_Database(new CTextDatabase(CTable(table, language), language))
    {
        CTextDatabase::SetInstance(m_Database);
    }
    CInstalledTextDatabase(const CInstalledTextDatabase&) = delete;
    CInstalledTextDatabase& operator=(const CInstalledTextDatabase&) = delete;
    ~CInstalledTextDatabase() { CTextDatabase::SetInstance(nullptr); }

    CTextDatabase& operator*() const { return *m_Database; }
    CTextDatabase* operator->() const { return m_Database; }

    // The key's text rendered for the form, without variables.
    CString Render(const CString& key, const CTextForm& form = EnglishForm()) const
    {
        return m_Database->GetLocalizedText(key).GetText(form);
    }

    static CTextForm EnglishForm() { return MakeTextForm(LANGUAGE_ENGLISH); }

private:
    CTextDatabase* m_Database;
};
