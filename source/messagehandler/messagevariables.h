// CMessageVariables: the named values a message puts into its localised texts.
#pragma once

#include <cstdint>
#include <memory>

#include "korvathlib/internationalizedtext/localizedtext.h"

class CMessageVariables
{
public:
    CMessageVariables() = default;
    CMessageVariables(const CMessageVariables& other) { *this = other; }
    CMessageVariables& operator=(const CMessageVariables& other)
    {
        if (this != &other) {
            m_Variables.clear();
            for (const CLocalizedText::SVariable& variable : other.m_Variables)
                m_Variables.push_back({variable.name, variable.value->Clone()});
        }
        return *this;
    }
    CMessageVariables(CMessageVariables&&) noexcept = default;
    CMessageVariables& operator=(CMessageVariables&&) noexcept = default;

    CMessageVariables& Add(const CString& name, const CString& value)
    {
        m_Variables.push_back({name, std::make_unique<CLocalizedText::StringVariable>(name, value)});
        return *this;
    }
    CMessageVariables& Add(const CString& name, int32_t value)
    {
        m_Variables.push_back({name, std::make_unique<CLocalizedText::IntVariable>(name, value)});
        return *this;
    }
    // Adds copies of every variable to the text.
    void AddTo(CLocalizedText& text) const
    {
        for (const CLocalizedText::SVariable& variable : m_Variables)
            text.PushVariable(variable.name, variable.value->Clone());
    }

    bool IsEmpty() const { return m_Variables.empty(); }

private:
    CLocalizedText::VariableList m_Variables;
};
