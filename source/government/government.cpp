// Government lists and the shared null government.
#include "source/government/government.h"

#include <algorithm>

#include "source/character/character.h"
#include "source/defines/defines.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"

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

namespace {

bool Contains(const std::vector<int32_t>& list, int32_t type)
{
    return std::find(list.begin(), list.end(), type) != list.end();
}

}  // namespace

bool CGovernment::IsNomadic(bool force) const
{
    if ((m_Flags & GOVERNMENT_NOMADIC) == 0)
        return false;
    // The nomad content is not among the content this game ships; the define stands for it.
    return force || NDefines::NNomad::ALWAYS_GENERATE_NOMADS != 0;
}

bool CGovernment::AllowsHoldingType(int32_t type) const
{
    return Contains(m_HoldingLists[GOVERNMENT_PREFERRED_HOLDINGS], type) ||
           Contains(m_HoldingLists[GOVERNMENT_ALLOWED_HOLDINGS], type);
}

bool CGovernment::CanBuildHoldingType(int32_t type) const
{
    switch (type) {
    case HOLDING_CASTLE:
    case HOLDING_CITY:
    case HOLDING_TEMPLE:
    case HOLDING_TRIBAL:
    case HOLDING_FORT:
        return !IsValid() || AllowsHoldingType(type) || type == HOLDING_FORT;
    default:
        // Hospitals come with content this game does not ship.
        return false;
    }
}

bool CGovernment::CanHoldHoldingType(int32_t type, const CCharacter& character, const CProvince* province) const
{
    if (!IsValid())
        return true;
    // No province lies on a trade route until trade routes exist.
    if (Contains(m_HoldingLists[GOVERNMENT_ALLOWED_HOLDINGS], type))
        return true;
    if (province == nullptr)
        return false;
    const bool sameCulture = &character.GetCulture() == &province->GetCulture();
    const bool sameReligion = character.GetReligion().GetIndex() == province->GetReligion().GetIndex();
    return (sameCulture && Contains(m_HoldingLists[GOVERNMENT_ALLOWED_HOLDINGS_CULTURE], type)) ||
           (sameReligion && Contains(m_HoldingLists[GOVERNMENT_ALLOWED_HOLDINGS_RELIGION], type)) ||
           (sameCulture && sameReligion &&
            Contains(m_HoldingLists[GOVERNMENT_ALLOWED_HOLDINGS_CULTURE_AND_RELIGION], type));
}
