// The entries of a province's history. Each applies its change forwards and restores what it replaced
// backwards; a holding made forwards is freed backwards, a wonder stored forwards is taken back.
#include "source/province/provincehistory.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/parser/parser.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/wonder/wonderrecord.h"
#include "source/wonder/wondertype.h"
#include "source/wonder/wondertypedatabase.h"

namespace {
class CProvinceEntry : public CHistoryNode
{
public:
    CProvinceEntry(const CProvinceHistory& root, int32_t type) : m_Root(root), m_Type(type) {}
    int32_t GetType() const override { return m_Type; }

protected:
    // Null, logged on the way forward, when the province does not exist.
    CProvince* FindProvince(bool report) const
    {
        CProvince* province = m_Root.GetProvince();
        if (province == nullptr && report)
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << "History of province " << m_Root.GetProvinceId() << " for no province" << std::endl;
        return province;
    }

    const CProvinceHistory& m_Root;
    int32_t m_Type;
};

// title: binds the county to the province.
class CCountyEntry : public CProvinceEntry
{
public:
    CCountyEntry(const CProvinceHistory& root, const CString& key) : CProvinceEntry(root, KW_title), m_Key(key) {}
    void Execute(bool forward) override
    {
        CProvince* province = FindProvince(forward);
        if (province == nullptr)
            return;
        if (!forward) {
            Bind(*province, *m_Previous);
            return;
        }
        m_Previous = &province->GetCountyTitle();
        CLandedTitle& county = CTitleDatabase::Instance().FindLandedTitle(m_Key);
        if (!county.IsValid())
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << "Unknown county '" << m_Key << "' for province " << province->GetId() << std::endl;
        Bind(*province, county);
    }

private:
    static void Bind(CProvince& province, CLandedTitle& county)
    {
        province.SetCountyTitle(county);
        if (county.IsValid())
            county.SetProvince(province.GetId());
    }

    CString m_Key;
    CLandedTitle* m_Previous = nullptr;
};

class CCultureEntry : public CProvinceEntry
{
public:
    CCultureEntry(const CProvinceHistory& root, const CString& key) : CProvinceEntry(root, KW_culture), m_Key(key) {}
    void Execute(bool forward) override
    {
        CProvince* province = FindProvince(forward);
        if (province == nullptr)
            return;
        if (!forward) {
            province->SetCulture(*m_Previous);
            return;
        }
        m_Previous = &province->GetCulture();
        const CCulture& culture = CCultureDatabase::Instance().FindCulture(m_Key);
        if (!culture.IsValid())
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << "Unknown Culture ==>'" << m_Key << "'<==  for " << province->GetName() << std::endl;
        province->SetCulture(culture);
    }

private:
    CString m_Key;
    const CCulture* m_Previous = nullptr;
};

class CReligionEntry : public CProvinceEntry
{
public:
    CReligionEntry(const CProvinceHistory& root, const CString& key) : CProvinceEntry(root, KW_religion), m_Key(key) {}
    void Execute(bool forward) override
    {
        CProvince* province = FindProvince(forward);
        if (province == nullptr)
            return;
        if (!forward) {
            province->SetReligion(*m_Previous);
            return;
        }
        m_Previous = &province->GetReligion();
        const CReligion* religion = ReligionDatabase::Instance().GetReligion(m_Key);
        if (religion == nullptr)
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << "Unknown Religion ==>'" << m_Key << "'<==  for " << province->GetName() << std::endl;
        province->SetReligion(religion != nullptr ? *religion : GetNullReligion());
    }

private:
    CString m_Key;
    const CReligion* m_Previous = nullptr;
};

class CMaxSettlementsEntry : public CProvinceEntry
{
public:
    CMaxSettlementsEntry(const CProvinceHistory& root, int32_t count)
        : CProvinceEntry(root, KW_max_settlements), m_Count(count)
    {
    }
    void Execute(bool forward) override
    {
        CProvince* province = FindProvince(forward);
        if (province == nullptr)
            return;
        if (forward)
            m_Previous = province->GetMaxSettlements();
        province->SetMaxSettlements(forward ? m_Count : m_Previous);
    }

private:
    int32_t m_Count;
    int32_t m_Previous = 0;
};

// A barony key with a holding type: the barony's holding, made in the settlement table.
class CHoldingEntry : public CProvinceEntry
{
public:
    CHoldingEntry(const CProvinceHistory& root, const CString& barony, int32_t holdingType)
        : CProvinceEntry(root, KW_none), m_Barony(barony), m_HoldingType(holdingType)
    {
    }
    void Execute(bool forward) override
    {
        CProvince* province = FindProvince(forward);
        if (province == nullptr)
            return;
        if (!forward) {
            if (m_Handle != RECORD_HANDLE_NONE) {
                CSettlement& holding = SettlementByIndex(m_Handle);
                if (holding.IsValid())
                    holding.GetBaronyTitle().SetHolding(CSettlement::GetNull());
                province->ForgetSettlement(m_Handle);
                FreeSettlement(m_Handle);
                m_Handle = RECORD_HANDLE_NONE;
            }
            return;
        }
        CLandedTitle& barony = CTitleDatabase::Instance().FindLandedTitle(m_Barony);
        if (!barony.IsValid()) {
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << "Unknown barony '" << m_Barony << "' in the history of " << province->GetName() << std::endl;
            return;
        }
        if (barony.GetHolding().IsValid()) {
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS) << "Barony '" << m_Barony << "' in the history of "
                                                  << province->GetName() << " has a holding already" << std::endl;
            return;
        }
        m_Handle = ::CreateSettlement(province, m_HoldingType, barony);
        if (m_Handle != RECORD_HANDLE_NONE)
            province->AddSettlement(m_Handle);
    }

private:
    CString m_Barony;
    int32_t m_HoldingType;
    uint32_t m_Handle = RECORD_HANDLE_NONE;
};

class CBuildWonderEntry : public CProvinceEntry
{
public:
    CBuildWonderEntry(const CProvinceHistory& root, const CString& type)
        : CProvinceEntry(root, KW_build_wonder), m_WonderType(type)
    {
    }
    void Execute(bool forward) override
    {
        CProvince* province = FindProvince(forward);
        CCurrentGameState* state = CCurrentGameState::AccessInstance();
        if (province == nullptr || state == nullptr)
            return;
        if (!forward) {
            state->TakeWonderRecord(*province);
            return;
        }
        SWonderRecord record;
        record.province = province;
        if (const CWonderTypeDatabase* types = GetWonderTypeDatabase()) {
            for (const auto& type : types->GetEntries()) {
                if (type->GetName() == m_WonderType)
                    record.type = type.get();
            }
        }
        if (record.type == nullptr)
            LOG_LINE(LOG_HISTORICAL_SETUP_ERRORS)
                << "Unknown wonder type '" << m_WonderType << "' in province " << province->GetName() << std::endl;
        state->StoreWonderRecord(*province, record);
    }

private:
    CString m_WonderType;
};

class CWonderNameEntry : public CProvinceEntry
{
public:
    CWonderNameEntry(const CProvinceHistory& root, const CString& name)
        : CProvinceEntry(root, KW_set_wonder_name), m_Name(name)
    {
    }
    void Execute(bool forward) override
    {
        CProvince* province = FindProvince(forward);
        CCurrentGameState* state = CCurrentGameState::AccessInstance();
        if (province == nullptr || state == nullptr)
            return;
        if (forward) {
            SWonderRecord& record = state->GetWonderRecord(*province);
            m_Previous = record.name;
            record.name = m_Name;
        } else if (state->FindWonderRecord(province->GetId()) != nullptr) {
            state->GetWonderRecord(*province).name = m_Previous;
        }
    }

private:
    CString m_Name;
    CString m_Previous;
};

CString ReadText(CParser& parser)
{
    CString text;
    parser.ReadString(text);
    return text;
}
}  // namespace

CProvince* CProvinceHistory::GetProvince() const
{
    CMap* map = CMap::AccessInstance();
    if (map == nullptr || m_Province >= map->GetProvinceCount())
        return nullptr;
    return &map->GetProvince(m_Province);
}

CHistoryNode* CProvinceHistory::ReadEntry(CParser& parser, int32_t key)
{
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
        parser.ReportUnexpected();
        return nullptr;
    }
    switch (key) {
    case KW_title:
        return new CCountyEntry(*this, ReadText(parser));
    case KW_culture:
        return new CCultureEntry(*this, ReadText(parser));
    case KW_religion:
        return new CReligionEntry(*this, ReadText(parser));
    case KW_max_settlements: {
        int32_t count = 0;
        if (!parser.ReadInt(count) || count < 0 || count > 255) {
            parser.ReportMalformed();
            return nullptr;
        }
        return new CMaxSettlementsEntry(*this, count);
    }
    case KW_build_wonder:
        return new CBuildWonderEntry(*this, ReadText(parser));
    case KW_set_wonder_name:
        return new CWonderNameEntry(*this, ReadText(parser));
    default: {
        // A barony key takes a holding type; the barony itself is looked up when the entry runs, so the
        // history does not depend on the order the databases were read in.
        const CString barony = parser.GetTokenText();
        const int32_t type = HoldingTypeFromToken(parser.GetTokrhs().GetKind());
        if (barony.rfind("b_", 0) != 0 || type == HOLDING_NONE) {
            parser.ReportUnexpected();
            return nullptr;
        }
        return new CHoldingEntry(*this, barony, type);
    }
    }
}
