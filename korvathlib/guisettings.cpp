// CGuiSettings: the language keywords and the gui block's reader and writer.
#include "korvathlib/guisettings.h"

#include <array>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

namespace {

constexpr int32_t KeywordLanguage = KW_language;
constexpr int32_t KeywordHasSetLanguage = KW_has_set_language;

// The keyword of each language index, l_english for 1 to l_finnish for 13.
constexpr std::array<int32_t, LANGUAGE_LAST + 1> LanguageKeywords = {
    0,          KW_l_english,   KW_l_french, KW_l_german,    KW_l_polish,  KW_l_spanish, KW_l_italian, KW_l_swedish,
    KW_l_czech, KW_l_hungarian, KW_l_dutch,  KW_l_portugese, KW_l_russian, KW_l_finnish};

}  // namespace

void CGuiSettings::WriteMembers(CScriptWriter& writer) const
{
    if (m_Language >= LANGUAGE_ENGLISH && m_Language <= LANGUAGE_LAST)
        writer.WriteTokenValue(KeywordLanguage, LanguageKeywords[size_t(m_Language)]);
    if (m_HasSetLanguage)
        writer.WriteBool(KeywordHasSetLanguage, true);
}

int32_t CGuiSettings::ReadMember(CParser& parser, int32_t key)
{
    if (key == KeywordLanguage) {
        const int32_t value = parser.GetTokrhs().GetKind();
        for (int32_t language = LANGUAGE_ENGLISH; language <= LANGUAGE_LAST; ++language) {
            if (LanguageKeywords[size_t(language)] == value)
                m_Language = language;
        }
    } else if (key == KeywordHasSetLanguage) {
        parser.ReadBool(m_HasSetLanguage);
    } else {
        return parser.ReportUnexpected();
    }
    return parser.SkipValue();
}

CTextForm CGuiSettings::GetTextForm() const
{
    CTextForm form;
    form.m_Language = m_Language;
    return form;
}
