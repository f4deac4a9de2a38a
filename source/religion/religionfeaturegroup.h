// CReligionFeatureGroup: a group of religion features and the reformation slots it fills, one feature per
// slot.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CCharacter;
class CReligion;
class CReligionFeature;

class CReligionFeatureGroup : public CPersistent
{
public:
    explicit CReligionFeatureGroup(int32_t key);
    ~CReligionFeatureGroup() override;

    // buttons appends slot names; any other key is a new feature of the group, read from its block.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    int32_t GetKey() const { return m_Key; }
    // In the order of their blocks.
    std::vector<CReligionFeature*> GetFeatures() const;
    const std::vector<CString>& GetButtons() const { return m_Buttons; }

    // One feature for a slot among those whose conditions hold and that were not chosen before: weighed by
    // their weights when weighted, else 1000 each, at the seed's position. Null without a candidate.
    const CReligionFeature* PickFeature(const CReligion& religion, const CCharacter& character, int32_t seed,
                                        const std::vector<const CReligionFeature*>& chosen, bool weighted) const;

private:
    int32_t m_Key;
    std::vector<std::unique_ptr<CReligionFeature>> m_Features;
    std::vector<CString> m_Buttons;
};
