// CNameTree: a ternary search tree from names (case-insensitive for ASCII letters) to values.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "korvathlib/base/cstring.h"

namespace NameTreeDetail {
// Values small enough for a lock-free atomic are replaced atomically, so a reader racing a re-insert
// gets the old or the new value. Other types are stored plainly (the primary template never
// instantiates std::atomic of a type it cannot hold).
template <class T, bool = (std::is_trivially_copyable_v<T> && std::is_copy_constructible_v<T>)>
struct SUsesAtomicValue : std::false_type
{
};
template <class T>
struct SUsesAtomicValue<T, true> : std::bool_constant<std::atomic<T>::is_always_lock_free>
{
};
}  // namespace NameTreeDetail

// Insert in searching mode goes straight into the tree. Names loaded in bulk in sorted order would
// make a degenerate tree, so loaders call StartCollecting, insert everything, then Build, which
// inserts middle entries first.
//
// Find may run on any number of threads while one writer (serialised by the caller) inserts in
// searching mode: a node is complete before the link to it is published. A racing reader may miss
// the word being inserted but never sees a half-built node. When T is not lock-free atomic,
// re-inserting a word that already ends at a node (a new value for an existing word, or a prefix of
// an existing word) must not race readers. Clear, StartCollecting and Build need exclusive access.
template <class T>
class CNameTree
{
public:
    explicit CNameTree(T none) : m_None(std::move(none)) {}
    ~CNameTree() { FreeNodes(); }
    CNameTree(const CNameTree&) = delete;
    CNameTree& operator=(const CNameTree&) = delete;

    void StartCollecting() { m_Collecting = true; }
    bool IsCollecting() const { return m_Collecting; }

    void Insert(const T& value, const char* text) { Insert(value, text, text ? std::strlen(text) : 0); }
    void Insert(const T& value, const CString& text) { Insert(value, text.data(), text.size()); }
    void Insert(const T& value, const char* text, size_t length)
    {
        if (text == nullptr)
            length = 0;
        if (m_Collecting)
            m_Collected.push_back(SEntry{value, false, std::string(text ? text : "", length)});
        else
            InsertIntoTree(value, text, length);
    }

    // Moves every collected entry into the tree and switches to searching mode.
    void Build()
    {
        // Stable: equal texts keep their insertion order, which decides which value wins among them.
        std::stable_sort(m_Collected.begin(), m_Collected.end(),
                         [](const SEntry& left, const SEntry& right) { return left.text < right.text; });
        m_Collecting = false;
        const size_t n = m_Collected.size();
        size_t step = (n + 1) / 2;
        size_t start = n / 2;
        while (step > 0) {
            for (size_t index = start; index < n; index += step)
                InsertCollected(m_Collected[index]);
            start /= 2;
            step = step > 2 ? (step + 1) / 2 : step / 2;
        }
        for (SEntry& entry : m_Collected)
            InsertCollected(entry);
        std::vector<SEntry>().swap(m_Collected);
    }

    // The none value when no inserted word has this text. Never adds.
    T Find(const char* text) const { return Find(text, text ? std::strlen(text) : 0); }
    T Find(const CString& text) const { return Find(text.data(), text.size()); }
    T Find(const char* text, size_t length) const
    {
        if (text == nullptr || length == 0)
            return m_None;
        const Node* node = m_Root.load(std::memory_order_acquire);
        size_t index = 0;
        int8_t c = Fold(text[0]);
        while (node != nullptr) {
            if (node->character == c) {
                if (++index == length)
                    return LoadValue(node->value);
                c = Fold(text[index]);
                node = node->equal.load(std::memory_order_acquire);
            } else {
                node = (node->character > c ? node->lower : node->higher).load(std::memory_order_acquire);
            }
        }
        return m_None;
    }

    void Clear()
    {
        FreeNodes();
        std::vector<SEntry>().swap(m_Collected);
        m_InsertionCount = 0;
        m_Collecting = false;
    }

    // Entries waiting for Build.
    int32_t GetCollectedCount() const { return int32_t(m_Collected.size()); }
    // Non-empty insertions into the tree, replacements included.
    int32_t GetInsertionCount() const { return m_InsertionCount; }

    // Nodes on the longest path from the root over any links; walks the whole tree, for tests and
    // diagnostics only.
    int32_t GetMaxDepth() const
    {
        int32_t maxDepth = 0;
        std::vector<std::pair<const Node*, int32_t>> pending;
        if (const Node* root = m_Root.load(std::memory_order_acquire))
            pending.emplace_back(root, 1);
        while (!pending.empty()) {
            auto [node, depth] = pending.back();
            pending.pop_back();
            maxDepth = std::max(maxDepth, depth);
            for (const std::atomic<Node*>* link : {&node->lower, &node->equal, &node->higher})
                if (const Node* child = link->load(std::memory_order_acquire))
                    pending.emplace_back(child, depth + 1);
        }
        return maxDepth;
    }

private:
    static constexpr bool AtomicValue = NameTreeDetail::SUsesAtomicValue<T>::value;
    using ValueSlot = std::conditional_t<AtomicValue, std::atomic<T>, T>;

