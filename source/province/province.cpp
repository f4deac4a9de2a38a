// CProvince: construction and reset, the save block, the holdings kept by handle and the distance
// between provinces.
#include "source/province/province.h"

#include <algorithm>
#include <cmath>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/defines/defines.h"
#include "source/gamestate/historynode.h"
#include "source/main/gamelogchannel.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/savegameinterfaces/saveconversionmappings.h"
#include "source/settlement/settlementtable.h"
#include "source/technology/provincetechnology.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"

namespace {

constexpr uint32_t NoHolding = RECORD_HANDLE_NONE;

uint8_t ProcessSlotOf(uint16_t id)
{
    const int32_t offset = NDefines::NEngine::EVENT_PROCESS_OFFSET;
    return offset > 0 ? uint8_t(id % uint32_t(offset)) : 0;
}

}  // namespace

CProvince::CProvince(uint16_t id, CProvinceTemplate& provinceTemplate)
    : m_Id(id), m_Template(&provinceTemplate), m_ProcessSlot(ProcessSlotOf(id)),
      m_Technology(std::make_unique<CProvinceTechnology>())
{
    provinceTemplate.SetProvince(this);
    Reset();
}

CProvince::~CProvince()
{
    FreeHoldings();
    DeleteAllTimedModifiers(m_TimedModifiers);
    if (m_Template->GetProvince() == this)
        m_Template->SetProvince(nullptr);
}

void CProvince::FreeHoldings()
{
    const std::vector<uint32_t> holdings = m_Holdings;
    for (auto it = holdings.rbegin(); it != holdings.rend(); ++it) {
        CSettlement& holding = SettlementByIndex(*it);
        if (holding.IsValid()) {
            holding.SetController(holding.GetOwner(), true);
            FreeSettlement(*it);
        }
    }
    m_Holdings.clear();
    m_Primary = NoHolding;
    // A freed holding forgets itself in this province's lists: walk a copy.
    const std::vector<uint32_t> removed = std::move(m_RemovedHoldings);
    m_RemovedHoldings.clear();
    for (const uint32_t handle : removed)
        FreeSettlement(handle);
    for (uint32_t* extra : {&m_TradePost, &m_Fort, &m_Hospital}) {
        FreeSettlement(*extra);
        *extra = NoHolding;
    }
}

void CProvince::Reset()
{
    m_Winter = 0;
    m_WinterChange = 0;
    m_ScriptStore.Clear();
    FreeHoldings();
    m_Culture = nullptr;
    m_Religion = nullptr;
    m_Primary = NoHolding;
    m_Constructions.clear();
    m_Diseases.clear();
    m_Modifier.Reset();
    DeleteAllTimedModifiers(m_TimedModifiers);
    m_SupplyModifier = nullptr;
    m_PendingEvents.clear();
    m_NomadCheck = false;
    m_LootableGold = CFixedPoint();
    m_MaxLootableGold = CFixedPoint();
    m_LootProtectedByFort = CFixedPoint();
    m_Template->SetHidden(false);
    m_Template->SetResetMark(false);
    m_CountyTitle = &m_Template->GetCountyTitle();
    m_NoCounty = !m_CountyTitle->IsValid();
    m_Terrain = m_Template->GetTerrain();
    m_MaxHoldings = uint8_t(m_Template->GetDefaultHoldingSlots());
}

bool CProvince::IsLand() const
{
    return m_Template->IsLand();
}

const CString& CProvince::GetName() const
{
    return m_Template->GetName();
}

CLandedTitle& CProvince::GetCountyTitle() const
{
    return m_CountyTitle != nullptr ? *m_CountyTitle : GetNullTitle();
}

void CProvince::ForgetSettlement(uint32_t handle)
{
    if (m_Primary == handle)
        m_Primary = NoHolding;
    m_Holdings.erase(std::remove(m_Holdings.begin(), m_Holdings.end(), handle), m_Holdings.end());
    m_RemovedHoldings.erase(std::remove(m_RemovedHoldings.begin(), m_RemovedHoldings.end(), handle),
                            m_RemovedHoldings.end());
    for (uint32_t* extra : {&m_TradePost, &m_Fort, &m_Hospital}) {
        if (*extra == handle)
            *extra = NoHolding;
    }
}

void CProvince::WriteMembers(CScriptWriter& writer) const
{
    m_ScriptStore.WriteMembers(writer);
    const bool land = IsLand();
    if (land) {
        writer.WriteKey(KW_name);
        writer.WriteString(GetName());
        if (GetCulture().IsValid()) {
            writer.WriteKey(KW_culture);
            writer.WriteString(GetCulture().GetKey());
        }
        if (GetReligion().IsValid()) {
            writer.WriteKey(KW_religion);
            writer.WriteString(GetReligion().GetKey());
        }
        writer.WriteInt(KW_max_settlements, m_MaxHoldings);
        if (m_Winter > 0)
            writer.WriteInt(KW_winter, m_Winter);
        for (const uint32_t handle : m_Holdings) {
            const CSettlement& holding = SettlementByIndex(handle);
            if (holding.IsValid())
                writer.WriteObject(holding.GetBaronyTitle().GetKey(), holding);
        }
        for (const auto& [key, handle] :
             {std::pair{"trade_post", m_TradePost}, std::pair{"fort", m_Fort}, std::pair{"hospital", m_Hospital}}) {
            const CSettlement& holding = SettlementByIndex(handle);
            if (holding.IsValid())
                writer.WriteObject(CString(key), holding);
        }
        writer.WriteFixedPointList(KW_loot, {m_LootableGold, m_MaxLootableGold, m_LootProtectedByFort});
        writer.WriteKey(KW_primary_settlement);
        writer.WriteString(GetPrimarySettlement().GetBaronyTitle().GetKey());
        if (m_Technology->CountLevels() > 0) {
            writer.WriteKey(KW_technology);
            m_Technology->Write(writer);
        }
    }
}

int32_t CProvince::ReadHolding(CParser& parser, CLandedTitle& barony)
{
    if (barony.GetHolding().IsValid()) {
        const uint32_t old = barony.GetHolding().GetHandle();
        ForgetSettlement(old);
        FreeSettlement(old);
        barony.SetHolding(GetNullSettlement());
    }
    if (m_MaxHoldings < m_Holdings.size() + 1)
        m_MaxHoldings = uint8_t(m_Holdings.size() + 1);
    const uint32_t handle = ::CreateSettlement(this, barony);
    CSettlement& holding = SettlementByIndex(handle);
    if (!holding.IsValid()) {
        parser.ReportMalformed();
        return parser.SkipValue();
    }
    const int32_t result = holding.Read(parser);
    holding.SetProvince(this);
    m_Holdings.push_back(handle);
    barony.SetHolding(holding);
    barony.SetProvince(m_Id);
    if (m_Primary == NoHolding)
        m_Primary = handle;
    if (&barony.GetDeJureLiege() != &GetCountyTitle() && GetCountyTitle().IsValid())
        barony.SetDeJureLiege(&GetCountyTitle(), true);
    return result;
}

