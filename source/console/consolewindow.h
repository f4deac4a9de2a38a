// CConsoleWindow: the in-game console's text: every line printed to it, oldest first.
#pragma once

#include <vector>

#include "korvathlib/base/cstring.h"

class CConsoleWindow
{
public:
    // One line; colour escapes are kept as they are.
    void Print(const CString& text) { m_Lines.push_back(text); }
    const std::vector<CString>& GetLines() const { return m_Lines; }

private:
    std::vector<CString> m_Lines;
};
