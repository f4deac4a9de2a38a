// The shared null religion.
#include "source/religion/religion.h"

namespace {

class CNullReligion : public CReligion
{
public:
    CNullReligion() : CReligion(CString()) {}
    bool IsValid() const override { return false; }
};

}  // namespace

const CReligion& GetNullReligion()
{
    static const CNullReligion null;
    return null;
}
