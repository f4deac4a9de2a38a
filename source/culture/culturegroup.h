// CCultureGroup: a group of cultures, with its graphical cultures and holding modifiers.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"
#include "source/culture/culture.h"

class CCultureGroup : public CPersistent
{
public:
    // number: 1, 2, 3 ... in order of creation; 0 for the null group.
    CCultureGroup(const CString& key, int32_t number);
    CCultureGroup(const CCultureGroup&) = delete;
    CCultureGroup& operator=(const CCultureGroup&) = delete;
    ~CCultureGroup() override;

    virtual bool IsValid() const { return true; }
    const CString& GetKey() const { return m_Key; }
    int32_t GetNumber() const { return m_Number; }
    int32_t GetOpinionToken() const { return m_OpinionToken; }
    void SetName(const CString& name);
    const CString& GetNameField() const { return m_Name; }
    const CString& GetDisplayName() const { return m_DisplayName; }

    // The group's cultures in order of definition; the group does not own them.
    const std::vector<CCulture*>& GetCultures() const { return m_Cultures; }
    void AddCulture(CCulture& culture) { m_Cultures.push_back(&culture); }
    void RemoveCulture(const CCulture& culture);
    const std::vector<CString>& GetGraphicalCultures() const { return m_GraphicalCultures; }
    const std::vector<CString>& GetUnitGraphicalCultures() const { return m_UnitGraphicalCultures; }
    void AddGraphicalCulture(const CString& key) { m_GraphicalCultures.push_back(key); }
    const CKeyedModifier* GetHoldingModifier(int32_t index) const { return m_HoldingModifiers[index]; }

    // name when set.
    void WriteMembers(CScriptWriter& writer) const override;
    // The group's own keys; every other key is a culture of the group, read by the culture database.
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    CString m_Key;
    CString m_Name;
    CString m_DisplayName;
    int32_t m_Number;
    int32_t m_OpinionToken = 0;
    std::vector<CCulture*> m_Cultures;
    std::vector<CString> m_GraphicalCultures;
    std::vector<CString> m_UnitGraphicalCultures;
    const CKeyedModifier* m_HoldingModifiers[CULTURE_HOLDING_MODIFIER_COUNT] = {};
};

// The group of cultures without one (key noculturegroup); never valid.
CCultureGroup& GetNullCultureGroup();

// Reads a graphical-culture statement into the list (graphical_cultures and its deprecated forms); false
// for any other key.
bool ReadGraphicalCultureKey(CParser& parser, int32_t key, const CString& owner, bool group, std::vector<CString>& list,
                             std::vector<CString>& unitList);
// The graphical culture westerngfx alone when it exists, else nothing: the start of every list.
std::vector<CString> DefaultGraphicalCultures();
