// Driver for the peer benchmark table: times our script lexer, the generic parse of a whole save into
// a tree and the writing of that tree, each beside the bare reference tokenizer on the same save text.
//
//   script_bench [--case lexer|parser|writer] FILE.txt REPS
//
// Prints "BENCH <case> text <bytes> <seconds> <count>" for every timed run (one untimed warm-up first),
// and "CHECK" lines comparing what the parser saw with the FILE.stats counts of the generator.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <map>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "benchmarks/korvathlib/lexer_ref.h"
#include "benchmarks/korvathlib/scripttree.h"
#include "korvathlib/lexer/binarylexer.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/bytebuffer.h"

namespace {

template <class Work>
void Timed(const char* name, size_t bytes, bool counted, Work work)
{
    if (counted)
        CALLGRIND_TOGGLE_COLLECT;
    const auto start = std::chrono::steady_clock::now();
    const uint64_t count = work();
    const auto end = std::chrono::steady_clock::now();
    if (counted) {
        CALLGRIND_TOGGLE_COLLECT;
        std::printf("BENCH %s text %zu %.9f %" PRIu64 "\n", name, bytes,
                    std::chrono::duration<double>(end - start).count(), count);
    }
}

// Every token of the text, each word looked up in the keyword registry on the way.
uint64_t LexAll(std::string& data)
{
    CMemoryFile file(reinterpret_cast<uint8_t*>(data.data()), int32_t(data.size()), false, FILE_MODE_TEXT);
    CTextLexer lexer(&file, false);
    uint64_t tokens = 0;
    int32_t last = 0;
    while (lexer.Next() != 0) {
        ++tokens;
        last = lexer.GetToken().GetKind();
    }
    // A word that runs into the end of the input is a token too.
    return tokens + (lexer.GetToken().GetLength() > 0 && last != lexer.GetToken().GetKind() ? 1 : 0);
}

// The save's body: after the "VLMtxt" line, up to the closing brace (the checksum trailer after it
// belongs to the save container). Returns the tree's value count, the file's root included.
uint64_t ParseTree(std::string& data, SScriptTree& tree, bool binary = false)
{
    const int32_t mode = binary ? FILE_MODE_BINARY : FILE_MODE_TEXT;
    CMemoryFile file(reinterpret_cast<uint8_t*>(data.data()), int32_t(data.size()), false, mode);
    if (!binary && data.compare(0, 6, "VLMtxt") == 0)
        file.Seek(6);
    CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(&file, false)) : new CTextLexer(&file, false);
    CParser parser(lexer, "UNNAMED_SESSION", true);
    CScriptTreeReader(tree).Read(parser);
    return tree.nodes.size() + 1;
}

uint64_t WriteTree(SScriptTree& tree, CByteBuffer& out, bool binary = false)
{
    CMemoryFile file(&out, true, binary ? FILE_MODE_BINARY : FILE_MODE_TEXT, false);
    CScriptWriter writer(&file, false);
    writer.SetDepth(-1);
    CScriptTreeWriter(tree, 0, tree.nodes.size()).Write(writer);
    return uint64_t(out.GetLength());
}

std::map<std::string, uint64_t> ReadStats(const std::string& textPath)
{
    std::map<std::string, uint64_t> stats;
    const size_t dot = textPath.rfind('.');
    std::ifstream in(textPath.substr(0, dot) + ".stats");
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            stats[line.substr(0, eq)] = std::strtoull(line.c_str() + eq + 1, nullptr, 10);
    }
    return stats;
}

void Check(const char* what, uint64_t expected, uint64_t got)
{
    std::printf("CHECK %s %s expected=%" PRIu64 " got=%" PRIu64 "\n", what, expected == got ? "ok" : "MISMATCH",
                expected, got);
}

// Statements, values and blocks of the tree, counted as the generator counts them for the JSON twin.
void CheckCounts(const SScriptTree& tree, const std::map<std::string, uint64_t>& stats)
{
    uint64_t pairs = 0;
    uint64_t blocks = 1;
    for (const SScriptNode& node : tree.nodes) {
        pairs += node.key != 0;
        blocks += node.type == VALUE_BLOCK || node.type == VALUE_LIST;
    }
    if (stats.count("pairs"))
        Check("parser pairs", stats.at("pairs"), pairs);
    if (stats.count("values"))
        Check("parser values", stats.at("values"), tree.nodes.size() + 1);
    if (stats.count("blocks"))
        Check("parser blocks", stats.at("blocks"), blocks);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string caseName = "lexer";
    int arg = 1;
    if (argc > 2 && std::strcmp(argv[1], "--case") == 0) {
        caseName = argv[2];
        arg = 3;
    }
    if (argc - arg != 2 || (caseName != "lexer" && caseName != "parser" && caseName != "writer")) {
        std::fprintf(stderr, "usage: %s [--case lexer|parser|writer] FILE.txt REPS\n", argv[0]);
        return 2;
    }
    // Freed memory stays in the process between runs, as in the peer programs.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    std::ifstream in(argv[arg], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[arg]);
        return 1;
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() > size_t(INT32_MAX)) {
        std::fprintf(stderr, "%s: %s is larger than 2 GiB\n", argv[0], argv[arg]);
        return 1;
    }
    const int reps = std::max(1, std::atoi(argv[arg + 1]));
    InitTokenRegistry();
    const bool withReference = reps > 1;
    SScriptTree tree;
    CByteBuffer output;
    size_t outputBytes = 0;
    if (caseName == "writer") {
        ParseTree(data, tree);
        outputBytes = size_t(WriteTree(tree, output));
    }
    for (int i = 0; i <= reps; ++i) {
        const bool counted = i > 0;
        if (withReference)
            Timed("driver_lexer_ref", data.size(), counted,
                  [&] { return bench::lexReference(data.data(), data.size()); });
        if (caseName == "lexer") {
            Timed("korvath_lexer", data.size(), counted, [&] { return LexAll(data); });
        } else if (caseName == "parser") {
            tree.Clear();
            Timed("korvath_parser", data.size(), counted, [&] { return ParseTree(data, tree); });
        } else {
            output.SetLength(0);
            Timed("korvath_writer", outputBytes, counted, [&] { return WriteTree(tree, output); });
        }
    }
    if (caseName == "parser")
        CheckCounts(tree, ReadStats(argv[arg]));
    if (caseName == "writer") {
        // What was written reads back into the same tree.
        std::string written(reinterpret_cast<const char*>(output.GetData()), size_t(output.GetLength()));
        SScriptTree again;
        ParseTree(written, again);
        Check("writer round trip", 1, again.nodes == tree.nodes && again.text == tree.text ? 1 : 0);
        // The binary form of the tree, read back and written again, gives the same bytes.
        CByteBuffer binary;
        WriteTree(tree, binary, true);
        std::string binaryText(reinterpret_cast<const char*>(binary.GetData()), size_t(binary.GetLength()));
        SScriptTree fromBinary;
        ParseTree(binaryText, fromBinary, true);
        CByteBuffer rewritten;
        WriteTree(fromBinary, rewritten, true);
        const bool same = rewritten.GetLength() == binary.GetLength() &&
                          std::memcmp(rewritten.GetData(), binary.GetData(), size_t(binary.GetLength())) == 0;
        Check("writer binary round trip", 1, same ? 1 : 0);
    }
    return 0;
}
