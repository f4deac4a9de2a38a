// CLogManager: the installed manager and the default one.
#include "korvathlib/base/log/logmanager.h"

namespace {
// The default manager is made once, on first use from whichever thread, and never destroyed: a line
// being written on another thread may still hold it.
CDefaultLogManager& DefaultManager()
{
    static CDefaultLogManager* manager = new CDefaultLogManager;
    return *manager;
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

void CDefaultLogManager::Write(uint32_t, const CString&, int32_t, const CString&)
{
}
