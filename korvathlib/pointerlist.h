// CPointerList: the engine's doubly linked list of pointers whose owner may walk it while others remove
// from it: a removal during the walk only marks the node, and the walk's end unlinks the marked nodes.
// Beside it, the list of texts, the bounded pointer array and the small helpers of pointer and integer vectors.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "korvathlib/base/cstring.h"

template <class T>
class CPointerList
{
public:
    struct SNode
    {
        T* value;
        SNode* previous;
        SNode* next;
        // Set instead of unlinking while the owner walks the list.
        bool removed;
    };

    CPointerList() = default;
    CPointerList(const CPointerList&) = delete;
    CPointerList& operator=(const CPointerList&) = delete;
    ~CPointerList() { Clear(); }

    void PushBack(T* value)
    {
        SNode* node = new SNode{value, m_Tail, nullptr, false};
        if (m_Tail != nullptr)
            m_Tail->next = node;
        else
            m_Head = node;
        m_Tail = node;
        ++m_Count;
    }
    void PushFront(T* value)
    {
        SNode* node = new SNode{value, nullptr, m_Head, false};
        if (m_Head != nullptr)
            m_Head->previous = node;
        else
            m_Tail = node;
        m_Head = node;
        ++m_Count;
    }
    // The first node holding the value, from the head: unlinked, or only marked while removal is deferred.
    // Nothing when the value is absent.
    void Remove(const T* value)
    {
        for (SNode* node = m_Head; node != nullptr; node = node->next) {
            if (node->value != value || node->removed)
                continue;
            if (m_DeferRemoval)
                node->removed = true;
            else
                Unlink(node);
            return;
        }
    }
    // A node holding the value that is not marked removed.
    bool Contains(const T* value) const
    {
        for (const SNode* node = m_Head; node != nullptr; node = node->next) {
            if (node->value == value && !node->removed)
                return true;
        }
        return false;
    }
    // Frees every node; the deferred-removal flag stays.
    void Clear()
    {
        while (m_Head != nullptr) {
            SNode* next = m_Head->next;
            delete m_Head;
            m_Head = next;
        }
        m_Tail = nullptr;
        m_Count = 0;
    }

    // Frees the nodes, then appends every value of the other list not marked removed, in its order.
    void Assign(const CPointerList& other)
    {
        if (&other == this)
            return;
        Clear();
        other.ForEach([this](T* value) { PushBack(value); });
    }
    // Frees the node and every node after it; from the head the whole list goes. The node must be of
    // this list.
    void EraseFrom(SNode* node)
    {
        if (node == nullptr)
            return;
        if (node == m_Head) {
            Clear();
            return;
        }
        m_Tail = node->previous;
        m_Tail->next = nullptr;
        while (node != nullptr) {
            SNode* next = node->next;
            delete node;
            --m_Count;
            node = next;
        }
    }

    // The owner's walk: removals only mark while it runs; its end unlinks what was marked.
    void BeginWalk() { m_DeferRemoval = true; }
    void EndWalk()
    {
        m_DeferRemoval = false;
        for (SNode* node = m_Head; node != nullptr;) {
            SNode* next = node->next;
            if (node->removed)
                Unlink(node);
            node = next;
        }
    }
    bool IsRemovalDeferred() const { return m_DeferRemoval; }

    SNode* GetHead() const { return m_Head; }
    SNode* GetTail() const { return m_Tail; }
    // Nodes marked removed count until the walk's end unlinks them.
    int32_t GetCount() const { return m_Count; }
    bool IsEmpty() const { return m_Count == 0; }