int32_t CProvince::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KW_name: {
        CString name;
        parser.ReadString(name);
        m_Template->SetName(name);
        return 1;
    }
    case KW_culture: {
        CString text;
        parser.ReadString(text);
        const CCulture& culture = CCultureDatabase::Instance().FindCulture(text);
        if (culture.IsValid())
            m_Culture = &culture;
        else
            LOG_LINE(LOG_ERROR) << "Unknown Culture ==>'" << text << "'<==  for " << GetName() << std::endl;
        return 1;
    }
    case KW_religion: {
        CString text;
        parser.ReadString(text);
        const CReligion* religion = ReligionDatabase::Instance().GetReligion(text);
        if (religion == nullptr) {
            // An older key that the conversion mappings know; without one the province keeps no religion.
            const CReligion& mapped = CSaveConversionMappings::AccessInstance().MapReligion(text);
            religion = mapped.IsValid() ? &mapped : nullptr;
        }
        m_Religion = religion;
        return 1;
    }
    case KW_title: {
        CString text;
        parser.ReadString(text);
        SetCountyTitle(CTitleDatabase::Instance().FindLandedTitle(text));
        return 1;
    }
    case KW_winter:
        parser.ReadInt(m_Winter);
        m_WinterChange = m_Winter;
        return 1;
    case KW_max_settlements: {
        // The whole number: a province whose map gives no slot count keeps 255 here, which a read of the
        // first digit alone turned into 2.
        int32_t slots = 0;
        if (parser.ReadInt(slots)) {
            if (slots >= 0 && slots <= 0xff)
                m_MaxHoldings = uint8_t(slots);
            else
                parser.ReportMalformed();
        }
        return 1;
    }
    case KW_lootable_gold:
        parser.ReadFixedPoint(m_LootableGold);
        return 1;
    case KW_max_lootable_gold:
        parser.ReadFixedPoint(m_MaxLootableGold);
        return 1;
    case KW_loot_protected_by_fort:
        parser.ReadFixedPoint(m_LootProtectedByFort);
        return 1;
    case KW_loot: {
        std::vector<CString> values;
        parser.ReadStringList(values);
        CFixedPoint* fields[] = {&m_LootableGold, &m_MaxLootableGold, &m_LootProtectedByFort};
        // Values beyond the third are passed over.
        for (size_t index = 0; index < values.size() && index < 3; ++index)
            *fields[index] = ScanFixedPoint(values[index].c_str());
        return 1;
    }
    case KW_trade_post:
    case KW_tradepost:
    case KW_fort:
    case KW_hospital: {
        const int32_t type = key == KW_fort ? HOLDING_FORT : key == KW_hospital ? HOLDING_HOSPITAL : HOLDING_TRADE_POST;
        uint32_t& slot = type == HOLDING_FORT ? m_Fort : type == HOLDING_HOSPITAL ? m_Hospital : m_TradePost;
        FreeSettlement(slot);
        slot = NoHolding;
        const uint32_t handle = ::CreateSettlement(this, GetNullTitle());
        CSettlement& holding = SettlementByIndex(handle);
        if (!holding.IsValid()) {
            parser.ReportMalformed();
            return parser.SkipValue();
        }
        const int32_t result = holding.Read(parser);
        // Only a holding kept by a ruler stays; rulers' demesnes keep their extra holdings once they exist.
        if (holding.GetOwner().IsValid())
            slot = handle;
        else
            FreeSettlement(handle);
        return result;
    }
    case KW_primary_settlement: {
        CString text;
        parser.ReadString(text);
        // Read as saved: the holding goes first and is primary, without the rules of play.
        const uint32_t handle = CTitleDatabase::Instance().FindLandedTitle(text).GetHolding().GetHandle();
        const auto it = std::find(m_Holdings.begin(), m_Holdings.end(), handle);
        if (it != m_Holdings.end()) {
            std::rotate(m_Holdings.begin(), it, it + 1);
            m_Primary = handle;
        }
        return 1;
    }
    case KW_technology:
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportUnexpected();
        return m_Technology->Read(parser);
    case KW_history:
    case KW_modifier:
    case KW_delayed_event:
    case KW_disease:
    case KW_building_construction:
    case KW_settlement_construction:
    case KW_flags:
        // Kept by parts of the game that do not exist yet.
        return parser.SkipValue();
    case KW_variables:
    case KW_vars:
    case KW_saved_event_target:
        return m_ScriptStore.ReadMember(parser, key);
    default: {
        CLandedTitle& barony = CTitleDatabase::Instance().FindLandedTitle(parser.GetTokenText());
        if (!barony.IsValid())
            return parser.ReportUnexpected();
        return ReadHolding(parser, barony);
    }
    }
}

int32_t CProvince::AfterRead()
{
    m_NomadCheck = false;
    return 1;
}

CFixedPoint CProvince::DistanceTo(const CProvince& other) const
{
    const double dx = double(int16_t(m_Template->GetOriginX() - other.m_Template->GetOriginX()));
    const double dy = double(int16_t(m_Template->GetOriginY() - other.m_Template->GetOriginY()));
    return CFixedPoint::FromRaw(int32_t(std::sqrt(dx * dx + dy * dy) * 1000.0 + 0.5));
}

void CProvince::AddHistoryEntry(CHistoryNode& entry)
{
    InsertHistorySorted(m_History, entry);
}

void CProvince::SetDiseaseCount(const CDisease& disease, int32_t count)
{
    for (CProvinceDisease& entry : m_Diseases) {
        if (&entry.GetDisease() == &disease) {
            entry.SetCount(count);
            return;
        }
    }
    m_Diseases.emplace_back(disease, count);
}
