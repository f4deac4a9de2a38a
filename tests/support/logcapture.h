// Test support: a log manager that keeps every line, installed for the life of the object.
#pragma once

#include <mutex>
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

    // Loading threads log too: the lines are appended one at a time.
    void Write(uint32_t channel, const CString& file, int32_t line, const CString& text) override
    {
        const std::lock_guard<std::mutex> guard(m_Lock);
        m_Lines.push_back({channel, file, line, text});
    }

    std::mutex m_Lock;
    std::vector<SLine> m_Lines;
};

// Installs a capturing manager; the default manager is back when the scope ends.
class CLogCapture
{
public:
    CLogCapture() : m_Manager(new CCapturingLogManager) { CLogManager::SetInstance(m_Manager); }
    ~CLogCapture() { CLogManager::SetInstance(nullptr); }

    // Read once the threads that log have finished.
    const std::vector<CCapturingLogManager::SLine>& Lines() const { return m_Manager->m_Lines; }
    // The texts of the channel's lines, without their line feeds, in order.
    std::vector<std::string> Texts(uint32_t channel) const
    {
        std::vector<std::string> texts;
        for (const CCapturingLogManager::SLine& line : m_Manager->m_Lines) {
            if (line.channel != channel)
                continue;
            std::string text = line.text;
            while (!text.empty() && text.back() == '\n')
                text.pop_back();
            texts.push_back(text);
        }
        return texts;
    }

private:
    CCapturingLogManager* m_Manager;
};
