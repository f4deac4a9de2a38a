// NameHashTable: a chained hash table of records that carry their own name, with a fixed bucket count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"

// h = (h + b) x 61 over the bytes taken as signed 8-bit values, in unsigned 32-bit arithmetic: bytes
// above 127 count as negative, so the buckets match the tables' original layout.
inline uint32_t NameHash(const char* text, size_t length)
{
    uint32_t h = 0;
    for (size_t i = 0; i < length; ++i)
        h = (h + uint32_t(int32_t(static_cast<signed char>(text[i])))) * 61u;
    return h;
}

// The name of a record: its GetName().
struct SRecordName
{
    template <class T>
    const CString& operator()(const T& record) const
    {
        return record.GetName();
    }
};

// NameOf gives a record's name (GetName() by default). The table keeps pointers to the records and never
// owns them; it never grows or rehashes, and a new record goes to the front of its chain, so with duplicate
// names Find returns the one inserted last.
template <class T, class NameOf = SRecordName>
class NameHashTable
{
public:
    explicit NameHashTable(uint32_t bucketCount) : m_Buckets(bucketCount) {}
    NameHashTable(const NameHashTable&) = delete;
    NameHashTable& operator=(const NameHashTable&) = delete;
    // Chains are unlinked one node at a time: a long chain must not recurse through destructors.
    ~NameHashTable() { Clear(); }

    void Insert(T* record)
    {
        const CString& name = NameOf()(*record);
        std::unique_ptr<SNode>& head = m_Buckets[NameHash(name.data(), name.size()) % m_Buckets.size()];
        head = std::make_unique<SNode>(SNode{record, std::move(head)});
        ++m_Count;
    }

    // The record whose name has the same length and bytes, or null.
    T* Find(const char* name, size_t length) const
    {
        for (const SNode* node = m_Buckets[NameHash(name, length) % m_Buckets.size()].get(); node != nullptr;
             node = node->next.get()) {
            const CString& candidate = NameOf()(*node->record);
            if (candidate.size() == length && std::memcmp(candidate.data(), name, length) == 0)
                return node->record;
        }
        return nullptr;
    }
    T* Find(const CString& name) const { return Find(name.data(), name.size()); }

    // Unlinks the node that holds exactly this record; false when the table does not hold it.
    bool Remove(const T* record)
    {
        const CString& name = NameOf()(*record);
        std::unique_ptr<SNode>* link = &m_Buckets[NameHash(name.data(), name.size()) % m_Buckets.size()];
        while (*link != nullptr) {
            if ((*link)->record == record) {
                *link = std::move((*link)->next);
                --m_Count;
                return true;
            }
            link = &(*link)->next;
        }
        return false;
    }

    // Forgets every record; the records themselves are not the table's.
    void Clear()
    {
        for (std::unique_ptr<SNode>& head : m_Buckets) {
            while (head != nullptr)
                head = std::move(head->next);
        }
        m_Count = 0;
    }

    int32_t GetCount() const { return m_Count; }
    uint32_t GetBucketCount() const { return uint32_t(m_Buckets.size()); }

private:
    struct SNode
    {
        T* record;
        std::unique_ptr<SNode> next;
    };

    std::vector<std::unique_ptr<SNode>> m_Buckets;
    int32_t m_Count = 0;
};
