// CHistory: loading the history folders, the sorted flat list, the replay and the hand-over to the world.
#include "source/gamestate/history.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "korvathlib/base/instanceholder.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/character/character.h"
#include "source/character/characterhistory.h"
#include "source/character_manager/charactermanager.h"
#include "source/defines/defines.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/directorysettings.h"
#include "source/directorysettings/scriptfolder.h"
#include "source/gamerules.h"
#include "source/gamesettings.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/recordpools.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/offmap_history/offmaphistory.h"
#include "source/offmap_history/offmappower.h"
#include "source/orvelidler/orvelidler.h"
#include "source/province/province.h"
#include "source/province/provincehistory.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/technology/technologydatabase.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titlehistory.h"
#include "source/war/war.h"
#include "source/war/warhistory.h"

namespace {
CInstanceHolder<CHistory> HistoryHolder;

// The last '/'-separated component of the path without its last four characters (".txt").
CString BaseName(const CString& path)
{
    const size_t slash = path.rfind('/');
    CString name = slash == CString::npos ? path : CString(path.substr(slash + 1));
    return name.size() >= 4 ? CString(name.substr(0, name.size() - 4)) : CString();
}

// The province id a file of history/provinces is for: its name begins with the id and " - "; -1 otherwise.
int32_t ProvinceIdOfFile(const CString& path)
{
    const CString name = BaseName(path);
    size_t digits = 0;
    while (digits < name.size() && digits < 9 && std::isdigit(static_cast<unsigned char>(name[digits])) != 0)
        ++digits;
    if (digits == 0 || name.compare(digits, 3, " - ") != 0)
        return -1;
    return std::atoi(name.substr(0, digits).c_str());
}

CCharacterManager* GetCharacterManager()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    return state != nullptr ? &state->GetCharacterManager() : nullptr;
}
}  // namespace

CHistory& CHistory::AccessInstance()
{
    return HistoryHolder.GetOrCreate([] { return new CHistory; });
}

CHistory* CHistory::GetInstance()
{
    return HistoryHolder.Get();
}

void CHistory::Destroy()
{
    if (CHistory* history = HistoryHolder.Get())
        history->Clear();
    HistoryHolder.Install(nullptr);
}

CHistory::CHistory() = default;

CHistory::~CHistory()
{
    Clear();
}

void CHistory::ForgetLiveHistories()
{
    if (CMap* map = CMap::AccessInstance()) {
        for (const std::unique_ptr<CProvince>& province : map->GetProvinces())
            province->ForgetHistory();
    }
    if (CTitleDatabase* titles = CTitleDatabase::AccessInstance()) {
        for (CLandedTitle* title : titles->GetTitles())
            title->ForgetHistory();
    }
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
        state->GetRecordPools().GetOffmapPowers().ForEach([](COffmapPower& power) { power.ForgetHistory(); });
}

void CHistory::Clear()
{
    ForgetLiveHistories();
    m_Entries.clear();
    m_DeferredEffects.clear();
    m_Provinces.clear();
    m_Titles.clear();
    m_Offmaps.clear();
    m_Characters.clear();
    m_ActiveWars.clear();
    m_InactiveWars.clear();
    m_WarHistories.clear();
    // No title, and no list of the manager, keeps a character that goes.
    CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    CCharacterManager* manager = GetCharacterManager();
    for (const std::unique_ptr<CCharacter>& character : m_HistoricalCharacters) {
        if (titles != nullptr)
            titles->ClearHolder(*character);
        if (manager != nullptr)
            manager->RemoveCharacter(*character);
    }
    m_HistoricalCharacters.clear();
    m_Running = false;
    m_Date = Date_1_1_1;
}

void CHistory::LoadHistory()
{
    if (CCharacterManager* manager = GetCharacterManager())
        manager->Clear();
    ReadScriptFolder(FOLDER_HISTORY_CHARACTERS, [this](CParser& parser) { ReadHistoricalCharacters(parser); });
    LoadProvinceHistories();
    LoadTitleHistories();
    LoadOffmapHistories();
    LoadWarHistories();
    FlattenEntries();
    SortEntries();
}

void CHistory::RemoveRootEntries(const CHistoryNode& root)
{
    std::vector<const CHistoryNode*> nodes{&root};
    for (size_t index = 0; index < nodes.size(); ++index) {
        for (const CHistoryNode* child : nodes[index]->GetEntries())
            nodes.push_back(child);
    }
    std::sort(nodes.begin(), nodes.end());
    std::erase_if(m_Entries,
                  [&nodes](const CHistoryNode* node) { return std::binary_search(nodes.begin(), nodes.end(), node); });
}

