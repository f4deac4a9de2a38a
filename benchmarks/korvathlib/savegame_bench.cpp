// Driver for the save benchmark: writes a generated save of about the given size as text, binary and zip,
// reads each back, and times raw deflate at level 3 on the same text (zlib's and libdeflate's) as the
// reference. The rows "bare" time the writer and the parser alone, without the save container (prefix,
// checksum trailer, copies), so that the container's own share shows.
//
//   savegame_bench [MEGABYTES] [REPS]
//
// Prints one row per form with the save's size and the best write and read speed over REPS runs, in MB/s
// of the uncompressed save (1 MB = 1,000,000 bytes).
#include <libdeflate.h>
#include <zlib.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/date.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/persistent/persistent.h"
#include "korvathlib/savegamehelper.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/ziparchive.h"

namespace {

struct SKeys
{
    int32_t id = FindTokenId("id");
    int32_t name = FindTokenId("name");
    int32_t wealth = FindTokenId("wealth");
    int32_t health = FindTokenId("health");
    int32_t female = FindTokenId("female");
    int32_t date = FindTokenId("date");
    int32_t data = FindTokenId("data");
    int32_t child = FindTokenId("child");
    int32_t version = FindTokenId("version");
};

const SKeys& Keys()
{
    static const SKeys keys;
    return keys;
}

// One character of the generated world: the member kinds a save holds most.
class CBenchCharacter : public CPersistent
{
public:
    int32_t m_Id = 0;
    CString m_Name;
    CFixedPoint m_Wealth;
    CFixedPoint64 m_Health;
    bool m_Female = false;
    CString m_Date;
    std::vector<int32_t> m_Traits;

    void WriteMembers(CScriptWriter& writer) const override
    {
        const SKeys& keys = Keys();
        writer.WriteInt(keys.id, m_Id);
        writer.WriteKey(keys.name);
        writer.WriteString(m_Name);
        writer.WriteFixedPoint(keys.wealth, m_Wealth);
        writer.WriteFixedPoint64(keys.health, m_Health);
        writer.WriteBool(keys.female, m_Female);
        writer.WriteKey(keys.date);
        writer.WriteString(m_Date);
        writer.WriteIntList(keys.data, m_Traits);
    }
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        const SKeys& keys = Keys();
        if (key == keys.id)
            parser.ReadInt(m_Id);
        else if (key == keys.name)
            parser.ReadString(m_Name);
        else if (key == keys.wealth)
            parser.ReadFixedPoint(m_Wealth);
        else if (key == keys.health)
            parser.ReadFixedPoint64(m_Health);
        else if (key == keys.female)
            parser.ReadBool(m_Female);
        else if (key == keys.date)
            parser.ReadString(m_Date);
        else if (key == keys.data)
            return parser.ReadIntList(m_Traits);
        else
            return parser.ReportUnexpected();
        return parser.SkipValue();
    }
};

// The save's top object: a header, then every character unless the stream is the "meta" member.
class CBenchWorld : public CPersistent
{
public:
    CString m_Version = "3.3.5.1";
    std::vector<CBenchCharacter> m_Characters;

    void WriteMembers(CScriptWriter& writer) const override
    {
        writer.WriteKey(Keys().version);
        writer.WriteString(m_Version);
        if (writer.GetStreamName() == "meta")
            return;
        for (const CBenchCharacter& character : m_Characters) {
            writer.WriteKey(Keys().child);
            character.Write(writer);
        }
    }
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key == Keys().version) {
            parser.ReadString(m_Version);
            return parser.SkipValue();
        }
        if (key != Keys().child || parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected();
        m_Characters.emplace_back();
        return m_Characters.back().Read(parser);
    }
};

