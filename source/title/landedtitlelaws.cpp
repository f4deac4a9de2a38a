// Landed titles: the succession and gender laws kept in step with the law objects in force.
#include <algorithm>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/decision/decision.h"
#include "source/decision/decisiondatabase.h"
#include "source/demesne/demesne.h"
#include "source/title/landedtitle.h"
#include "source/title/successionlaws.h"

void CLandedTitle::SetSuccessionLaw(int32_t law)
{
    m_Succession = law;
    const CDecision& object = CDecisionDatabase::Instance().FindLaw(SuccessionLawObjectKey(law));
    if (!object.IsValid())
        return;
    auto it = std::find_if(m_Laws.begin(), m_Laws.end(), [](const CDecision* held) { return held->IsSuccessionLaw(); });
    if (it != m_Laws.end())
        *it = &object;
    else
        m_Laws.push_back(&object);
}

void CLandedTitle::SetGenderLaw(int32_t gender)
{
    m_Gender = gender;
    const CDecisionDatabase& decisions = CDecisionDatabase::Instance();
    for (int32_t law : {GENDER_TRUE_COGNATIC, GENDER_COGNATIC, GENDER_AGNATIC, GENDER_ENATIC_COGNATIC, GENDER_ENATIC}) {
        const CDecision* object = &decisions.GetGenderLaw(law);
        auto it = std::find(m_Laws.begin(), m_Laws.end(), object);
        if (it != m_Laws.end())
            m_Laws.erase(it);
    }
    const CDecision& chosen = decisions.GetGenderLaw(gender);
    // A table without the law keeps none in force; the number stands for it.
    if (chosen.IsValid())
        m_Laws.push_back(&chosen);
}

void CLandedTitle::ChooseDefaultGenderLaw(const CScope& scope)
{
    const CDecisionDatabase& decisions = CDecisionDatabase::Instance();
    int32_t choice = GENDER_AGNATIC;
    int32_t best = decisions.GetGenderLaw(GENDER_AGNATIC).ComputeDefaultSelection(scope) / 1000;
    for (int32_t gender : {GENDER_COGNATIC, GENDER_TRUE_COGNATIC, GENDER_ENATIC, GENDER_ENATIC_COGNATIC}) {
        const CDecision& law = decisions.GetGenderLaw(gender);
        if (!law.IsValid() || !law.IsDefault() || !law.IsPotential(scope))
            continue;
        const int32_t weight = law.ComputeDefaultSelection(scope) / 1000;
        if (weight > best) {
            best = weight;
            choice = gender;
        }
    }
    SetGenderLaw(choice);
}

bool CLandedTitle::HasElectiveSuccession() const
{
    if (m_Succession == SUCCESSION_ELECTIVE_GAVELKIND) {
        if (&m_Holder->GetPrimaryTitle() == this)
            return true;
        if (m_Tier < TITLE_TIER_KINGDOM)
            return false;
        for (const CLandedTitle* title : m_Holder->GetDemesne().GetTitles()) {
            if (title == this)
                break;
            if (title->m_Succession == SUCCESSION_ELECTIVE_GAVELKIND || title->m_Succession == SUCCESSION_GAVELKIND)
                return false;
        }
        return true;
    }
    return m_Succession == SUCCESSION_FEUDAL_ELECTIVE || m_Succession == SUCCESSION_TANISTRY;
}

CString CLandedTitle::GetSuccessionLawText() const
{
    // The title's own law: governing titles, realm succession and gender rules come with the de jure
    // chain queries.
    const bool elective = m_Succession == SUCCESSION_FEUDAL_ELECTIVE || m_Succession == SUCCESSION_TANISTRY ||
                          m_Succession == SUCCESSION_ELECTIVE_GAVELKIND;
    if (elective && m_VotingPattern != KW_none)
        return Localize(GetKeywordText(m_VotingPattern));
    return GetSuccessionLawName(m_Succession);
}

bool CLandedTitle::HasLaw(const CString& key) const
{
    return std::any_of(m_Laws.begin(), m_Laws.end(), [&key](const CDecision* law) { return law->GetKey() == key; });
}

void CLandedTitle::AddLaw(const CDecision& law)
{
    if (!law.IsValid() || std::find(m_Laws.begin(), m_Laws.end(), &law) != m_Laws.end())
        return;
    m_Laws.push_back(&law);
    if (m_LawModifier != nullptr)
        RebuildLawModifier();
}

void CLandedTitle::ValidateLaws(bool crownLawsOnly, bool rebuild)
{
    // Every law in force is checked against the law table: a law the table no longer holds leaves.
    (void)crownLawsOnly;
    const CDecisionDatabase& decisions = CDecisionDatabase::Instance();
    m_Laws.erase(std::remove_if(m_Laws.begin(), m_Laws.end(),
                                [&decisions](const CDecision* law) {
                                    return !law->IsValid() || &decisions.FindLaw(law->GetKey()) != law;
                                }),
                 m_Laws.end());
    if (rebuild)
        RebuildLawModifier();
}
