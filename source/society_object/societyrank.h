// CSocietyRank: one rank of a society type: its level and name.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CSocietyRank
{
public:
    CSocietyRank(int32_t level, const CString& name) : m_Level(level), m_Name(name) {}
    CSocietyRank(const CSocietyRank&) = delete;
    CSocietyRank& operator=(const CSocietyRank&) = delete;
    virtual ~CSocietyRank() = default;

    virtual bool IsValid() const { return true; }
    // 1 for the lowest rank; 0 for the null society's rank.
    int32_t GetLevel() const { return m_Level; }
    const CString& GetName() const { return m_Name; }

private:
    int32_t m_Level;
    CString m_Name;
};

class CGuardedObjectBase;

// The shared null society rank that failed look-ups return, in read-only memory; never valid.
CSocietyRank& GetNullSocietyRank();
// Where it lives; the start-up makes it before any database loads.
CGuardedObjectBase& GetNullSocietyRankStore();
