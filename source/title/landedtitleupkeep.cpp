// Landed titles: claimants, the county's province, the title's own history and its single owner per node,
// history's laws, names, capital and tribute links.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/coamanager/coatofarmsmanager.h"
#include "source/coamanager/coatofarmstemplateset.h"
#include "source/dynasty/dynasty.h"
#include "source/government/government.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/titlehistory.h"

namespace {
// The government flag of nomadic governments.
constexpr uint8_t NomadicGovernment = 0x10;

// Every holder named by the node's holder entries is kept from the court clean-up. Marked when the entry
// reaches a title, never while a save is written: writing must change no character.
void MarkHolders(const CHistoryNode& node)
{
    std::vector<const CHistoryNode*> holders;
    if (node.GetType() == KW_holder)
        holders.push_back(&node);
    CTitleHistory::CollectHolderEntries(node, holders);
    for (const CHistoryNode* entry : holders) {
        if (const auto* holder = dynamic_cast<const CTitleHistoryHolder*>(entry); holder != nullptr) {
            if (holder->GetHolder().IsValid())
                holder->GetHolder().SetFlag(CHARACTER_IMMUNE_TO_PRUNING, true);
        }
    }
}
}  // namespace

void CLandedTitle::AddClaimant(CCharacter& character)
{
    if (IsValid() && IsLivingForTitles(character) && !m_Claimants.Contains(&character))
        m_Claimants.PushBack(&character);
}

void CLandedTitle::RemoveClaimant(const CCharacter& character)
{
    m_Claimants.Remove(&character);
}

void CLandedTitle::SetProvince(uint16_t province)
{
    m_Province = province;
    if (province == 0)
        return;
    const CMap* map = CMap::AccessInstance();
    if (map != nullptr && int32_t(province) < map->GetProvinceCount())
        m_Name = map->GetProvince(province).GetName();
}

CTitleHistory& CLandedTitle::AccessOwnHistory()
{
    if (m_OwnHistory == nullptr)
        m_OwnHistory = std::make_unique<CTitleHistory>(GetKey());
    return *m_OwnHistory;
}

void CLandedTitle::ClearHistory()
{
    m_History.clear();
    m_OwnHistory.reset();
}

bool CLandedTitle::OwnsHistoryNode(const CHistoryNode& node) const
{
    if (m_OwnHistory == nullptr)
        return false;
    const std::vector<CHistoryNode*>& owned = m_OwnHistory->GetEntries();
    return std::find(owned.begin(), owned.end(), &node) != owned.end();
}

void CLandedTitle::AddHistoryEntry(CHistoryNode& entry)
{
    if (!IsValid())
        return;
    InsertHistorySorted(m_History, entry);
    MarkHolders(entry);
}

void CLandedTitle::AddHistoryEntry(std::unique_ptr<CHistoryNode> entry, CDate date)
{
    if (!IsValid() || entry == nullptr)
        return;
    CTitleHistory& own = AccessOwnHistory();
    // The block of the date is reused only when this title made it: a block of the history store is the
    // store's, and an entry put there would have two owners.
    CHistoryNode* block = nullptr;
    if (!m_History.empty() && m_History.back()->GetDate() == date && OwnsHistoryNode(*m_History.back()) &&
        dynamic_cast<CTitleHistoryDate*>(m_History.back()) != nullptr)
        block = m_History.back();
    const bool created = block == nullptr;
    if (created) {
        block = new CTitleHistoryDate(&own);
        block->SetDate(date);
    }
    own.SetOwnDate(date);
    CHistoryNode& added = *entry.release();
    block->AddEntry(added);
    if (created)
        own.InsertSorted(*block);
    InsertHistorySorted(m_History, *block);
    block->SetDate(date);
    MarkHolders(added);
}

void CLandedTitle::ForgetHistory()
{
    std::erase_if(m_History, [this](const CHistoryNode* node) { return !OwnsHistoryNode(*node); });
}

