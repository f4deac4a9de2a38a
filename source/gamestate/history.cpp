// CHistory: its folders and runs.
#include "source/gamestate/history.h"

#include "korvathlib/base/instanceholder.h"
#include "korvathlib/base/log/logline.h"
#include "source/directorysettings/contentfolder.h"
#include "source/main/gamelogchannel.h"

namespace {
CInstanceHolder<CHistory> HistoryHolder;
}  // namespace

CHistory& CHistory::Instance()
{
    return HistoryHolder.GetOrCreate([] { return new CHistory; });
}

CHistory* CHistory::AccessInstance()
{
    return HistoryHolder.Get();
}

void CHistory::Destroy()
{
    HistoryHolder.Install(nullptr);
}

CHistory::CHistory()
{
    Clear();
}

CHistory::~CHistory() = default;

void CHistory::Clear()
{
    m_Characters = std::make_unique<CEntries>(FOLDER_HISTORY_CHARACTERS);
    m_Titles = std::make_unique<CEntries>(FOLDER_HISTORY_TITLES);
    m_OffmapPowers = std::make_unique<CEntries>(FOLDER_HISTORY_OFFMAP_POWERS);
    m_Provinces = std::make_unique<CEntries>(FOLDER_HISTORY_PROVINCES);
    m_Wars = std::make_unique<CEntries>(FOLDER_HISTORY_WARS);
    m_Date = Date_1_1_1;
}

void CHistory::Load()
{
    for (CEntries* entries :
         {m_Characters.get(), m_Titles.get(), m_OffmapPowers.get(), m_Provinces.get(), m_Wars.get()})
        entries->Load();
}

void CHistory::ExecuteHistory(CDate from, CDate to)
{
    LOG_LINE(LOG_SETUP) << "History executed from " << from.ToString() << " to " << to.ToString() << std::endl;
    m_Date = to;
}

int32_t CHistory::GetEntryCount() const
{
    return m_Characters->GetCount() + m_Titles->GetCount() + m_OffmapPowers->GetCount() + m_Provinces->GetCount() +
           m_Wars->GetCount();
}
