// CLogManager: the receiver of finished log lines; until the log files exist the default one drops them.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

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

// Serves while no manager is installed: drops every line, or keeps it while holding is on (the start-up
// holds from its first step, so lines logged before the log files open, or while they are shut between
// their two generations, reach the files once they open). Any thread.
class CDefaultLogManager : public CLogManager
{
public:
    // What is kept at most; further lines are counted, not kept.
    static constexpr size_t MaxHeldLines = 10000;
    static constexpr size_t MaxHeldBytes = size_t(4) << 20;

    CDefaultLogManager();
    ~CDefaultLogManager() override;

    void Write(uint32_t channel, const CString& file, int32_t line, const CString& text) override;

    // The one default manager, the one Instance gives while none is installed.
    static CDefaultLogManager& Get();
    void SetHolding(bool holding);
    // Writes the kept lines to the manager in the order they came, then one line on the Kernel Release
    // channel with the number of lines that did not fit, and forgets them.
    void ReleaseHeldLines(CLogManager& to);

private:
    struct SHeld;
    std::unique_ptr<SHeld> m_Held;
};
