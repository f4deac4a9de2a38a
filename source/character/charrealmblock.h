// CCharRealmBlock: the realm part of a character's ruler data, created on demand; it owns the demesne.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/date.h"
#include "source/character/charactertypes.h"

class CCharacter;
class CCoalition;
class CDemesne;
class CFaction;
class CObjective;
class CRealmAI;

// A faction kind that expired, with the absolute month (year x 12 + month) it last did.
struct SExpiredFaction
{
    int32_t kind;
    int32_t month;
};

// A plain record: the character code reads and writes its members directly.
class CCharRealmBlock
{
public:
    // Creates the demesne of the owner.
    explicit CCharRealmBlock(CCharacter& owner);
    CCharRealmBlock(const CCharRealmBlock&) = delete;
    CCharRealmBlock& operator=(const CCharRealmBlock&) = delete;
    virtual ~CCharRealmBlock();

    std::unique_ptr<CDemesne> m_Demesne;
    CFixedPoint m_Score;
    std::vector<CCharacter*> m_Characters;
    // The authority the character prefers, which also receives its taxes; not saved.
    CCharacter* m_PreferredAuthority;
    // A character above the realm's top liege.
    CCharacter* m_Overlord;
    CCharacter* m_ThirdLink;
    int32_t m_RetinueReinforceRate = 2;
    int32_t m_LevyFromTributaries = 0;
    int32_t m_LevyToSuzerain = 0;
    // Two cached realm-strength records, entries in the order of ERealmStrength.
    int32_t m_Strength[2][STRENGTH_COUNT] = {};
    int32_t m_HoldingValue = 0;
    // The absolute month (12 x year + month) after which the capital may move again; -1: none.
    int32_t m_CapitalMoveMonth = -1;
    // The province of the realm's capital; 0: none.
    uint16_t m_Capital = 0;
    CFixedPoint64 m_LiegeTaxDue;
    // The first hour of the calendar: unset.
    CDate m_CouncilDiscontentStart = CDate::FromHours(0);
    CDate m_CouncilDiscontentUpdate = CDate::FromHours(0);
    CString m_CouncilDiscontentReason;
    uint8_t m_Flags = 0;
    uint8_t m_Flags2 = 0;
    std::vector<SExpiredFaction> m_ExpiredFactions;
    CCharacter* m_Owner;
    // The war state: the opposing sides of the character's wars, each once, in the order found, and the
    // character it fights for (null: none).
    std::vector<CCharacter*> m_Enemies;
    CCharacter* m_FightsFor = nullptr;
    // Set while one of the wars is hostile to others as well.
    bool m_InHostileWar = false;
    // The coalition formed against the owner (null: none) and those it belongs to, in joining order.
    CCoalition* m_CoalitionAgainstMe = nullptr;
    std::vector<CCoalition*> m_MyCoalitions;
    // The realm's AI object, of the kind the titles call for; null until the game starts or without land.
    std::unique_ptr<CRealmAI> m_RealmAI;
    // The ambitions and plots the character pursues itself, in the order it took them up.
    std::vector<std::unique_ptr<CObjective>> m_Objectives;
    // The factions the character leads.
    std::vector<std::shared_ptr<CFaction>> m_LedFactions;
};
