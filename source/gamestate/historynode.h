// CHistoryNode: one dated object of the history: a root (one per character, province, title, offmap power
// or war), a date block of a history file, or an entry that changes the world when replayed.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"

class CHistoryNode : public CPersistent
{
public:
    CHistoryNode();
    ~CHistoryNode() override;

    // Every node ever constructed, for the history's statistics.
    static int64_t GetConstructedCount();

    virtual bool IsRoot() const { return false; }
    // The keyword id of the node's kind.
    virtual int32_t GetType() const { return KW_none; }
    // Entries apply (forward) or take back (backward) their effect; roots and blocks run their children.
    virtual void Execute(bool forward);
    // Character and title `effect` entries run their block once play begins.
    virtual void RunDeferred() {}
    // Entries of one date run in ascending priority.
    virtual int32_t Priority() const { return 0; }

    CDate GetDate() const { return m_Date; }
    // A block gives the date to its children too; a root keeps theirs.
    virtual void SetDate(CDate date) { m_Date = date; }
    void SetOwnDate(CDate date) { m_Date = date; }
    // Neither 0 nor 1.1.1: a writer keys such a child by its date.
    bool IsDated() const;
    // Date 1.1.1 again; roots and blocks also forget their children without deleting them.
    virtual void Reset();

    // Roots and blocks: the children in date order; entries: a shared empty list.
    virtual const std::vector<CHistoryNode*>& GetEntries() const;
    bool IsEmpty() const { return GetEntries().empty(); }
    // Gives the entry this node's date, then InsertSorted.
    void AddEntry(CHistoryNode& entry);
    virtual void InsertSorted(CHistoryNode&) {}

private:
    CDate m_Date = Date_1_1_1;
};

// Inserts the node after the last one not later than it, so that nodes of one date keep their order;
// nothing when it is listed already. Shared by history roots and the live histories they are handed to.
void InsertHistorySorted(std::vector<CHistoryNode*>& list, CHistoryNode& node);

// A root or a date block: it owns its children unless it is a live history that only refers to the
// nodes the history store owns.
class CHistoryBranch : public CHistoryNode
{
public:
    CHistoryBranch(CHistoryBranch* owner, bool ownsChildren);
    ~CHistoryBranch() override;

    bool IsRoot() const override { return m_Owner == nullptr; }
    void Execute(bool forward) override;
    void SetDate(CDate date) override;
    void Reset() override;
    const std::vector<CHistoryNode*>& GetEntries() const override { return m_Children; }
    // An entry without children of its own directly under a root carries 1.1.1, whatever the root's date.
    void InsertSorted(CHistoryNode& entry) override;

    // A key that is a date opens a date block; any other key is the root's entry reader's.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The root of this branch (itself for a root).
    CHistoryBranch& GetRoot();
    // Takes the children out without deleting them.
    void ReleaseChildren() { m_Children.clear(); }
    // Deletes (when owned) and forgets the children dated after the date.
    void DropEntriesAfter(CDate date);

protected:
    // One entry of the root's kind, read from the statement just read; null when the key is no entry
    // (the reader reported and skipped it).
    virtual CHistoryNode* ReadEntry(CParser& parser, int32_t key);
    // The kind's name in the nested-date line: "Character", "Province", "Title", "Offmap" or "War".
    virtual const char* GetKindName() const { return "History"; }
    // Whether a key of this root's files opens a date block; by default IsHistoryDateKey.
    virtual bool IsDateKey(const CString& text) const;

private:
    CHistoryBranch* m_Owner;
    bool m_OwnsChildren;
    std::vector<CHistoryNode*> m_Children;
};

// Whether a key text is a date: a number, a point, a number, a point and a number.
bool IsHistoryDateKey(const CString& text);
// Reads a date key of a history block into date; false for a date too far out to be written back as
// itself, which a reader refuses.
bool ParseHistoryDate(const CString& text, CDate& date);
