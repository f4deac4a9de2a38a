// CReligionGroup: a group of religions, found by its key.
#pragma once

#include <vector>

#include "korvathlib/base/cstring.h"

class CReligion;

class CReligionGroup
{
public:
    explicit CReligionGroup(const CString& key) : m_Key(key) {}
    CReligionGroup(const CReligionGroup&) = delete;
    CReligionGroup& operator=(const CReligionGroup&) = delete;
    virtual ~CReligionGroup() = default;

    virtual bool IsValid() const { return true; }
    const CString& GetKey() const { return m_Key; }
    // In the order they were added.
    const std::vector<CReligion*>& GetReligions() const { return m_Religions; }
    void AddReligion(CReligion& religion) { m_Religions.push_back(&religion); }

private:
    CString m_Key;
    std::vector<CReligion*> m_Religions;
};

// The group of every failed look-up; never valid, without religions.
CReligionGroup& GetNullReligionGroup();
