// Tests for CNameTree: case folding, prefixes, the collect-then-build order, reuse and concurrent readers.
#include "korvathlib/base/nametree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {
constexpr int32_t None = -1;

struct SWord
{
    int32_t value;
    const char* text;
};

// The byte-level model of the tree's matching: ASCII letters fold, nothing else does.
std::string Folded(const std::string& text)
{
    std::string folded = text;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return folded;
}

// Mixes cases, punctuation next to the letters and bytes from 0x80.
const std::string MixedBytes = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_@[`{\xC9\xE9\x80\xFF";

// Deterministic words of 1 to maxLength bytes.
std::vector<std::string> GenerateWords(size_t count, uint32_t seed, const std::string& alphabet = MixedBytes,
                                       uint32_t maxLength = 8)
{
    std::vector<std::string> words;
    uint32_t state = seed;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (size_t i = 0; i < count; ++i) {
        std::string word(1 + next() % maxLength, ' ');
        for (char& c : word)
            c = alphabet[next() % alphabet.size()];
        words.push_back(word);
    }
    return words;
}

// Keeps the first of the words that fold to the same text, so every build order agrees on the values.
std::vector<std::string> UniqueByFolding(const std::vector<std::string>& words)
{
    std::map<std::string, bool> seen;
    std::vector<std::string> unique;
    for (const std::string& word : words)
        if (seen.emplace(Folded(word), true).second)
            unique.push_back(word);
    return unique;
}

void Fill(CNameTree<int32_t>& tree, const std::vector<SWord>& words, bool collect)
{
    if (collect)
        tree.StartCollecting();
    for (const SWord& word : words)
        tree.Insert(word.value, word.text);
    if (collect)
        tree.Build();
}
}  // namespace

TEST(CNameTreeTest, MatchesAsciiLettersCaselessAndOtherBytesExactly)
{
    const std::vector<SWord> words = {
        {1, "yes"}, {2, "a"}, {3, "ab"}, {4, "abc"}, {5, "\xE9t\xE9"}, {6, "Zebra"}, {7, "`x"}, {8, "{"},
    };
    const std::vector<std::pair<const char*, int32_t>> cases = {
        {"yes", 1},
        {"YES", 1},
        {"yEs", 1},
        {"ye", None},
        {"yess", None},
        {"a", 2},
        {"AB", 3},
        {"aBc", 4},
        {"abcd", None},
        {"b", None},
        {"\xE9t\xE9", 5},
        {"\xE9T\xE9", 5},
        {"\xC9t\xE9", None},
        {"\xE9t\xC9", None},
        {"zebra", 6},
        {"ZEBRA", 6},
        // Neighbours of the letters must not fold onto their lower-case counterparts.
        {"@x", None},
        {"`X", 7},
        {"[", None},
        {"{", 8},
        {"", None},
    };
    for (bool collect : {false, true}) {
        CNameTree<int32_t> tree(None);
        Fill(tree, words, collect);
        for (const auto& [text, expected] : cases) {
            SCOPED_TRACE(testing::Message() << "collect=" << collect << " text=" << text);
            EXPECT_EQ(tree.Find(text), expected);
            EXPECT_EQ(tree.Find(CString(text)), expected);
            // The length form must not read past its length.
            const std::string padded = std::string(text) + "abc";
            EXPECT_EQ(tree.Find(padded.c_str(), std::char_traits<char>::length(text)), expected);
        }
        EXPECT_EQ(tree.GetInsertionCount(), int32_t(words.size()));
    }
}

TEST(CNameTreeTest, ReinsertingTheSameFoldedTextReplacesOnlyItsValue)
{
    CNameTree<int32_t> tree(None);
    tree.Insert(1, "Name");
    tree.Insert(2, "NAME");
    tree.Insert(3, "Na");
    EXPECT_EQ(tree.Find("name"), 2);
    EXPECT_EQ(tree.Find("na"), 3);
    EXPECT_EQ(tree.Find("nam"), None);
    EXPECT_EQ(tree.GetInsertionCount(), 3);
}

TEST(CNameTreeTest, EmptyOrNullTextIsNeverStored)
{
    CNameTree<int32_t> tree(None);
    tree.Insert(5, "");
    tree.Insert(6, nullptr);
    EXPECT_EQ(tree.GetInsertionCount(), 0);
    EXPECT_EQ(tree.GetMaxDepth(), 0);
    EXPECT_EQ(tree.Find(""), None);
    EXPECT_EQ(tree.Find(nullptr), None);
    EXPECT_EQ(tree.Find(CString()), None);

    tree.StartCollecting();
    tree.Insert(7, "");
    tree.Build();
    EXPECT_EQ(tree.GetInsertionCount(), 0);
    EXPECT_EQ(tree.Find(""), None);
}

// Among texts that fold alike the last one inserted wins, so the winner reveals the exact order
// in which Build inserts: sorted by unsigned bytes (stable, shorter first), then middle-first.
TEST(CNameTreeTest, BuildInsertsSortedEntriesMiddleFirst)
{
    // count copies of "q" valued 1 to count; the winner is the value inserted last. The large counts
    // also catch an unstable sort, which only reorders ties above a few elements.
    const std::vector<std::pair<int32_t, int32_t>> copies = {
        {1, 1}, {2, 1}, {3, 3}, {4, 1}, {5, 5}, {6, 5}, {7, 7}, {8, 1}, {10, 7}, {40, 37}, {100, 99},
    };
    for (const auto& [count, winner] : copies) {
        SCOPED_TRACE(testing::Message() << "copies=" << count);
        CNameTree<int32_t> tree(None);
        tree.StartCollecting();
        for (int32_t value = 1; value <= count; ++value)
            tree.Insert(value, "q");
        EXPECT_EQ(tree.Find("q"), None) << "collected entries are not searchable before Build";
        EXPECT_EQ(tree.GetCollectedCount(), count);
        tree.Build();
        EXPECT_FALSE(tree.IsCollecting());
        EXPECT_EQ(tree.GetCollectedCount(), 0);
        EXPECT_EQ(tree.GetInsertionCount(), count);
        EXPECT_EQ(tree.Find("q"), winner);
    }

    struct SCase
    {
        std::vector<SWord> collected;
        const char* query;
        int32_t expected;
    };
    const std::vector<SCase> orders = {
        // Upper case sorts before lower case: B(2) b(1), then B(2) a(3) b(1).
        {{{1, "b"}, {2, "B"}}, "b", 2},
        {{{1, "b"}, {2, "B"}, {3, "a"}}, "b", 1},
        // 0xE9 sorts after the letters: B(3) b(1) \xE9(2).
        {{{1, "b"}, {2, "\xE9"}, {3, "B"}}, "b", 3},
        // A prefix sorts first: AB(2) a(3) ab(1).
        {{{1, "ab"}, {2, "AB"}, {3, "a"}}, "ab", 1},
    };
    for (const SCase& test : orders) {
        SCOPED_TRACE(testing::Message() << "entries=" << test.collected.size() << " query=" << test.query);
        CNameTree<int32_t> tree(None);
        Fill(tree, test.collected, true);
        EXPECT_EQ(tree.Find(test.query), test.expected);
    }
}

TEST(CNameTreeTest, CollectedAndDirectTreesAgreeWithAMapOfFoldedTexts)
{
    const std::vector<std::string> words = UniqueByFolding(GenerateWords(4000, 7));
    std::map<std::string, int32_t> model;
    CNameTree<int32_t> direct(None);
    CNameTree<int32_t> collected(None);
    collected.StartCollecting();
    for (size_t i = 0; i < words.size(); ++i) {
        model[Folded(words[i])] = int32_t(i);
        direct.Insert(int32_t(i), words[i].c_str());
        collected.Insert(int32_t(i), CString(words[i]));
    }
    collected.Build();
    EXPECT_EQ(direct.GetInsertionCount(), int32_t(words.size()));
    EXPECT_EQ(collected.GetInsertionCount(), int32_t(words.size()));

    // Probes: every word in another case, and unrelated words of which most were never inserted.
    std::vector<std::string> probes = GenerateWords(4000, 99);
    for (const std::string& word : words) {
        std::string swapped = word;
        for (char& c : swapped)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                c = char(c ^ 0x20);
        probes.push_back(swapped);
    }
    int32_t misses = 0;
    for (const std::string& probe : probes) {
        const auto found = model.find(Folded(probe));
        const int32_t expected = found == model.end() ? None : found->second;
        misses += expected == None;
        ASSERT_EQ(direct.Find(probe.c_str()), expected) << probe;
        ASSERT_EQ(collected.Find(probe.c_str()), expected) << probe;
    }
    EXPECT_GT(misses, 1000);
}

