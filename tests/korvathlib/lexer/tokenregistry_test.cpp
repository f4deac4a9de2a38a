// Tests of the token registry: the seeded ids and texts, run-time words, case rules, exhaustion,
// clearing, and look-ups racing insertions from several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "korvathlib/base/currenttaskcategory.h"
#include "korvathlib/lexer/keywordtokentable.h"
#include "korvathlib/lexer/tokenregistry.h"

namespace {

class TokenRegistry : public testing::Test
{
protected:
    void SetUp() override { ClearTokenRegistry(); }
    void TearDown() override
    {
        CurrentTaskCategory = 1;
        ClearTokenRegistry();
    }
};

TEST_F(TokenRegistry, EveryKeywordResolvesBothWays)
{
    for (const SKeywordToken& record : GetKeywordTokenTable()) {
        ASSERT_EQ(FindTokenId(record.text), record.id) << record.text;
        ASSERT_EQ(GetKeywordText(record.id), record.text);
        ASSERT_EQ(GetOrAddTokenId(record.text), uint32_t(record.id));
    }
}

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    return text;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
    return text;
}

}  // namespace

// Keywords are found through an index made when the program is built; a plain map of the table is the
// model it must agree with, for the keywords in any letter case and for words one change away.
TEST_F(TokenRegistry, KeywordLookUpAgreesWithTheTableInAnyCaseAndOnNearMisses)
{
    std::map<std::string, int32_t> model;
    for (const SKeywordToken& record : GetKeywordTokenTable())
        model[Lower(record.text)] = record.id;
    const auto expected = [&](const std::string& text) {
        const auto found = model.find(Lower(text));
        return found != model.end() ? found->second : -1;
    };
    size_t checked = 0;
    for (const SKeywordToken& record : GetKeywordTokenTable()) {
        const std::string text = record.text;
        std::string changedLast = text;
        changedLast.back() = char(changedLast.back() ^ 0x01);
        std::string changedFirst = text;
        changedFirst[0] = char(changedFirst[0] ^ 0x40);
        for (const std::string& word : {Upper(text), text + "q", text.substr(0, text.size() - 1), changedLast,
                                        changedFirst, "_" + text, text + ""}) {
            if (word.empty())
                continue;
            ASSERT_EQ(FindTokenId(word.c_str(), word.size()), expected(word)) << word;
            ++checked;
        }
    }
    EXPECT_GT(checked, 30000u);
}

TEST_F(TokenRegistry, TextsOfPunctuationAndOperatorIds)
{
    struct
    {
        int32_t id;
        const char* text;
    } cases[] = {{1, "="},          {2, "\""},       {3, "{"},   {4, "}"},  {8, ","},
                 {9, "#"},          {16, "\n"},      {17, "\t"}, {18, " "}, {503, "greater_eq"},
                 {504, "greater"},  {509, "not_eq"}, {7, ""},    {12, ""},  {15666, ""},
                 {MAX_TOKEN_ID, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(GetKeywordText(c.id), c.text) << c.id;
    // An id without text gives an empty string equal to every other empty string.
    EXPECT_EQ(GetKeywordText(12), EMPTY_STRING);
    EXPECT_EQ(GetKeywordText(12), EmptyWidgetText);
    EXPECT_EQ(GetKeywordText(12), CString("", 0));
}

TEST_F(TokenRegistry, LookUpRules)
{
    struct
    {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"yes", 10137}, {"YES", 10137}, {"Yes", 10137}, {"spritetype", 54}, {"=", -1},
        {"{", -1},      {">=", -1},     {"", -1},       {"ye", -1},         {"yess", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindTokenId(c.text), c.expected) << c.text;

    // Bytes from 0x80 match only unchanged.
    const uint32_t lower = GetOrAddTokenId("\xE9toile");
    EXPECT_EQ(FindTokenId("\xE9TOILE"), int32_t(lower));
    EXPECT_EQ(FindTokenId("\xC9toile"), -1);
}

TEST_F(TokenRegistry, RunTimeWordsGetIdsAfterTheTable)
{
    EXPECT_EQ(GetOrAddTokenId("k_first_new"), 15666u);
    EXPECT_EQ(GetOrAddTokenId("k_second_new"), 15667u);
    EXPECT_EQ(GetOrAddTokenId("K_FIRST_NEW"), 15666u);
    // The text keeps the spelling of the first addition.
    EXPECT_EQ(GetKeywordText(15666), "k_first_new");
    EXPECT_EQ(FindTokenId("k_Second_New"), 15667);
    // Punctuation is not in the text map.
    EXPECT_EQ(GetOrAddTokenId("="), 15668u);

    ClearTokenRegistry();
    EXPECT_EQ(FindTokenId("k_first_new"), -1);
    EXPECT_EQ(GetOrAddTokenId("k_second_new"), 15666u);
}

TEST_F(TokenRegistry, LongWordKeepsItsWholeTextButIsFoundByItsFirst511Characters)
{
    const std::string word(600, 'q');
    const uint32_t id = GetOrAddTokenId(word);
    EXPECT_EQ(GetKeywordText(int32_t(id)), word);
    EXPECT_EQ(FindTokenId(word.substr(0, 511)), int32_t(id));
    EXPECT_NE(GetOrAddTokenId(word), id);
}

TEST_F(TokenRegistry, RunningOutOfIdsThrowsAndChangesNothing)
{
    uint32_t last = 0;
    for (int32_t i = 0; i < MAX_TOKEN_ID - 15665; ++i)
        last = GetOrAddTokenId(std::string(1, 'w').append(std::to_string(i)));
    EXPECT_EQ(last, uint32_t(MAX_TOKEN_ID));
    EXPECT_EQ(GetOrAddTokenId("w0"), 15666u);
    try {
        GetOrAddTokenId("one_too_many");
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Out of token space!");
    }
    EXPECT_EQ(FindTokenId("one_too_many"), -1);
    EXPECT_EQ(GetKeywordText(MAX_TOKEN_ID), "w115403");
}

TEST_F(TokenRegistry, ParallelAddersAgreeAndReadersNeverSeeHalfAWord)
{
    CurrentTaskCategory = 4;
    constexpr int Threads = 4;
    constexpr int Words = 3001;  // prime, so every stride below visits every word
    std::vector<std::vector<uint32_t>> ids(Threads, std::vector<uint32_t>(Words));
    std::atomic<bool> wrong{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < Words; ++i) {
                // Every thread adds the same words in a different order.
                const int w = (i * (t + 1) * 7919) % Words;
                const std::string text = "parallel_" + std::to_string(w);
                ids[size_t(t)][size_t(w)] = GetOrAddTokenId(text);
                const int32_t found = FindTokenId(text);
                if (found != int32_t(ids[size_t(t)][size_t(w)]) || GetKeywordText(found) != text)
                    wrong = true;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_FALSE(wrong);
    for (int t = 1; t < Threads; ++t)
        EXPECT_EQ(ids[size_t(t)], ids[0]);
    EXPECT_EQ(GetOrAddTokenId("after_the_race"), uint32_t(15666 + Words));
}

}  // namespace
