// The shared null job title.
#include "source/title/jobtitle.h"

namespace {

class CNullJobTitle : public CJobTitle
{
public:
    CNullJobTitle() : CJobTitle(CString(), ATTRIBUTE_NONE) {}
    bool IsValid() const override { return false; }
};

}  // namespace

const CJobTitle& GetNullJobTitle()
{
    static const CNullJobTitle null;
    return null;
}
