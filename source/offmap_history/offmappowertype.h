// COffmapPowerType: a power outside the map of common/offmap_powers: its key.
#pragma once

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class COffmapPowerType : public CPersistent
{
public:
    explicit COffmapPowerType(const CString& key) : m_Key(key) {}
    COffmapPowerType(const COffmapPowerType&) = delete;
    COffmapPowerType& operator=(const COffmapPowerType&) = delete;

    virtual bool IsValid() const { return true; }
    const CString& GetKey() const { return m_Key; }

private:
    CString m_Key;
};

class CGuardedObjectBase;

// The shared null offmap power type that failed look-ups return, in read-only memory; never valid.
COffmapPowerType& GetNullOffmapPowerType();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullOffmapPowerTypeStore();
