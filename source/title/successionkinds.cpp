// The table of succession laws.
#include "source/title/successionkinds.h"

#include <array>

#include "korvathlib/lexer/tokenregistry.h"

namespace {
const char* const SuccessionKeys[SUCCESSION_KIND_COUNT] = {
    "turkish_succession", "gavelkind",     "seniority",          "primogeniture",      "feudal_elective",
    "tanistry",           "open_elective", "catholic_bishopric", "patrician_elective", "ultimogeniture",
    "papal_succession",   "appointment",   "elective_gavelkind", "nomad_succession",   "offmap_succession",
};

std::array<int32_t, SUCCESSION_KIND_COUNT> SuccessionTokens = {};
bool SuccessionTokensBuilt = false;
}  // namespace

void InitSuccessionKinds()
{
    for (int32_t kind = 0; kind < SUCCESSION_KIND_COUNT; ++kind)
        SuccessionTokens[size_t(kind)] = int32_t(GetOrAddTokenId(SuccessionKeys[kind]));
    SuccessionTokensBuilt = true;
}

CString GetSuccessionKindKey(int32_t kind)
{
    return kind >= 0 && kind < SUCCESSION_KIND_COUNT ? CString(SuccessionKeys[kind]) : CString();
}

int32_t FindSuccessionKind(int32_t tokenId)
{
    if (!SuccessionTokensBuilt)
        return -1;
    for (int32_t kind = 0; kind < SUCCESSION_KIND_COUNT; ++kind) {
        if (SuccessionTokens[size_t(kind)] == tokenId)
            return kind;
    }
    return -1;
}
