// CReligionFeature: its reader, its tests in the feature scope, its effect and its texts.
#include "source/religion/religionfeature.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "source/religion/religionscript.h"
#include "source/script/scope.h"

using namespace NReligionScript;

namespace {

// ai_will_do = { factor = x ... }: the factor; the modifier blocks beside it are the script framework's.
class CFeatureWeightBlock : public CPersistent
{
public:
    explicit CFeatureWeightBlock(CFixedPoint& factor) : m_Factor(factor) {}

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key == KW_factor) {
            ReadFixed(parser, m_Factor);
            return 1;
        }
        parser.SkipValue();
        return 0;
    }

private:
    CFixedPoint& m_Factor;
};

}  // namespace

CReligionFeature::CReligionFeature(int32_t key)
    : m_Trigger([](const CScope&) { return true; }), m_Potential([](const CScope&) { return true; }),
      m_Effect([](CScope&) {}), m_Key(key)
{
}

int32_t CReligionFeature::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_picture:
        ReadWord(parser, m_Picture);
        return 1;
    case KW_trigger:
    case KW_potential:
    case KW_effect:
        SkipScriptBlock(parser);
        return 1;
    case KW_ai_will_do:
        if (ExpectBlock(parser)) {
            CFeatureWeightBlock block(m_WeightFactor);
            block.Read(parser);
        }
        return 1;
    default:
        return parser.ReportUnexpected();
    }
}

void CReligionFeature::Execute(CReligion&, const CCharacter&) const
{
    CScope scope;
    m_Effect(scope);
}

bool CReligionFeature::IsAllowed(const CReligion&, const CCharacter&, CString* tooltip) const
{
    const CScope scope;
    // The trigger's text comes with the script framework's tooltips: until then it is empty.
    if (tooltip != nullptr)
        tooltip->clear();
    return m_Trigger(scope) && m_Potential(scope);
}

bool CReligionFeature::IsPotential(const CReligion&, const CCharacter&) const
{
    const CScope scope;
    return m_Potential(scope);
}

int32_t CReligionFeature::ComputeWeight(const CReligion&, const CCharacter&) const
{
    return m_WeightFactor.GetRaw();
}

CString CReligionFeature::GetName() const
{
    return Localize(GetKeywordText(m_Key));
}

CString CReligionFeature::GetDescription(const CReligion&) const
{
    return "\n" + Localize(GetKeywordText(m_Key) + "_desc");
}