void CHistory::ReadHistoricalCharacters(CParser& parser)
{
    CLexer& lexer = parser.GetLexer();
    while (lexer.Peek().GetKind() != TOKEN_END && lexer.Peek().GetKind() != TOKEN_CLOSE_BRACE) {
        parser.ReadAssignment();
        const int32_t id = std::atoi(parser.GetTokenText().c_str());
        if (id <= 0) {
            // {66, 0} is the null character's identity: such a block makes no character.
            LOG_LINE(LOG_ERROR) << "Out of bounds character ID. " << parser.GetLocation() << std::endl;
            parser.SkipValue();
            continue;
        }
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
            continue;
        }
        const CPersistentId identity(CHARACTER_ID_TYPE, uint32_t(id));
        auto old = std::find_if(m_Characters.begin(), m_Characters.end(),
                                [id](const auto& root) { return root->GetCharacter().GetId() == uint32_t(id); });
        if (old != m_Characters.end()) {
            // The later definition replaces the earlier one completely: its entries leave the flat list, and
            // the character starts again from its defaults.
            LOG_LINE(LOG_ERROR) << "Duplicate Historical Character! ID:" << id << std::endl;
            CCharacter& previous = (*old)->GetCharacter();
            RemoveRootEntries(**old);
            if (CCharacterManager* manager = GetCharacterManager())
                manager->RemoveCharacter(previous);
            std::erase_if(m_HistoricalCharacters, [&previous](const auto& owned) { return owned.get() == &previous; });
        } else if (CCharacter::Find(identity).IsValid()) {
            // A full character that no history made keeps its identity; the block is consumed.
            LOG_LINE(LOG_ERROR) << "Historical character ID:" << id << " is taken by another character"
                                << parser.GetLocation() << std::endl;
            parser.SkipValue();
            continue;
        }
        auto character = std::make_unique<CCharacter>(false, false);
        character->SetFlag(CHARACTER_HISTORICAL, true);
        character->AssignIdentity(identity);
        character->EnsureRulerDataWithBirthday();
        if (CCharacterManager* manager = GetCharacterManager())
            manager->AddInactiveCharacter(*character);
        auto root = std::make_unique<CCharacterHistory>(*character);
        root->Read(parser);
        m_Entries.push_back(root.get());
        m_HistoricalCharacters.push_back(std::move(character));
        if (old != m_Characters.end())
            *old = std::move(root);
        else
            m_Characters.push_back(std::move(root));
    }
}

void CHistory::LoadProvinceHistories()
{
    CMap* map = CMap::AccessInstance();
    const int32_t count = map != nullptr ? map->GetProvinceCount() : 0;
    for (int32_t id = 0; id < count; ++id) {
        m_Provinces.push_back(std::make_unique<CProvinceHistory>(uint16_t(id)));
        m_Entries.push_back(m_Provinces.back().get());
    }
    // A province's file is the one whose name begins with its id, whatever the language of its name.
    std::map<int32_t, CString> files;
    std::vector<CString> listed;
    ListDirectoryFiles(listed, FOLDER_HISTORY_PROVINCES, ".txt");
    for (const CString& path : listed) {
        const int32_t id = ProvinceIdOfFile(path);
        if (id >= 1 && id < count)
            files.emplace(id, path);
    }
    for (int32_t id = 1; id < count; ++id) {
        const CProvinceTemplate* provinceTemplate = map->GetTemplate(id);
        if (provinceTemplate == nullptr || provinceTemplate->GetName().empty())
            continue;
        if (auto file = files.find(id); file != files.end()) {
            ReadScriptFile(file->second, [this, id](CParser& parser) { m_Provinces[size_t(id)]->Read(parser); });
        } else if (!map->IsSeaZone(id) && !map->IsMajorRiver(id)) {
            LOG_LINE(LOG_ERROR) << "No history file found for province #" << id
                                << ", expected file was: history/provinces/" << id << " - "
                                << provinceTemplate->GetName() << ".txt" << std::endl;
        }
    }
}

void CHistory::LoadTitleHistories()
{
    std::vector<CString> files;
    ListDirectoryFiles(files, FOLDER_HISTORY_TITLES, ".txt");
    for (const CString& path : files) {
        m_Titles.push_back(std::make_unique<CTitleHistory>(BaseName(path)));
        CTitleHistory& root = *m_Titles.back();
        ReadScriptFile(path, [&root](CParser& parser) { root.Read(parser); });
        m_Entries.push_back(&root);
    }
}

