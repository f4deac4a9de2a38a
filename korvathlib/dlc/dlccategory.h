// CDLCCategory: a category of the expansion pages, read from the expansion metadata file.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

class CDLCCategory : public CPersistent
{
public:
    explicit CDLCCategory(const CString& name) : m_Name(name) {}

    int32_t ReadMember(CParser& parser, int32_t key) override;

    const CString& GetName() const { return m_Name; }
    bool ShowsHeader() const { return m_ShowHeader; }
    int32_t GetFrame() const { return m_Frame; }

private:
    CString m_Name;
    bool m_ShowHeader = true;
    int32_t m_Frame = -1;
};
