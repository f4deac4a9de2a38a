// CDecision: a decision or law of the realm rules. A law is kept in the decision database's law table, with
// the marks that make it a succession, gender, de jure (crown) or title law, and the weight with which a
// title takes it by default.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "source/modifier/modifier.h"

class CParser;
class CScope;

enum EDecisionFlag : uint8_t
{
    DECISION_SUCCESSION_LAW = 0x01,
    DECISION_GENDER_LAW = 0x02,
    DECISION_DE_JURE_LAW = 0x04,
    DECISION_TITLE_LAW = 0x08,
    // Offered as a default when a title chooses its law.
    DECISION_DEFAULT = 0x10,
};

// The opinions a law stirs, whole points, one list from which the keys and the slots both come.
#define KORVATH_LAW_OPINIONS(X) \
    X(child_opinion) \
    X(oldest_child_opinion) \
    X(youngest_child_opinion) \
    X(dynasty_opinion) \
    X(vassal_opinion) \
    X(feudal_opinion) \
    X(free_invest_vassal_opinion) \
    X(city_opinion) \
    X(temple_opinion) \
    X(rel_head_opinion) \
    X(temple_all_opinion) \
    X(tribal_opinion) \
    X(unreformed_tribal_opinion)

enum ELawOpinion : int32_t
{
#define KORVATH_LAW_OPINION_ENUM(key) LAW_##key,
    KORVATH_LAW_OPINIONS(KORVATH_LAW_OPINION_ENUM)
#undef KORVATH_LAW_OPINION_ENUM
        LAW_OPINION_COUNT,
};

class CCharacter;
class CLandedTitle;

class CDecision : public CModifier
{
public:
    explicit CDecision(const CString& key, uint8_t flags = 0);
    CDecision(const CDecision&) = delete;
    CDecision& operator=(const CDecision&) = delete;
    ~CDecision() override;

    virtual bool IsValid() const { return true; }
    bool IsSuccessionLaw() const { return (m_Flags & DECISION_SUCCESSION_LAW) != 0; }
    bool IsGenderLaw() const { return (m_Flags & DECISION_GENDER_LAW) != 0; }
    bool IsDeJureLaw() const { return (m_Flags & DECISION_DE_JURE_LAW) != 0; }
    bool IsTitleLaw() const { return (m_Flags & DECISION_TITLE_LAW) != 0; }
    bool IsDefault() const { return (m_Flags & DECISION_DEFAULT) != 0; }
    uint8_t GetFlags() const { return m_Flags; }
    // The law group the law belongs to ("centralization", "crown_authority"); empty for none.
    const CString& GetLawGroup() const { return m_LawGroup; }
    void SetLawGroup(const CString& group) { m_LawGroup = group; }

    // The decision's keys: its conditions, effects and weights, passed over until the script framework
    // reads them; other keys are reported.
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // The potential condition in the scope: true while the script language reads no conditions.
    bool IsPotential(const CScope& scope) const;
    // The allow condition in the scope: true while the script language reads no conditions.
    bool IsAllowed(const CScope& scope) const;
    // The default_selection weight in thousandths: its factor, which no modifier block changes while the
    // script language reads no conditions.
    int32_t ComputeDefaultSelection(const CScope& scope) const;
    void SetDefaultSelectionFactor(CFixedPoint factor) { m_DefaultSelectionFactor = factor; }
    // 0 unless the law's block gives the opinion.
    int32_t GetLawOpinion(ELawOpinion opinion) const { return m_LawOpinions[opinion]; }
    void SetLawOpinion(ELawOpinion opinion, int32_t value) { m_LawOpinions[opinion] = value; }
    // The term of this succession or gender law on the title for the observer under the ruler; also added
    // to the running sum, and written to the text when not 0.
    int32_t GetSuccessionLawOpinion(const CCharacter& ruler, const CCharacter& observer, const CLandedTitle& title,
                                    int32_t& sum, CString* text) const;

private:
    CFixedPoint m_DefaultSelectionFactor = CFixedPoint::FromRaw(CFixedPoint::Scale);
    int32_t m_LawOpinions[LAW_OPINION_COUNT] = {};
    CString m_LawGroup;
    uint8_t m_Flags;
};

// The law of every failed look-up; never valid.
const CDecision& GetNullDecision();
