// CReligionInstance: the live religion, a copy of its template that the game changes and saves as the
// differences from it, with the province counts, bloodlines and crusade the template does not have.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "source/religion/religion.h"

class CCrusade;

class CReligionInstance : public CReligion
{
public:
    // A copy of the template, which it keeps and owns.
    explicit CReligionInstance(std::unique_ptr<CReligion> religionTemplate);
    ~CReligionInstance() override;

    bool IsValid() const override { return true; }

    // The save form: the scope data, the links, the authority modifiers, then what differs from the
    // template.
    void WriteMembers(CScriptWriter& writer) const override;
    // intermarry resolved at once, bloodline ids appended; every other key as the religion reader has it.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The script definition; the null religion is its own.
    CReligion& GetTemplate() const { return *m_Template; }
    // The template's values again: its own authority modifiers, province count, bloodlines and crusade go.
    void ResetToTemplate();

    // Provinces of this religion, kept by the provinces as they change religion.
    int32_t GetProvinceCount() const { return m_ProvinceCount; }
    void AddProvinceCount(int32_t change) { m_ProvinceCount += change; }
    // The count the ledger shows, refreshed by the database on request.
    int32_t GetRecountedProvinces() const { return m_RecountedProvinces; }
    void SetRecountedProvinces(int32_t count) { m_RecountedProvinces = count; }
    // Bloodline handles; the ids a save gives wait for the bloodline check.
    const std::vector<int32_t>& GetBloodlines() const { return m_Bloodlines; }
    void AddBloodline(int32_t handle);
    const std::vector<int32_t>& GetBloodlineIdsRead() const { return m_BloodlineIdsRead; }
    // The crusade the religion calls; null while it calls none.
    CCrusade* GetCrusade() const { return m_Crusade.get(); }
    // The religion's crusade, made (not under way) when it has none.
    CCrusade& GetOrCreateCrusade();

protected:
    struct SNullTag
    {
    };
    explicit CReligionInstance(SNullTag);

private:
    std::unique_ptr<CReligion> m_OwnedTemplate;
    CReligion* m_Template;
    int32_t m_ProvinceCount = 0;
    int32_t m_RecountedProvinces = 0;
    std::vector<int32_t> m_Bloodlines;
    std::vector<int32_t> m_BloodlineIdsRead;
    std::unique_ptr<CCrusade> m_Crusade;
};

// The null religion: key noreligion, index 0, in the null group, never valid.
CReligionInstance& GetNullReligionInstance();
