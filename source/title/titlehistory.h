// CTitleHistory: the dated history of one landed title (a history file's root, or a title's own), its date
// blocks, and the entries that change the title when replayed forwards and take the change back.
#pragma once

#include <vector>

#include "korvathlib/base/cstring.h"
#include "source/gamestate/historynode.h"

class CCharacter;
class CLandedTitle;

class CTitleHistory : public CHistoryBranch
{
public:
    // A file's root owns what it reads.
    explicit CTitleHistory(const CString& key) : CHistoryBranch(nullptr, true), m_Key(key) {}

    int32_t GetType() const override { return KW_landed_title; }
    const CString& GetKey() const { return m_Key; }
    // The title of the key; the null title when there is none.
    CLandedTitle& GetTitle() const;

    // A key whose leading integer is not 0 opens a date block; any other key is an entry.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // Every holder entry below the node, depth first in child order.
    static void CollectHolderEntries(const CHistoryNode& node, std::vector<const CHistoryNode*>& list);
    // The entry reader for this root and the date blocks below it; the date is the reading block's.
    CHistoryNode* ReadEntryFor(CParser& parser, int32_t key, CDate date);

protected:
    CHistoryNode* ReadEntry(CParser& parser, int32_t key) override;
    const char* GetKindName() const override { return "Title"; }

private:
    CString m_Key;
    // The date of the block whose entry is being read.
    CDate m_EntryDate = Date_1_1_1;
};

// One dated block of a title history: the entries of that date in reading order.
class CTitleHistoryDate : public CHistoryBranch
{
public:
    explicit CTitleHistoryDate(CHistoryBranch* owner) : CHistoryBranch(owner, true) {}
    int32_t GetType() const override { return KW_landed_title; }
    int32_t ReadMember(CParser& parser, int32_t key) override;
};

// The base of the dated entries: the key of the title they change, looked up at every use.
class CTitleHistoryEntry : public CHistoryNode
{
public:
    explicit CTitleHistoryEntry(const CString& key) : m_Key(key) {}
    const CString& GetKey() const { return m_Key; }
    // The title of the key, or the shared null title.
    CLandedTitle& GetTitle() const;

private:
    CString m_Key;
};

// holder: the character that takes the title at the entry's date (the null character vacates it), and how.
class CTitleHistoryHolder : public CTitleHistoryEntry
{
public:
    CTitleHistoryHolder(const CString& key, CCharacter& holder, int32_t acquisition);
    // The copy another title's history takes; what the original remembered is not copied.
    CTitleHistoryHolder(const CTitleHistoryHolder& other);

    int32_t GetType() const override { return KW_holder; }
    void Execute(bool forward) override;
    // A title's own history writes holder entries dated after 1.1.1 into saves.
    void WriteEntry(CScriptWriter& writer) const;

    CCharacter& GetHolder() const { return *m_Holder; }
    // The holder the entry found when it last ran forwards.
    const CCharacter& GetPrevious() const { return *m_Previous; }
    // The holder's id as saves write it; kept when the character itself is freed.
    uint32_t GetHolderId() const { return m_HolderId; }
    int32_t GetAcquisition() const { return m_Acquisition; }
    // The character is about to be freed: the entry lets go of it and keeps only its id.
    void ForgetCharacter(const CCharacter& character);

private:
    CCharacter* m_Holder;
    uint32_t m_HolderId;
    CCharacter* m_Previous;
    CDate m_PreviousChange = Date_1_1_1;
    int32_t m_Acquisition;
};
