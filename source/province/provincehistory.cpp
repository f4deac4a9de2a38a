// The entries of a province's history. Each applies its change forwards and restores what it replaced
// backwards; a holding made forwards is freed backwards, a wonder stored forwards is taken back.
#include "source/province/provincehistory.h"

#include <cstdlib>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "source/character/character.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/main/gamelogchannel.h"
#include "source/map/map.h"
#include "source/province/province.h"
#include "source/provincetemplate/provincetemplate.h"
#include "source/religion/religion.h"
#include "source/religion/religiondatabase.h"
#include "source/religion/religioninstance.h"
#include "source/settlement/settlement.h"
#include "source/settlement/settlementtable.h"
#include "source/terrain/terraintype.h"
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

CString ProvinceLabel(const CProvinceHistory& root)
{
    const CProvince* province = root.GetProvince();
    return province != nullptr ? province->GetName() : ToString(int32_t(root.GetProvinceId()));
}

// name: the province's display name.
class CNameEntry : public CProvinceEntry
{
public:
    CNameEntry(const CProvinceHistory& root, const CString& name) : CProvinceEntry(root, KW_name), m_Name(name) {}
    void Execute(bool forward) override
    {
        CProvince* province = FindProvince(forward);
        if (province == nullptr)
            return;
        if (forward)
            m_Previous = province->GetName();
        province->GetTemplate().SetName(forward ? m_Name : m_Previous);
    }

private:
    CString m_Name;
    CString m_Previous;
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
            province->SetCountyTitle(CTitleDatabase::Instance().FindLandedTitle(m_Previous));
            return;
        }
        CLandedTitle& county = CTitleDatabase::Instance().FindLandedTitle(m_Key);
        if (!county.IsValid())
            LOG_LINE(LOG_ERROR) << "Bad county title '" << m_Key << "' in province " << province->GetId() << std::endl;
        m_Previous = province->GetCountyTitle().IsValid() ? province->GetCountyTitle().GetKey() : CString();
        province->SetCountyTitle(county);
    }

private:
    CString m_Key;
    CString m_Previous;
};

// culture: looked up when read; the null culture when the key names none.
class CCultureEntry : public CProvinceEntry
{
public:
    CCultureEntry(const CProvinceHistory& root, const CCulture& culture)
        : CProvinceEntry(root, KW_culture), m_Culture(&culture)
    {
    }
    void Execute(bool forward) override
    {
        CProvince* province = FindProvince(forward);
        if (province == nullptr)
            return;
        if (forward)
            m_Previous = &province->GetStoredCulture();
        province->SetCulture(forward ? *m_Culture : *m_Previous);
    }

private:
    const CCulture* m_Culture;
    const CCulture* m_Previous = &GetNullCulture();
};

class CReligionEntry : public CProvinceEntry
{
public:
    CReligionEntry(const CProvinceHistory& root, const CReligion& religion)
        : CProvinceEntry(root, KW_religion), m_Religion(&religion)
    {
    }
    void Execute(bool forward) override
    {
        CProvince* province = FindProvince(forward);
        if (province == nullptr)
            return;
        // The stored religion, so that going back restores exactly what was there.
        if (forward)
            m_Previous = &province->GetStoredReligion();
        province->SetReligion(forward ? *m_Religion : *m_Previous);
    }

private:
    const CReligion* m_Religion;
    const CReligion* m_Previous = &GetNullReligion();
};

