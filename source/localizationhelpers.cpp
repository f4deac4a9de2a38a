// Localisation helpers over the text database.
#include "source/localizationhelpers.h"

#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/localize.h"

namespace {

// The key's text with the variables added by addVariables. A key without a translation is entered with
// itself as its text, so it shows as the key from then on.
template <class AddVariables>
CString LocalizeWithVariables(const CString& key, AddVariables&& addVariables)
{
    const CTextDatabaseLock lock;
    CLocalizedText text = CTextDatabase::GetInstance()->CreateText(key);
    // An entry that an earlier look-up entered without any text.
    if (text.GetEntry()->GetVariants().empty())
        return key;
    addVariables(text);
    return Localize(text);
}

}  // namespace

CString LocalizeWithVar(const char* key, const char* name, const CString& value)
{
    return LocalizeStringKeyWithVar(CString(key != nullptr ? key : ""), CString(name != nullptr ? name : ""), value);
}

CString LocalizeWith2Vars(const char* key, const char* name1, const CString& value1, const char* name2,
                          const CString& value2)
{
    return LocalizeStringKeyWith2Vars(CString(key != nullptr ? key : ""), CString(name1 != nullptr ? name1 : ""),
                                      value1, CString(name2 != nullptr ? name2 : ""), value2);
}

CString LocalizeStringKeyWithVar(const CString& key, const CString& name, const CString& value)
{
    return LocalizeWithVariables(key, [&](CLocalizedText& text) { text.AddVariable(name, value); });
}

CString LocalizeStringKeyWith2Vars(const CString& key, const CString& name1, const CString& value1,
                                   const CString& name2, const CString& value2)
{
    return LocalizeWithVariables(key, [&](CLocalizedText& text) {
        text.AddVariable(name1, value1);
        text.AddVariable(name2, value2);
    });
}

CString LocalizeStringKeyWithVarAndInt(const CString& key, const CString& textName, const CString& textValue,
                                       const CString& intName, int32_t intValue)
{
    return LocalizeWithVariables(key, [&](CLocalizedText& text) {
        text.AddVariable(textName, textValue);
        text.AddVariable(intName, intValue);
    });
}

CString LocalizeStringKeyWithVars(const CString& key, const std::vector<std::pair<CString, CString>>& variables)
{
    return LocalizeWithVariables(key, [&](CLocalizedText& text) {
        for (const auto& [name, value] : variables)
            text.AddVariable(name, value);
    });
}

CString LocalizeWith3Vars(const char* key, const char* name1, const CString& value1, const char* name2,
                          const CString& value2, const char* name3, const CString& value3)
{
    return LocalizeStringKeyWithVars(key, {{name1, value1}, {name2, value2}, {name3, value3}});
}

CString LocalizeWith4Vars(const char* key, const char* name1, const CString& value1, const char* name2,
                          const CString& value2, const char* name3, const CString& value3, const char* name4,
                          const CString& value4)
{
    return LocalizeStringKeyWithVars(key, {{name1, value1}, {name2, value2}, {name3, value3}, {name4, value4}});
}

CString LocalizeWithStringIntStringVars(const char* key, const char* name1, const CString& value1, const char* name2,
                                        int32_t value2, const char* name3, const CString& value3)
{
    return LocalizeWithVariables(key, [&](CLocalizedText& text) {
        text.AddVariable(name1, value1);
        text.AddVariable(name2, value2);
        text.AddVariable(name3, value3);
    });
}

CString LocalizeStringKeyWithStringAndIntVar(const CString& key, const CString& name1, const CString& value1,
                                             const CString& name2, uint16_t value2)
{
    return LocalizeStringKeyWithVarAndInt(key, name1, value1, name2, int32_t(value2));
}
