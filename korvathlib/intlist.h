// CIntList: the engine's doubly linked list of 32-bit integers (ids, counters, indices), and its script
// block key={3 17 42}.
#pragma once

#include <cstdint>

class CParser;
class CScriptWriter;

struct SIntListNode
{
    int32_t value;
    SIntListNode* previous;
    SIntListNode* next;
    // Set instead of unlinking while the owner walks the list.
    bool removed;
};

class CIntList
{
public:
    CIntList() = default;
    CIntList(const CIntList&) = delete;
    CIntList& operator=(const CIntList&) = delete;
    CIntList(CIntList&& other) noexcept;
    CIntList& operator=(CIntList&& other) noexcept;
    virtual ~CIntList();

    void PushBack(int32_t value);
    void PushFront(int32_t value);
    // The head's value; the head is unlinked, or only marked removed while removal is deferred. An
    // empty list gives 0.
    int32_t PopFront();
    void Clear();

    SIntListNode* GetHead() const { return m_Head; }
    SIntListNode* GetTail() const { return m_Tail; }
    int32_t GetCount() const { return m_Count; }
    bool IsEmpty() const { return m_Count == 0; }
    // Set by an owner while it walks the list, so that removals only mark nodes.
    void SetDeferRemoval(bool defer) { m_DeferRemoval = defer; }
    bool IsRemovalDeferred() const { return m_DeferRemoval; }

private:
    SIntListNode* m_Head = nullptr;
    SIntListNode* m_Tail = nullptr;
    int32_t m_Count = 0;
    bool m_DeferRemoval = false;
};

// Appends the integers of the block whose '{' the parser has just read, up to its closing brace, each
// read by "%i" (010 is 8, 0x10 is 16); a token that is no number is reported and read as 0.
bool ReadIntList(CParser& parser, CIntList& list);
// key={3 17 42} on one line (binary: typed integers); an empty list writes nothing, not even the key.
void WriteIntList(CScriptWriter& writer, int32_t key, const CIntList& list);