class CTerrainEntry : public CProvinceEntry
{
public:
    CTerrainEntry(const CProvinceHistory& root, const CTerrainType* terrain)
        : CProvinceEntry(root, KW_terrain), m_Terrain(terrain)
    {
    }
    void Execute(bool forward) override
    {
        CProvince* province = FindProvince(forward);
        if (province == nullptr)
            return;
        CProvinceTemplate& provinceTemplate = province->GetTemplate();
        if (forward) {
            m_Previous = province->GetTerrain();
            m_Saved = true;
            if (m_Terrain == nullptr)
                return;
            province->SetTerrain(m_Terrain);
            if (provinceTemplate.GetTerrain() == nullptr || GetDate() <= Date_1_1_1)
                provinceTemplate.SetTerrain(m_Terrain);
        } else if (m_Saved && m_Previous != nullptr) {
            province->SetTerrain(m_Previous);
            if (provinceTemplate.GetTerrain() == nullptr)
                provinceTemplate.SetTerrain(m_Previous);
        }
    }

private:
    const CTerrainType* m_Terrain;
    const CTerrainType* m_Previous = nullptr;
    bool m_Saved = false;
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
            m_Previous = province->GetMaxHoldings();
        province->SetMaxSettlements(forward ? m_Count : m_Previous);
    }

private:
    int32_t m_Count;
    int32_t m_Previous = 0;
};

// Takes the most recently removed holding of the province for the barony, or makes one.
uint32_t ReuseOrCreateHolding(CProvince& province, CLandedTitle& barony, int32_t type)
{
    const std::vector<uint32_t>& removed = province.GetRemovedSettlements();
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        CSettlement& holding = SettlementByIndex(*it);
        if (!holding.IsValid())
            continue;
        if (&holding.GetBaronyTitle() != &barony)
            holding.SetBaronyTitle(barony);
        holding.SetType(type);
        return *it;
    }
    return ::CreateSettlement(&province, type, barony);
}

// Puts a holding of the type on the barony at the slot, or none; what stood there is destroyed and kept
// among the province's removed holdings. Returns the type the barony had.
int32_t SetBaronyHolding(CProvince& province, CLandedTitle& barony, int32_t type, int32_t& slot, const CDate& date,
                         const char* direction)
{
    int32_t previous = HOLDING_NONE;
    CSettlement& existing = barony.GetHolding();
    if (existing.IsValid()) {
        previous = existing.GetType();
        const int32_t index = province.DestroySettlement(existing.GetHandle(), true, type != HOLDING_NONE);
        slot = index < int32_t(province.GetSettlementHandles().size()) + 1 ? index : -1;
    }
    if (type == HOLDING_NONE)
        return previous;
    const uint32_t handle = ReuseOrCreateHolding(province, barony, type);
    CSettlement& holding = SettlementByIndex(handle);
    if (!holding.IsValid())
        return previous;
    holding.SetBuildTime(date);
    if (&barony.GetDeJureLiege() != &province.GetCountyTitle())
        LOG_LINE(LOG_ERROR) << "Barony '" << barony.GetKey() << "' in the wrong province: " << province.GetName()
                            << std::endl;
    if (!province.AddSettlement(handle, slot, true))
        LOG_LINE(LOG_ERROR) << "Corruption (" << direction << ") - Settlement already exists for Barony '"
                            << barony.GetKey() << "' in " << province.GetName() << std::endl;
    return previous;
}

// A barony key with a holding type: the barony's holding made, retyped or (type none) left alone.
class CHoldingEntry : public CProvinceEntry
{
public:
    CHoldingEntry(const CProvinceHistory& root, CLandedTitle& barony, int32_t holdingType)
        : CProvinceEntry(root, KW_none), m_Barony(&barony), m_HoldingType(holdingType)
    {
    }
    int32_t GetType() const override { return FindTokenId(m_Barony->GetKey().c_str()); }
    void Execute(bool forward) override
    {
        CProvince* province = FindProvince(forward);
        if (province == nullptr || (forward && m_HoldingType == HOLDING_NONE))
            return;
        if (forward) {
            m_Slot = -1;
            m_Previous = SetBaronyHolding(*province, *m_Barony, m_HoldingType, m_Slot, GetDate(), "forward");
        } else if (m_HoldingType != HOLDING_NONE) {
            int32_t slot = m_Slot;
            SetBaronyHolding(*province, *m_Barony, m_Previous, slot, GetDate(), "backward");
        }
    }

private:
    CLandedTitle* m_Barony;
    int32_t m_HoldingType;
    int32_t m_Previous = HOLDING_NONE;
    int32_t m_Slot = -1;
};

