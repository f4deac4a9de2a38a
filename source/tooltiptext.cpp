// CTooltipText: the move that hands the texts on.
#include "source/tooltiptext.h"

#include <utility>

CTooltipText::CTooltipText(CTooltipText&& other) noexcept
    : m_Text(std::move(other.m_Text)), m_Description(std::move(other.m_Description)), m_FirstFlag(other.m_FirstFlag),
      m_SecondFlag(other.m_SecondFlag), m_Scope(other.m_Scope), m_Number(other.m_Number), m_ThirdFlag(other.m_ThirdFlag)
{
    other.m_Text.clear();
    other.m_Description.clear();
}

CTooltipText& CTooltipText::operator=(CTooltipText&& other) noexcept
{
    if (this == &other)
        return *this;
    m_Text = std::move(other.m_Text);
    m_Description = std::move(other.m_Description);
    other.m_Text.clear();
    other.m_Description.clear();
    m_FirstFlag = other.m_FirstFlag;
    m_SecondFlag = other.m_SecondFlag;
    m_Scope = other.m_Scope;
    m_Number = other.m_Number;
    m_ThirdFlag = other.m_ThirdFlag;
    return *this;
}
