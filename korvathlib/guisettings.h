// CGuiSettings: the interface language the user chose, the block `gui` of the settings file.
#pragma once

#include <cstdint>

#include "korvathlib/internationalizedtext/textform.h"
#include "korvathlib/persistent/persistent.h"

class CGuiSettings : public CPersistent
{
public:
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The form interface texts are shown in: the language with number, case and gender 0.
    CTextForm GetTextForm() const;

    // 1 (English) to 13; written as its keyword, l_english to l_finnish.
    int32_t m_Language = LANGUAGE_ENGLISH;
    // Until the user has chosen, start-up shows the language screen.
    bool m_HasSetLanguage = false;
};
