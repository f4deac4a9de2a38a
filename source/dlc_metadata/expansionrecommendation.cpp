// CExpansionRecommendation: the shared null expansion recommendation.
#include "source/dlc_metadata/expansionrecommendation.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullExpansionRecommendation : public CExpansionRecommendation
{
public:
    CNullExpansionRecommendation() : CExpansionRecommendation(-1, CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullExpansionRecommendation> NullExpansionRecommendation;
}  // namespace

CExpansionRecommendation& GetNullExpansionRecommendation()
{
    return NullExpansionRecommendation.Get();
}

CGuardedObjectBase& GetNullExpansionRecommendationStore()
{
    return NullExpansionRecommendation;
}
