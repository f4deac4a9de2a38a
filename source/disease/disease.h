// CDisease: a disease type of common/disease: how likely and how far it breaks out and spreads, and the
// scenarios an outbreak may start from.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/keyedscriptdatabase.h"
#include "korvathlib/persistent/persistent.h"

// Where an outbreak of the disease may start.
class CDiseaseScenario : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override;

    CFixedPoint GetChance() const { return m_Chance; }
    // Province ids, each once.
    const std::vector<int32_t>& GetStartProvinces() const { return m_StartProvinces; }
    const std::vector<int32_t>& GetExcludedRegions() const { return m_ExcludedRegions; }

private:
    CFixedPoint m_Chance = CFixedPoint::FromRaw(CFixedPoint::Scale);
    std::vector<int32_t> m_StartProvinces;
    std::vector<int32_t> m_ExcludedRegions;
};

class CCharacter;

class CDisease : public CKeyedScriptEntry, public CPersistent
{
public:
    using CKeyedScriptEntry::CKeyedScriptEntry;

    // The character's chance to catch the disease this month, in millionths; negative when the disease
    // gives none of its own (the crowding of the character's court decides instead). The base disease
    // gives none.
    virtual int32_t GetCharacterChance(const CCharacter& character) const;
    // The character catches the disease: it gains the trait of the disease's key when there is one and it
    // does not have it yet.
    virtual void Infect(CCharacter& character) const;

    int32_t ReadMember(CParser& parser, int32_t key) override;

    virtual void GetOutbreakChance(CFixedPoint& chance) const { chance = m_OutbreakChance; }
    virtual void GetContagiousness(CFixedPoint& contagiousness) const { contagiousness = m_Contagiousness; }
    virtual int32_t GetIcon() const { return m_Icon; }
    virtual int32_t GetMonths() const { return m_Months; }
    virtual bool GetAlwaysGetMessage() const { return m_AlwaysGetMessage; }
    virtual int32_t GetMinProvinces() const { return m_MinProvinces; }
    virtual int32_t GetMaxProvinces() const { return m_MaxProvinces; }
    // The outbreak condition waits for the script framework: whether the disease gives one.
    virtual bool GetCanOutbreakTrigger() const { return m_HasCanOutbreak; }
    virtual int32_t GetMaxTotalProvinces() const { return m_MaxTotalProvinces; }
    virtual bool GetSpreadThroughWater() const { return m_SpreadThroughWater; }
    virtual bool IsOneOnly() const { return m_OneOnly; }
    virtual const std::vector<CDiseaseScenario>& GetOutbreakScenarios() const { return m_OutbreakScenarios; }

private:
    CFixedPoint m_OutbreakChance;
    CFixedPoint m_Contagiousness;
    int32_t m_Icon = 0;
    int32_t m_Months = 0;
    bool m_AlwaysGetMessage = false;
    int32_t m_MinProvinces = 0;
    int32_t m_MaxProvinces = 0;
    bool m_HasCanOutbreak = false;
    int32_t m_MaxTotalProvinces = 0;
    bool m_SpreadThroughWater = true;
    bool m_OneOnly = false;
    std::vector<CDiseaseScenario> m_OutbreakScenarios;
};
