// CDiplomaticRelation: the one record two characters share: alliance, temporary alliance, pacts and their
// timeouts, favours owed both ways, the tributary bond, marriage ties, the war between them, the
// coalition that joins them and a few marks. Both characters' ruler data hold a share of it.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"
#include "source/tributary/tributaryrelation.h"

class CCharacter;
class CWar;

enum EDiplomaticFlag : uint8_t
{
    // The second party owes the first a favour.
    DIPLO_FIRST_FAVOR_STATUS = 0x01,
    // The first party owes the second a favour.
    DIPLO_SECOND_FAVOR_STATUS = 0x02,
    DIPLO_CAN_CALL_TO_WAR = 0x04,
    // Set by the war code between members of one side; not saved.
    DIPLO_CO_BELLIGERENT = 0x08,
    DIPLO_SUCCESSION = 0x10,
    DIPLO_ALLIANCE = 0x20,
    DIPLO_NON_AGGRESSION_PACT = 0x40,
    DIPLO_DISABLE_NON_AGGRESSION_PACTS = 0x80,
};

enum EDiplomaticFlag2 : uint8_t
{
    DIPLO2_BETROTHAL_FROM_FAVOR = 0x01,
    // The union of the two passes on the wife's house.
    DIPLO2_MATRILINEAL_UNION = 0x02,
};

// Two characters tied by a marriage, by id.
struct SMarriageTie
{
    uint32_t first = 0;
    uint32_t second = 0;

    bool operator==(const SMarriageTie&) const = default;
};

class CDiplomaticRelation : public CPersistent
{
public:
    CDiplomaticRelation(CCharacter& first, CCharacter& second);
    CDiplomaticRelation(const CDiplomaticRelation&) = delete;
    CDiplomaticRelation& operator=(const CDiplomaticRelation&) = delete;

    // The members worth keeping, each under its condition.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // False for the shared null relation.
    virtual bool IsValid() const { return true; }
    // Two different parties and at least one thing to remember.
    bool IsWorthSaving() const;
    // The character is the debtor returning a (succession) favour this month.
    bool IsFavorInUseBy(const CCharacter& character) const;
    bool IsSuccessionFavorInUseBy(const CCharacter& character) const;
    // Sets the pact flag from the opinion modifiers both parties hold toward each other.
    void RecomputePactFlags();

    CCharacter& GetFirst() const { return *m_First; }
    CCharacter& GetSecond() const { return *m_Second; }
    // The other party of the two; the first when the character is neither.
    CCharacter& GetOther(const CCharacter& character) const;
    bool Has(uint8_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(uint8_t flag, bool on);
    uint8_t GetFlags() const { return m_Flags; }
    uint8_t GetFlags2() const { return m_Flags2; }
    void SetFlag2(uint8_t flag, bool on);
    CWar* GetWar() const { return m_War; }
    void SetWar(CWar* war);
    const std::vector<SMarriageTie>& GetMarriageTies() const { return m_MarriageTies; }
    void AddMarriageTie(const SMarriageTie& tie);
    // Whether a tie joins the two characters, in either order.
    bool HasMarriageTie(uint32_t first, uint32_t second) const;
    // Removes the first tie of the two characters, in either order; false when there is none.
    bool RemoveMarriageTie(uint32_t first, uint32_t second);
    CTributaryRelation& AccessTributary() { return m_Tributary; }
    const CTributaryRelation& GetTributary() const { return m_Tributary; }
    // The value hash for the out-of-sync checksum: the parties by id, never addresses.
    uint32_t GetChecksum(uint32_t seed) const;

    CDate m_TempAlliance = Date_1_1_1;
    CDate m_NonAggressionPactTimeout = Date_1_1_1;
    CDate m_PacificationTimeout = Date_1_1_1;
    // Month numbers (years since year 0 x 12 + month) at which a debtor began returning a favour.
    int32_t m_FirstFavorMonthStart = 0;
    int32_t m_SecondFavorMonthStart = 0;
    int32_t m_FirstSuccessionFavorMonthStart = 0;
    int32_t m_SecondSuccessionFavorMonthStart = 0;
    // The coalition that joins the two; not saved.
    const void* m_Coalition = nullptr;

private:
    CCharacter* m_First;
    CCharacter* m_Second;
    CWar* m_War = nullptr;
    std::vector<SMarriageTie> m_MarriageTies;
    CTributaryRelation m_Tributary;
    uint8_t m_Flags = DIPLO_CAN_CALL_TO_WAR;
    uint8_t m_Flags2 = 0;
};

// The shared relation of failed look-ups: both parties the null character, never valid, never changed.
CDiplomaticRelation& GetNullDiplomaticRelation();
