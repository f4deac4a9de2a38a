// CPortraitProperty: the shared null portrait property.
#include "source/portrait/portraitproperty.h"

#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/guardedblock.h"
#include "source/script/modifiedvalue.h"
#include "source/script/scope.h"

namespace {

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

CPortraitProperty::CPortraitProperty(int32_t index, const CString& name) : CPendingScriptEntry(index, name)
{
}

CPortraitProperty::~CPortraitProperty() = default;

int32_t CPortraitProperty::ReadMember(CParser& parser, int32_t)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
        return parser.ReportUnexpected("An option is a block");
    // The integer form, whose base is 1 (1000 thousandths) until a factor is read.
    auto option = std::make_unique<CMeanTimeToHappen>();
    option->Read(parser);
    m_Options.push_back(std::move(option));
    return 1;
}

int32_t CPortraitProperty::GetOptionWeight(int32_t option, const CScope& scope) const
{
    if (option < 0 || option >= GetOptionCount())
        return 0;
    return std::max(m_Options[size_t(option)]->ComputeFactor(scope).GetRaw(), 0);
}

int32_t CPortraitProperty::PickOption(int32_t draw, const CScope& scope) const
{
    std::vector<int32_t> weights;
    int64_t total = 0;
    for (int32_t option = 0; option < GetOptionCount(); ++option) {
        weights.push_back(GetOptionWeight(option, scope));
        total += weights.back();
    }
    if (total <= 0)
        return 0;
    int64_t left = int64_t(uint32_t(draw)) % total;
    for (size_t option = 0; option < weights.size(); ++option) {
        left -= weights[option];
        if (left < 0)
            return int32_t(option);
    }
    return 0;
}