// remove_settlement: the barony's holding destroyed, culture and religion not kept.
class CRemoveHoldingEntry : public CProvinceEntry
{
public:
    CRemoveHoldingEntry(const CProvinceHistory& root, const CString& key)
        : CProvinceEntry(root, KW_remove_settlement), m_Key(key)
    {
    }
    void Execute(bool forward) override
    {
        CProvince* province = FindProvince(forward);
        if (province == nullptr)
            return;
        CLandedTitle& barony = CTitleDatabase::Instance().FindLandedTitle(m_Key);
        if (!barony.IsValid()) {
            if (forward)
                LOG_LINE(LOG_ERROR) << "Bad remove_settlement: '" << m_Key << "' in province " << province->GetId()
                                    << std::endl;
            return;
        }
        if (forward) {
            m_Previous = HOLDING_NONE;
            m_Slot = -1;
            if (barony.GetHolding().IsValid()) {
                m_Previous = barony.GetHolding().GetType();
                m_Slot = province->DestroySettlement(barony.GetHolding().GetHandle(), true, false);
            }
        } else if (m_Previous != HOLDING_NONE) {
            const uint32_t handle = ReuseOrCreateHolding(*province, barony, m_Previous);
            province->AddSettlement(handle, m_Slot, true);
        }
    }

private:
    CString m_Key;
    int32_t m_Previous = HOLDING_NONE;
    int32_t m_Slot = -1;
};

// capital: the barony's holding becomes the primary holding.
class CCapitalEntry : public CProvinceEntry
{
public:
    CCapitalEntry(const CProvinceHistory& root, const CString& key) : CProvinceEntry(root, KW_capital), m_Key(key) {}
    int32_t Priority() const override { return 1000; }
    void Execute(bool forward) override
    {
        CProvince* province = FindProvince(forward);
        if (province == nullptr)
            return;
        if (!forward) {
            CLandedTitle& saved = CTitleDatabase::Instance().FindLandedTitle(m_Previous);
            if (m_Moved && saved.IsValid() && saved.GetHolding().IsValid())
                province->MakeSettlementFirst(saved.GetHolding().GetHandle(), m_Slot, true, false);
            m_Moved = false;
            return;
        }
        m_Moved = false;
        CLandedTitle& barony = CTitleDatabase::Instance().FindLandedTitle(m_Key);
        if (!barony.IsValid()) {
            LOG_LINE(LOG_ERROR) << "Bad capital title '" << m_Key << "' in province " << province->GetId() << std::endl;
            return;
        }
        CSettlement& holding = barony.GetHolding();
        CSettlement& primary = province->GetPrimarySettlement();
        if (holding.IsValid()) {
            if (&holding == &primary)
                return;
            m_Previous = primary.GetBaronyTitle().GetKey();
            m_Slot = province->MakeSettlementFirst(holding.GetHandle(), -1, false, false);
            m_Moved = true;
            if (m_Slot == 0)
                LOG_LINE(LOG_KORVATH_ERROR) << GetDate().ToString() << ": Capital set again. New " << m_Key << ", old "
                                            << m_Previous << std::endl;
        }
        CSettlement& now = province->GetPrimarySettlement();
        if (holding.IsValid() && &now == &holding)
            return;
        LOG_LINE(LOG_KORVATH_ERROR) << GetDate().ToString() << ": Failed to set capital. New " << m_Key << " ("
                                    << barony.GetHolder().GetId() << "), old " << now.GetBaronyTitle().GetKey() << " ("
                                    << now.GetBaronyTitle().GetHolder().GetId() << ")" << std::endl;
    }

private:
    CString m_Key;
    CString m_Previous;
    int32_t m_Slot = -1;
    bool m_Moved = false;
};

