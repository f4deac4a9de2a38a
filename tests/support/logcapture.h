// Test support: a log manager that keeps every line, installed for the life of the object.
#pragma once

#include <string>
#include <vector>

#include "korvathlib/base/log/logmanager.h"

class CCapturingLogManager : public CLogManager
{
public:
    struct SLine
    {
        uint32_t channel;
        std::string file;
        int32_t line;
        std::string text;
    };

    void Write(uint32_t channel, const CString& file, int32_t line, const CString& text) override
    {
        m_Lines.push_back({channel, file, line, text});
    }

    std::vector<SLine> m_Lines;
};

// Installs a capturing manager; the default manager is back when the scope ends.
class CLogCapture
{
public:
    CLogCapture() : m_Manager(new CCapturingLogManager) { CLogManager::SetInstance(m_Manager); }
    ~CLogCapture() { CLogManager::SetInstance(nullptr); }

    const std::vector<CCapturingLogManager::SLine>& Lines() const { return m_Manager->m_Lines; }

private:
    CCapturingLogManager* m_Manager;
};
