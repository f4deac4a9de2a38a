// CTooltipText: what every tooltip and description builder returns: a first text (a headline or a name),
// a second text (the explanation under it), the scope context the texts' bracketed expressions are
// evaluated in, and flags and a number the tooltip display reads.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/localizationscopecontext.h"

class CTooltipText
{
public:
    CTooltipText() = default;
    CTooltipText(const CTooltipText&) = default;
    // Takes the texts and leaves the source's empty; the flags, the number and the context are copied.
    CTooltipText(CTooltipText&& other) noexcept;
    CTooltipText& operator=(const CTooltipText&) = default;
    CTooltipText& operator=(CTooltipText&& other) noexcept;

    CString m_Text;
    CString m_Description;
    bool m_FirstFlag = true;
    bool m_SecondFlag = false;
    CLocalizationScopeContext m_Scope;
    int32_t m_Number = 0;
    bool m_ThirdFlag = false;
};
