// CCreatedTitleRecord: what a save keeps of a title made in play (`dyn_title`), enough to make the title
// again before the save's title entries fill it: its key, tier, base title, its marks and its own name.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CLandedTitle;
class CParser;
class CScriptWriter;

class CCreatedTitleRecord : public CPersistent
{
public:
    CCreatedTitleRecord() = default;
    explicit CCreatedTitleRecord(const CLandedTitle& title);

    // title, tier, then base_title, dynamic, temporary, landless, name, custom_name and adjective when set.
    void WriteMembers(CScriptWriter& writer) const override;
    // The keys WriteMembers writes; a tier outside 1 to 5 is malformed and leaves the record without one.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Makes the title in the title database, listed as created; a title of the key that exists already is
    // given back as it is. The null title when the record has no key or tier, or the database is full.
    CLandedTitle& CreateTitle() const;

    const CString& GetKey() const { return m_Key; }
    int32_t GetTier() const { return m_Tier; }
    const CString& GetBaseKey() const { return m_BaseKey; }

private:
    CString m_Key;
    int32_t m_Tier = 0;
    // The title it was made from (its direct base, not the root of the chain); empty for none.
    CString m_BaseKey;
    CString m_Name;
    CString m_Adjective;
    bool m_Dynamic = true;
    bool m_Temporary = false;
    bool m_Landless = false;
    bool m_CustomName = false;
};