int32_t CLandedTitle::GetMemoryUsage() const
{
    // Fixed amounts per entry of the other lists and per name.
    constexpr size_t PerEntry = 16;
    constexpr size_t PerName = 32;
    size_t bytes = sizeof(CLandedTitle);
    bytes += (m_DeJureVassals.capacity() + m_DeFactoVassals.capacity()) * sizeof(CLandedTitle*);
    if (m_Holding != nullptr && m_Holding->IsValid())
        bytes += sizeof(CSettlement);
    bytes +=
        PerEntry * (m_LineOfSuccession.size() + m_Nominations.size() + m_LawVotes.size() + m_SuccessionElectors.size() +
                    m_Successors.size() + m_Laws.size() + m_CouncilVoting.size() + m_Army.size() + m_History.size() +
                    m_Previous.size() + m_TributeSuzerains.size() + size_t(m_Claimants.GetCount()));
    bytes += PerName * (m_HistoricalLaws.size() + m_QueuedLaws.size() + m_HistoryGovernments.size() +
                        m_Hereditary.size() + m_CultureNames.size() + 6);
    return int32_t(std::min<size_t>(bytes, size_t(INT32_MAX)));
}

std::vector<const CHistoryNode*> CLandedTitle::CollectHolderEntries() const
{
    std::vector<const CHistoryNode*> holders;
    for (const CHistoryNode* child : m_History) {
        if (child->GetType() == KW_holder)
            holders.push_back(child);
        CTitleHistory::CollectHolderEntries(*child, holders);
    }
    return holders;
}

void CLandedTitle::ReadHistory(CParser& parser)
{
    CTitleHistory& own = AccessOwnHistory();
    const std::vector<CHistoryNode*> before = own.GetEntries();
    own.Read(parser);
    for (CHistoryNode* child : own.GetEntries()) {
        if (std::find(before.begin(), before.end(), child) == before.end()) {
            InsertHistorySorted(m_History, *child);
            MarkHolders(*child);
        }
    }
}

void CLandedTitle::AddHistoryBlock(const CLandedTitle& source)
{
    if (!IsValid() || &source == this)
        return;
    ClearHistory();
    for (CHistoryNode* child : source.m_History) {
        if (!source.OwnsHistoryNode(*child)) {
            // The store's node: both titles refer to it, the store frees it.
            InsertHistorySorted(m_History, *child);
            MarkHolders(*child);
            continue;
        }
        // The other title's own node: this title keeps copies of its holder entries, the only entries a
        // title makes or reads from a save.
        const CTitleHistoryHolder* bare = dynamic_cast<const CTitleHistoryHolder*>(child);
        const std::vector<CHistoryNode*> entries =
            bare != nullptr ? std::vector<CHistoryNode*>{child} : child->GetEntries();
        for (const CHistoryNode* entry : entries) {
            if (const auto* holder = dynamic_cast<const CTitleHistoryHolder*>(entry); holder != nullptr) {
                auto copy = std::make_unique<CTitleHistoryHolder>(*holder);
                AddHistoryEntry(std::move(copy), child->GetDate());
            }
        }
    }
}

void CLandedTitle::CopyHistory(const CLandedTitle& source, bool merge)
{
    if (!IsValid() || !source.IsValid() || &source == this)
        return;
    AddHistoryBlock(source);
    if (!merge) {
        m_Previous = source.m_Previous;
        return;
    }
    for (uint32_t id : source.m_Previous) {
        if (std::find(m_Previous.begin(), m_Previous.end(), id) == m_Previous.end())
            m_Previous.push_back(id);
    }
}

void CLandedTitle::AddHistoricalLaw(const CString& key)
{
    if (std::find(m_HistoricalLaws.begin(), m_HistoricalLaws.end(), key) == m_HistoricalLaws.end())
        m_HistoricalLaws.push_back(key);
}

void CLandedTitle::RemoveHistoricalLaw(const CString& key)
{
    std::erase(m_HistoricalLaws, key);
}

void CLandedTitle::AddHistoryGovernment(const CString& key)
{
    if (std::find(m_HistoryGovernments.begin(), m_HistoryGovernments.end(), key) == m_HistoryGovernments.end())
        m_HistoryGovernments.push_back(key);
}

void CLandedTitle::RemoveHistoryGovernment(const CString& key)
{
    std::erase(m_HistoryGovernments, key);
}

void CLandedTitle::SetAdjective(const CString& key)
{
    m_Adjective = key;
    m_LocalisedAdjective = !key.empty() && HasLocalization(key) ? Localize(key) : key;
}

void CLandedTitle::SetCapitalFromHistory(uint16_t capital)
{
    m_Capital = capital;
    if (m_FileCapital == NoFileCapital && HasFlag(TITLE_FLAG_CAPITAL_READ))
        m_FileCapital = capital;
}