// Commands whose effect lies outside the province: read, kept, and without effect here.
class CInertEntry : public CProvinceEntry
{
public:
    CInertEntry(const CProvinceHistory& root, int32_t type) : CProvinceEntry(root, type) {}
    void Execute(bool) override {}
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
    const bool block = parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE;
    if (key == KW_event) {
        // An event taken in the past: its block names the event, option and scope.
        parser.SkipValue();
        return new CInertEntry(*this, KW_event);
    }
    if (block) {
        parser.ReportUnexpected();
        return nullptr;
    }
    switch (key) {
    case KW_name:
        return new CNameEntry(*this, Localize(ReadText(parser)));
    case KW_title:
        return new CCountyEntry(*this, ReadText(parser));
    case KW_culture: {
        const CString text = ReadText(parser);
        const CCulture& culture = CCultureDatabase::Instance().FindCulture(text);
        if (!culture.IsValid())
            LOG_LINE(LOG_ERROR) << "Unknown Culture in ProvinceHistory ==>'" << text << "'<==  for "
                                << ProvinceLabel(*this) << std::endl;
        return new CCultureEntry(*this, culture);
    }
    case KW_religion: {
        const CString text = ReadText(parser);
        const CReligion* religion = ReligionDatabase::Instance().GetReligion(text);
        if (religion == nullptr)
            LOG_LINE(LOG_ERROR) << "Unknown Religion in ProvinceHistory ==>'" << text << "'<==  for "
                                << ProvinceLabel(*this) << std::endl;
        return new CReligionEntry(*this, religion != nullptr ? *religion : GetNullReligion());
    }
    case KW_terrain: {
        const CString text = ReadText(parser);
        const CMap* map = CMap::AccessInstance();
        const CTerrainType* terrain = map != nullptr ? map->FindTerrainType(text) : nullptr;
        if (terrain == nullptr)
            LOG_LINE(LOG_ERROR) << "Unknown Terrain in ProvinceHistory ==>'" << text << "'<==  for "
                                << ProvinceLabel(*this) << std::endl;
        return new CTerrainEntry(*this, terrain);
    }
    case KW_max_settlements: {
        // As "%i" reads it: 0x for hexadecimal, a leading 0 for octal.
        const CString text = ReadText(parser);
        char* end = nullptr;
        const long value = std::strtol(text.c_str(), &end, 0);
        int32_t count = 0;
        if (end == text.c_str())
            parser.ReportMalformed();
        else
            count = int32_t(value);
        return new CMaxSettlementsEntry(*this, count);
    }
    case KW_capital:
        return new CCapitalEntry(*this, ReadText(parser));
    case KW_remove_settlement:
        return new CRemoveHoldingEntry(*this, ReadText(parser));
    case KW_trade_post:
        // The trade-post title comes with trade posts.
        ReadText(parser);
        return new CInertEntry(*this, KW_trade_post);
    case KW_build_wonder:
        return new CBuildWonderEntry(*this, ReadText(parser));
    case KW_set_wonder_name:
        return new CWonderNameEntry(*this, ReadText(parser));
    default: {
        const CString key = parser.GetTokenText();
        CLandedTitle& title = CTitleDatabase::Instance().FindLandedTitle(key);
        if (!title.IsValid()) {
            LOG_LINE(LOG_ERROR) << "Unknown History Command ==>'" << key
                                << "'<==  for province: " << parser.GetFileName() << std::endl;
            parser.ReportUnexpected();
            return nullptr;
        }
        // Buildings come with their own part of the game; until then every value must be a holding type.
        const int32_t type = HoldingTypeFromToken(parser.GetTokrhs().GetKind());
        if (type == HOLDING_NONE) {
            LOG_LINE(LOG_ERROR) << "Invalid settlement type/building ==>'" << ReadText(parser)
                                << "'<==  for holding: " << key << std::endl;
            parser.ReportUnexpected();
        }
        return new CHoldingEntry(*this, title, type);
    }
    }
}
