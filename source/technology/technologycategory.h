// CTechnologyCategory: one top-level block of common/technology.txt, its technologies in file order.
#pragma once

#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "source/technology/technology.h"

class CTechnologyCategory
{
public:
    // The group comes from the key: TECH_GROUP_ECONOMY and TECH_GROUP_CULTURE, every other key military.
    explicit CTechnologyCategory(const CString& key)
        : m_Key(key), m_Group(key == "TECH_GROUP_ECONOMY"   ? TECH_GROUP_ECONOMY_INDEX
                              : key == "TECH_GROUP_CULTURE" ? TECH_GROUP_CULTURE_INDEX
                                                            : TECH_GROUP_MILITARY_INDEX)
    {
    }

    const CString& GetKey() const { return m_Key; }
    ETechGroup GetGroup() const { return m_Group; }
    const std::vector<std::unique_ptr<CTechnology>>& GetTechnologies() const { return m_Technologies; }
    void AddTechnology(std::unique_ptr<CTechnology> technology) { m_Technologies.push_back(std::move(technology)); }

private:
    std::vector<std::unique_ptr<CTechnology>> m_Technologies;
    CString m_Key;
    ETechGroup m_Group;
};
