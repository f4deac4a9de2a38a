// Title history: reading date blocks and entries, and each entry's change of its title forwards and back.
#include "source/title/titlehistory.h"

#include <algorithm>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character/charrealmblock.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/history.h"
#include "source/government/government.h"
#include "source/main/gamelogchannel.h"
#include "source/script/flagregistry.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"
#include "source/title/titledatabase.h"

namespace {

CLandedTitle& HistoryTitle(const CString& key)
{
    return key.empty() ? GetNullTitle() : CTitleDatabase::Instance().FindLandedTitle(key);
}

CCharacter& HistoryCharacter(uint32_t id)
{
    return CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id));
}

// Without ruler data, a realm block or any title the character gets the placeholder government.
void GivePlaceholderGovernmentIfLandless(CCharacter& character)
{
    if (!character.IsValid())
        return;
    const CCharRealmBlock* block = character.GetRealmBlock();
    if (character.GetRulerData() == nullptr || block == nullptr || block->m_Demesne->GetTitles().empty())
        character.SetGovernment(GetNullGovernment());
}

void ReadDateBlock(CHistoryBranch& reader, CParser& parser)
{
    const CString text = parser.GetTokenText();
    if (!reader.IsRoot()) {
        LOG_LINE(LOG_ERROR) << "Putting date entry within another date entry ==>'" << text << "'<==  for Title in "
                            << parser.GetFileName() << " at Line " << parser.GetLexer().GetLine() << std::endl;
    }
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        parser.SkipValue();
        return;
    }
    CDate date = Date_1_1_1;
    if (!ParseHistoryDate(text, date)) {
        LOG_LINE(LOG_ERROR) << "Date out of range ==>'" << text << "'<==  for Title in " << parser.GetFileName()
                            << " at Line " << parser.GetLexer().GetLine() << std::endl;
        parser.SkipValue();
        return;
    }
    auto* block = new CTitleHistoryDate(&reader);
    block->SetDate(date);
    block->Read(parser);
    reader.SetDate(date);
    block->SetDate(reader.GetDate());
    const size_t before = reader.GetEntries().size();
    reader.InsertSorted(*block);
    // A branch takes a node once; one that is not taken is not owned by anyone.
    if (reader.GetEntries().size() == before)
        delete block;
}

int32_t ReadTitleHistoryKey(CHistoryBranch& reader, CTitleHistory& root, CParser& parser, int32_t key)
{
    if (ScanDecimal(parser.GetTokenText().c_str()) != 0) {
        ReadDateBlock(reader, parser);
        return 1;
    }
    CHistoryNode* entry = root.ReadEntryFor(parser, key, reader.GetDate());
    if (entry != nullptr)
        reader.AddEntry(*entry);
    return 1;
}

// Entries that set one value of the title and put the value they replaced back.
template <class Value>
class CSimpleEntry : public CTitleHistoryEntry
{
public:
    using Getter = Value (*)(const CLandedTitle&);
    using Setter = void (*)(CLandedTitle&, const Value&, bool forward);
    CSimpleEntry(const CString& key, int32_t type, Value value, Getter get, Setter set)
        : CTitleHistoryEntry(key), m_Type(type), m_Value(std::move(value)), m_Get(get), m_Set(set)
    {
    }
    int32_t GetType() const override { return m_Type; }
    void Execute(bool forward) override
    {
        CLandedTitle& title = GetTitle();
        if (!title.IsValid())
            return;
        if (forward) {
            m_Previous = m_Get(title);
            m_Set(title, m_Value, true);
        } else {
            m_Set(title, m_Previous, false);
        }
    }

private:
    int32_t m_Type;
    Value m_Value;
    Value m_Previous{};
    Getter m_Get;
    Setter m_Set;
};

