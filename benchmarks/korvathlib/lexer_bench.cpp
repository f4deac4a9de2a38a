// Google Benchmark of the text lexer and the token registry on a generated save-like text.
#include <benchmark/benchmark.h>

#include <string>

#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/memoryfile.h"

namespace {

std::string MakeSaveText(int characters)
{
    std::string text = "VLMtxt\n";
    for (int i = 0; i < characters; ++i) {
        text.append("\t").append(std::to_string(100000 + i)).append("=\n\t{\n");
        text.append("\t\tbn=\"Name").append(std::to_string(i % 97)).append("\"\n\t\tb_d=1031.11.27\n\t\tfer=0.500\n");
        text.append("\t\tatt={5 6 7 8 9}\n\t\tdynasty=").append(std::to_string(i % 500));
        text.append("\n\t\tgov=feudal_government\n\t\twealth=12.30000\n\t\tis_female=yes\n\t}\n");
    }
    return text.append("}\nchecksum=\"0123456789abcdef0123456789abcdef\"\n");
}

void BM_TextLexer(benchmark::State& state)
{
    std::string text = MakeSaveText(20000);
    InitTokenRegistry();
    for (auto _ : state) {
        CMemoryFile file(reinterpret_cast<uint8_t*>(text.data()), int32_t(text.size()), false, FILE_MODE_TEXT);
        CTextLexer lexer(&file, false);
        int64_t tokens = 0;
        while (lexer.NextToken() != 0)
            ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_TextLexer);

void BM_FindTokenId(benchmark::State& state)
{
    const char* words[] = {"character", "dynasty", "birth_date", "not_a_keyword_at_all", "Religion", "b_d"};
    InitTokenRegistry();
    for (auto _ : state) {
        for (const char* word : words)
            benchmark::DoNotOptimize(FindTokenId(word));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 6);
}
BENCHMARK(BM_FindTokenId);

}  // namespace
