// CHistory: the dated history of characters, titles, offmap powers, provinces and wars that builds the
// world of a new campaign.
#pragma once

#include <memory>

#include "korvathlib/date.h"
#include "source/directorysettings/folderdatabase.h"

// Created on first use. Loaded on a loading thread, run on the thread that sets the world up; never by
// two at once.
class CHistory
{
public:
    using CEntries = CFolderDatabase<CPendingScriptEntry>;

    // The history, created empty when there is none.
    static CHistory& Instance();
    // Null when there is none.
    static CHistory* AccessInstance();
    static void Destroy();

    CHistory();
    CHistory(const CHistory&) = delete;
    CHistory& operator=(const CHistory&) = delete;
    ~CHistory();

    // Forgets every entry read.
    void Clear();
    // The files of history/characters, history/titles, history/offmap_powers, history/provinces (one file
    // per province) and history/wars. Each file's entries are known by their keys; their dated blocks come
    // with the history's own reader.
    void Load();
    // Applies the entries dated from the first date up to the second to the world, with the history's date
    // following them; the history's date is the second date afterwards. Logged on the setup channel.
    void ExecuteHistory(CDate from, CDate to);

    // The date new characters of the history are born at while it runs.
    CDate GetDate() const { return m_Date; }
    // The entries read, of all five folders.
    int32_t GetEntryCount() const;

private:
    std::unique_ptr<CEntries> m_Characters;
    std::unique_ptr<CEntries> m_Titles;
    std::unique_ptr<CEntries> m_OffmapPowers;
    std::unique_ptr<CEntries> m_Provinces;
    std::unique_ptr<CEntries> m_Wars;
    CDate m_Date = Date_1_1_1;
};
