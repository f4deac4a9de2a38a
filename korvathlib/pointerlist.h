// CPointerList: the engine's doubly linked list of pointers whose owner may walk it while others remove
// from it: a removal during the walk only marks the node, and the walk's end unlinks the marked nodes.
#pragma once

#include <cstdint>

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
