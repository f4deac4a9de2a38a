// CLogManager: the installed manager and the default one.
#include "korvathlib/base/log/logmanager.h"

#include <memory>

namespace {

std::unique_ptr<CLogManager>& InstalledManager()
{
    static std::unique_ptr<CLogManager> manager;
    return manager;
}

}  // namespace

CLogManager::~CLogManager() = default;

int32_t CLogManager::GetLineCount(uint32_t)
{
    return 0;
}

CLogManager* CLogManager::Instance()
{
    auto& manager = InstalledManager();
    if (!manager)
        manager = std::make_unique<CDefaultLogManager>();
    return manager.get();
}

void CLogManager::SetInstance(CLogManager* manager)
{
    auto& installed = InstalledManager();
    if (installed.get() != manager)
        installed.reset(manager);
}

CString CLogManager::FileNameOf(const CString& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == CString::npos ? path : CString(path.substr(separator + 1));
}

void CDefaultLogManager::Write(uint32_t, const CString&, int32_t, const CString&)
{
}
