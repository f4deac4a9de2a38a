// Tests of the keyword token table's invariants: the binary format and every reader depend on its ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/keywordtokentable.h"

TEST(KeywordTokenTable, ShapeAndOrder)
{
    const auto table = GetKeywordTokenTable();
    ASSERT_EQ(table.size(), 5125u);
    EXPECT_EQ(table.front().id, 11);
    EXPECT_STREQ(table.front().text, "id");
    EXPECT_EQ(table.back().id, 15665);
    EXPECT_STREQ(table.back().text, "ngc");

    std::set<std::string> folded;
    int32_t previous = 0;
    int startingWithDigit = 0;
    size_t longest = 0;
    for (const SKeywordToken& record : table) {
        EXPECT_GT(record.id, previous) << record.text;
        previous = record.id;
        const std::string text = record.text;
        ASSERT_FALSE(text.empty());
        longest = std::max(longest, text.size());
        for (char c : text)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << text;
        startingWithDigit += std::isdigit(static_cast<unsigned char>(text[0])) ? 1 : 0;
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        EXPECT_TRUE(folded.insert(lower).second) << "duplicate without regard to case: " << text;
        // No id of the punctuation, end-of-input and value kinds, and every id fits two bytes.
        EXPECT_TRUE(record.id == 11 || record.id >= 21) << record.id;
        EXPECT_NE(record.id, 23);
        EXPECT_LT(record.id, 65536);
    }
    EXPECT_EQ(longest, 61u);
    EXPECT_EQ(startingWithDigit, 3);
}

TEST(KeywordTokenTable, IdsTheFormatReliesOn)
{
    struct
    {
        int32_t id;
        const char* text;
    } cases[] = {
        {11, "id"},
        {21, "idtype"},
        {400, "long_float"},
        {487, "long_num"},
        {503, "greater_eq"},
        {504, "greater"},
        {505, "less"},
        {506, "less_eq"},
        {507, "ignore_texture_existance"},
        {508, "eq_eq"},
        {509, "not_eq"},
        {196, "tickstamp"},
        {244, "identity"},
        {201, "istargetasynchronous"},
        {501, "pre_execution_checksums"},
        {502, "post_execution_checksums"},
        {11065, "character_interaction_command"},
        {13912, "can_be_granted_kingdoms_and_empires_by_other_government_group"},
        {15664, "description"},
        {15665, "ngc"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(FindKeywordToken(c.id).text, c.text) << c.id;
}

TEST(KeywordTokenTable, FindOfAnAbsentIdGivesTheFirstRecord)
{
    for (int32_t id : {0, -1, 23, 10199, 14587, 15666, 70000})
        EXPECT_EQ(&FindKeywordToken(id), &GetKeywordTokenTable().front()) << id;
}

TEST(KeywordTokenTable, NamedIdsAreTheIdsOfTheirTexts)
{
    struct
    {
        int32_t id;
        const char* text;
    } cases[] = {
        {KW_id, "id"},
        {KW_ngc, "ngc"},
        {KW_3dButtonType, "3dButtonType"},
        {KW_fullScreen, "fullScreen"},
        {KW_refreshRate, "refreshRate"},
        {KW_refresh_rate, "refresh_rate"},
        {KW_none, "none"},
        {KW_tickstamp, "tickstamp"},
        {KW_l_finnish, "l_finnish"},
        {KW_description, "description"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindKeywordToken(c.id).id, c.id) << c.text;
        EXPECT_STREQ(FindKeywordToken(c.id).text, c.text);
    }
    static_assert(KW_id == 11 && KW_ngc == 15665 && KW_none == 398);
}
