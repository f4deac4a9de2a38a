// CSocietyType: a society of common/societies: its key and the conditions its members must meet.
#pragma once

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"
#include "source/script/trigger.h"

class CSocietyType : public CPersistent
{
public:
    explicit CSocietyType(const CString& key) : m_Key(key) {}
    CSocietyType(const CSocietyType&) = delete;
    CSocietyType& operator=(const CSocietyType&) = delete;

    virtual bool IsValid() const { return true; }
    const CString& GetKey() const { return m_Key; }
    // is_secret: membership is hidden from those outside.
    bool IsSecret() const { return m_IsSecret; }
    void SetSecret(bool secret) { m_IsSecret = secret; }
    // Who may be a member; no condition admits everyone. Filled by the society reader.
    const CCompoundTrigger& GetPotential() const { return m_Potential; }
    CCompoundTrigger& AccessPotential() { return m_Potential; }

private:
    CString m_Key;
    bool m_IsSecret = false;
    CCompoundTrigger m_Potential;
};

class CGuardedObjectBase;

// The shared null society type that failed look-ups return, in read-only memory; never valid.
CSocietyType& GetNullSocietyType();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullSocietyTypeStore();