class CLiegeEntry : public CTitleHistoryEntry
{
public:
    CLiegeEntry(const CString& key, const CString& liege) : CTitleHistoryEntry(key), m_Liege(liege) {}
    int32_t GetType() const override { return KW_liege; }
    void Execute(bool forward) override
    {
        CLandedTitle& title = GetTitle();
        if (!title.IsValid())
            return;
        if (forward) {
            m_Previous = title.GetLiege().GetKey();
            m_PreviousIndependent = title.HasFlag(TITLE_FLAG_HISTORY_INDEPENDENT);
            CLandedTitle& liege = HistoryTitle(m_Liege);
            title.SetLiege(liege, true);
            title.SetFlag(TITLE_FLAG_HISTORY_INDEPENDENT, !liege.IsValid());
        } else {
            CLandedTitle& liege = HistoryTitle(m_Previous);
            title.SetLiege(liege, true);
            title.SetFlag(TITLE_FLAG_HISTORY_INDEPENDENT, !liege.IsValid() && m_PreviousIndependent);
        }
    }

private:
    CString m_Liege;
    CString m_Previous;
    bool m_PreviousIndependent = false;
};

class CLawEntry : public CTitleHistoryEntry
{
public:
    CLawEntry(const CString& key, int32_t type, const CString& law) : CTitleHistoryEntry(key), m_Type(type), m_Law(law)
    {
    }
    int32_t GetType() const override { return m_Type; }
    void Execute(bool forward) override
    {
        CLandedTitle& title = GetTitle();
        if (!title.IsValid())
            return;
        if (m_Type == KW_law)
            forward ? title.AddHistoricalLaw(m_Law) : title.RemoveHistoricalLaw(m_Law);
        else
            forward ? title.AddHistoryGovernment(m_Law) : title.RemoveHistoryGovernment(m_Law);
    }

private:
    int32_t m_Type;
    CString m_Law;
};

class CTributeEntry : public CTitleHistoryEntry
{
public:
    CTributeEntry(const CString& key, bool set) : CTitleHistoryEntry(key), m_Set(set) {}
    int32_t GetType() const override { return m_Set ? KW_set_tribute_suzerain : KW_clear_tribute_suzerain; }
    void Execute(bool forward) override
    {
        CLandedTitle& title = GetTitle();
        CLandedTitle& suzerain = HistoryTitle(m_Suzerain);
        if (!title.IsValid() || !suzerain.IsValid())
            return;
        if (forward) {
            m_PreviousPercentage = title.GetTributePercentage(suzerain);
            m_PreviousType = title.GetTributeType(suzerain);
            if (m_Set)
                title.SetTributeSuzerain(suzerain, m_Percentage, m_Type);
            else
                title.ClearTributeSuzerain(suzerain);
            return;
        }
        if (m_Set) {
            if (m_PreviousType == KW_none)
                title.ClearTributeSuzerain(suzerain);
            else
                title.SetTributeSuzerain(suzerain, m_PreviousPercentage, m_PreviousType);
        } else if (m_PreviousPercentage.GetRaw() != 0) {
            title.SetTributeSuzerain(suzerain, m_PreviousPercentage, m_PreviousType);
        }
    }
    // who, type and percentage; other keys are passed over without a word.
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        if (key == KW_who) {
            parser.ReadString(m_Suzerain);
        } else if (key == KW_type) {
            const int32_t type = FindTokenId(parser.GetTokrhs().GetText());
            m_Type = type > 0 ? type : int32_t(KW_default);
        } else if (key == KW_percentage) {
            parser.ReadFixedPoint64(m_Percentage);
        } else {
            parser.SkipValue();
        }
        return 1;
    }

    CString m_Suzerain;
    int32_t m_Type = KW_default;
    CFixedPoint64 m_Percentage = CFixedPoint64::FromRaw(-CFixedPoint64::Scale);

private:
    bool m_Set;
    CFixedPoint64 m_PreviousPercentage;
    int32_t m_PreviousType = KW_none;
};

// Queued once per replay forwards; the effect scripts run when play begins.
class CEffectEntry : public CTitleHistoryEntry
{
public:
    using CTitleHistoryEntry::CTitleHistoryEntry;
    int32_t GetType() const override { return KW_effect; }
    void Execute(bool forward) override
    {
        CHistory& history = CHistory::AccessInstance();
        forward ? history.AddDeferredEffect(*this) : history.RemoveDeferredEffect(*this);
    }
    // The effect scripts come with the script language; the title's scope holds it meanwhile.
    void RunDeferred() override
    {
        CLandedTitle& title = GetTitle();
        if (title.IsValid()) {
            title.AddReference();
            title.RemoveReference();
        }
    }
};

