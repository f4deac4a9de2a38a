// The token registry: punctuation and keyword ids seeded on first use, run-time words appended after them.
//
// Keywords are found through the keyword index, a perfect hash made when the program is built. Run-time
// words are found through an open-addressing hash index that grows by publishing a larger copy while
// earlier copies stay readable, so readers never lock: every word of every script passes through one of
// them, which a tree walk per character cannot keep up with. A slot holds the text's hash in its upper
// half and the id in its lower half; the id's key text is stored before the slot is published with a
// release store, so a reader racing an insertion either misses the new word or sees it whole.
#include "korvathlib/lexer/tokenregistry.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include <tbb/spin_mutex.h>

#include "korvathlib/base/currenttaskcategory.h"
#include "korvathlib/lexer/keywordtokentable.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/lexer/tokenregistryindex.h"

using TokenRegistryDetail::SKey;

namespace {

constexpr int32_t SlotCount = MAX_TOKEN_ID + 1;
// The run-time words' index; doubled whenever it is half full.
constexpr uint32_t InitialIndexSize = 1u << 12;

struct SPunctuation
{
    int32_t id;
    const char* text;
};

constexpr SPunctuation PunctuationTable[] = {
    {1, "="},   {2, "\""}, {3, "{"},    {4, "}"},   {5, "("},   {6, ")"},    {8, ","},    {9, "#"},    {16, "\n"},
    {17, "\t"}, {18, " "}, {503, ">="}, {504, ">"}, {505, "<"}, {506, "<="}, {508, "=="}, {509, "!="},
};

// Key texts, each followed by at least 8 zero bytes so that readers may compare 8 bytes at a time.
// Blocks never move, so published key pointers stay valid until the registry is cleared.
class CKeyArena
{
public:
    const char* Store(const char* text, size_t length)
    {
        const size_t needed = (length + 8 + 8) & ~size_t(7);
        if (m_Blocks.empty() || m_Used + needed > m_BlockSize) {
            m_BlockSize = std::max(needed, BlockSize);
            m_Blocks.emplace_back(new char[m_BlockSize]());
            m_Used = 0;
        }
        char* stored = m_Blocks.back().get() + m_Used;
        std::memcpy(stored, text, length);
        m_Used += needed;
        return stored;
    }
    void Clear()
    {
        m_Blocks.clear();
        m_Used = 0;
    }

private:
    static constexpr size_t BlockSize = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> m_Blocks;
    size_t m_BlockSize = 0;
    size_t m_Used = 0;
};

struct STokenRegistry
{
    std::atomic<bool> built{false};
    tbb::spin_mutex lock;
    int32_t highestStaticId = 0;
    // Run-time words added so far; their count decides the next id.
    int32_t runtimeWords = 0;
    // Id to text; a null slot reads as the empty string.
    std::unique_ptr<std::atomic<CString*>[]> texts = std::make_unique<std::atomic<CString*>[]>(SlotCount);
    // The text each run-time id is found by: the word cut to 511 characters.
    std::unique_ptr<SKey[]> keys{new SKey[SlotCount]};
    // The published index table and every table ever published (readers may still hold old ones).
    std::atomic<const TokenRegistryDetail::SIndexTable*> index{nullptr};
    std::vector<std::unique_ptr<TokenRegistryDetail::SIndexSlot[]>> slotStore;
    std::vector<std::unique_ptr<TokenRegistryDetail::SIndexTable>> tableStore;
    uint32_t indexEntries = 0;
    CKeyArena keyTexts;
    std::atomic<uint32_t> wordsAdded{0};
    // What the text lexer probes: fixed for the registry's life.
    const TokenRegistryDetail::SIndexView view{&index, keys.get(), &wordsAdded};

    STokenRegistry()
    {
        for (int32_t i = 0; i < SlotCount; ++i)
            texts[size_t(i)].store(nullptr, std::memory_order_relaxed);
        PublishTable(InitialIndexSize);
    }
    ~STokenRegistry() { FreeAll(); }

    void FreeAll()
    {
        for (int32_t i = 0; i < SlotCount; ++i) {
            delete texts[size_t(i)].exchange(nullptr, std::memory_order_relaxed);
            keys[size_t(i)] = SKey{};
        }
        PublishTable(InitialIndexSize);
        keyTexts.Clear();
        runtimeWords = 0;
        highestStaticId = 0;
        wordsAdded.fetch_add(1, std::memory_order_release);
    }

    // Publishes an empty table of the size, dropping all earlier tables; only while nothing reads the
    // registry.
    void PublishTable(uint32_t size)
    {
        tableStore.clear();
        slotStore.clear();
        indexEntries = 0;
        index.store(AddTable(size), std::memory_order_release);
    }

    TokenRegistryDetail::SIndexTable* AddTable(uint32_t size)
    {
        slotStore.emplace_back(new TokenRegistryDetail::SIndexSlot[size]);
        tableStore.emplace_back(new TokenRegistryDetail::SIndexTable{size - 1, slotStore.back().get()});
        return tableStore.back().get();
    }

    static void InsertSlot(TokenRegistryDetail::SIndexTable& table, uint64_t head, uint64_t prefix)
    {
        uint32_t slot = uint32_t(head >> 32) & table.mask;
        while (table.slots[slot].head.load(std::memory_order_relaxed) != 0)
            slot = (slot + 1) & table.mask;
        table.slots[slot].prefix = prefix;
        table.slots[slot].head.store(head, std::memory_order_release);
    }