TEST(CNameTreeTest, BuildKeepsSortedInputShallow)
{
    // Lower case only, so that the sorted input also arrives in the tree's own order.
    std::vector<std::string> words = UniqueByFolding(GenerateWords(20000, 3, "abcdefghijklmnopqrstuvwxyz", 3));
    ASSERT_GE(words.size(), 5000u);
    words.resize(5000);
    std::sort(words.begin(), words.end());

    CNameTree<int32_t> direct(None);
    CNameTree<int32_t> built(None);
    built.StartCollecting();
    for (const std::string& word : words) {
        direct.Insert(1, word.c_str());
        built.Insert(1, word.c_str());
    }
    built.Build();
    // Three levels of up to 26 letters: balanced needs 3 * 5 = 15 nodes, shuffled input gives about 22,
    // and sorted input inserted directly degenerates into chains of nearly 26 per level.
    EXPECT_LE(built.GetMaxDepth(), 22);
    EXPECT_GE(direct.GetMaxDepth(), 50);
}

TEST(CNameTreeTest, ClearEmptiesTreeAndCollectedEntriesForReuse)
{
    CNameTree<int32_t> tree(None);
    tree.Insert(1, "alpha");
    tree.StartCollecting();
    tree.Insert(2, "beta");
    tree.Clear();
    EXPECT_EQ(tree.Find("alpha"), None);
    EXPECT_FALSE(tree.IsCollecting());
    EXPECT_EQ(tree.GetCollectedCount(), 0);
    EXPECT_EQ(tree.GetInsertionCount(), 0);
    EXPECT_EQ(tree.GetMaxDepth(), 0);

    tree.Build();
    EXPECT_EQ(tree.Find("beta"), None);
    for (int32_t round = 0; round < 2; ++round) {
        // Enough nodes to span several pool chunks each round.
        for (const std::string& word : GenerateWords(500, uint32_t(round)))
            tree.Insert(round, word.c_str());
        tree.Insert(round, "alpha");
        EXPECT_EQ(tree.Find("ALPHA"), round);
        tree.Clear();
    }
}

// Nodes are freed without walking the tree, so even a path far deeper than the stack could recurse
// through is released safely.
TEST(CNameTreeTest, VeryDeepTreeIsFreedAndMeasuredWithoutRecursion)
{
    const std::string longWord(300000, 'x');
    auto tree = std::make_unique<CNameTree<int32_t>>(None);
    tree->Insert(9, longWord.c_str());
    EXPECT_EQ(tree->Find(longWord.c_str()), 9);
    EXPECT_EQ(tree->Find(longWord.c_str(), longWord.size() - 1), None);
    EXPECT_EQ(tree->GetMaxDepth(), int32_t(longWord.size()));
    tree.reset();
}

TEST(CNameTreeTest, HoldsValuesThatAreNotTriviallyCopyable)
{
    CNameTree<std::string> tree("none");
    for (const std::string& word : GenerateWords(300, 5))
        tree.Insert("value of " + word + " that is too long for the small string buffer", word.c_str());
    tree.Insert("first", "Key");
    tree.Insert("second", "KEY");
    EXPECT_EQ(tree.Find("key"), "second");
    EXPECT_EQ(tree.Find("\xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9\xC9"), "none");
}

// Readers running beside the single writer see either nothing or the word's own value, never a
// value from a half-built node. Longer words go in first so that later prefixes land on existing nodes.
TEST(CNameTreeTest, ReadersBesideOneWriterSeeOnlyCompleteWords)
{
    std::vector<std::string> words = UniqueByFolding(GenerateWords(3000, 11));
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& left, const std::string& right) { return left.size() > right.size(); });
    CNameTree<int32_t> tree(None);
    std::atomic<bool> writing{true};
    std::atomic<int32_t> wrongValues{0};
    std::vector<std::thread> readers;
    for (int32_t r = 0; r < 3; ++r) {
        readers.emplace_back([&, r] {
            size_t i = size_t(r);
            do {
                const int32_t found = tree.Find(words[i % words.size()].c_str());
                if (found != None && found != int32_t(i % words.size()))
                    ++wrongValues;
                i += 7;
            } while (writing.load(std::memory_order_acquire) || i < 3 * words.size());
        });
    }
    for (size_t i = 0; i < words.size(); ++i)
        tree.Insert(int32_t(i), words[i].c_str());
    writing.store(false, std::memory_order_release);
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrongValues.load(), 0);
    for (size_t i = 0; i < words.size(); ++i)
        ASSERT_EQ(tree.Find(words[i].c_str()), int32_t(i)) << words[i];
}