// Global flags are numbered when read; the world's flag set comes with the script state.
class CGlobalFlagEntry : public CTitleHistoryEntry
{
public:
    CGlobalFlagEntry(const CString& key, int32_t type, int32_t flag)
        : CTitleHistoryEntry(key), m_Type(type), m_Flag(flag)
    {
    }
    int32_t GetType() const override { return m_Type; }
    int32_t GetFlag() const { return m_Flag; }

private:
    int32_t m_Type;
    int32_t m_Flag;
};

bool ReadYes(CParser& parser)
{
    return parser.GetTokrhs().GetString() == "yes";
}

// The nomad flags would also re-choose the holder's government, which comes with the governments' rules.
template <int32_t Flag>
CHistoryNode* FlagEntry(const CString& key, int32_t type, bool value)
{
    return new CSimpleEntry<bool>(
        key, type, value, [](const CLandedTitle& title) { return title.HasFlag(Flag); },
        [](CLandedTitle& title, const bool& on, bool) { title.SetFlag(Flag, on); });
}

}  // namespace

CLandedTitle& CTitleHistory::GetTitle() const
{
    return HistoryTitle(m_Key);
}

CLandedTitle& CTitleHistoryEntry::GetTitle() const
{
    return HistoryTitle(m_Key);
}

int32_t CTitleHistory::ReadMember(CParser& parser, int32_t key)
{
    return ReadTitleHistoryKey(*this, *this, parser, key);
}

int32_t CTitleHistoryDate::ReadMember(CParser& parser, int32_t key)
{
    auto* root = dynamic_cast<CTitleHistory*>(&GetRoot());
    if (root == nullptr) {
        parser.SkipValue();
        return 1;
    }
    return ReadTitleHistoryKey(*this, *root, parser, key);
}

CHistoryNode* CTitleHistory::ReadEntryFor(CParser& parser, int32_t key, CDate date)
{
    m_EntryDate = date;
    return ReadEntry(parser, key);
}

void CTitleHistory::CollectHolderEntries(const CHistoryNode& node, std::vector<const CHistoryNode*>& list)
{
    for (const CHistoryNode* child : node.GetEntries()) {
        if (child->GetType() == KW_holder)
            list.push_back(child);
        CollectHolderEntries(*child, list);
    }
}