CBenchWorld Generate(size_t characters)
{
    CBenchWorld world;
    world.m_Characters.resize(characters);
    uint32_t seed = 1066;
    for (size_t i = 0; i < characters; ++i) {
        CBenchCharacter& c = world.m_Characters[i];
        seed = seed * 214013u + 2531011u;
        c.m_Id = int32_t(100000 + i);
        c.m_Name = "Ulric of House " + ToString(int32_t(seed >> 20));
        c.m_Wealth = CFixedPoint::FromRaw(int32_t(seed % 5000000) - 1000000);
        c.m_Health = CFixedPoint64::FromRaw(int64_t(seed % 300000));
        c.m_Female = (seed & 1) != 0;
        c.m_Date = ToString(int32_t(900 + seed % 600)) + "." + ToString(int32_t(1 + seed % 12)) + "." +
                   ToString(int32_t(1 + seed % 28));
        for (uint32_t t = 0; t < 2 + seed % 6; ++t)
            c.m_Traits.push_back(int32_t((seed >> t) % 300));
    }
    return world;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::unique_ptr<CMemoryFile> FileOver(const std::string& bytes, int32_t mode, const CString& name, bool write)
{
    auto file = std::make_unique<CMemoryFile>(new CByteBuffer, write, mode, true);
    file->GetBuffer()->Append(bytes.data(), int32_t(bytes.size()));
    file->SetName(name);
    return file;
}

std::string Content(const CMemoryFile& file)
{
    return std::string(reinterpret_cast<const char*>(file.GetContent()), size_t(file.GetContentSize()));
}

struct SResult
{
    std::string bytes;
    double writeSeconds = 1e9;
    double readSeconds = 1e9;
    size_t charactersRead = 0;
};

// Writes the world in one form and reads it back, keeping the best times.
SResult Run(const CBenchWorld& world, const char* form, int32_t reps)
{
    const bool zipped = std::string(form) == "zip";
    const int32_t mode = std::string(form) == "binary" ? FILE_MODE_BINARY : FILE_MODE_TEXT;
    SResult result;
    // The output buffer, the world read and the inflated member stay between runs (their capacity
    // kept), as a game keeps its buffers between saves: the best run pays no first touch of memory.
    CByteBuffer output;
    CBenchWorld read;
    read.m_Characters.reserve(world.m_Characters.size());
    auto member = FileOver("", FILE_MODE_BINARY, "", true);
    for (int32_t rep = 0; rep < reps; ++rep) {
        output.SetLength(0);
        auto file = std::make_unique<CMemoryFile>(&output, true, mode, false);
        file->SetName("save games/bench.vlm");
        auto start = std::chrono::steady_clock::now();
        const bool written =
            zipped ? WriteCompressedSaveGame(*file, world, nullptr, 0) : WriteSaveGame(*file, world, nullptr, 0);
        result.writeSeconds = std::min(result.writeSeconds, Seconds(start));
        if (!written) {
            std::fprintf(stderr, "%s: writing failed\n", form);
            std::exit(1);
        }
        result.bytes = Content(*file);

        auto input = FileOver(result.bytes, mode, "save games/bench.vlm", false);
        read.m_Characters.clear();
        start = std::chrono::steady_clock::now();
        if (zipped) {
            // As the loader does: the member, inflated into memory, read like a plain save.
            CZipArchive archive(input.get());
            member->Reopen(FILE_MODE_BINARY, true, "");
            member->Reserve(int32_t(archive.GetMemberSize("bench.vlm")));
            if (!ExtractToMemory(archive, *member, "bench.vlm")) {
                std::fprintf(stderr, "zip: extracting failed\n");
                std::exit(1);
            }
            member->Reopen(FILE_MODE_BINARY, false, "");
            member->SetName(input->GetName());
            ReadSaveGame(*member, read);
        } else {
            ReadSaveGame(*input, read);
        }
        result.readSeconds = std::min(result.readSeconds, Seconds(start));
        result.charactersRead = read.m_Characters.size();
    }
    return result;
}

// zlib's raw deflate at level 3 (the archive's settings) over the bytes, in one call.
double DeflateSeconds(const std::string& bytes, int32_t reps, size_t& compressed)
{
    double best = 1e9;
    std::vector<uint8_t> output(deflateBound(nullptr, uLong(bytes.size())) + 1024);
    for (int32_t rep = 0; rep < reps; ++rep) {
        z_stream z{};
        deflateInit2(&z, 3, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        z.avail_in = uInt(bytes.size());
        z.next_out = output.data();
        z.avail_out = uInt(output.size());
        const auto start = std::chrono::steady_clock::now();
        deflate(&z, Z_FINISH);
        best = std::min(best, Seconds(start));
        compressed = z.total_out;
        deflateEnd(&z);
    }
    return best;
}

// libdeflate's raw deflate at level 3 over the bytes, in one call.
double LibdeflateSeconds(const std::string& bytes, int32_t reps, size_t& compressed)
{
    double best = 1e9;
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(3);
    std::vector<uint8_t> output(libdeflate_deflate_compress_bound(compressor, bytes.size()));
    for (int32_t rep = 0; rep < reps; ++rep) {
        const auto start = std::chrono::steady_clock::now();
        compressed = libdeflate_deflate_compress(compressor, bytes.data(), bytes.size(), output.data(), output.size());
        best = std::min(best, Seconds(start));
    }
    libdeflate_free_compressor(compressor);
    return best;
}

// The world through the writer alone (no prefix, no trailer) and back through the parser alone.
void RunBare(const CBenchWorld& world, bool binary, int32_t reps, double& writeSeconds, double& readSeconds,
             size_t& bytes)
{
    writeSeconds = 1e9;
    readSeconds = 1e9;
    const int32_t mode = binary ? FILE_MODE_BINARY : FILE_MODE_TEXT;
    CByteBuffer buffer;
    buffer.Reserve(int32_t(bytes + bytes / 8 + 4096));
    CBenchWorld read;
    read.m_Characters.reserve(world.m_Characters.size());
    for (int32_t rep = 0; rep < reps; ++rep) {
        buffer.SetLength(0);
        {
            CMemoryFile file(&buffer, true, mode, false);
            auto start = std::chrono::steady_clock::now();
            CScriptWriter writer(&file, false);
            writer.SetDepth(-1);
            world.Write(writer);
            writeSeconds = std::min(writeSeconds, Seconds(start));
        }
        bytes = size_t(buffer.GetLength());
        CMemoryFile input(&buffer, false, mode, false);
        read.m_Characters.clear();
        auto start = std::chrono::steady_clock::now();
        CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(&input, false)) : new CTextLexer(&input, false);
        CParser parser(lexer, "UNNAMED_SESSION", true);
        read.Read(parser);
        readSeconds = std::min(readSeconds, Seconds(start));
        if (read.m_Characters.size() != world.m_Characters.size()) {
            std::fprintf(stderr, "bare: read %zu of %zu characters\n", read.m_Characters.size(),
                         world.m_Characters.size());
            std::exit(1);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 100.0;
    const int32_t reps = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // Freed memory stays in the process between runs, as in the peer programs: the best run of a form
    // then pays no first touch of the heap, whichever form ran before it.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    SetSaveFilePrefix("VLM");
    InitSaveGameHelper();
    AllocateSaveGameWorkBuffer();

    // About 146 bytes of text per character.
    const CBenchWorld world = Generate(size_t(megabytes * 1e6 / 146));
    std::printf("%-8s %12s %12s %12s %12s\n", "form", "file MB", "save MB", "write MB/s", "read MB/s");
    double textBytes = 0;
    std::string text;
    for (const char* form : {"text", "binary", "zip"}) {
        const SResult result = Run(world, form, reps);
        if (result.charactersRead != world.m_Characters.size()) {
            std::fprintf(stderr, "%s: read %zu of %zu characters\n", form, result.charactersRead,
                         world.m_Characters.size());
            return 1;
        }
        if (std::string(form) == "text") {
            textBytes = double(result.bytes.size());
            text = result.bytes;
        }
        // The zip form is measured against the text save it holds.
        const double saveBytes = std::string(form) == "zip" ? textBytes : double(result.bytes.size());
        std::printf("%-8s %12.1f %12.1f %12.1f %12.1f\n", form, double(result.bytes.size()) / 1e6, saveBytes / 1e6,
                    saveBytes / 1e6 / result.writeSeconds, saveBytes / 1e6 / result.readSeconds);
    }
    for (const bool binary : {false, true}) {
        double writeSeconds = 0;
        double readSeconds = 0;
        size_t bytes = size_t(textBytes);
        RunBare(world, binary, reps, writeSeconds, readSeconds, bytes);
        std::printf("%-8s %12.1f %12.1f %12.1f %12.1f   writer and parser alone\n", binary ? "bare bin" : "bare txt",
                    double(bytes) / 1e6, double(bytes) / 1e6, double(bytes) / 1e6 / writeSeconds,
                    double(bytes) / 1e6 / readSeconds);
    }
    size_t compressed = 0;
    const double seconds = DeflateSeconds(text, reps, compressed);
    std::printf("%-8s %12.1f %12.1f %12.1f %12s   zlib raw deflate level 3 of the text save\n", "zlib",
                double(compressed) / 1e6, textBytes / 1e6, textBytes / 1e6 / seconds, "-");
    const double fast = LibdeflateSeconds(text, reps, compressed);
    std::printf("%-8s %12.1f %12.1f %12.1f %12s   libdeflate raw deflate level 3 of the text save\n", "deflate",
                double(compressed) / 1e6, textBytes / 1e6, textBytes / 1e6 / fast, "-");
    return 0;
}
