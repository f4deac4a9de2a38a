// CSocietyType: a society of common/societies: its key and the conditions its members must meet.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/keyedscriptdatabase.h"
#include "korvathlib/persistent/persistent.h"
#include "source/script/trigger.h"

// The entry of the society database; its block is passed over until the societies' own reader comes.
class CSocietyType : public CKeyedScriptEntry, public CPersistent
{
public:
    CSocietyType(int32_t index, const CString& key) : CKeyedScriptEntry(index, key) {}
    // A type outside the database.
    explicit CSocietyType(const CString& key) : CSocietyType(-1, key) {}
    CSocietyType(const CSocietyType&) = delete;
    CSocietyType& operator=(const CSocietyType&) = delete;

    bool IsValid() const override { return true; }
    const CString& GetKey() const { return GetName(); }
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // is_secret: membership is hidden from those outside.
    bool IsSecret() const { return m_IsSecret; }
    void SetSecret(bool secret) { m_IsSecret = secret; }
    // Who may be a member; no condition admits everyone. Filled by the society reader.
    const CCompoundTrigger& GetPotential() const { return m_Potential; }
    CCompoundTrigger& AccessPotential() { return m_Potential; }

private:
    bool m_IsSecret = false;
    CCompoundTrigger m_Potential;
};

class CGuardedObjectBase;

// The shared null society type that failed look-ups return, in read-only memory; never valid.
CSocietyType& GetNullSocietyType();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullSocietyTypeStore();
