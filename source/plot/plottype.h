// CPlotType: a kind of plot a character may lead.
#pragma once

#include "korvathlib/base/cstring.h"

class CPlotType
{
public:
    explicit CPlotType(const CString& key) : m_Key(key) {}
    CPlotType(const CPlotType&) = delete;
    CPlotType& operator=(const CPlotType&) = delete;

    const CString& GetKey() const { return m_Key; }

private:
    CString m_Key;
};