    // Calls the function with every value not marked removed, from the head.
    template <class Function>
    void ForEach(Function&& function) const
    {
        for (const SNode* node = m_Head; node != nullptr; node = node->next) {
            if (!node->removed)
                function(node->value);
        }
    }
    // Inserts into a list kept in descending score from the head (scores compared unsigned, so -1 ranks
    // above all): behind every entry of equal or higher score, so that equal scores keep their arrival
    // order. No duplicate test. The value type answers GetSuccessionScore().
    void InsertByScore(T* value)
    {
        const uint32_t score = uint32_t(value->GetSuccessionScore());
        for (SNode* node = m_Tail; node != nullptr; node = node->previous) {
            if (uint32_t(node->value->GetSuccessionScore()) >= score) {
                SNode* inserted = new SNode{value, node, node->next, false};
                (node->next != nullptr ? node->next->previous : m_Tail) = inserted;
                node->next = inserted;
                ++m_Count;
                return;
            }
        }
        PushFront(value);
    }
    // Inserts the value directly in front of the node, which belongs to this list.
    void InsertBefore(T* value, SNode* node)
    {
        if (node == m_Head) {
            PushFront(value);
            return;
        }
        SNode* inserted = new SNode{value, node->previous, node, false};
        node->previous->next = inserted;
        node->previous = inserted;
        ++m_Count;
    }
    // Unlinks and frees the node, which belongs to this list; the next node.
    SNode* RemoveNode(SNode* node)
    {
        SNode* next = node->next;
        Unlink(node);
        return next;
    }
    // The values in ascending score (see SortListByScore: equal scores do not keep their order), with
    // the previous links and the tail rebuilt.
    void SortByScore();
    // Moves every node of the other list to the back of this one, order kept; the other list ends empty.
    void Splice(CPointerList& other)
    {
        if (other.m_Head == nullptr)
            return;
        other.m_Head->previous = m_Tail;
        (m_Tail != nullptr ? m_Tail->next : m_Head) = other.m_Head;
        m_Tail = other.m_Tail;
        m_Count += other.m_Count;
        other.m_Head = other.m_Tail = nullptr;
        other.m_Count = 0;
    }

    // Unlinks every node whose value the predicate accepts, whatever the flag.
    template <class Predicate>
    void RemoveIf(Predicate&& predicate)
    {
        for (SNode* node = m_Head; node != nullptr;) {
            SNode* next = node->next;
            if (predicate(node->value))
                Unlink(node);
            node = next;
        }
    }

private:
    void Unlink(SNode* node)
    {
        (node->previous != nullptr ? node->previous->next : m_Head) = node->next;
        (node->next != nullptr ? node->next->previous : m_Tail) = node->previous;
        delete node;
        --m_Count;
    }

    SNode* m_Head = nullptr;
    SNode* m_Tail = nullptr;
    int32_t m_Count = 0;
    bool m_DeferRemoval = false;
};

// Merges two chains, each ascending by score and linked by their next links only: the first chain's head
// goes first only when it scores strictly lower, so on equal scores the second chain's node leads. The
// first node of the merged chain. Iterative: candidate chains may be long.
template <class T>
typename CPointerList<T>::SNode* MergeListsByScore(typename CPointerList<T>::SNode* first,
                                                   typename CPointerList<T>::SNode* second)
{
    typename CPointerList<T>::SNode* head = nullptr;
    typename CPointerList<T>::SNode** link = &head;
    while (first != nullptr && second != nullptr) {
        if (uint32_t(first->value->GetSuccessionScore()) < uint32_t(second->value->GetSuccessionScore())) {
            *link = first;
            first = first->next;
        } else {
            *link = second;
            second = second->next;
        }
        link = &(*link)->next;
    }
    *link = first != nullptr ? first : second;
    return head;
}

// Top-down merge sort of a chain linked by its next links into ascending score; the first half holds
// ceil(n / 2) nodes. The new first node is stored through the reference.
template <class T>
void SortListByScore(typename CPointerList<T>::SNode*& first)
{
    if (first == nullptr || first->next == nullptr)
        return;
    typename CPointerList<T>::SNode* slow = first;
    typename CPointerList<T>::SNode* fast = first->next;
    while (fast->next != nullptr) {
        fast = fast->next;
        slow = slow->next;
        if (fast->next != nullptr)
            fast = fast->next;
    }
    typename CPointerList<T>::SNode* second = slow->next;
    slow->next = nullptr;
    SortListByScore<T>(first);
    SortListByScore<T>(second);
    first = MergeListsByScore<T>(first, second);
}

// Sets the previous link of every node after the given one; the chain's last node.
template <class T>
typename CPointerList<T>::SNode* RelinkPrevious(typename CPointerList<T>::SNode* node)
{
    while (node->next != nullptr) {
        node->next->previous = node;
        node = node->next;
    }
    return node;
}

template <class T>
void CPointerList<T>::SortByScore()
{
    if (m_Head == nullptr)
        return;
    SortListByScore<T>(m_Head);
    m_Head->previous = nullptr;
    m_Tail = RelinkPrevious<T>(m_Head);
}
// A list of texts with the same walk rules: each node keeps its own copy of the text.
class CStringList
{
public:
    struct SNode
    {
        CString value;
        SNode* previous;
        SNode* next;
        bool removed;
    };

    CStringList() = default;
    CStringList(const CStringList&) = delete;
    CStringList& operator=(const CStringList&) = delete;
    ~CStringList() { Clear(); }

