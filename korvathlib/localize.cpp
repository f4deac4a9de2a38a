// The look-up functions over the installed text database and the user's text form.
#include "korvathlib/localize.h"

#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/systemsettings.h"

CString Localize(const char* key)
{
    return Localize(CString(key != nullptr ? key : ""));
}

CString Localize(const CString& key)
{
    const CTextDatabaseLock lock;
    const CString text = CTextDatabase::GetInstance()->GetLocalizedText(key).GetText(GetUserTextForm());
    return text.empty() ? key : text;
}

CString Localize(const CLocalizedText& text)
{
    return text.GetText(GetUserTextForm());
}

CString LocalizeKnownKey(const char* key)
{
    return LocalizeKnownKey(CString(key != nullptr ? key : ""));
}

CString LocalizeKnownKey(const CString& key)
{
    const CTextDatabaseLock lock;
    CTextEntry* entry = CTextDatabase::GetInstance()->FindEntry(key);
    return entry != nullptr ? CLocalizedText(entry).GetText(GetUserTextForm()) : key;
}

bool HasLocalization(const char* key)
{
    return HasLocalization(CString(key != nullptr ? key : ""));
}

bool HasLocalization(const CString& key)
{
    const CTextDatabaseLock lock;
    return CTextDatabase::GetInstance()->FindEntry(key) != nullptr;
}

CLocalizedText GetLocalizedText(const char* key)
{
    return GetLocalizedText(CString(key != nullptr ? key : ""));
}

CLocalizedText GetLocalizedText(const CString& key)
{
    const CTextDatabaseLock lock;
    return CTextDatabase::GetInstance()->GetLocalizedText(key);
}

CString LocalizeLanguageName(int32_t index)
{
    return Localize(GetLanguageName(index));
}