CHistoryNode* CTitleHistory::ReadEntry(CParser& parser, int32_t key)
{
    const CString keyText = parser.GetTokenText();
    const bool block = parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
    const CString value = block ? CString() : parser.GetTokrhs().GetString();
    switch (key) {
    case KW_holder: {
        if (block) {
            // type and character (or who); nothing else is checked.
            struct SHolderBlock : CPersistent
            {
                int32_t ReadMember(CParser& reader, int32_t member) override
                {
                    if (member == KW_type) {
                        m_Type = AcquisitionTypeFromToken(FindTokenId(reader.GetTokrhs().GetText()));
                    } else if (member == KW_character || member == KW_who) {
                        uint32_t id = 0;
                        reader.ReadUInt(id);
                        m_Holder = &HistoryCharacter(id);
                    } else {
                        reader.SkipValue();
                    }
                    return 1;
                }
                int32_t m_Type = 0;
                CCharacter* m_Holder = &GetNullCharacter();
            } holder;
            holder.Read(parser);
            return new CTitleHistoryHolder(m_Key, *holder.m_Holder, std::max(holder.m_Type, 0));
        }
        const int32_t id = ScanDecimal(value.c_str());
        CCharacter& holder = id > 0 ? HistoryCharacter(uint32_t(id)) : GetNullCharacter();
        if (id != 0 && !holder.IsValid()) {
            LOG_LINE(LOG_ERROR) << "Invalid character " << id << " in " << parser.GetFileName() << std::endl;
            return nullptr;
        }
        if (holder.IsValid() && m_EntryDate < holder.GetBirthDate()) {
            LOG_LINE(LOG_ERROR) << "Unborn title holder\n\tTitle: " << m_Key << " (" << id << ") in "
                                << parser.GetFileName() << "\n\tDate: " << m_EntryDate.ToString()
                                << "\n\tCharacter ID: " << id << ", Birth date: " << holder.GetBirthDate().ToString()
                                << std::endl;
        }
        return new CTitleHistoryHolder(m_Key, holder, 0);
    }
    case KW_liege:
        return new CLiegeEntry(m_Key, value);
    case KW_de_jure_liege:
        return new CSimpleEntry<CString>(
            m_Key, KW_de_jure_liege, value, [](const CLandedTitle& title) { return title.GetDeJureLiege().GetKey(); },
            [](CLandedTitle& title, const CString& liege, bool) { title.SetDeJureLiege(&HistoryTitle(liege), false); });
    case KW_law:
    case KW_government:
        return new CLawEntry(m_Key, key, value);
    case KW_capital:
        return new CSimpleEntry<uint16_t>(
            m_Key, KW_capital, uint16_t(ScanDecimal(value.c_str())),
            [](const CLandedTitle& title) { return title.GetCapital(); },
            [](CLandedTitle& title, const uint16_t& capital, bool) { title.SetCapitalFromHistory(capital); });
    case KW_name:
        return new CSimpleEntry<CString>(
            m_Key, KW_name, LocalizeKnownKey(value), [](const CLandedTitle& title) { return title.GetName(); },
            [](CLandedTitle& title, const CString& name, bool forward) { title.SetName(name, forward); });
    case KW_reset_name:
        return new CSimpleEntry<CString>(
            m_Key, KW_reset_name, CString(), [](const CLandedTitle& title) { return title.GetName(); },
            [](CLandedTitle& title, const CString& name, bool forward) {
                if (forward)
                    title.RestoreOriginalName();
                else
                    title.SetName(name, false);
            });
    case KW_adjective:
    case KW_reset_adjective:
        return new CSimpleEntry<CString>(
            m_Key, key, key == KW_adjective ? value : CString(),
            [](const CLandedTitle& title) { return title.GetAdjective(); },
            [](CLandedTitle& title, const CString& adjective, bool) { title.SetAdjective(adjective); });
    case KW_active:
        return FlagEntry<TITLE_FLAG_ACTIVE>(m_Key, key, ReadYes(parser));
    case KW_vice_royalty:
        return FlagEntry<TITLE_FLAG_VICE_ROYALTY>(m_Key, key, ReadYes(parser));
    case KW_historical_nomad:
        return FlagEntry<TITLE_FLAG_HISTORICAL_NOMAD>(m_Key, key, ReadYes(parser));
    case KW_can_change_to_nomad_on_start:
        return FlagEntry<TITLE_FLAG_CAN_CHANGE_TO_NOMAD_ON_START>(m_Key, key, ReadYes(parser));
    case KW_pentarch:
        return new CSimpleEntry<CString>(
            m_Key, KW_pentarch, value, [](const CLandedTitle& title) { return title.GetPentarch().GetKey(); },
            [](CLandedTitle& title, const CString& pentarch, bool) { title.SetPentarch(HistoryTitle(pentarch)); });
    case KW_conquest_culture:
        return new CSimpleEntry<CString>(
            m_Key, KW_conquest_culture, value,
            [](const CLandedTitle& title) { return title.GetConquestCulture().GetKey(); },
            [](CLandedTitle& title, const CString& culture, bool) {
                title.SetConquestCulture(CCultureDatabase::Instance().FindCulture(culture));
            });
    case KW_holding_dynasty: {
        const int32_t id = ScanDecimal(value.c_str());
        CDynasty& dynasty = id > 0 ? CDynastyDatabase::Instance().GetDynasty(id) : GetNullDynasty();
        if (id != 0 && !dynasty.IsValid()) {
            LOG_LINE(LOG_ERROR) << "Invalid Holding Dynasty " << id << "'<==  in " << parser.GetFileName() << std::endl;
            return nullptr;
        }
        return new CSimpleEntry<CDynasty*>(
            m_Key, KW_holding_dynasty, &dynasty, [](const CLandedTitle& title) { return &title.GetHoldingDynasty(); },
            [](CLandedTitle& title, CDynasty* const& dynasty, bool) { title.SetHoldingDynasty(*dynasty); });
    }
    case KW_set_global_flag:
    case KW_clr_global_flag:
        return new CGlobalFlagEntry(m_Key, key, FlagRegistry::GetId(value));
    case KW_set_tribute_suzerain: {
        auto* entry = new CTributeEntry(m_Key, true);
        if (block)
            entry->Read(parser);
        return entry;
    }
    case KW_clear_tribute_suzerain: {
        auto* entry = new CTributeEntry(m_Key, false);
        entry->m_Suzerain = value;
        return entry;
    }
    case KW_effect:
        parser.SkipValue();
        return new CEffectEntry(m_Key);
    case KW_set_title_flag:
    case KW_clr_title_flag:
    case KW_vice_royalty_tier:
        parser.SkipValue();
        return nullptr;
    default:
        LOG_LINE(LOG_ERROR) << "Unknown History Command ==>'" << keyText << "'<==  for Title in "
                            << parser.GetFileName() << " at Line " << parser.GetLexer().GetLine() << std::endl;
        if (block)
            parser.SkipValue();
        return nullptr;
    }
}

