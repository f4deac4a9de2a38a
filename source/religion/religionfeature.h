// CReligionFeature: a doctrine of common/religion_features that a reformed religion can carry, with its
// picture, conditions, effect and weight.
#pragma once

#include <cstdint>
#include <functional>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/persistent/persistent.h"

class CCharacter;
class CReligion;
class CScope;

class CReligionFeature : public CPersistent
{
public:
    // The feature of the keyword id, with every default: conditions that hold, no effect, weight 1.
    explicit CReligionFeature(int32_t key);

    // picture, trigger, potential, effect and ai_will_do; other keys are reported and skipped. The script
    // blocks are passed over until the script framework reads them; ai_will_do keeps its factor.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    int32_t GetKey() const { return m_Key; }
    const CString& GetPicture() const { return m_Picture; }

    // Runs the effect for the religion taking the feature, the character as FROM.
    void Execute(CReligion& religion, const CCharacter& character) const;
    // trigger, then potential; a tooltip given is replaced by the trigger's text for the scope.
    bool IsAllowed(const CReligion& religion, const CCharacter& character, CString* tooltip) const;
    bool IsPotential(const CReligion& religion, const CCharacter& character) const;
    // The weight of a weighted pick, in thousandths: the factor x 1000.
    int32_t ComputeWeight(const CReligion& religion, const CCharacter& character) const;
    // The key's text.
    CString GetName() const;
    // The effect's text, a newline, and the text of the key + "_desc".
    CString GetDescription(const CReligion& religion) const;

    // The script blocks, evaluated in the feature's scope: the religion, with the character as FROM. Until
    // the script framework reads them they hold, do nothing and weigh the factor; tests may replace them.
    std::function<bool(const CScope&)> m_Trigger;
    std::function<bool(const CScope&)> m_Potential;
    std::function<void(CScope&)> m_Effect;
    CFixedPoint m_WeightFactor = CFixedPoint::FromRaw(CFixedPoint::Scale);

private:
    int32_t m_Key;
    CString m_Picture;
};
