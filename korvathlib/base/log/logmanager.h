// CLogManager: the receiver of finished log lines; until the log files exist the default one drops them.
#pragma once

#include <atomic>
#include <cstdint>

#include "korvathlib/base/cstring.h"

class CLogManager
{
public:
    virtual ~CLogManager();
    // Receives one finished line.
    virtual void Write(uint32_t channel, const CString& file, int32_t line, const CString& text) = 0;
    // Lines written for the channel.
    virtual int32_t GetLineCount(uint32_t channel);

    // The installed manager; a default manager that drops every line when none is installed.
    static CLogManager* Instance();
    // Installs the manager and destroys the previously installed one (unless it is the same object).
    static void SetInstance(CLogManager* manager);

    // The part of a source path after its last '/' or '\'.
    static CString FileNameOf(const CString& path);

    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    void CountLine() { ++m_LineCount; }
    // Lines counted for this manager (by stream lines it received, or by the channel manager for a sink).
    int32_t GetCountedLines() const { return m_LineCount; }

protected:
    // Lines arrive from the loading threads too.
    std::atomic<int32_t> m_LineCount = 0;
    bool m_Enabled = true;
};

// Drops every line: installed until start-up has set up the log files.
class CDefaultLogManager : public CLogManager
{
public:
    void Write(uint32_t channel, const CString& file, int32_t line, const CString& text) override;
};
