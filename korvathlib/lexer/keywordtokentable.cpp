// The keyword token table: the records of the keyword list (keywords.def) as the token registry and
// the diagnostics read them.
#include "korvathlib/lexer/keywordtokentable.h"

#include <iterator>

namespace {

constexpr SKeywordToken Table[] = {
#define KEYWORD(id, text) {id, #text},
#include "korvathlib/lexer/keywords.def"
#undef KEYWORD
};

}  // namespace

std::span<const SKeywordToken> GetKeywordTokenTable()
{
    return {std::begin(Table), std::end(Table)};
}

const SKeywordToken& FindKeywordToken(int32_t id)
{
    // Linear on purpose: the table is read here only to name a keyword in a log line.
    for (const SKeywordToken& record : Table) {
        if (record.id == id)
            return record;
    }
    return Table[0];
}
