// COpinionRecord: what one character holds toward one other: the opinion modifiers it received with
// their running sum, the reasons they give, its casus belli against the other, their truce, an embargo,
// a looter mark and four day and year counters. Records are directed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"
#include "source/character/truce.h"
#include "source/war/casusbelli.h"

class CCharacter;
class COpinionModifier;
class COpinionModifierInstance;

// The first reason byte.
enum EOpinionReason1 : uint8_t
{
    OPINION1_PRISON_REASON = 0x01,
    OPINION1_REVOKE_REASON = 0x02,
    OPINION1_BANISH_REASON = 0x04,
    OPINION1_EXECUTE_REASON = 0x08,
    OPINION1_DIVORCE_REASON = 0x10,
    OPINION1_CRIME = 0x20,
    // Kept by the save alone.
    OPINION1_EMBARGO = 0x40,
    OPINION1_PREPARING_TO_INVADE_ME = 0x80,
};

// The second reason byte.
enum EOpinionReason2 : uint8_t
{
    OPINION2_PREPARING_ADVENTURE_AGAINST_ME = 0x01,
    // Kept by the save alone.
    OPINION2_IS_LOOTER = 0x02,
    OPINION2_OBEDIENT = 0x04,
    OPINION2_OBEDIENT_OR_NON_INTERFERENCE = 0x08,
};

class COpinionRecord : public CPersistent
{
public:
    COpinionRecord();
    COpinionRecord(const COpinionRecord&) = delete;
    COpinionRecord& operator=(const COpinionRecord&) = delete;
    ~COpinionRecord() override;

    // The instances not marked removed, keyed by their definition, then casus_belli, a running truce,
    // embargo, is_looter and the non-zero counters.
    void WriteMembers(CScriptWriter& writer) const override;
    // Any key but the record's own names an opinion modifier; an unknown one's block is read and dropped.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // False for the shared empty record, whose changing operations do nothing.
    virtual bool IsValid() const { return true; }

    // One more of the definition until the date: a present instance is strengthened (stacking) or renewed
    // (not stacking), and its expiry becomes the later of the two; otherwise a new instance is appended.
    virtual void AddOpinionModifier(const COpinionModifier& modifier, CDate expiry);
    // Takes the instance over.
    virtual void AddOpinionModifierInstance(std::unique_ptr<COpinionModifierInstance> instance);
    // Takes the instance out and gives it back; the owner's pact re-check learns of pact modifiers.
    std::unique_ptr<COpinionModifierInstance> RemoveOpinionModifierInstance(const COpinionModifierInstance& instance,
                                                                            CCharacter& owner, CCharacter& other);
    // The same type, characters and title only renew the date.
    virtual void AddCasusBelli(const CCasusBelli& casusBelli);
    void RemoveCasusBelli(const CCasusBelli& casusBelli);
    virtual void SetTruce(CDate endDate, const CString& name, uint32_t attacker, uint32_t defender, int32_t peaceOffer);
    virtual void SetRaisedDays(uint16_t days);
    virtual void SetRuledYears(uint16_t years);
    void SetLooterHostilityDays(uint16_t days);
    // The years the liege has ruled with the full long-reign bonus; the shared empty record keeps 0.
    void SetLongReignPenaltyYears(uint16_t years);
    void SetFlags(uint8_t first, uint8_t second);

    // 1.1.1 without a truce.
    CDate GetTruceEndDate() const;
    // While today lies before the truce's end.
    bool HasTruce() const;
    CString GetTruceName() const;
    CString GetTruceDescription() const;

    const std::vector<std::unique_ptr<COpinionModifierInstance>>& GetInstances() const { return m_Instances; }
    std::vector<CCasusBelli>& AccessCasusBelli() { return m_CasusBelli; }
    const std::vector<CCasusBelli>& GetCasusBelli() const { return m_CasusBelli; }
    int16_t GetOpinionSum() const { return m_OpinionSum; }
    void AddToOpinionSum(int32_t value) { m_OpinionSum = int16_t(m_OpinionSum + value); }
    uint16_t GetRaisedDays() const { return m_RaisedDays; }
    uint16_t GetRuledYears() const { return m_RuledYears; }
    uint16_t GetLooterHostilityDays() const { return m_LooterHostilityDays; }
    uint16_t GetLongReignPenaltyYears() const { return m_LongReignPenaltyYears; }
    uint8_t GetFlags1() const { return m_Flags1; }
    uint8_t GetFlags2() const { return m_Flags2; }
    // Clears the bits the definitions give and sets those of the instances not marked removed; with
    // allInstances the marked ones count as well.
    void RebuildReasonFlags(bool allInstances);
    // The value hash of the record for the out-of-sync checksum.
    uint32_t GetChecksum(uint32_t seed) const;

private:
    std::vector<std::unique_ptr<COpinionModifierInstance>> m_Instances;
    std::vector<CCasusBelli> m_CasusBelli;
    std::unique_ptr<CTruce> m_Truce;
    int16_t m_OpinionSum = 0;
    uint16_t m_RaisedDays = 0;
    uint16_t m_RuledYears = 0;
    uint16_t m_LooterHostilityDays = 0;
    uint16_t m_LongReignPenaltyYears = 0;
    uint8_t m_Flags1 = 0;
    uint8_t m_Flags2 = 0;
};

// The shared empty record that failed look-ups answer: never valid, never changed.
COpinionRecord& GetNullOpinionRecord();
// The reason bits a definition gives, first and second byte.
void OpinionReasonBits(const COpinionModifier& modifier, uint8_t& first, uint8_t& second);
