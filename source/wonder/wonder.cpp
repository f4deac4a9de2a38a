// CWonder: the shared null wonder.
#include "source/wonder/wonder.h"

#include <algorithm>
#include <type_traits>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/guardedblock.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/wonder/wondertypedatabase.h"
#include "source/wonder_upgrade/wonderupgradetypedatabase.h"

namespace {
CGuardedObject<CWonder> NullWonder;
bool OnActionsEnabled = true;

template <class Database>
const auto* FindTypeByKey(Database* database, const CString& key)
{
    using Entry = typename std::remove_reference_t<decltype(*database->GetEntries().front())>;
    if (database != nullptr) {
        for (const auto& entry : database->GetEntries()) {
            if (entry->GetName() == key)
                return static_cast<const Entry*>(entry.get());
        }
    }
    return static_cast<const Entry*>(nullptr);
}

// A character of a history line by id: an id that no character has gives the null character.
CCharacter* ReadWonderCharacter(CParser& parser)
{
    uint32_t id = 0;
    if (!parser.ReadUInt(id))
        return nullptr;
    return &CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id));
}

// One line of the wonder's history.
class CWonderHistoryLine : public CPersistent
{
public:
    explicit CWonderHistoryLine(SWonderHistoryEntry& entry) : m_Entry(entry) {}

    void WriteMembers(CScriptWriter& writer) const override
    {
        writer.WriteInt(KW_type, m_Entry.kind);
        writer.WriteDate(KW_date, m_Entry.date);
        writer.WriteInt(KW_province, m_Entry.province);
        // A line without a character keeps none; the null character is written as id 0.
        if (m_Entry.first != nullptr)
            writer.WriteUInt(KW_first, m_Entry.first->IsValid() ? m_Entry.first->GetId() : 0);
        if (m_Entry.second != nullptr)
            writer.WriteUInt(KW_second, m_Entry.second->IsValid() ? m_Entry.second->GetId() : 0);
        writer.WriteInt(KW_value, m_Entry.value);
        for (const CString& text : m_Entry.texts)
            writer.WriteText(KW_text, text);
    }

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        switch (key) {
        case KW_type:
            parser.ReadInt(m_Entry.kind);
            break;
        case KW_date:
            m_Entry.date.Parse(parser.GetTokrhs().GetText());
            break;
        case KW_province: {
            int32_t province = 0;
            if (parser.ReadInt(province) && province >= 0 && province <= 0xffff)
                m_Entry.province = uint16_t(province);
            else
                parser.ReportMalformed();
            break;
        }
        case KW_first:
            m_Entry.first = ReadWonderCharacter(parser);
            break;
        case KW_second:
            m_Entry.second = ReadWonderCharacter(parser);
            break;
        case KW_value:
            parser.ReadInt(m_Entry.value);
            break;
        case KW_text:
            if (m_Texts < 3)
                parser.ReadString(m_Entry.texts[m_Texts++]);
            else
                parser.ReportMalformed();
            break;
        default:
            return CPersistent::ReadMember(parser, key);
        }
        return parser.SkipValue();
    }

private:
    SWonderHistoryEntry& m_Entry;
    int32_t m_Texts = 0;
};

// An upgrade of the wonder, by its type's key.
class CWonderUpgradeLine : public CPersistent
{
public:
    explicit CWonderUpgradeLine(CWonder::SUpgrade& upgrade) : m_Upgrade(upgrade) {}

    void WriteMembers(CScriptWriter& writer) const override
    {
        writer.WriteText(KW_type, m_Upgrade.type != nullptr ? m_Upgrade.type->GetName() : CString());
        if (m_Upgrade.built)
            writer.WriteBool(KW_completed, true);
        if (m_Upgrade.paused)
            writer.WriteBool(KW_pause, true);
    }

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        switch (key) {
        case KW_type: {
            CString name;
            parser.ReadString(name);
            m_Upgrade.type = FindTypeByKey(GetWonderUpgradeTypeDatabase(), name);
            if (m_Upgrade.type == nullptr)
                parser.ReportMalformed();
            break;
        }
        case KW_completed:
            parser.ReadBool(m_Upgrade.built);
            break;
        case KW_pause:
            parser.ReadBool(m_Upgrade.paused);
            break;
        default:
            return CPersistent::ReadMember(parser, key);
        }
        return parser.SkipValue();
    }

private:
    CWonder::SUpgrade& m_Upgrade;
};

// A block value read into the object; anything else is malformed and skipped.
void ReadWonderBlock(CParser& parser, CPersistent& object)
{
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        parser.SkipValue();
        return;
    }
    object.Read(parser);
}

}  // namespace

