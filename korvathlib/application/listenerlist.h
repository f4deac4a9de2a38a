// CListenerList: the ordered listeners of one kind of event of an application device.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// Listeners are not owned. A listener removed while the list notifies is only marked, skipped for the
// rest of that walk and dropped when the outermost walk ends, so a listener may remove itself or
// another one from inside its notification. Listeners added during a walk are first told on the next.
// Main thread only.
template <class TListener>
class CListenerList
{
public:
    void Add(TListener* listener) { m_Nodes.push_back({listener, false}); }

    // Only the first entry of the listener goes; nothing happens when it is not in the list.
    void Remove(TListener* listener)
    {
        const auto node = std::find_if(m_Nodes.begin(), m_Nodes.end(),
                                       [listener](const SNode& n) { return n.listener == listener && !n.removed; });
        if (node == m_Nodes.end())
            return;
        if (m_Dispatching > 0)
            node->removed = true;
        else
            m_Nodes.erase(node);
    }

    // Calls notify(listener) for every listener in the order of adding.
    template <class TNotify>
    void Dispatch(TNotify&& notify)
    {
        ++m_Dispatching;
        const size_t count = m_Nodes.size();
        for (size_t i = 0; i < count; ++i) {
            if (!m_Nodes[i].removed)
                notify(*m_Nodes[i].listener);
        }
        if (--m_Dispatching == 0)
            std::erase_if(m_Nodes, [](const SNode& n) { return n.removed; });
    }

    // Marked listeners count until their walk has ended.
    int32_t GetCount() const { return int32_t(m_Nodes.size()); }

private:
    struct SNode
    {
        TListener* listener;
        bool removed;
    };

    std::vector<SNode> m_Nodes;
    int32_t m_Dispatching = 0;
};