void CLandedTitle::SetHoldingDynasty(CDynasty& dynasty)
{
    m_HoldingDynasty = &dynasty;
    if (dynasty.IsValid())
        m_Name = dynasty.GetName();
    SetFlag(TITLE_FLAG_HISTORY_VACANT, !dynasty.IsValid());
}

CFixedPoint64 CLandedTitle::GetTributePercentage(const CLandedTitle& suzerain) const
{
    for (size_t index = 0; index < m_TributeSuzerains.size(); ++index) {
        if (m_TributeSuzerains[index] == &suzerain)
            return m_TributeValues[index];
    }
    return CFixedPoint64();
}

int32_t CLandedTitle::GetTributeType(const CLandedTitle& suzerain) const
{
    for (size_t index = 0; index < m_TributeSuzerains.size(); ++index) {
        if (m_TributeSuzerains[index] == &suzerain)
            return m_TributeTypes[index];
    }
    return KW_none;
}

void CLandedTitle::SetTributeSuzerain(CLandedTitle& suzerain, CFixedPoint64 percentage, int32_t type)
{
    if (!IsValid() || !suzerain.IsValid() || &suzerain == this)
        return;
    for (size_t index = 0; index < m_TributeSuzerains.size(); ++index) {
        if (m_TributeSuzerains[index] == &suzerain) {
            m_TributeValues[index] = percentage;
            m_TributeTypes[index] = type;
            return;
        }
    }
    m_TributeSuzerains.push_back(&suzerain);
    m_TributeValues.push_back(percentage);
    m_TributeTypes.push_back(type);
    suzerain.m_TributaryTitles.push_back(this);
}

void CLandedTitle::ClearTributeSuzerain(CLandedTitle& suzerain)
{
    for (size_t index = 0; index < m_TributeSuzerains.size(); ++index) {
        if (m_TributeSuzerains[index] != &suzerain)
            continue;
        m_TributeSuzerains.erase(m_TributeSuzerains.begin() + std::ptrdiff_t(index));
        m_TributeValues.erase(m_TributeValues.begin() + std::ptrdiff_t(index));
        m_TributeTypes.erase(m_TributeTypes.begin() + std::ptrdiff_t(index));
        std::erase(suzerain.m_TributaryTitles, this);
        return;
    }
}

bool CLandedTitle::KeepsCoatOfArms() const
{
    if (HasFlag(TITLE_FLAG_NOMAD))
        return true;
    return IsDynamic() && m_Tier == TITLE_TIER_EMPIRE && m_Holder->IsValid() &&
           (m_Holder->GetGovernment().GetFlags() & NomadicGovernment) != 0;
}

void CLandedTitle::RegenerateCoatOfArms()
{
    if (!IsValid() || KeepsCoatOfArms())
        return;
    const CReligion& religion = m_Holder->IsValid() ? m_Holder->GetReligion() : m_CoatOfArms.GetReligion();
    if (m_Tier != TITLE_TIER_BARONY && !HasFlag(TITLE_FLAG_TEMPORARY) && !HasFlag(TITLE_FLAG_CUSTOM_GRAPHICS) &&
        religion.IsValid() && religion.HasCoatOfArmsOnBaronyOnly())
        return;
    CCoatOfArmsManager& manager = CCoatOfArmsManager::Instance();
    // Without template sets nothing could replace the arms.
    if (manager.GetTemplateSets().empty())
        return;
    if (m_CoatOfArms.IsSet()) {
        const CCoatOfArmsTemplateSet* set = manager.FindTemplateSet(religion);
        if (set != nullptr && size_t(m_CoatOfArms.GetTemplate()) < set->GetTemplateNames().size())
            return;
    }
    m_CoatOfArms = manager.GenerateCoatOfArms(GetId(), religion, false, false);
    m_CoatOfArmsRefresh = true;
}

void CLandedTitle::InheritFromBaseTitle(CLandedTitle& base)
{
    if (!IsValid())
        return;
    m_BaseTitle = &base == this ? &GetNullTitle() : &base;
    m_SetCoa = base.m_SetCoa;
    SetName(base.GetName(), false);
    m_Color = base.m_Color;
    m_Colors[0] = base.m_Color;
}