bool CWonder::AreOnActionsEnabled()
{
    return OnActionsEnabled;
}

void CWonder::EnableOnActions(bool enabled)
{
    OnActionsEnabled = enabled;
}

void CWonder::UpdateMonthly()
{
}

CWonder& CWonder::GetNull()
{
    return NullWonder.Get();
}

CGuardedObjectBase& CWonder::GetNullStore()
{
    return NullWonder;
}

void CWonder::Init(uint16_t province, const CWonderType& type, int32_t stage)
{
    m_Province = province;
    m_Type = &type;
    m_Stage = stage;
}

void CWonder::SetUnderConstruction(bool building)
{
    m_UnderConstruction = building ? 1 : 0;
    if (!building)
        m_Paused = 0;
}

bool CWonder::Pause()
{
    bool paused = false;
    if (m_UnderConstruction != 0 && m_Paused == 0) {
        m_Paused = 1;
        paused = true;
    }
    for (SUpgrade& upgrade : m_Upgrades) {
        if (!upgrade.built && !upgrade.paused) {
            upgrade.paused = true;
            paused = true;
        }
    }
    return paused;
}

void CWonder::SetCustomDescription(const CString& description)
{
    m_Description = description;
    m_CustomDescription = 1;
}

void CWonder::AddUpgrade(const CWonderUpgradeType& type)
{
    for (const SUpgrade& upgrade : m_Upgrades) {
        if (upgrade.type == &type)
            return;
    }
    m_Upgrades.push_back({&type, false});
}

void CWonder::CompleteUpgrades()
{
    for (SUpgrade& upgrade : m_Upgrades)
        upgrade.built = true;
}

void CWonder::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteInt(KW_province, m_Province);
    if (m_Type != nullptr)
        writer.WriteText(KW_type, m_Type->GetName());
    writer.WriteInt(KW_stage, m_Stage);
    if (!m_Name.empty())
        writer.WriteText(KW_name, m_Name);
    if (m_CustomDescription != 0)
        writer.WriteText(KW_description, m_Description);
    if (m_Damaged != 0)
        writer.WriteBool(KW_is_damaged, true);
    if (m_UnderConstruction != 0)
        writer.WriteBool(KW_active, true);
    if (m_Paused != 0)
        writer.WriteBool(KW_pause, true);
    for (const SUpgrade& upgrade : m_Upgrades) {
        writer.WriteKey(KW_wonder_upgrade);
        CWonderUpgradeLine(const_cast<SUpgrade&>(upgrade)).Write(writer);
    }
    for (const SWonderHistoryEntry& entry : m_History) {
        writer.WriteKey(KW_history);
        CWonderHistoryLine(const_cast<SWonderHistoryEntry&>(entry)).Write(writer);
    }
}

int32_t CWonder::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_province: {
        int32_t province = 0;
        if (parser.ReadInt(province) && province >= 0 && province <= 0xffff)
            m_Province = uint16_t(province);
        else
            parser.ReportMalformed();
        break;
    }
    case KW_type: {
        CString name;
        parser.ReadString(name);
        m_Type = FindTypeByKey(GetWonderTypeDatabase(), name);
        if (m_Type == nullptr)
            parser.ReportMalformed();
        break;
    }
    case KW_stage:
        parser.ReadInt(m_Stage);
        break;
    case KW_name:
        parser.ReadString(m_Name);
        break;
    case KW_description:
        parser.ReadString(m_Description);
        m_CustomDescription = 1;
        break;
    case KW_is_damaged:
    case KW_active:
    case KW_pause: {
        bool value = false;
        parser.ReadBool(value);
        (key == KW_is_damaged ? m_Damaged : key == KW_active ? m_UnderConstruction : m_Paused) = value ? 1 : 0;
        break;
    }
    case KW_wonder_upgrade: {
        SUpgrade upgrade{nullptr, false};
        CWonderUpgradeLine line(upgrade);
        ReadWonderBlock(parser, line);
        // An upgrade of a type no longer known is dropped; one listed twice is kept once.
        if (upgrade.type != nullptr && std::none_of(m_Upgrades.begin(), m_Upgrades.end(),
                                                    [&](const SUpgrade& held) { return held.type == upgrade.type; }))
            m_Upgrades.push_back(upgrade);
        return 1;
    }
    case KW_history: {
        SWonderHistoryEntry entry;
        CWonderHistoryLine line(entry);
        ReadWonderBlock(parser, line);
        m_History.push_back(entry);
        return 1;
    }
    default:
        return CPersistent::ReadMember(parser, key);
    }
    return parser.SkipValue();
}
