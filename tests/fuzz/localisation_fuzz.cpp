// Fuzz target of localisation texts: any bytes cut as a table for a language, built into a text
// database (at start-up and in replace mode) and every key rendered in several forms with variables of
// every kind, some of them other texts; and the bytes parsed whole as one text. Nothing may crash.
#include <cstdint>
#include <string>
#include <vector>

#include "korvathlib/internationalizedtext/textdatabase.h"
#include "korvathlib/table.h"

namespace {

// Variables of every kind under the names texts are most likely to use, plus those the text asks for.
void AddVariables(CLocalizedText& text, const CLocalizedText& other, const std::vector<CString>& wanted)
{
    static const char* const pointed = "pointed";
    std::vector<CString> names = {"A", "B", "C", "D", "E", "F", "N", "X"};
    names.insert(names.end(), wanted.begin(), wanted.end());
    for (size_t i = 0; i < names.size(); ++i) {
        switch (i % 7) {
        case 0:
            text.AddVariable(names[i], int32_t(i) - 3);
            break;
        case 1:
            text.AddVariable(names[i], CFixedPoint::FromRaw(int32_t(i * 123457) - 500000));
            break;
        case 2:
            text.AddVariable(names[i], CFixedPoint64::FromRaw(int64_t(i) << 40));
            break;
        case 3:
            text.AddVariable(names[i], CString("\xFEtext"));
            break;
        case 4:
            text.AddVariable(names[i], pointed);
            break;
        case 5:
            text.AddVariable(names[i], other);
            break;
        default:
            text.AddVariable(names[i], int32_t(1));
            break;
        }
    }
}

std::vector<CString> VariableNames(const CParsedText& parsed)
{
    std::vector<CString> names;
    for (const auto& part : parsed.GetParts()) {
        part->ToSource();
        for (const CString& name : part->GetVariableNames())
            names.push_back(name.substr(0, name.find('|')));
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const CString bytes(reinterpret_cast<const char*>(data), size);
    const int32_t language = size > 0 ? data[0] % 15 : LANGUAGE_ENGLISH;
    CTextDatabase database(CTable(bytes, language), language);
    database.AddEntries(CTable(bytes, LANGUAGE_ENGLISH), LANGUAGE_ENGLISH, true);

    const CTable keys(bytes, 0);
    std::vector<CTextForm> forms(4);
    forms[1].m_Language = language;
    forms[2] = ParseTextForm("PLURAL|FEMININE|INDIRECT_OBJECT");
    forms[2].m_Language = LANGUAGE_ENGLISH;
    forms[3].m_Language = 14;
    forms[3].m_Gender = 7;
    const CLocalizedText other = database.CreateText(keys.GetRow(0)[0]);
    for (int32_t row = 0; row < keys.GetRowCount() && row < 64; ++row) {
        CLocalizedText text = database.CreateText(keys.GetRow(row)[0]);
        std::vector<CString> wanted;
        for (const CTextVariant& variant : text.GetEntry()->GetVariants()) {
            const std::vector<CString> names = VariableNames(variant.m_Text);
            wanted.insert(wanted.end(), names.begin(), names.end());
        }
        AddVariables(text, other, wanted);
        for (const CTextForm& form : forms)
            text.GetText(form);
        CLocalizedText copy(text);
        copy.CopyVariables(text);
        copy.GetText(forms[1]);
    }

    const CParsedText whole = ParseText(&database, bytes);
    CLocalizedText variables(database.GetDefaultEntry());
    AddVariables(variables, other, VariableNames(whole));
    for (const CTextForm& form : forms)
        whole.Render(variables.GetVariables(), form);
    return 0;
}