void CHistory::LoadOffmapHistories()
{
    std::vector<CString> files;
    ListDirectoryFiles(files, FOLDER_HISTORY_OFFMAP_POWERS, ".txt");
    for (const CString& path : files) {
        int32_t power = 0;
        try {
            power = int32_t(GetOrAddTokenId(BaseName(path)));
        } catch (const std::runtime_error& error) {
            LOG_LINE(LOG_ERROR) << "Offmap history " << path << ": " << error.what() << std::endl;
            continue;
        }
        m_Offmaps.push_back(std::make_unique<COffmapHistory>(power));
        COffmapHistory& root = *m_Offmaps.back();
        ReadScriptFile(path, [&root](CParser& parser) { root.Read(parser); });
        m_Entries.push_back(&root);
    }
}

void CHistory::LoadWarHistories()
{
    std::vector<CString> files;
    ListDirectoryFiles(files, FOLDER_HISTORY_WARS, ".txt");
    for (const CString& path : files) {
        auto war = std::make_unique<CWar>();
        auto root = std::make_unique<CWarHistory>(*war);
        ReadScriptFile(path, [&root](CParser& parser) { root->Read(parser); });
        LOG_LINE(LOG_SETUP) << "History loaded for War #" << path << " entries = " << root->GetEntries().size()
                            << std::endl;
        AddWar(std::move(war), std::move(root));
    }
}

void CHistory::AddWar(std::unique_ptr<CWar> war, std::unique_ptr<CWarHistory> root)
{
    war->SetHistory(root.get());
    m_Entries.push_back(root.get());
    m_WarHistories.push_back(std::move(root));
    m_InactiveWars.push_back(std::move(war));
}

void CHistory::FlattenEntries()
{
    std::vector<CHistoryNode*> leaves;
    leaves.reserve(m_Entries.size());
    std::vector<CHistoryNode*> pending;
    for (CHistoryNode* node : m_Entries) {
        // Depth first in child order, without recursion: a deep file must not exhaust the stack.
        pending.assign(1, node);
        while (!pending.empty()) {
            CHistoryNode* next = pending.back();
            pending.pop_back();
            const std::vector<CHistoryNode*>& children = next->GetEntries();
            if (children.empty()) {
                if (!next->IsRoot())
                    leaves.push_back(next);
            } else {
                pending.insert(pending.end(), children.rbegin(), children.rend());
            }
        }
    }
    m_Entries = std::move(leaves);
}

void CHistory::SortEntries()
{
    std::stable_sort(m_Entries.begin(), m_Entries.end(), [](const CHistoryNode* a, const CHistoryNode* b) {
        if (a->GetDate() != b->GetDate())
            return a->GetDate() < b->GetDate();
        return a->Priority() < b->Priority();
    });
}

void CHistory::ExecuteHistory(CDate from, CDate to)
{
    m_Running = true;
    m_Date = from;
    const CCurrentGameState* state = CCurrentGameState::AccessInstance();
    COrvelIdler* view = state != nullptr ? state->GetInterface() : nullptr;
    if (from != to) {
        LOG_LINE(LOG_GAME) << "Executing History from " << from.ToString() << " to  " << to.ToString() << std::endl;
        const int32_t last = int32_t(m_Entries.size()) - 1;
        if (from < to) {
            for (int32_t index = 0; index <= last; ++index) {
                CHistoryNode& entry = *m_Entries[size_t(index)];
                if (from < entry.GetDate() && entry.GetDate() <= to) {
                    m_Date = entry.GetDate();
                    entry.Execute(true);
                }
                if (view != nullptr)
                    view->OnHistoryProgress(index, last);
            }
        } else {
            for (int32_t index = last; index >= 0; --index) {
                CHistoryNode& entry = *m_Entries[size_t(index)];
                if (to < entry.GetDate() && entry.GetDate() <= from) {
                    m_Date = entry.GetDate();
                    entry.Execute(false);
                }
                if (view != nullptr)
                    view->OnHistoryProgress(last - index, last);
            }
        }
        UpdateWarLists();
        const int32_t year = (to.GetHours() - CDate::YearZero) / CDate::HoursPerDay / CDate::DaysPerYear;
        if (year >= NDefines::NTechnology::DONT_EXECUTE_TECH_BEFORE)
            CTechnologyDatabase::Instance().ApplySeeds(year);
    }
    if (CCurrentGameState* state = CCurrentGameState::AccessInstance())
        state->ApplyHistoryToProvinces();
    if (CTitleDatabase* titles = CTitleDatabase::AccessInstance()) {
        const int32_t option = CGameSettings::Instance()->GetGameRules().GetOption(FindTokenId("dynasty_title_names"));
        if (option < 0 || option != FindTokenId("off"))
            titles->RefreshDynastyTitleNames();
    }
    // Before play the history's characters are still inactive: they follow their employers too.
    if (CCharacterManager* manager = GetCharacterManager()) {
        for (const std::vector<CCharacter*>* list : {&manager->GetCharacters(), &manager->GetInactiveCharacters()}) {
            for (CCharacter* character : *list)
                character->SetLiege(character->ComputeLiege());
        }
    }
    m_Running = false;
    m_Date = CDate::FromHours(0);
    if (view != nullptr)
        view->OnHistoryExecuted();
}

