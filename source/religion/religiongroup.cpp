// The shared null religion group.
#include "source/religion/religiongroup.h"

namespace {

class CNullReligionGroup : public CReligionGroup
{
public:
    CNullReligionGroup() : CReligionGroup(CString()) {}
    bool IsValid() const override { return false; }
};

}  // namespace

CReligionGroup& GetNullReligionGroup()
{
    static CNullReligionGroup null;
    return null;
}
