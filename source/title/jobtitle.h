// CJobTitle: a council or court position a ruler hands to a courtier: its council seat, pay, opinion effect
// and the attribute its work is based on.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "source/character/charactertypes.h"
#include "source/title/title.h"

class CCharacterAction;

class CJobTitle : public CTitle
{
public:
    // Shown in the council screen, based on no attribute.
    CJobTitle(const CString& key, uint16_t id);

    // The job's own keys; the others go to the keys every title shares.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    bool IsJobTitle() const override { return true; }
    CJobTitle* AsJobTitle() override { return this; }
    // The job's dignity times that of its holder's liege's primary title.
    int32_t GetDignityValue(const CCharacter& character) const override;

    // ATTRIBUTE_NONE when the position uses no attribute.
    int32_t GetAttribute() const { return m_Attribute; }
    void SetAttribute(int32_t attribute) { m_Attribute = attribute; }
    bool IsViceroy() const { return m_Viceroy; }
    bool IsChancellor() const { return m_IsChancellor; }
    bool IsMarshal() const { return m_IsMarshal; }
    bool IsTreasurer() const { return m_IsTreasurer; }
    bool IsSpymaster() const { return m_IsSpymaster; }
    bool IsSpiritual() const { return m_IsSpiritual; }
    bool LiftsFogOfWar() const { return m_LiftFow; }
    bool LiftsNeighborFogOfWar() const { return m_LiftNeighborFow; }
    bool IsShownInCouncilScreen() const { return m_ShowInCouncilScreen; }
    CFixedPoint64 GetMonthlySalary() const { return m_MonthlySalary; }
    CFixedPoint GetMonthlyPrestige() const { return m_MonthlyPrestige; }
    CFixedPoint GetMonthlyPiety() const { return m_MonthlyPiety; }
    int32_t GetOpinionEffect() const { return m_OpinionEffect; }
    // The action keys in file order, until the job actions are resolved.
    const std::vector<CString>& GetActionNames() const { return m_ActionNames; }
    // Once the job actions are loaded: each name becomes its action, an unknown one is logged and dropped;
    // the names go.
    void ResolveActions();
    const std::vector<const CCharacterAction*>& GetActions() const { return m_Actions; }
    // The seat of the job in a council: 0 to 4 for the chancellor, marshal, treasurer, spymaster and
    // spiritual adviser, by key; -1 for any other job.
    int32_t GetCouncilPosition() const;
    // The text of the job for its holder in descriptions of the holder.
    CString GetJobText(const CCharacter& holder) const { return GetNameFor(holder); }

private:
    bool m_Viceroy = false;
    bool m_IsChancellor = false;
    bool m_IsMarshal = false;
    bool m_IsTreasurer = false;
    bool m_IsSpymaster = false;
    bool m_IsSpiritual = false;
    bool m_LiftFow = false;
    bool m_LiftNeighborFow = false;
    bool m_ShowInCouncilScreen = true;
    CFixedPoint64 m_MonthlySalary;
    CFixedPoint m_MonthlyPrestige;
    CFixedPoint m_MonthlyPiety;
    int32_t m_OpinionEffect = 0;
    int32_t m_Attribute = ATTRIBUTE_NONE;
    std::vector<CString> m_ActionNames;
    std::vector<const CCharacterAction*> m_Actions;
};

// The job of every character without a council position; never valid, based on no attribute.
CJobTitle& GetNullJobTitle();
// The attribute a job or minor title's attribute keyword names: martial, stewardship, intrigue and learning,
// diplomacy for every other word.
int32_t TitleAttributeFromKeyword(const CString& word);
