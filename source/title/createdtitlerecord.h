// CCreatedTitleRecord: what a save keeps of a title made in play (`dyn_title`), enough to make the title
// again before the save's title entries fill it.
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

    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Makes the title in the title database; the null title when that fails.
    CLandedTitle& CreateTitle() const;

private:
    CString m_Key;
};
