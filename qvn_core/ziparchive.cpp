// CZipArchive: the ZIP records, deflate writing (libdeflate for bytes in memory, zlib for streams), and
// checked decoding of stored, deflate and bzip2 members.
#include "qvn_core/ziparchive.h"

#include <bzlib.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

#include "korvathlib/base/log/logline.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/file.h"

namespace {

constexpr uint32_t LocalSignature = 0x04034b50;
constexpr uint32_t DescriptorSignature = 0x08074b50;
constexpr uint32_t DirectorySignature = 0x02014b50;
constexpr uint32_t EndSignature = 0x06054b50;
constexpr int32_t LocalHeaderSize = 30;
constexpr int32_t DirectoryRecordSize = 46;
constexpr int32_t EndRecordSize = 22;
constexpr int32_t DescriptorSize = 16;
constexpr uint16_t FlagDescriptor = 8;
constexpr uint16_t MethodStored = 0;
constexpr uint16_t MethodDeflate = 8;
constexpr uint16_t MethodBzip2 = 12;
constexpr uint16_t VersionNeeded = 20;
constexpr uint16_t VersionMadeBy = 63;
constexpr uint16_t MaxRecords = 0xFFFF;

uint16_t Get16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Put16(uint8_t*& p, uint16_t v)
{
    *p++ = uint8_t(v);
    *p++ = uint8_t(v >> 8);
}

void Put32(uint8_t*& p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        *p++ = uint8_t(v >> (8 * i));
}

// The fields a local header shares with its directory record, from the version needed to the extra length.
void PutSharedFields(uint8_t*& p, const SZipEntry& entry)
{
    Put16(p, entry.versionNeeded);
    Put16(p, entry.flags);
    Put16(p, entry.method);
    Put16(p, entry.time);
    Put16(p, entry.date);
    Put32(p, entry.crc);
    Put32(p, entry.compressedSize);
    Put32(p, entry.uncompressedSize);
    Put16(p, uint16_t(entry.name.size()));
    Put16(p, uint16_t(entry.extra.size()));
}

void WriteLocalHeader(CFile& file, const SZipEntry& entry)
{
    uint8_t header[LocalHeaderSize];
    uint8_t* p = header;
    Put32(p, LocalSignature);
    PutSharedFields(p, entry);
    file.Write(header, LocalHeaderSize);
    file.Write(entry.name.data(), int32_t(entry.name.size()));
    file.Write(entry.extra.data(), int32_t(entry.extra.size()));
}

// A name that stays inside the folder it is extracted to, on any system: not empty, not absolute, no
// drive, no "..", no backslash and no NUL that would cut it short.
bool IsSafeMemberName(const CString& name)
{
    return !name.empty() && name[0] != '/' && !(name.size() >= 2 && name[1] == ':') &&
           name.find('\\') == CString::npos && name.find("..") == CString::npos && name.find('\0') == CString::npos;
}

// One compressed stream being decoded, by zlib's raw inflate or by bzip2.
class CDecoder
{
public:
    enum EResult
    {
        MORE,
        END,
        FAILED,
    };

    explicit CDecoder(uint16_t method) : m_Method(method)
    {
        if (method == MethodDeflate)
            m_Ready = inflateInit2(&m_Zlib, -MAX_WBITS) == Z_OK;
        else
            m_Ready = BZ2_bzDecompressInit(&m_Bzip2, 0, 0) == BZ_OK;
    }
    CDecoder(const CDecoder&) = delete;
    CDecoder& operator=(const CDecoder&) = delete;
    ~CDecoder()
    {
        if (!m_Ready)
            return;
        if (m_Method == MethodDeflate)
            inflateEnd(&m_Zlib);
        else
            BZ2_bzDecompressEnd(&m_Bzip2);
    }

    bool IsReady() const { return m_Ready; }

