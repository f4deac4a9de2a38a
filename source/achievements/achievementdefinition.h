// CAchievementDefinition: one achievement of common/achievements.txt: its name and number.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

// Its `possible` and `happened` conditions come with the script conditions; until then they are passed
// over.
class CAchievementDefinition : public CPersistent
{
public:
    explicit CAchievementDefinition(const CString& name) : m_Name(name) {}

    int32_t ReadMember(CParser& parser, int32_t key) override;

    const CString& GetName() const { return m_Name; }
    // -1 until read or given.
    int16_t GetId() const { return m_Id; }
    void SetId(int16_t id) { m_Id = id; }

private:
    CString m_Name;
    int16_t m_Id = -1;
};
