// CSociety: a society of the running campaign, kept in the world state's record pool.
#pragma once

#include "source/gamestate/poolrecord.h"

class CGuardedObjectBase;
class CSocietyType;

class CSociety : public CPoolRecord
{
public:
    // The shared null society that failed look-ups return, in read-only memory; never valid.
    static CSociety& GetNull();
    // Where it lives; the start-up makes it before any database loads.
    static CGuardedObjectBase& GetNullStore();
    // The society's work of each month.
    void UpdateMonthly();
    // The null society type when unset.
    const CSocietyType& GetType() const;
    void SetType(const CSocietyType& type) { m_Type = &type; }

private:
    const CSocietyType* m_Type = nullptr;
};
