// CAuthorityModifier: a timed entry of a religion's authority: a religion modifier until an end date, and
// CAuthorityModifierList, a religion's entries, copied entry by entry with the religion.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"

class CReligionModifier;

class CAuthorityModifier : public CPersistent
{
public:
    // The null definition until modifier is read.
    CAuthorityModifier();
    CAuthorityModifier(const CReligionModifier& definition, CDate endDate);

    // modifier (a religion modifier's key), date or d (the end date), multiplier, decay_count, decay_speed
    // and origin_description.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    void WriteMembers(CScriptWriter& writer) const override;

    const CReligionModifier& GetDefinition() const { return *m_Definition; }
    CDate GetEndDate() const { return m_EndDate; }

private:
    const CReligionModifier* m_Definition;
    CDate m_EndDate;
    CFixedPoint m_Multiplier = CFixedPoint::FromRaw(CFixedPoint::Scale);
    int32_t m_DecayCount = 0;
    CFixedPoint m_DecaySpeed;
    CString m_OriginDescription;
};

// Owns its entries; newest first when added by the rules, in reading order when read from a save.
class CAuthorityModifierList
{
public:
    CAuthorityModifierList() = default;
    CAuthorityModifierList(const CAuthorityModifierList& other);
    CAuthorityModifierList& operator=(const CAuthorityModifierList& other);
    ~CAuthorityModifierList();

    const std::vector<std::unique_ptr<CAuthorityModifier>>& GetEntries() const { return m_Entries; }
    void AddToFront(std::unique_ptr<CAuthorityModifier> entry);
    void Append(std::unique_ptr<CAuthorityModifier> entry);
    // Deletes every entry whose end date is not after the date; the others keep their order.
    void RemoveEndedBy(CDate date);
    void Clear() { m_Entries.clear(); }

private:
    std::vector<std::unique_ptr<CAuthorityModifier>> m_Entries;
};
