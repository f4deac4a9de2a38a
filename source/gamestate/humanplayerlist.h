// CHumanPlayerList: the human players of the world state in joining order, with removal that waits while
// the list is walked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CHumanPlayer;

class CHumanPlayerList
{
public:
    using Records = std::vector<std::unique_ptr<CHumanPlayer>>;

    // Marks the list as walked for its life: removals during it only mark their record, and the last walk
    // to end takes the marked records out. Walks nest.
    class CWalk
    {
    public:
        explicit CWalk(CHumanPlayerList& list) : m_List(list) { ++m_List.m_Walkers; }
        CWalk(const CWalk&) = delete;
        CWalk& operator=(const CWalk&) = delete;
        ~CWalk() { m_List.EndWalk(); }

    private:
        CHumanPlayerList& m_List;
    };

    CHumanPlayerList();
    CHumanPlayerList(const CHumanPlayerList&) = delete;
    CHumanPlayerList& operator=(const CHumanPlayerList&) = delete;
    ~CHumanPlayerList();

    // Appends a copy of the record; returns the copy.
    CHumanPlayer& Append(const CHumanPlayer& record);
    // The first record of the machine that is not marked for removal, or null.
    CHumanPlayer* Find(int32_t machineId) const;
    // Removes the first record of the machine, or only marks it while the list is walked; false when no
    // record has the machine.
    bool Remove(int32_t machineId);
    // Every record; while the list is walked they are only marked.
    void Clear();

    bool IsBeingWalked() const { return m_Walkers != 0; }
    // Records marked for removal are still counted and iterated; walkers skip them.
    size_t size() const { return m_Records.size(); }
    bool empty() const { return m_Records.empty(); }
    Records::const_iterator begin() const { return m_Records.begin(); }
    Records::const_iterator end() const { return m_Records.end(); }
    const std::unique_ptr<CHumanPlayer>& front() const { return m_Records.front(); }

private:
    void EndWalk();

    Records m_Records;
    int32_t m_Walkers = 0;
};
