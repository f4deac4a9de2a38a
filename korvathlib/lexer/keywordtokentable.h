// The keyword token table: every keyword the program knows at build time with its fixed id.
#pragma once

#include <cstdint>
#include <span>

struct SKeywordToken
{
    int32_t id;
    const char* text;
};

// All records in strictly ascending id order, from {11, "id"} to {15665, "ngc"}.
std::span<const SKeywordToken> GetKeywordTokenTable();

// The record with the id; the first record ({11, "id"}) when no record has it. For diagnostics only.
const SKeywordToken& FindKeywordToken(int32_t id);
