// CLandedTitle: a landed title from barony to empire, with its holder, liege title and holding.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CCharacter;
class CSettlement;

// The first status byte.
enum ELandedTitleStatus : uint8_t
{
    TITLE_STATUS_ACTIVE = 0x01,
    // Created during play.
    TITLE_STATUS_DYNAMIC = 0x80,
};

// The first flag byte.
enum ELandedTitleFlag : uint8_t
{
    TITLE_FLAG_HOLY_ORDER = 0x40,
    TITLE_FLAG_MERCENARY = 0x80,
};

class CLandedTitle;

// The title of every failed look-up and of characters without titles; never valid, tier 0.
CLandedTitle& GetNullTitle();

class CLandedTitle
{
public:
    // Held by the null character, independent, without a holding.
    CLandedTitle(const CString& key, int32_t tier, uint16_t id);
    CLandedTitle(const CLandedTitle&) = delete;
    CLandedTitle& operator=(const CLandedTitle&) = delete;
    virtual ~CLandedTitle() = default;

    virtual bool IsValid() const { return true; }
    const CString& GetKey() const { return m_Key; }
    // 1 barony to 5 empire; 0 for the null title.
    int32_t GetTier() const { return m_Tier; }
    // The position in the title database's list; 0 for the null title.
    uint16_t GetId() const { return m_Id; }

    CCharacter& GetHolder() const { return *m_Holder; }
    // Moves the title from the old holder's demesne into the new holder's, highest tier first; the null
    // character holds it without a demesne. Nothing for the null title.
    void ChangeHolder(CCharacter& holder);
    // The de facto liege title; the null title for an independent one.
    CLandedTitle& GetLiegeTitle() const { return m_LiegeTitle != nullptr ? *m_LiegeTitle : GetNullTitle(); }
    void SetLiegeTitle(CLandedTitle& liege);
    // The title above it in the hierarchy of common/landed_titles; the null title at the top.
    CLandedTitle& GetDeJureLiegeTitle() const
    {
        return m_DeJureLiegeTitle != nullptr ? *m_DeJureLiegeTitle : GetNullTitle();
    }
    void SetDeJureLiegeTitle(CLandedTitle& liege);
    // The counties below the title in its de jure hierarchy, as the last count found them.
    int32_t GetDeJureCountyCount() const { return m_DeJureCountyCount; }
    void SetDeJureCountyCount(int32_t count) { m_DeJureCountyCount = count; }
    // The null holding when the title has none.
    CSettlement& GetHolding() const { return *m_Holding; }
    // Also sets the family-palace mark: on exactly when the holding is a family palace.
    void SetHolding(CSettlement& holding);
    bool IsFamilyPalace() const { return m_FamilyPalace; }

    uint8_t GetStatus() const { return m_Status; }
    void SetStatus(uint8_t bits, bool on);
    uint8_t GetFlags() const { return m_Flags; }
    void SetFlags(uint8_t bits, bool on);
    bool IsActive() const { return (m_Status & TITLE_STATUS_ACTIVE) != 0; }
    bool IsDynamic() const { return (m_Status & TITLE_STATUS_DYNAMIC) != 0; }
    // Tribal vassals pay this title's holder their taxes.
    bool HasTribalVassalTaxIncome() const { return m_TribalVassalTaxIncome; }
    void SetTribalVassalTaxIncome(bool on) { m_TribalVassalTaxIncome = on; }
    // Troops the title's realm counts beyond its levies.
    int32_t GetExtraAIEvalTroops() const { return m_ExtraAIEvalTroops; }
    void SetExtraAIEvalTroops(int32_t troops) { m_ExtraAIEvalTroops = troops; }

private:
    CString m_Key;
    int32_t m_Tier;
    uint16_t m_Id;
    CCharacter* m_Holder;
    // Null: the null title.
    CLandedTitle* m_LiegeTitle = nullptr;
    // Null: the null title.
    CLandedTitle* m_DeJureLiegeTitle = nullptr;
    int32_t m_DeJureCountyCount = 0;
    CSettlement* m_Holding;
    uint8_t m_Status = 0;
    uint8_t m_Flags = 0;
    bool m_FamilyPalace = false;
    bool m_TribalVassalTaxIncome = false;
    int32_t m_ExtraAIEvalTroops = 0;
};
