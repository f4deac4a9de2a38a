// CDecision: the law marks, the default weight and the shared null decision.
#include "source/decision/decision.h"

namespace {

class CNullDecision : public CDecision
{
public:
    CNullDecision() : CDecision(CString()) {}
    bool IsValid() const override { return false; }
};

}  // namespace

CDecision::CDecision(const CString& key, uint8_t flags) : CModifier(key), m_Flags(flags)
{
}

CDecision::~CDecision() = default;

bool CDecision::IsPotential(const CScope&) const
{
    return true;
}

int32_t CDecision::ComputeDefaultSelection(const CScope&) const
{
    return m_DefaultSelectionFactor.GetRaw();
}

const CDecision& GetNullDecision()
{
    static const CNullDecision null;
    return null;
}