    void PushBack(const char* text)
    {
        SNode* node = new SNode{CString(text != nullptr ? text : ""), m_Tail, nullptr, false};
        if (m_Tail != nullptr)
            m_Tail->next = node;
        else
            m_Head = node;
        m_Tail = node;
        ++m_Count;
    }
    // Frees every node; the deferred-removal flag stays.
    void Clear()
    {
        while (m_Head != nullptr) {
            SNode* next = m_Head->next;
            delete m_Head;
            m_Head = next;
        }
        m_Tail = nullptr;
        m_Count = 0;
    }
    SNode* GetHead() const { return m_Head; }
    SNode* GetTail() const { return m_Tail; }
    int32_t GetCount() const { return m_Count; }
    bool IsRemovalDeferred() const { return m_DeferRemoval; }
    void SetRemovalDeferred(bool deferred) { m_DeferRemoval = deferred; }

private:
    SNode* m_Head = nullptr;
    SNode* m_Tail = nullptr;
    int32_t m_Count = 0;
    bool m_DeferRemoval = false;
};

inline void AppendToStringList(CStringList& list, const char* text)
{
    list.PushBack(text);
}
inline void ClearStringList(CStringList& list)
{
    list.Clear();
}

// A bounded array of pointers in a buffer the caller supplies (usually on the stack); no bounds checks.
template <class T>
struct PointerArray
{
    T** elements = nullptr;
    int32_t count = 0;

    void Init(T** buffer, int32_t size)
    {
        elements = buffer;
        count = size;
    }
    T** At(int32_t index) const { return elements + index; }
    // One of the first n elements is the pointer; false for n <= 0.
    bool Contains(const T* pointer, int32_t n) const
    {
        for (int32_t index = 0; index < n; ++index) {
            if (elements[index] == pointer)
                return true;
        }
        return false;
    }
};

// The list's own operations under the names older callers use.
template <class T>
void AppendToPointerList(CPointerList<T>& list, T* value)
{
    list.PushBack(value);
}
template <class T>
void ClearNodeList(CPointerList<T>& list)
{
    list.Clear();
}

// Removes the first copy of the pointer, keeping the order of the rest; false when it is absent.
template <class T>
bool RemoveFromPointerVector(std::vector<T*>& vector, const T* pointer)
{
    const auto found = std::find(vector.begin(), vector.end(), pointer);
    if (found == vector.end())
        return false;
    vector.erase(found);
    return true;
}

// Removes the first element equal to the value, keeping the order of the rest; false when it is absent.
inline bool RemoveFirstUInt16(std::vector<uint16_t>& values, uint16_t value)
{
    const auto found = std::find(values.begin(), values.end(), value);
    if (found == values.end())
        return false;
    values.erase(found);
    return true;
}
inline bool RemoveFirstInt32(std::vector<int32_t>& values, int32_t value)
{
    const auto found = std::find(values.begin(), values.end(), value);
    if (found == values.end())
        return false;
    values.erase(found);
    return true;
}
// The same for records that begin with two identity numbers (members first and second), matched on both.
template <class Record>
bool RemoveFirstIdPair(std::vector<Record>& records, uint32_t first, uint32_t second)
{
    const auto found = std::find_if(records.begin(), records.end(), [first, second](const Record& record) {
        return uint32_t(record.first) == first && uint32_t(record.second) == second;
    });
    if (found == records.end())
        return false;
    records.erase(found);
    return true;
}

// Two signed 16-bit numbers that travel together.
struct SShortPair
{
    int16_t first;
    int16_t second;
    bool operator==(const SShortPair&) const = default;
};
// Component-wise, each sum wrapping to 16 bits as the stored fields do.
inline SShortPair AddShortPair(SShortPair left, SShortPair right)
{
    return {int16_t(uint16_t(left.first) + uint16_t(right.first)),
            int16_t(uint16_t(left.second) + uint16_t(right.second))};
}

inline bool ContainsInt(const std::vector<int32_t>& values, int32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Whether the pointer lies in [first, first + count).
template <class T>
bool IsInRange(const T* pointer, const T* first, size_t count)
{
    return std::less_equal<const T*>()(first, pointer) && std::less<const T*>()(pointer, first + count);
}

// Writes the saved value back to the byte when the scope ends (nothing for a null address).
class ByteRestoreGuard
{
public:
    ByteRestoreGuard(uint8_t* address, uint8_t saved) : m_Address(address), m_Saved(saved) {}
    ByteRestoreGuard(const ByteRestoreGuard&) = delete;
    ByteRestoreGuard& operator=(const ByteRestoreGuard&) = delete;
    ~ByteRestoreGuard()
    {
        if (m_Address != nullptr)
            *m_Address = m_Saved;
    }

private:
    uint8_t* m_Address;
    uint8_t m_Saved;
};