void CHistory::UpdateWarLists()
{
    std::vector<std::unique_ptr<CWar>> started;
    std::erase_if(m_InactiveWars, [&started](std::unique_ptr<CWar>& war) {
        if (!war->HasAttackers() || !war->HasDefenders())
            return false;
        started.push_back(std::move(war));
        return true;
    });
    std::erase_if(m_ActiveWars, [this](std::unique_ptr<CWar>& war) {
        if (war->HasAttackers() && war->HasDefenders())
            return false;
        m_InactiveWars.push_back(std::move(war));
        return true;
    });
    for (std::unique_ptr<CWar>& war : started)
        m_ActiveWars.push_back(std::move(war));
}

void CHistory::AddDeferredEffect(CHistoryNode& entry)
{
    if (std::find(m_DeferredEffects.begin(), m_DeferredEffects.end(), &entry) == m_DeferredEffects.end())
        m_DeferredEffects.push_back(&entry);
}

void CHistory::RemoveDeferredEffect(CHistoryNode& entry)
{
    std::erase(m_DeferredEffects, &entry);
}

void CHistory::RunDeferredEffects(bool fromSave)
{
    // An effect may register or unregister others while it runs: walk a copy, then forget them all.
    if (!fromSave) {
        const std::vector<CHistoryNode*> effects = m_DeferredEffects;
        for (CHistoryNode* entry : effects)
            entry->RunDeferred();
    }
    m_DeferredEffects.clear();
}

std::unique_ptr<CWar> CHistory::RemoveWar(const CWar& war)
{
    for (auto* list : {&m_ActiveWars, &m_InactiveWars}) {
        auto found = std::find_if(list->begin(), list->end(), [&war](const auto& held) { return held.get() == &war; });
        if (found != list->end()) {
            std::unique_ptr<CWar> taken = std::move(*found);
            list->erase(found);
            return taken;
        }
    }
    return nullptr;
}

void CHistory::ApplyToWorld(CDate date)
{
    if (CCharacterManager* manager = GetCharacterManager())
        manager->SetUpForPlay(date);
    CMap* map = CMap::AccessInstance();
    for (size_t id = 0; id < m_Provinces.size(); ++id) {
        if (map == nullptr || int32_t(id) >= map->GetProvinceCount())
            break;
        CProvince& province = map->GetProvince(int32_t(id));
        for (CHistoryNode* child : m_Provinces[id]->GetEntries()) {
            if (child->GetDate() <= date)
                province.AddHistoryEntry(*child);
        }
    }
    for (const std::unique_ptr<CTitleHistory>& root : m_Titles) {
        CLandedTitle& title = root->GetTitle();
        // The shared null title is read-only: a history for no title stays with the store.
        if (!title.IsValid())
            continue;
        for (CHistoryNode* child : root->GetEntries()) {
            if (child->GetDate() <= date)
                title.AddHistoryEntry(*child);
        }
    }
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr)
        return;
    CRecordPool<COffmapPower>& powers = state->GetRecordPools().GetOffmapPowers();
    for (const std::unique_ptr<COffmapHistory>& root : m_Offmaps) {
        // The null power is read-only: a history of a power the world lacks stays with the store.
        COffmapPower* power = nullptr;
        powers.ForEach([&power, &root](COffmapPower& candidate) {
            if (power == nullptr && candidate.GetTypeId() == root->GetPower())
                power = &candidate;
        });
        if (power == nullptr)
            continue;
        for (CHistoryNode* child : root->GetEntries()) {
            if (child->GetDate() <= date)
                power->AddHistoryEntry(*child);
        }
    }
    for (const std::unique_ptr<CWar>& war : m_InactiveWars) {
        if (war->GetStartDate() <= date)
            state->RememberEndedWarName(war->GetName());
    }
    const CDate today = state->GetCurrentDate();
    for (std::unique_ptr<CWar>& war : m_ActiveWars) {
        // The war takes its past with it: the store no longer replays it, and what is still to come of it
        // is dropped.
        auto root = std::find_if(m_WarHistories.begin(), m_WarHistories.end(),
                                 [&war](const auto& history) { return history.get() == war->GetHistory(); });
        if (root != m_WarHistories.end()) {
            RemoveRootEntries(**root);
            (*root)->DropEntriesAfter(today);
            war->AdoptHistory(std::move(*root));
            m_WarHistories.erase(root);
        }
        state->AddActiveWar(std::move(war));
    }
    m_ActiveWars.clear();
}
