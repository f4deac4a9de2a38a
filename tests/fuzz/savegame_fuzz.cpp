// Fuzz target of the save-file container: any bytes, as a plain save or a zipped one, are detected, lexed
// and read without a crash, and the checksum of what was read is computed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "korvathlib/lexer/lexer.h"
#include "korvathlib/savegamehelper.h"
#include "qvn_core/ziparchive.h"
#include "tests/support/testrecord.h"

namespace {

void ReadSave(CMemoryFile& file)
{
    DetectFileFormat(file);
    GetFileChecksum(file, "extra", 5);
    CTestRecord record;
    ReadSaveGame(file, record);
    CLexer* lexer = OpenSaveLexer(file);
    for (int32_t i = 0; lexer != nullptr && i < 100000 && lexer->NextToken() != 0; ++i) {
    }
    delete lexer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        SetSaveFilePrefix("VLM");
        InitSaveGameHelper();
        return true;
    }();
    (void)ready;
    if (size > 1 << 20)
        return 0;
    for (int32_t mode : {FILE_MODE_TEXT, FILE_MODE_BINARY}) {
        auto* buffer = new CByteBuffer;
        buffer->Append(data, int32_t(size));
        CMemoryFile file(buffer, false, mode, true);
        file.SetName("fuzz.vlm");
        ReadSave(file);
    }
    // A compressed save as a peer sends it: its members are read as the loaders read them.
    if (size >= 2 && data[0] == 'P' && data[1] == 'K') {
        CByteBuffer bytes;
        bytes.Append(data, int32_t(size));
        CMemoryFile archiveFile(&bytes, false, FILE_MODE_BINARY, false);
        std::vector<uint8_t> scratch(4096);
        CZipArchive archive(&archiveFile, scratch.data(), int32_t(scratch.size()));
        archive.SetMemberSizeLimit(4 << 20);
        std::vector<CString> names;
        archive.ListMembers(names);
        for (const CString& name : names) {
            auto* memberBuffer = new CByteBuffer;
            CMemoryFile member(memberBuffer, true, FILE_MODE_BINARY, true);
            if (!ExtractToMemory(archive, member, name))
                continue;
            member.Reopen(FILE_MODE_BINARY, false, "");
            member.SetName(name);
            ReadSave(member);
        }
    }
    return 0;
}