    void SetText(int32_t id, const char* text, size_t length)
    {
        delete texts[size_t(id)].exchange(new CString(text, length), std::memory_order_acq_rel);
    }

    // The caller holds the lock (or runs alone); the id's key must not be in the index yet.
    void AddKey(int32_t id, const char* text, size_t length, uint32_t hash)
    {
        keys[size_t(id)] = SKey{keyTexts.Store(text, length), uint32_t(length)};
        auto* table = const_cast<TokenRegistryDetail::SIndexTable*>(index.load(std::memory_order_relaxed));
        if (2 * (indexEntries + 1) > table->mask + 1) {
            // A larger copy, filled before it is published; readers of the old one miss only new words.
            TokenRegistryDetail::SIndexTable* larger = AddTable(2 * (table->mask + 1));
            for (uint32_t i = 0; i <= table->mask; ++i) {
                const uint64_t head = table->slots[i].head.load(std::memory_order_relaxed);
                if (head != 0)
                    InsertSlot(*larger, head, table->slots[i].prefix);
            }
            index.store(larger, std::memory_order_release);
            table = larger;
        }
        InsertSlot(*table, TokenRegistryDetail::MakeSlotHead(hash, length, id), WordHash::Prefix<false>(text, length));
        ++indexEntries;
    }

    int32_t Find(const char* text, size_t length) const { return TokenRegistryDetail::Find<false>(view, text, length); }

    void Build()
    {
        if (built.load(std::memory_order_acquire))
            return;
        FreeAll();
        for (const SPunctuation& row : PunctuationTable)
            SetText(row.id, row.text, std::strlen(row.text));
        // A keyword replaces the punctuation text of the same id (503 reads "greater_eq", not ">="). The
        // keyword index finds keywords by their text.
        for (const SKeywordToken& record : GetKeywordTokenTable()) {
            const size_t length = std::strlen(record.text);
            highestStaticId = std::max(highestStaticId, record.id);
            SetText(record.id, record.text, length);
        }
        built.store(true, std::memory_order_release);
    }

    uint32_t GetOrAdd(const CString& text)
    {
        const int32_t found = Find(text.data(), text.size());
        if (found >= 0)
            return uint32_t(found);
        const int64_t id = int64_t(highestStaticId) + runtimeWords + 1;
        if (id > MAX_TOKEN_ID)
            throw std::runtime_error("Out of token space!");
        // The key holds what a token can hold; the text of the id keeps the whole word.
        const size_t keyLength = std::min(text.size(), size_t(CToken::MaxLength));
        const uint32_t keyHash = uint32_t(TokenRegistryDetail::HashOf<false>(
            text.data(), keyLength, WordHash::Prefix<false>(text.data(), keyLength)));
        SetText(int32_t(id), text.data(), text.size());
        AddKey(int32_t(id), text.data(), keyLength, keyHash);
        ++runtimeWords;
        wordsAdded.fetch_add(1, std::memory_order_release);
        return uint32_t(id);
    }
};

STokenRegistry& Registry()
{
    static STokenRegistry registry;
    return registry;
}

// Takes the registry lock only while script work may run on several threads.
template <class Work>
auto WithLock(STokenRegistry& registry, Work work)
{
    if (IsSerialTaskCategory())
        return work();
    tbb::spin_mutex::scoped_lock guard(registry.lock);
    return work();
}

// The registry once built: readers (the writers' id-to-text look-ups above all) take it with one load.
std::atomic<STokenRegistry*> g_BuiltRegistry{nullptr};

[[gnu::noinline]] STokenRegistry& BuildRegistry()
{
    STokenRegistry& registry = Registry();
    if (!registry.built.load(std::memory_order_acquire))
        WithLock(registry, [&] { registry.Build(); });
    g_BuiltRegistry.store(&registry, std::memory_order_release);
    return registry;
}

inline STokenRegistry& BuiltRegistry()
{
    STokenRegistry* registry = g_BuiltRegistry.load(std::memory_order_acquire);
    return registry != nullptr ? *registry : BuildRegistry();
}

}  // namespace

void InitTokenRegistry()
{
    BuiltRegistry();
}

uint32_t GetOrAddTokenId(const CString& text)
{
    STokenRegistry& registry = BuiltRegistry();
    return WithLock(registry, [&] { return registry.GetOrAdd(text); });
}

const CString& GetKeywordText(int32_t id)
{
    const CString* text = BuiltRegistry().texts[size_t(id)].load(std::memory_order_acquire);
    return text != nullptr ? *text : GlobalEmptyString;
}

int32_t FindTokenId(const char* text, size_t length)
{
    return BuiltRegistry().Find(text, length);
}

void ClearTokenRegistry()
{
    STokenRegistry& registry = Registry();
    WithLock(registry, [&] {
        g_BuiltRegistry.store(nullptr, std::memory_order_release);
        registry.FreeAll();
        registry.built.store(false, std::memory_order_release);
    });
}

const TokenRegistryDetail::SIndexView& TokenRegistryDetail::GetIndexView()
{
    return BuiltRegistry().view;
}
