// CZipArchive: ZIP archives over any CFile: reads stored, deflate and bzip2 members with CRC checks and
// writes deflate members (compressed saves, packed mods).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"

class CByteBuffer;
class CFile;
struct libdeflate_compressor;
struct z_stream_s;

// One central directory record with its name, extra field and comment.
struct SZipEntry
{
    uint16_t versionMadeBy = 0;
    uint16_t versionNeeded = 0;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint16_t time = 0;
    uint16_t date = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    uint16_t diskStart = 0;
    uint16_t internalAttributes = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;
    CString name;
    CString extra;
    CString comment;
};

// Archives from outside (mods, saves sent by peers) are read as untrusted: member names that are
// absolute, hold ".." or a backslash are dropped from the directory, every offset and length is checked
// against the file, declared sizes are capped and must match what the member decodes to. Read failures
// are logged on "Korvath Error" and reported by the result; write failures of the file pass through.
class CZipArchive
{
public:
    static constexpr int32_t DefaultScratchSize = 50000000;
    static constexpr uint32_t DefaultMemberSizeLimit = 1u << 30;
    static constexpr int32_t DefaultLevel = 3;

    // The file is not owned. Without a scratch buffer (null or size 0) the archive allocates its own
    // 50,000,000 bytes. New members go after the existing directory, or at the end of a file that
    // holds none; then the directory is read.
    CZipArchive(CFile* file, uint8_t* scratch = nullptr, int32_t scratchSize = 0);
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;
    ~CZipArchive();

    // True for a file shorter than 22 bytes (a new archive) or when the directory was read; otherwise
    // the archive is empty and refuses new members. The end record must be the file's last 22 bytes:
    // an archive that ends in a comment is not read.
    bool ReadDirectory();

    // Adds the size bytes at data deflated at the level (0 to 9) in one piece; false, with nothing
    // added, when compressing fails or the archive refuses members.
    bool AddBufferMember(const uint8_t* data, uint32_t size, const CString& name, int32_t level);
    // The same from any file, at level 3, streamed through the two halves of the scratch buffer.
    bool AddFileMember(CFile& source, const CString& name);
    // Every directory entry, then the end record, from the file's current position; the directory
    // offset becomes the write offset.
    void WriteDirectory();
    // Moves the file to the write offset and writes the directory there: the last step of writing.
    void Finish();
    // A target that cannot seek back gets a data descriptor after each member and this mode switched off.
    void SetWriteDirectoryAfterEachMember(bool write) { m_WriteDirectoryAfterEachMember = write; }
    uint32_t GetWriteOffset() const { return m_WriteOffset; }

    // Uncompressed size of the member, 0 when absent.
    uint32_t GetMemberSize(const CString& name) const;
    // The member names in directory order.
    void ListMembers(std::vector<CString>& names) const;
    // The first entry with exactly this name (same length, same bytes), or null.
    const SZipEntry* FindMember(const CString& name) const;
    const std::vector<std::unique_ptr<SZipEntry>>& GetEntries() const { return m_Entries; }

    // Decodes the member straight into the buffer at position, lengthening the buffer as needed; on
    // success position is moved past the member. True when the member was found, decoded to its
    // declared size and its CRC matched.
    bool ExtractToBuffer(CByteBuffer& destination, int32_t& position, const CString& name);
    // The same, written through the destination's Write.
    bool ExtractToFile(CFile& destination, const CString& name);

    // Members declaring a larger uncompressed size are refused.
    void SetMemberSizeLimit(uint32_t limit) { m_MemberSizeLimit = limit; }

    // Logs what failed on "Korvath Error", naming the archive's file; always false.
    bool Fail(const CString& what) const;

private:
    struct SEndRecord
    {
        uint32_t signature = 0;
        uint16_t disk = 0;
        uint16_t directoryDisk = 0;
        uint16_t diskRecords = 0;
        uint16_t totalRecords = 0;
        uint32_t directorySize = 0;
        uint32_t directoryOffset = 0;
        CString comment;
    };
    struct SMember;
    class CSink;

    // One of bytes and stream is the source: bytes are deflated in one piece, a stream block by block.
    bool AddMember(const CString& name, int32_t level, const uint8_t* bytes, uint32_t size, CFile* stream);
    bool Deflate(z_stream_s& z, const uint8_t* bytes, uint32_t size, CFile* stream, SZipEntry& entry);
    bool DeflateWhole(libdeflate_compressor& compressor, const uint8_t* bytes, uint32_t size, SZipEntry& entry);
    bool Extract(const CString& name, CSink& sink);
    bool Decode(const SZipEntry& entry, int64_t dataOffset, CSink& sink, uint32_t& crc);
    bool ReadAt(int64_t offset, void* destination, int32_t n);

    CFile* m_File;
    uint32_t m_WriteOffset = 0;
    std::vector<std::unique_ptr<SZipEntry>> m_Entries;
    SEndRecord m_End;
    bool m_WriteDirectoryAfterEachMember = false;
    std::unique_ptr<uint8_t[]> m_OwnedScratch;
    uint8_t* m_Scratch;
    int32_t m_ScratchSize;
    uint32_t m_MemberSizeLimit = DefaultMemberSizeLimit;
};
