// Driver for the peer benchmark table: times our script lexer beside the bare reference tokenizer on
// the same save text.
//
//   script_bench [--case lexer] FILE.txt REPS
//
// Prints "BENCH <case> text <bytes> <seconds> <count>" for every timed run (one untimed warm-up first).
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "benchmarks/korvathlib/lexer_ref.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"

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
    while (lexer.NextToken() != 0) {
        ++tokens;
        last = lexer.GetToken().GetKind();
    }
    // A word that runs into the end of the input is a token too.
    return tokens + (lexer.GetToken().GetLength() > 0 && last != lexer.GetToken().GetKind() ? 1 : 0);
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
    if (argc - arg != 2 || caseName != "lexer") {
        std::fprintf(stderr, "usage: %s [--case lexer] FILE.txt REPS\n", argv[0]);
        return 2;
    }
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
    for (int i = 0; i <= reps; ++i) {
        const bool counted = i > 0;
        if (withReference)
            Timed("driver_lexer_ref", data.size(), counted,
                  [&] { return bench::lexReference(data.data(), data.size()); });
        Timed("korvath_lexer", data.size(), counted, [&] { return LexAll(data); });
    }
    return 0;
}
