// CPortraitProperty: the shared null portrait property.
#include "source/portrait/portraitproperty.h"

#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/guardedblock.h"

namespace {

// The weights an option block gives; negative factors weigh nothing.
class CPortraitOptionReader : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key != KW_factor || parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected();
        parser.ReadInt(m_Weight);
        m_Weight = std::max(m_Weight, 0);
        return 1;
    }

    int32_t m_Weight = 1000;
};

class CNullPortraitProperty : public CPortraitProperty
{
public:
    CNullPortraitProperty() : CPortraitProperty(-1, CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullPortraitProperty> NullPortraitProperty;
}  // namespace

CPortraitProperty& GetNullPortraitProperty()
{
    return NullPortraitProperty.Get();
}

CGuardedObjectBase& GetNullPortraitPropertyStore()
{
    return NullPortraitProperty;
}

int32_t CPortraitProperty::ReadMember(CParser& parser, int32_t)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected("An option is a block");
    CPortraitOptionReader option;
    option.Read(parser);
    m_Weights.push_back(option.m_Weight);
    return 1;
}

int32_t CPortraitProperty::GetOptionWeight(int32_t option) const
{
    return option >= 0 && option < GetOptionCount() ? m_Weights[size_t(option)] : 0;
}

int32_t CPortraitProperty::PickOption(int32_t draw) const
{
    int64_t total = 0;
    for (int32_t weight : m_Weights)
        total += weight;
    if (total <= 0)
        return 0;
    int64_t left = int64_t(uint32_t(draw)) % total;
    for (size_t option = 0; option < m_Weights.size(); ++option) {
        left -= m_Weights[option];
        if (left < 0)
            return int32_t(option);
    }
    return 0;
}