CTitleHistoryHolder::CTitleHistoryHolder(const CString& key, CCharacter& holder, int32_t acquisition)
    : CTitleHistoryEntry(key), m_Holder(&holder), m_HolderId(holder.IsValid() ? holder.GetId() : 0),
      m_Previous(&GetNullCharacter()), m_Acquisition(acquisition)
{
}

CTitleHistoryHolder::CTitleHistoryHolder(const CTitleHistoryHolder& other)
    : CTitleHistoryEntry(other.GetKey()), m_Holder(other.m_Holder), m_HolderId(other.m_HolderId),
      m_Previous(&GetNullCharacter()), m_Acquisition(other.m_Acquisition)
{
    SetOwnDate(other.GetDate());
}

void CTitleHistoryHolder::Execute(bool forward)
{
    CLandedTitle& title = GetTitle();
    if (title.GetTier() == TITLE_TIER_BARONY && !title.GetHolding().IsValid())
        return;
    CHolderChange change;
    change.updateStructure = false;
    change.acquisition = m_Acquisition;
    change.propagate = false;
    change.oldHolderDeparted = true;
    change.silent = true;
    change.refreshLieges = false;
    CCharacter* next = m_Holder;
    CDate date = GetDate();
    if (forward) {
        m_Previous = &title.GetHolder();
        m_PreviousChange = title.GetLastChange();
    } else {
        next = m_Previous;
        date = m_PreviousChange;
        change.revert = true;
    }
    change.date = &date;
    if (next->IsValid())
        title.SetFlag(TITLE_FLAG_ACTIVE, true);
    title.ChangeHolder(*next, change);
    title.SetFlag(TITLE_FLAG_HISTORY_VACANT, !next->IsValid());
    if (!forward)
        GivePlaceholderGovernmentIfLandless(*m_Holder);
}

void CTitleHistoryHolder::ForgetCharacter(const CCharacter& character)
{
    if (m_Holder == &character)
        m_Holder = &GetNullCharacter();
    if (m_Previous == &character)
        m_Previous = &GetNullCharacter();
}

void CTitleHistoryHolder::WriteEntry(CScriptWriter& writer) const
{
    if (!GetDate().GetHours() || GetDate() == Date_1_1_1)
        return;
    if (m_Acquisition == 0) {
        if (m_HolderId != 0)
            writer.WriteUInt(KW_holder, m_HolderId);
        else {
            writer.WriteKey(KW_holder);
            writer.WriteString("0");
        }
        return;
    }
    if (m_HolderId == 0)
        return;
    writer.WriteKey(KW_holder);
    writer.BeginBlock(true);
    writer.WriteUInt(KW_who, m_HolderId);
    writer.WriteTokenValue(KW_type, AcquisitionTypeToToken(m_Acquisition));
    writer.EndBlock(true);
}
