// CSocietyRank: the shared null society rank (rank 0 of the null society).
#include "source/society_object/societyrank.h"

#include "qvn_core/guardedblock.h"

namespace {
class CNullSocietyRank : public CSocietyRank
{
public:
    CNullSocietyRank() : CSocietyRank(0, CString()) {}
    bool IsValid() const override { return false; }
};

CGuardedObject<CNullSocietyRank> NullSocietyRank;
}  // namespace

CSocietyRank& GetNullSocietyRank()
{
    return NullSocietyRank.Get();
}

CGuardedObjectBase& GetNullSocietyRankStore()
{
    return NullSocietyRank;
}
