// COpinionModifier: an opinion modifier of common/opinion_modifiers, what one character may hold toward
// another for a time; COpinionModifierInstance: one such modifier held in an opinion record.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "korvathlib/keyedscriptdatabase.h"
#include "korvathlib/persistent/persistent.h"

// The yes/no keys of a definition, one bit each.
enum EOpinionModifierFlag : uint32_t
{
    OPINION_PRISON_REASON = 1u << 0,
    OPINION_REVOKE_REASON = 1u << 1,
    OPINION_EXECUTE_REASON = 1u << 2,
    OPINION_BANISH_REASON = 1u << 3,
    OPINION_DIVORCE_REASON = 1u << 4,
    OPINION_INHERIT = 1u << 5,
    OPINION_PREPARING_INVASION = 1u << 6,
    OPINION_PREPARING_TO_INVADE_ME = 1u << 7,
    OPINION_PREPARING_ADVENTURE_AGAINST_ME = 1u << 8,
    OPINION_ENEMY = 1u << 9,
    OPINION_CRIME = 1u << 10,
    OPINION_DISABLE_NON_AGGRESSION_PACTS = 1u << 11,
    OPINION_NON_AGGRESSION_PACT = 1u << 12,
    OPINION_DECAY = 1u << 13,
    OPINION_STACKING = 1u << 14,
    OPINION_OBEDIENT = 1u << 15,
    OPINION_NON_INTERFERENCE = 1u << 16,
};

class COpinionModifier : public CKeyedScriptEntry, public CPersistent
{
public:
    // Stacking, no duration.
    COpinionModifier(int32_t index, const CString& name) : CKeyedScriptEntry(index, name) {}

    // opinion (or authority), months, years and the yes/no keys; anything else is reported.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    CString GetLocalizedName() const;
    // Used as a signed 16-bit value in sums.
    int16_t GetOpinion() const { return m_Opinion; }
    void SetOpinion(int16_t opinion) { m_Opinion = opinion; }
    // -1: none given.
    int32_t GetMonths() const { return m_Months; }
    void SetMonths(int32_t months) { m_Months = months; }
    bool Has(uint32_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(uint32_t flag, bool on) { m_Flags = on ? m_Flags | flag : m_Flags & ~flag; }

private:
    int16_t m_Opinion = 0;
    int32_t m_Months = -1;
    uint32_t m_Flags = OPINION_STACKING;
};

// The definition every failed look-up answers: no key, never valid.
const COpinionModifier& GetNullOpinionModifier();

class COpinionModifierInstance : public CPersistent
{
public:
    explicit COpinionModifierInstance(const COpinionModifier& modifier, CDate expiry = Date_1_1_1);

    // modifier, d, then multiplier above 1, decay_count, decay_speed and origin_description when set.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // Spreads the multiplier over the days left until the expiry: the speed is worked out once, and each
    // call adds it to the count, every whole 10000 taking one off the multiplier.
    void Decay(CDate today);

    const COpinionModifier& GetModifier() const { return *m_Modifier; }
    // multiplier x the definition's opinion.
    int32_t GetValue() const { return int32_t(m_Multiplier) * m_Modifier->GetOpinion(); }

    CDate m_Date;
    uint16_t m_Multiplier = 1;
    uint16_t m_DecayCount = 0;
    uint16_t m_DecaySpeed = 0;
    CString m_OriginDescription;
    // Marked for the next upkeep to take it away; never saved.
    bool m_Removed = false;

private:
    const COpinionModifier* m_Modifier;
};