    struct Node
    {
        Node(int8_t c, const T& v) : value(v), character(c) {}
        ValueSlot value;
        std::atomic<Node*> lower{nullptr};
        std::atomic<Node*> higher{nullptr};
        std::atomic<Node*> equal{nullptr};
        // Signed on purpose: bytes from 0x80 sort below ASCII, which fixes the tree's shape.
        int8_t character;
    };

    struct SEntry
    {
        T value;
        bool inserted;
        std::string text;
    };

    struct SChunk
    {
        Node* nodes;
        size_t capacity;
    };

    // Nodes come from chunks that only grow until Clear: no per-node allocation, and freeing never
    // walks the tree, so no degenerate shape can exhaust the stack.
    static constexpr size_t FirstChunkNodes = 64;
    static constexpr size_t MaxChunkNodes = 4096;

    // Only bytes below 0x80 fold (A-Z only, as tolower in the "C" locale); the others match unchanged.
    static int8_t Fold(char c)
    {
        if (c >= 'A' && c <= 'Z')
            return int8_t(c - 'A' + 'a');
        return int8_t(c);
    }

    static T LoadValue(const ValueSlot& slot)
    {
        if constexpr (AtomicValue)
            return slot.load(std::memory_order_acquire);
        else
            return slot;
    }

    void InsertCollected(SEntry& entry)
    {
        if (entry.inserted)
            return;
        entry.inserted = true;
        InsertIntoTree(entry.value, entry.text.data(), entry.text.size());
    }

    void InsertIntoTree(const T& value, const char* text, size_t length)
    {
        if (text == nullptr || length == 0)
            return;
        // Only this thread writes links, so its own loads can be relaxed.
        std::atomic<Node*>* link = &m_Root;
        for (size_t index = 0;; ++index) {
            const int8_t c = Fold(text[index]);
            const bool last = index + 1 == length;
            Node* node = link->load(std::memory_order_relaxed);
            while (node != nullptr && node->character != c) {
                link = node->character > c ? &node->lower : &node->higher;
                node = link->load(std::memory_order_relaxed);
            }
            if (node == nullptr) {
                // Born with its final value, so the release store publishes a complete node.
                node = NewNode(c, last ? value : m_None);
                link->store(node, std::memory_order_release);
            } else if (last) {
                StoreValue(node->value, value);
            }
            if (last)
                break;
            link = &node->equal;
        }
        ++m_InsertionCount;
    }

    static void StoreValue(ValueSlot& slot, const T& value)
    {
        if constexpr (AtomicValue)
            slot.store(value, std::memory_order_release);
        else
            slot = value;
    }

    Node* NewNode(int8_t c, const T& value)
    {
        if (m_Chunks.empty() || m_UsedInLastChunk == m_Chunks.back().capacity) {
            const size_t capacity =
                m_Chunks.empty() ? FirstChunkNodes : std::min(m_Chunks.back().capacity * 2, MaxChunkNodes);
            Node* nodes = std::allocator<Node>().allocate(capacity);
            try {
                m_Chunks.push_back(SChunk{nodes, capacity});
            } catch (...) {
                std::allocator<Node>().deallocate(nodes, capacity);
                throw;
            }
            m_UsedInLastChunk = 0;
        }
        Node* node = m_Chunks.back().nodes + m_UsedInLastChunk;
        std::construct_at(node, c, value);
        ++m_UsedInLastChunk;
        return node;
    }

    void FreeNodes()
    {
        m_Root.store(nullptr, std::memory_order_release);
        for (size_t i = 0; i < m_Chunks.size(); ++i) {
            const SChunk& chunk = m_Chunks[i];
            std::destroy_n(chunk.nodes, i + 1 == m_Chunks.size() ? m_UsedInLastChunk : chunk.capacity);
            std::allocator<Node>().deallocate(chunk.nodes, chunk.capacity);
        }
        m_Chunks.clear();
        m_UsedInLastChunk = 0;
    }

    T m_None;
    std::atomic<Node*> m_Root{nullptr};
    std::vector<SChunk> m_Chunks;
    size_t m_UsedInLastChunk = 0;
    std::vector<SEntry> m_Collected;
    int32_t m_InsertionCount = 0;
    bool m_Collecting = false;
};
