// CLogManager: the installed manager and the default one.
#include "korvathlib/base/log/logmanager.h"

#include <mutex>
#include <vector>

#include "korvathlib/base/log/logchannel.h"

namespace {
// The default manager is made once, on first use from whichever thread, and never destroyed: a line
// being written on another thread may still hold it.
CDefaultLogManager& DefaultManager()
{
    return CDefaultLogManager::Get();
}

// The installed manager, owned here; null while the default one serves.
struct SInstalledManager
{
    ~SInstalledManager() { delete pointer.exchange(nullptr); }
    std::atomic<CLogManager*> pointer = nullptr;
};

SInstalledManager& InstalledManager()
{
    static SInstalledManager installed;
    return installed;
}

}  // namespace

CLogManager::~CLogManager() = default;

int32_t CLogManager::GetLineCount(uint32_t)
{
    return 0;
}

CLogManager* CLogManager::Instance()
{
    CLogManager* installed = InstalledManager().pointer.load(std::memory_order_acquire);
    return installed != nullptr ? installed : &DefaultManager();
}

void CLogManager::SetInstance(CLogManager* manager)
{
    if (manager == &DefaultManager())
        manager = nullptr;
    CLogManager* previous = InstalledManager().pointer.exchange(manager, std::memory_order_acq_rel);
    if (previous != manager)
        delete previous;
}

CString CLogManager::FileNameOf(const CString& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == CString::npos ? path : CString(path.substr(separator + 1));
}

struct CDefaultLogManager::SHeld
{
    struct SLine
    {
        uint32_t channel;
        CString file;
        int32_t line;
        CString text;
    };
    std::mutex mutex;
    bool holding = false;
    std::vector<SLine> lines;
    size_t bytes = 0;
    int64_t dropped = 0;
};

CDefaultLogManager::CDefaultLogManager() : m_Held(std::make_unique<SHeld>())
{
}

CDefaultLogManager::~CDefaultLogManager() = default;

CDefaultLogManager& CDefaultLogManager::Get()
{
    static CDefaultLogManager* manager = new CDefaultLogManager;
    return *manager;
}

void CDefaultLogManager::SetHolding(bool holding)
{
    std::lock_guard<std::mutex> lock(m_Held->mutex);
    m_Held->holding = holding;
}

void CDefaultLogManager::Write(uint32_t channel, const CString& file, int32_t line, const CString& text)
{
    SHeld& held = *m_Held;
    std::lock_guard<std::mutex> lock(held.mutex);
    if (!held.holding)
        return;
    if (held.lines.size() >= MaxHeldLines || held.bytes + text.size() > MaxHeldBytes) {
        ++held.dropped;
        return;
    }
    held.bytes += text.size();
    held.lines.push_back({channel, file, line, text});
}

void CDefaultLogManager::ReleaseHeldLines(CLogManager& to)
{
    std::vector<SHeld::SLine> lines;
    int64_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(m_Held->mutex);
        lines.swap(m_Held->lines);
        dropped = m_Held->dropped;
        m_Held->bytes = 0;
        m_Held->dropped = 0;
    }
    for (const SHeld::SLine& line : lines)
        to.Write(line.channel, line.file, line.line, line.text);
    if (dropped > 0)
        to.Write(LOG_KERNEL_RELEASE, __FILE__, __LINE__,
                 ToString(uint64_t(dropped)) + " lines logged before the log files opened were left out\n");
}
