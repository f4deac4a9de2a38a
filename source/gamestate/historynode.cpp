// CHistoryNode and CHistoryBranch: dates, sorted children, date blocks and the recursive replay.
#include "source/gamestate/historynode.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/parser/parser.h"
#include "source/gamestate/history.h"
#include "source/main/gamelogchannel.h"

namespace {
std::atomic<int64_t> ConstructedNodes = 0;
const std::vector<CHistoryNode*> NoEntries;
}  // namespace

CHistoryNode::CHistoryNode()
{
    ++ConstructedNodes;
}

CHistoryNode::~CHistoryNode() = default;

int64_t CHistoryNode::GetConstructedCount()
{
    return ConstructedNodes.load();
}

void CHistoryNode::Execute(bool)
{
}

bool CHistoryNode::IsDated() const
{
    return m_Date.GetHours() != 0 && m_Date != Date_1_1_1;
}

void CHistoryNode::Reset()
{
    m_Date = Date_1_1_1;
}

const std::vector<CHistoryNode*>& CHistoryNode::GetEntries() const
{
    return NoEntries;
}

void CHistoryNode::AddEntry(CHistoryNode& entry)
{
    entry.SetDate(m_Date);
    InsertSorted(entry);
}

void InsertHistorySorted(std::vector<CHistoryNode*>& list, CHistoryNode& node)
{
    if (std::find(list.begin(), list.end(), &node) != list.end())
        return;
    auto after = list.end();
    while (after != list.begin() && (*std::prev(after))->GetDate() > node.GetDate())
        --after;
    list.insert(after, &node);
}

bool IsHistoryDateKey(const CString& text)
{
    int32_t points = 0;
    bool digitBefore = false;
    for (size_t index = 0; index < text.size(); ++index) {
        const unsigned char c = static_cast<unsigned char>(text[index]);
        if (c == '-' && index == 0)
            continue;
        if (c == '.') {
            if (!digitBefore)
                return false;
            ++points;
            digitBefore = false;
        } else if (std::isdigit(c) != 0) {
            digitBefore = true;
        } else {
            return false;
        }
    }
    return points == 2 && digitBefore;
}

bool ParseHistoryDate(const CString& text, CDate& date)
{
    date.Parse(text);
    // A date so far out that its count of hours wraps has no text that reads back as itself: a save would
    // move its entries to another day.
    CDate written = Date_1_1_1;
    written.Parse(date.ToString().c_str());
    return written == date;
}

CHistoryBranch::CHistoryBranch(CHistoryBranch* owner, bool ownsChildren) : m_Owner(owner), m_OwnsChildren(ownsChildren)
{
}

CHistoryBranch::~CHistoryBranch()
{
    if (m_OwnsChildren) {
        for (CHistoryNode* child : m_Children)
            delete child;
    }
}

void CHistoryBranch::Execute(bool forward)
{
    CHistory& history = CHistory::AccessInstance();
    auto run = [&history, forward](CHistoryNode* child) {
        history.SetDate(child->GetDate());
        child->Execute(forward);
    };
    if (forward)
        std::for_each(m_Children.begin(), m_Children.end(), run);
    else
        std::for_each(m_Children.rbegin(), m_Children.rend(), run);
}

void CHistoryBranch::SetDate(CDate date)
{
    if (!IsRoot()) {
        for (CHistoryNode* child : m_Children)
            child->SetDate(date);
    }
    SetOwnDate(date);
}

void CHistoryBranch::Reset()
{
    CHistoryNode::Reset();
    m_Children.clear();
}

void CHistoryBranch::InsertSorted(CHistoryNode& entry)
{
    if (std::find(m_Children.begin(), m_Children.end(), &entry) != m_Children.end())
        return;
    if (IsRoot() && entry.IsEmpty())
        entry.SetDate(Date_1_1_1);
    InsertHistorySorted(m_Children, entry);
}

CHistoryBranch& CHistoryBranch::GetRoot()
{
    CHistoryBranch* root = this;
    while (root->m_Owner != nullptr)
        root = root->m_Owner;
    return *root;
}

int32_t CHistoryBranch::ReadMember(CParser& parser, int32_t key)
{
    const CString text = parser.GetTokenText();
    if (!GetRoot().IsDateKey(text)) {
        CHistoryNode* entry = GetRoot().ReadEntry(parser, key);
        if (entry != nullptr)
            AddEntry(*entry);
        return 1;
    }
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        return parser.SkipValue();
    }
    if (!IsRoot()) {
        LOG_LINE(LOG_ERROR) << "Putting date entry within another date entry ==>'" << text << "'<==  for "
                            << GetRoot().GetKindName() << " in " << parser.GetFileName() << " at Line "
                            << parser.GetLexer().GetLine() << std::endl;
    }
    CDate date = Date_1_1_1;
    if (!ParseHistoryDate(text, date)) {
        LOG_LINE(LOG_ERROR) << "Date out of range ==>'" << text << "'<==  for " << GetRoot().GetKindName() << " in "
                            << parser.GetFileName() << " at Line " << parser.GetLexer().GetLine() << std::endl;
        return parser.SkipValue();
    }
    auto* block = new CHistoryBranch(this, true);
    block->SetOwnDate(date);
    const int32_t result = block->Read(parser);
    if (IsRoot())
        SetOwnDate(date);
    // A block keeps its own date whatever the branch it sits in.
    block->SetDate(date);
    if (IsRoot() && block->IsEmpty())
        block->SetOwnDate(Date_1_1_1);
    // Children of a block are appended in reading order by the block's own date.
    if (std::find(m_Children.begin(), m_Children.end(), block) == m_Children.end()) {
        if (IsRoot())
            InsertSorted(*block);
        else
            InsertHistorySorted(m_Children, *block);
    }
    return result;
}

void CHistoryBranch::DropEntriesAfter(CDate date)
{
    std::erase_if(m_Children, [this, date](CHistoryNode* child) {
        if (child->GetDate() <= date)
            return false;
        if (m_OwnsChildren)
            delete child;
        return true;
    });
}

bool CHistoryBranch::IsDateKey(const CString& text) const
{
    return IsHistoryDateKey(text);
}

CHistoryNode* CHistoryBranch::ReadEntry(CParser& parser, int32_t)
{
    parser.ReportUnexpected();
    return nullptr;
}
