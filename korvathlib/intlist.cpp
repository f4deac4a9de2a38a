// CIntList: node handling of the integer list and its script block, read and written as the script
// reader and writer read and write every integer list.
#include "korvathlib/intlist.h"

#include <utility>
#include <vector>

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"

CIntList::CIntList(CIntList&& other) noexcept
    : m_Head(std::exchange(other.m_Head, nullptr)), m_Tail(std::exchange(other.m_Tail, nullptr)),
      m_Count(std::exchange(other.m_Count, 0)), m_DeferRemoval(other.m_DeferRemoval)
{
}

CIntList& CIntList::operator=(CIntList&& other) noexcept
{
    if (this != &other) {
        Clear();
        m_Head = std::exchange(other.m_Head, nullptr);
        m_Tail = std::exchange(other.m_Tail, nullptr);
        m_Count = std::exchange(other.m_Count, 0);
        m_DeferRemoval = other.m_DeferRemoval;
    }
    return *this;
}

CIntList::~CIntList()
{
    Clear();
}

void CIntList::Clear()
{
    for (SIntListNode* node = m_Head; node != nullptr;) {
        SIntListNode* next = node->next;
        delete node;
        node = next;
    }
    m_Head = nullptr;
    m_Tail = nullptr;
    m_Count = 0;
}

void CIntList::PushBack(int32_t value)
{
    auto* node = new SIntListNode{value, m_Tail, nullptr, false};
    if (m_Tail != nullptr)
        m_Tail->next = node;
    else
        m_Head = node;
    m_Tail = node;
    ++m_Count;
}

void CIntList::PushFront(int32_t value)
{
    auto* node = new SIntListNode{value, nullptr, m_Head, false};
    if (m_Head != nullptr)
        m_Head->previous = node;
    else
        m_Tail = node;
    m_Head = node;
    ++m_Count;
}

int32_t CIntList::PopFront()
{
    SIntListNode* head = m_Head;
    if (head == nullptr)
        return 0;
    const int32_t value = head->value;
    if (m_DeferRemoval) {
        head->removed = true;
        return value;
    }
    m_Head = head->next;
    if (m_Head != nullptr)
        m_Head->previous = nullptr;
    else
        m_Tail = nullptr;
    delete head;
    --m_Count;
    return value;
}

bool ReadIntList(CParser& parser, CIntList& list)
{
    std::vector<int32_t> values;
    const bool read = parser.ReadIntList(values);
    for (int32_t value : values)
        list.PushBack(value);
    return read;
}

void WriteIntList(CScriptWriter& writer, int32_t key, const CIntList& list)
{
    std::vector<int32_t> values;
    values.reserve(size_t(list.GetCount()));
    for (const SIntListNode* node = list.GetHead(); node != nullptr; node = node->next)
        values.push_back(node->value);
    writer.WriteIntList(key, values);
}
