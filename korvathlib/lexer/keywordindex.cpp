// The keyword index's tables, generated from keywords.def when the program is built.
#include "korvathlib/lexer/keywordindex.h"

namespace KeywordIndex {
#include "korvathlib/lexer/keywordindexdata.inc"
}  // namespace KeywordIndex
