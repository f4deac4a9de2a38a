// CReligionModifier: a religion modifier of common/religion_modifiers as religious authority reads it: its
// key, its name and the authority it gives in percentage points.
#pragma once

#include <cstdint>

#include "korvathlib/keyedscriptdatabase.h"
#include "korvathlib/persistent/persistent.h"

class CReligionModifier : public CKeyedScriptEntry, public CPersistent
{
public:
    using CKeyedScriptEntry::CKeyedScriptEntry;

    // authority, an integer; the opinion keys of the block come with the opinion modifiers' reader and are
    // passed over.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // Percentage points of authority per entry.
    int32_t GetAuthority() const { return m_Authority; }
    void SetAuthority(int32_t authority) { m_Authority = authority; }
    // The key's text.
    CString GetLocalizedName() const;

private:
    int32_t m_Authority = 0;
};

// The definition of every failed look-up: no key, never valid.
const CReligionModifier& GetNullReligionModifier();
