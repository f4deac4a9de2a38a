// The title records of a religion and the shared null religion.
#include "source/religion/religion.h"

namespace {

class CNullReligion : public CReligion
{
public:
    CNullReligion() : CReligion(CString()) {}
    bool IsValid() const override { return false; }
};

}  // namespace

void CReligion::SetTitleWeight(const CLandedTitle& title, int32_t value)
{
    for (std::pair<const CLandedTitle*, int32_t>& weight : m_TitleWeights) {
        if (weight.first == &title) {
            weight.second = value;
            return;
        }
    }
    m_TitleWeights.emplace_back(&title, value);
}

int32_t CReligion::GetTitleWeight(const CLandedTitle& title) const
{
    for (const std::pair<const CLandedTitle*, int32_t>& weight : m_TitleWeights) {
        if (weight.first == &title)
            return weight.second;
    }
    return 0;
}

const CReligion& GetNullReligion()
{
    static const CNullReligion null;
    return null;
}
