// CTitleReference: a landed title as saves, commands and script text name it: its key, and for a title
// created in play the key of its base title and two flags, so that a missing created title is made again.
#pragma once

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CLandedTitle;

class CTitleReference : public CPersistent
{
public:
    // The longest key written; a longer one is cut.
    static constexpr size_t MaxWrittenKey = 511;

    CTitleReference() = default;
    // Filled from the title: its key, the root of its base chain when valid, and its dynamic flag.
    explicit CTitleReference(const CLandedTitle& title);
    // Read from the value the parser has just taken: a block, a numeric title id or the key itself.
    explicit CTitleReference(CParser& parser);

    // The bare key when there is no base title and neither flag is set; otherwise a block.
    bool Write(CScriptWriter& writer) const override;
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t Read(CParser& parser) override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The title of the key; a created title missing from the world is made again. Never null.
    CLandedTitle& Resolve() const;

    const CString& GetKey() const { return m_Title; }
    const CString& GetBaseKey() const { return m_BaseTitle; }
    bool IsCustom() const { return m_IsCustom; }
    bool IsDynamic() const { return m_IsDynamic; }

private:
    CString m_Title;
    CString m_BaseTitle;
    bool m_IsCustom = false;
    bool m_IsDynamic = false;
};
