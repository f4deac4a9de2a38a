// Fuzz target of the zip reader over untrusted archives: any bytes are listed and extracted without a
// crash, a member extracts to the same bytes into memory and into a file, and a member added to a
// readable archive reads back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "korvathlib/memoryfile.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/ziparchive.h"

namespace {

constexpr uint32_t SizeLimit = 4 << 20;

bool Same(const CByteBuffer& a, const CByteBuffer& b)
{
    return a.GetLength() == b.GetLength() &&
           (a.GetLength() == 0 || std::memcmp(a.GetData(), b.GetData(), size_t(a.GetLength())) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    CByteBuffer bytes;
    bytes.Append(data, int32_t(size));
    CMemoryFile file(&bytes, true, FILE_MODE_BINARY, false);
    file.SetName("fuzz.zip");
    std::vector<uint8_t> scratch(4096);
    CZipArchive archive(&file, scratch.data(), int32_t(scratch.size()));
    archive.SetMemberSizeLimit(SizeLimit);
    const bool readable = archive.ReadDirectory();
    std::vector<CString> names;
    archive.ListMembers(names);
    for (const CString& name : names) {
        CByteBuffer inMemory;
        CMemoryFile memory(&inMemory, true, FILE_MODE_BINARY, false);
        CByteBuffer streamed;
        CMemoryFile stream(&streamed, true, FILE_MODE_BINARY, false);
        const bool toMemory = ExtractToMemory(archive, memory, name);
        const bool toFile = archive.ExtractToFile(stream, name);
        if (toMemory != toFile ||
            (toMemory && (!Same(inMemory, streamed) || uint32_t(inMemory.GetLength()) != archive.GetMemberSize(name))))
            std::abort();
    }
    if (!readable)
        return 0;

    const char content[] = "added after fuzzed members";
    CByteBuffer source;
    source.Append(content, int32_t(sizeof(content)));
    CMemoryFile sourceFile(&source, false, FILE_MODE_BINARY, false);
    if (!AddMemoryMember(archive, sourceFile, "added.txt", 3))
        std::abort();
    archive.Finish();
    // Bytes of the old archive beyond the new end record would hide it: a file is never cut shorter.
    if (file.GetPosition() != file.GetLength())
        return 0;
    CZipArchive again(&file, scratch.data(), int32_t(scratch.size()));
    const auto& entries = again.GetEntries();
    if (entries.size() != names.size() + 1 || entries.back()->name != "added.txt")
        std::abort();
    // A fuzzed member of the same name comes first and is the one found by name.
    if (again.FindMember("added.txt") != entries.back().get())
        return 0;
    CByteBuffer extracted;
    CMemoryFile extractedFile(&extracted, true, FILE_MODE_BINARY, false);
    if (!ExtractToMemory(again, extractedFile, "added.txt") || !Same(extracted, source))
        std::abort();
    return 0;
}
