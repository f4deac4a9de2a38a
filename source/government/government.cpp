// Government lists and the shared null government.
#include "source/government/government.h"

#include <algorithm>

namespace {

class CNullGovernment : public CGovernment
{
public:
    CNullGovernment() : CGovernment("nogovernment") {}
    bool IsValid() const override { return false; }
};

}  // namespace

bool IsGovernmentInList(const CGovernment& government, const std::vector<const CGovernment*>& list)
{
    return std::find(list.begin(), list.end(), &government) != list.end();
}

const CGovernment& GetNullGovernment()
{
    static const CNullGovernment null;
    return null;
}
