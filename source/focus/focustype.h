// CFocusType: a focus a character may take up: whether it is an education focus, the condition for taking
// and keeping it, and its weight.
#pragma once

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "source/script/modifiedvalue.h"
#include "source/script/trigger.h"

class CCharacter;

class CFocusType
{
public:
    explicit CFocusType(const CString& key) : m_Key(key) {}
    CFocusType(const CFocusType&) = delete;
    CFocusType& operator=(const CFocusType&) = delete;

    const CString& GetKey() const { return m_Key; }
    bool IsEducation() const { return m_Education; }
    void SetEducation(bool education) { m_Education = education; }
    // Filled by the focus reader.
    CCompoundTrigger& AccessPotential() { return m_Potential; }
    // The base weight (factor, 1 unless read) and its modifiers.
    CMeanTimeToHappen& AccessWeight() { return m_Weight; }

    // The weight of the focus for the character, in thousandths, in a scope holding the character: 0 when
    // the focus has conditions and they fail, else the base weight through each modifier that applies.
    CFixedPoint GetWeight(CCharacter& character) const;

private:
    CString m_Key;
    bool m_Education = false;
    CCompoundTrigger m_Potential;
    CMeanTimeToHappen m_Weight{1};
};
