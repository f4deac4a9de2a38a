// CTitleHistory: the history root of one landed title, named by its file, and the reader of its entries.
#pragma once

#include "korvathlib/base/cstring.h"
#include "source/gamestate/historynode.h"

class CLandedTitle;

class CTitleHistory : public CHistoryBranch
{
public:
    explicit CTitleHistory(const CString& key) : CHistoryBranch(nullptr, true), m_Key(key) {}

    int32_t GetType() const override { return KW_landed_title; }
    const CString& GetKey() const { return m_Key; }
    // The title of the key; the null title when there is none.
    CLandedTitle& GetTitle() const;

protected:
    // holder and liege.
    CHistoryNode* ReadEntry(CParser& parser, int32_t key) override;
    const char* GetKindName() const override { return "Title"; }

private:
    CString m_Key;
};
