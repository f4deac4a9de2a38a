// The end-to-end cases' save checker: for each save file named, one line with the file's stored
// checksum, the one its bytes call for, and "ok" when they agree:  savecheck FILE...
// Exit code 0 when every file was read and agrees.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "korvathlib/memoryfile.h"
#include "korvathlib/savegamehelper.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "source/orvelidler/orvelidler.h"

int main(int argc, char** argv)
{
    SetSaveFilePrefix("VLM");
    InitSaveGameHelper();
    int status = 0;
    const CString marker = COrvelIdler::SaveIntegrityMarker;
    for (int index = 1; index < argc; ++index) {
        std::ifstream in(argv[index], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::printf("%s unreadable\n", argv[index]);
            status = 1;
            continue;
        }
        try {
            CByteBuffer buffer;
            buffer.Append(bytes.data(), int32_t(bytes.size()));
            const bool text = bytes.compare(0, 6, "VLMtxt") == 0;
            CMemoryFile file(&buffer, false, text ? FILE_MODE_TEXT : FILE_MODE_BINARY, false);
            const CString stored = GetStoredChecksum(file);
            file.Rewind();
            const CString computed = GetFileChecksum(file, marker.data(), marker.GetLength());
            const bool agree = !stored.empty() && stored == computed;
            std::printf("%s %s %s %s\n", argv[index], stored.c_str(), computed.c_str(), agree ? "ok" : "bad");
            status |= agree ? 0 : 1;
        } catch (const CFileException& exception) {
            std::printf("%s %s\n", argv[index], exception.GetMessage().c_str());
            status = 1;
        }
    }
    return status;
}