    // Decodes from the input into the output, advancing both.
    EResult Run(const uint8_t*& in, uint32_t& inLength, uint8_t*& out, uint32_t& outLength)
    {
        int result;
        bool end;
        if (m_Method == MethodDeflate) {
            m_Zlib.next_in = const_cast<Bytef*>(in);
            m_Zlib.avail_in = inLength;
            m_Zlib.next_out = out;
            m_Zlib.avail_out = outLength;
            result = inflate(&m_Zlib, Z_NO_FLUSH);
            in = m_Zlib.next_in;
            inLength = m_Zlib.avail_in;
            out = m_Zlib.next_out;
            outLength = m_Zlib.avail_out;
            // A buffer error only says that no progress was possible; the caller sees why.
            end = result == Z_STREAM_END;
            result = end || result == Z_OK || result == Z_BUF_ERROR ? 0 : -1;
        } else {
            m_Bzip2.next_in = reinterpret_cast<char*>(const_cast<uint8_t*>(in));
            m_Bzip2.avail_in = inLength;
            m_Bzip2.next_out = reinterpret_cast<char*>(out);
            m_Bzip2.avail_out = outLength;
            result = BZ2_bzDecompress(&m_Bzip2);
            in = reinterpret_cast<const uint8_t*>(m_Bzip2.next_in);
            inLength = m_Bzip2.avail_in;
            out = reinterpret_cast<uint8_t*>(m_Bzip2.next_out);
            outLength = m_Bzip2.avail_out;
            end = result == BZ_STREAM_END;
            result = end || result == BZ_OK ? 0 : -1;
        }
        return end ? END : result == 0 ? MORE : FAILED;
    }

private:
    uint16_t m_Method;
    bool m_Ready = false;
    z_stream m_Zlib{};
    bz_stream m_Bzip2{};
};

// Frees a libdeflate compressor on every way out.
struct SCompressorDeleter
{
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// Ends a deflate stream on every way out.
struct SDeflateStream
{
    z_stream stream{};
    bool started = false;
    ~SDeflateStream()
    {
        if (started)
            deflateEnd(&stream);
    }
};

}  // namespace

CZipArchive::CZipArchive(CFile* file, uint8_t* scratch, int32_t scratchSize)
    : m_File(file), m_Scratch(scratch), m_ScratchSize(scratchSize)
{
    m_WriteOffset = uint32_t(std::max(m_File->GetLength(), 0));
    m_End.signature = EndSignature;
    if (m_Scratch == nullptr || m_ScratchSize <= 0) {
        m_OwnedScratch.reset(new uint8_t[DefaultScratchSize]);
        m_Scratch = m_OwnedScratch.get();
        m_ScratchSize = DefaultScratchSize;
    }
    ReadDirectory();
}

CZipArchive::~CZipArchive() = default;

bool CZipArchive::Fail(const CString& what) const
{
    LOG_LINE(LOG_KORVATH_ERROR) << "Zip archive \"" << m_File->GetName() << "\": " << what << "\n";
    return false;
}

bool CZipArchive::ReadAt(int64_t offset, void* destination, int32_t n)
{
    if (offset < 0 || n < 0 || offset + n > int64_t(m_File->GetLength()))
        return false;
    return m_File->Seek(int32_t(offset)) && (n == 0 || m_File->Read(destination, n));
}

bool CZipArchive::ReadDirectory()
{
    m_Entries.clear();
    m_End = SEndRecord();
    m_End.signature = EndSignature;
    try {
        const int64_t length = m_File->GetLength();
        if (length < EndRecordSize)
            return true;
        uint8_t record[EndRecordSize];
        if (!ReadAt(length - EndRecordSize, record, EndRecordSize) || Get32(record) != EndSignature) {
            m_End = SEndRecord();
            return Fail("no end of central directory record in its last 22 bytes");
        }
        m_End.disk = Get16(record + 4);
        m_End.directoryDisk = Get16(record + 6);
        m_End.diskRecords = Get16(record + 8);
        m_End.totalRecords = Get16(record + 10);
        m_End.directorySize = Get32(record + 12);
        m_End.directoryOffset = Get32(record + 16);
        if (int64_t(m_End.directoryOffset) > length - EndRecordSize) {
            m_End = SEndRecord();
            return Fail("central directory offset lies beyond the archive");
        }
        m_Entries.reserve(m_End.totalRecords);
        m_WriteOffset = m_End.directoryOffset;
        int64_t position = m_End.directoryOffset;
        for (int32_t i = 0; i < m_End.totalRecords; ++i) {
            uint8_t header[DirectoryRecordSize];
            if (!ReadAt(position, header, DirectoryRecordSize)) {
                Fail("central directory ends after " + ToString(i) + " records");
                break;
            }
            position += DirectoryRecordSize;
            if (Get32(header) != DirectorySignature) {
                Fail("central directory record " + ToString(i) + " has no signature");
                continue;
            }
            auto entry = std::make_unique<SZipEntry>();
            entry->versionMadeBy = Get16(header + 4);
            entry->versionNeeded = Get16(header + 6);
            entry->flags = Get16(header + 8);
            entry->method = Get16(header + 10);
            entry->time = Get16(header + 12);
            entry->date = Get16(header + 14);
            entry->crc = Get32(header + 16);
            entry->compressedSize = Get32(header + 20);
            entry->uncompressedSize = Get32(header + 24);
            entry->diskStart = Get16(header + 34);
            entry->internalAttributes = Get16(header + 36);
            entry->externalAttributes = Get32(header + 38);
            entry->localHeaderOffset = Get32(header + 42);
            bool complete = true;
            const std::pair<CString*, int32_t> fields[] = {
                {&entry->name, 28}, {&entry->extra, 30}, {&entry->comment, 32}};
            for (auto [field, lengthOffset] : fields) {
                const uint16_t fieldLength = Get16(header + lengthOffset);
                field->resize(fieldLength);
                complete = complete && ReadAt(position, field->data(), fieldLength);
                position += fieldLength;
            }
            if (!complete) {
                Fail("central directory ends inside record " + ToString(i));
                break;
            }
            if (!IsSafeMemberName(entry->name)) {
                Fail("member name refused: \"" + entry->name + "\"");
                continue;
            }
            m_Entries.push_back(std::move(entry));
        }
        m_File->SeekToEnd();
        return true;
    } catch (const CFileException& exception) {
        m_Entries.clear();
        m_End = SEndRecord();
        return Fail(exception.GetMessage());
    }
}

bool CZipArchive::AddBufferMember(const uint8_t* data, uint32_t size, const CString& name, int32_t level)
{
    return AddMember(name, level, data, size, nullptr);
}

bool CZipArchive::AddFileMember(CFile& source, const CString& name)
{
    return AddMember(name, DefaultLevel, nullptr, 0, &source);
}

bool CZipArchive::AddMember(const CString& name, int32_t level, const uint8_t* bytes, uint32_t size, CFile* stream)
{
    if (m_End.signature != EndSignature)
        return Fail("its directory could not be read, so no member is added");
    if (name.size() > 0xFFFF)
        return Fail("member name too long");
    if (m_Entries.size() >= MaxRecords)
        return Fail("no room for another member in the directory");
    SZipEntry entry;
    entry.versionMadeBy = VersionMadeBy;
    entry.versionNeeded = VersionNeeded;
    entry.flags = FlagDescriptor;
    entry.method = MethodDeflate;
    entry.crc = 0xFFFFFFFF;
    entry.name = name;
    entry.diskStart = m_End.disk;
    entry.localHeaderOffset = m_WriteOffset;
    // Bytes in memory go through libdeflate in one call, which writes the same standard stream much
    // faster than zlib; a stream is compressed block by block with zlib. Either is started before
    // anything is written: a level that the compressor refuses leaves the file untouched.
    const bool whole = stream == nullptr && level >= 0 && level <= 9;
    std::unique_ptr<libdeflate_compressor, SCompressorDeleter> compressor;
    SDeflateStream deflater;
    if (whole) {
        compressor.reset(libdeflate_alloc_compressor(level));
        if (compressor == nullptr)
            return Fail("could not start compressing \"" + name + "\"");
    } else {
        if (deflateInit2(&deflater.stream, level, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
            return Fail("could not start compressing \"" + name + "\"");
        deflater.started = true;
    }
    m_File->Seek(int32_t(m_WriteOffset));
    WriteLocalHeader(*m_File, entry);
    if (whole ? !DeflateWhole(*compressor, bytes, size, entry) : !Deflate(deflater.stream, bytes, size, stream, entry))
        return false;
    int64_t end = int64_t(m_WriteOffset) + LocalHeaderSize + int64_t(name.size()) + entry.compressedSize;
    if (m_File->Seek(int32_t(m_WriteOffset))) {
        entry.flags &= uint16_t(~FlagDescriptor);
        WriteLocalHeader(*m_File, entry);
        m_File->Seek(int32_t(std::min<int64_t>(end, INT32_MAX)));
    } else {
        m_WriteDirectoryAfterEachMember = false;
        uint8_t descriptor[DescriptorSize];
        uint8_t* p = descriptor;
        Put32(p, DescriptorSignature);
        Put32(p, entry.crc);
        Put32(p, entry.compressedSize);
        Put32(p, entry.uncompressedSize);
        m_File->Write(descriptor, DescriptorSize);
        end += DescriptorSize;
    }
    // Positions of the file interface are 32-bit: an archive cannot grow past them.
    if (end > INT32_MAX)
        return Fail("archive would grow beyond 2 GiB");
    m_Entries.push_back(std::make_unique<SZipEntry>(std::move(entry)));
    m_WriteOffset = uint32_t(end);
    if (m_WriteDirectoryAfterEachMember)
        WriteDirectory();
    return true;
}

bool CZipArchive::DeflateWhole(libdeflate_compressor& compressor, const uint8_t* bytes, uint32_t size, SZipEntry& entry)
{
    // The output goes to the scratch buffer, which holds a compressed save of several times its own
    // size; only when the output does not fit there is a buffer of the worst-case size made.
    uint8_t* output = m_Scratch;
    size_t capacity = size_t(m_ScratchSize);
    std::unique_ptr<uint8_t[]> large;
    size_t compressed = libdeflate_deflate_compress(&compressor, bytes, size, output, capacity);
    if (compressed == 0) {
        capacity = libdeflate_deflate_compress_bound(&compressor, size);
        large.reset(new (std::nothrow) uint8_t[capacity]);
        if (large == nullptr)
            return Fail("no memory to compress \"" + entry.name + "\"");
        output = large.get();
        compressed = libdeflate_deflate_compress(&compressor, bytes, size, output, capacity);
        if (compressed == 0)
            return Fail("compressing \"" + entry.name + "\" failed");
    }
    if (compressed > UINT32_MAX || compressed > size_t(INT32_MAX))
        return Fail("\"" + entry.name + "\" compresses to more than 2 GiB");
    m_File->Write(output, int32_t(compressed));
    entry.crc = libdeflate_crc32(0, bytes, size);
    entry.compressedSize = uint32_t(compressed);
    entry.uncompressedSize = size;
    return true;
}

bool CZipArchive::Deflate(z_stream_s& z, const uint8_t* bytes, uint32_t size, CFile* stream, SZipEntry& entry)
{
    // Bytes in memory are handed over whole and drained into the whole scratch buffer; a stream is
    // read into the first half while the second takes the output.
    const int32_t half = stream == nullptr ? 0 : m_ScratchSize / 2;
    uint8_t* output = m_Scratch + half;
    const uint32_t outputSize = uint32_t(m_ScratchSize - half);
    uLong crc = crc32(0, nullptr, 0);
    uint64_t compressed = 0;
    auto run = [&](int flush) {
        int result;
        do {
            z.next_out = output;
            z.avail_out = outputSize;
            result = deflate(&z, flush);
            const uint32_t produced = outputSize - z.avail_out;
            m_File->Write(output, int32_t(produced));
            compressed += produced;
        } while (result == Z_OK && (flush == Z_FINISH || z.avail_out == 0));
        return flush == Z_FINISH ? result == Z_STREAM_END : result == Z_OK || result == Z_BUF_ERROR;
    };
    uint64_t consumed = 0;
    if (stream == nullptr) {
        z.next_in = const_cast<Bytef*>(bytes);
        z.avail_in = size;
        crc = crc32_z(crc, bytes, size);
        if (size > 0 && !run(Z_NO_FLUSH))
            return Fail("compressing \"" + entry.name + "\" failed");
        consumed = size;
    } else {
        const int64_t length = std::max(stream->GetLength(), 0);
        stream->Rewind();
        while (consumed < uint64_t(length)) {
            const int32_t block = int32_t(std::min<uint64_t>(uint64_t(half), uint64_t(length) - consumed));
            if (!stream->Read(m_Scratch, block))
                return Fail("could not read the source of \"" + entry.name + "\"");
            crc = crc32_z(crc, m_Scratch, size_t(block));
            z.next_in = m_Scratch;
            z.avail_in = uint32_t(block);
            if (!run(Z_NO_FLUSH))
                return Fail("compressing \"" + entry.name + "\" failed");
            consumed += uint64_t(block);
        }
    }
    if (!run(Z_FINISH))
        return Fail("compressing \"" + entry.name + "\" did not finish");
    if (compressed > UINT32_MAX)
        return Fail("\"" + entry.name + "\" compresses to more than 4 GiB");
    entry.crc = uint32_t(crc);
    entry.compressedSize = uint32_t(compressed);
    entry.uncompressedSize = uint32_t(consumed);
    return true;
}

void CZipArchive::WriteDirectory()
{
    uint32_t size = 0;
    for (const auto& entry : m_Entries) {
        uint8_t record[DirectoryRecordSize];
        uint8_t* p = record;
        Put32(p, DirectorySignature);
        Put16(p, entry->versionMadeBy);
        PutSharedFields(p, *entry);
        Put16(p, uint16_t(entry->comment.size()));
        Put16(p, entry->diskStart);
        Put16(p, entry->internalAttributes);
        Put32(p, entry->externalAttributes);
        Put32(p, entry->localHeaderOffset);
        m_File->Write(record, DirectoryRecordSize);
        for (const CString* field : {&entry->name, &entry->extra, &entry->comment})
            m_File->Write(field->data(), int32_t(field->size()));
        size += uint32_t(DirectoryRecordSize + entry->name.size() + entry->extra.size() + entry->comment.size());
    }
    // The counts come from the entries themselves: records dropped on reading are not counted.
    m_End.diskRecords = uint16_t(m_Entries.size());
    m_End.totalRecords = uint16_t(m_Entries.size());
    m_End.directorySize = size;
    m_End.directoryOffset = m_WriteOffset;
    uint8_t record[EndRecordSize];
    uint8_t* p = record;
    Put32(p, EndSignature);
    Put16(p, m_End.disk);
    Put16(p, m_End.directoryDisk);
    Put16(p, m_End.diskRecords);
    Put16(p, m_End.totalRecords);
    Put32(p, m_End.directorySize);
    Put32(p, m_End.directoryOffset);
    Put16(p, 0);
    m_File->Write(record, EndRecordSize);
}

void CZipArchive::Finish()
{
    m_File->Seek(int32_t(m_WriteOffset));
    WriteDirectory();
}

uint32_t CZipArchive::GetMemberSize(const CString& name) const
{
    const SZipEntry* entry = FindMember(name);
    return entry != nullptr ? entry->uncompressedSize : 0;
}

void CZipArchive::ListMembers(std::vector<CString>& names) const
{
    names.resize(m_Entries.size());
    for (size_t i = 0; i < m_Entries.size(); ++i)
        names[i] = m_Entries[i]->name;
}

const SZipEntry* CZipArchive::FindMember(const CString& name) const
{
    for (const auto& entry : m_Entries) {
        if (entry->name == name)
            return entry.get();
    }
    return nullptr;
}

// Where decoded bytes go: straight into the storage of a byte buffer, or through a file's Write.
class CZipArchive::CSink
{
public:
    explicit CSink(CFile* file) : m_File(file) {}
    CSink(CByteBuffer* buffer, int32_t start) : m_Buffer(buffer), m_Start(start) {}

    // Storage for size bytes at the buffer's start position, or null when the bytes go through Put.
    uint8_t* Reserve(uint32_t size)
    {
        if (m_Buffer == nullptr)
            return nullptr;
        if (int64_t(m_Start) + size > INT32_MAX)
            throw std::bad_alloc();
        if (m_Buffer->GetCapacity() < m_Start + int32_t(size))
            m_Buffer->Reserve(m_Start + int32_t(size));
        return m_Buffer->GetData() + m_Start;
    }
    void Put(const uint8_t* data, uint32_t n) { m_File->Write(data, int32_t(n)); }
    // The decoded bytes become part of the buffer's content.
    void Commit(uint32_t size)
    {
        if (m_Buffer == nullptr)
            return;
        const int32_t end = m_Start + int32_t(size);
        if (m_Buffer->GetLength() < end)
            m_Buffer->SetLength(end);
    }

private:
    CFile* m_File = nullptr;
    CByteBuffer* m_Buffer = nullptr;
    int32_t m_Start = 0;
};

bool CZipArchive::ExtractToBuffer(CByteBuffer& destination, int32_t& position, const CString& name)
{
    CSink sink(&destination, position);
    if (!Extract(name, sink))
        return false;
    position += int32_t(FindMember(name)->uncompressedSize);
    return true;
}

bool CZipArchive::ExtractToFile(CFile& destination, const CString& name)
{
    CSink sink(&destination);
    return Extract(name, sink);
}

bool CZipArchive::Extract(const CString& name, CSink& sink)
{
    const SZipEntry* found = FindMember(name);
    if (found == nullptr)
        return Fail("no member \"" + name + "\"");
    const SZipEntry& entry = *found;
    const CString quoted = "\"" + name + "\"";
    if (entry.uncompressedSize > m_MemberSizeLimit)
        return Fail(quoted + " declares " + ToString(uint64_t(entry.uncompressedSize)) +
                    " bytes, more than the limit of " + ToString(uint64_t(m_MemberSizeLimit)));
    try {
        uint8_t header[LocalHeaderSize];
        if (!ReadAt(entry.localHeaderOffset, header, LocalHeaderSize) || Get32(header) != LocalSignature)
            return Fail(quoted + " has no local header");
        const uint16_t flags = Get16(header + 6);
        const bool sameShape = Get16(header + 4) == entry.versionNeeded && flags == entry.flags &&
                               Get16(header + 8) == entry.method && Get16(header + 10) == entry.time &&
                               Get16(header + 12) == entry.date && Get16(header + 26) == entry.name.size() &&
                               Get16(header + 28) == entry.extra.size();
        const bool sameSizes = (entry.flags & FlagDescriptor) != 0 ||
                               (Get32(header + 14) == entry.crc && Get32(header + 18) == entry.compressedSize &&
                                Get32(header + 22) == entry.uncompressedSize);
        if (!sameShape || !sameSizes)
            return Fail(quoted + ": local header disagrees with the central directory");
        const int64_t dataOffset = int64_t(entry.localHeaderOffset) + LocalHeaderSize + int64_t(entry.name.size()) +
                                   int64_t(entry.extra.size());
        const int64_t dataEnd =
            dataOffset + entry.compressedSize + ((flags & FlagDescriptor) != 0 ? DescriptorSize : 0);
        if (dataEnd > m_File->GetLength())
            return Fail(quoted + ": data lies beyond the end of the archive");
        if (entry.method != MethodStored && entry.method != MethodDeflate && entry.method != MethodBzip2)
            return Fail(quoted + ": unsupported compression method " + ToString(int32_t(entry.method)));
        uint32_t crc = 0;
        if (!Decode(entry, dataOffset, sink, crc))
            return false;
        if (crc != entry.crc)
            return Fail(quoted + ": CRC mismatch");
        if ((flags & FlagDescriptor) != 0) {
            uint8_t descriptor[DescriptorSize];
            if (!ReadAt(dataOffset + entry.compressedSize, descriptor, DescriptorSize) ||
                Get32(descriptor) != DescriptorSignature || Get32(descriptor + 4) != entry.crc ||
                Get32(descriptor + 8) != entry.compressedSize || Get32(descriptor + 12) != entry.uncompressedSize)
                return Fail(quoted + ": data descriptor disagrees with the central directory");
        }
        sink.Commit(entry.uncompressedSize);
        return true;
    } catch (const CFileException& exception) {
        return Fail(quoted + ": " + exception.GetMessage());
    } catch (const std::bad_alloc&) {
        return Fail(quoted + ": not enough memory for " + ToString(uint64_t(entry.uncompressedSize)) + " bytes");
    }
}

bool CZipArchive::Decode(const SZipEntry& entry, int64_t dataOffset, CSink& sink, uint32_t& crcOut)
{
    const uint32_t size = entry.uncompressedSize;
    const CString quoted = "\"" + entry.name + "\"";
    uint8_t* direct = sink.Reserve(size);
    uLong crc = crc32(0, nullptr, 0);
    int64_t offset = dataOffset;
    uint32_t remaining = entry.compressedSize;
    if (entry.method == MethodStored) {
        if (entry.compressedSize != size)
            return Fail(quoted + ": stored member with two different sizes");
        if (direct != nullptr) {
            if (!ReadAt(offset, direct, int32_t(size)))
                return Fail(quoted + ": could not be read");
            crc = crc32_z(crc, direct, size);
        }
        while (direct == nullptr && remaining > 0) {
            const uint32_t block = std::min(remaining, uint32_t(m_ScratchSize));
            if (!ReadAt(offset, m_Scratch, int32_t(block)))
                return Fail(quoted + ": could not be read");
            crc = crc32_z(crc, m_Scratch, block);
            sink.Put(m_Scratch, block);
            offset += block;
            remaining -= block;
        }
        crcOut = uint32_t(crc);
        return true;
    }

    CDecoder decoder(entry.method);
    if (!decoder.IsReady())
        return Fail(quoted + ": could not start decompressing");
    // Into a file: input in the first k bytes of the scratch buffer, output in the rest. Into memory:
    // input in the whole scratch buffer, output straight into the destination.
    const uint32_t inputSize = direct != nullptr
                                   ? uint32_t(m_ScratchSize)
                                   : std::max<uint32_t>(1, std::min(uint32_t(m_ScratchSize / 2), remaining));
    uint8_t* const outputStart = direct != nullptr ? direct : m_Scratch + inputSize;
    const uint32_t outputSize = direct != nullptr ? size : uint32_t(m_ScratchSize) - inputSize;
    const uint8_t* in = nullptr;
    uint32_t inLength = 0;
    uint8_t* out = outputStart;
    uint32_t outLength = outputSize;
    uint64_t produced = 0;
    for (;;) {
        if (inLength == 0) {
            if (remaining == 0)
                return Fail(quoted + ": compressed data ends early");
            const uint32_t block = std::min(remaining, inputSize);
            if (!ReadAt(offset, m_Scratch, int32_t(block)))
                return Fail(quoted + ": could not be read");
            offset += block;
            remaining -= block;
            in = m_Scratch;
            inLength = block;
        }
        if (direct == nullptr) {
            out = outputStart;
            outLength = outputSize;
        }
        const uint32_t inBefore = inLength;
        const uint32_t outBefore = outLength;
        const CDecoder::EResult result = decoder.Run(in, inLength, out, outLength);
        const uint32_t made = outBefore - outLength;
        produced += made;
        if (produced > size)
            return Fail(quoted + ": decodes to more than its declared size");
        if (direct == nullptr && made > 0) {
            crc = crc32_z(crc, outputStart, made);
            sink.Put(outputStart, made);
        }
        if (result == CDecoder::END)
            break;
        if (result == CDecoder::FAILED)
            return Fail(quoted + ": compressed data is corrupt");
        if (made == 0 && inLength == inBefore && inLength > 0)
            return Fail(outLength == 0 ? quoted + ": decodes to more than its declared size"
                                       : quoted + ": compressed data is corrupt");
    }
    if (produced != size)
        return Fail(quoted + ": decodes to fewer bytes than its declared size");
    if (direct != nullptr)
        crc = crc32_z(crc, direct, size);
    crcOut = uint32_t(crc);
    return true;
}
