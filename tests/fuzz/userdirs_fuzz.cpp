// Fuzz target of the readers of user folder settings: the XDG user-dirs file and the userdir.txt text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/documentsfolder.h"
#include "qvn_core/virtualfilesystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // A documents folder is absolute or not found at all.
    const std::string folder = ParseUserDirsFile(text, "DOCUMENTS", "/home/u");
    if (!folder.empty() && folder.front() != '/')
        std::abort();

    const CString userDir = CVirtualFileSystem::ParseUserDirText(text.data(), int32_t(size));
    if (userDir.size() > 511 || userDir.find('\0') != CString::npos)
        std::abort();
    if (!userDir.empty() && (std::string_view(" \t\r\n").find(userDir.front()) != std::string_view::npos ||
                             std::string_view(" \t\r\n").find(userDir.back()) != std::string_view::npos))
        std::abort();
    return 0;
}
