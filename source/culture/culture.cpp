// The shared null culture.
#include "source/culture/culture.h"

namespace {

class CNullCulture : public CCulture
{
public:
    CNullCulture() : CCulture(CString()) {}
    bool IsValid() const override { return false; }
};

}  // namespace

const CCulture& GetNullCulture()
{
    static const CNullCulture null;
    return null;
}
