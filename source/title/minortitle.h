// CMinorTitle: an honorary rank or household position a ruler grants: its built-in role, grant limit, pay and
// opinion effect.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "source/character/charactertypes.h"
#include "source/title/title.h"

// The built-in roles, each marked by its key or flag; a title has at most one besides regent.
enum EMinorTitleRole : int32_t
{
    MINOR_ROLE_NONE = -1,
    MINOR_ROLE_REGENT,
    MINOR_ROLE_APPOINTED_REGENT,
    MINOR_ROLE_RULER_CONSORT,
    MINOR_ROLE_COURTESAN,
    MINOR_ROLE_MALE_CONSORT,
    MINOR_ROLE_QUEEN_MOTHER,
    MINOR_ROLE_PRINCE,
    MINOR_ROLE_PATRICIAN_HEIR,
    MINOR_ROLE_TANIST,
    MINOR_ROLE_COMMANDER,
    MINOR_ROLE_COUNT,
};

class CMinorTitle : public CTitle
{
public:
    // The role keys ("title_regent", "title_prince" ...) mark the title from its key on.
    CMinorTitle(const CString& key, uint16_t id);

    int32_t ReadMember(CParser& parser, int32_t key) override;

    bool IsMinorTitle() const override { return true; }
    CMinorTitle* AsMinorTitle() override { return this; }
    // The title's dignity times its reference character's primary title's, plus 1.
    int32_t GetDignityValue(const CCharacter& character) const override;

    bool IsRegent() const { return m_Regent; }
    bool IsAppointedRegent() const { return m_AppointedRegent; }
    bool IsRulerConsort() const { return m_RulerConsort; }
    bool IsCourtesan() const { return m_Courtesan; }
    bool IsMaleConsort() const { return m_MaleConsort; }
    bool IsQueenMother() const { return m_QueenMother; }
    bool IsPrince() const { return m_Prince; }
    bool IsTanist() const { return m_Tanist; }
    bool IsCommander() const { return m_Commander; }
    bool IsTeacher() const { return m_Teacher; }
    bool IsPatricianHeir() const { return m_PatricianHeir; }
    // The first role after regent that applies, in the order of EMinorTitleRole; MINOR_ROLE_NONE otherwise.
    int32_t GetSpecialRole() const;
    int32_t GetGrantLimit() const { return m_GrantLimit; }
    bool IsAuto() const { return m_Auto; }
    bool HasRealmInName() const { return m_RealmInName; }
    bool IsRevokeAllowed() const { return m_RevokeAllowed; }
    bool IsShownAsTitle() const { return m_ShowAsTitle; }
    bool HasSpouseContext() const { return m_SpouseContext; }
    bool SendsMessage() const { return m_Message; }
    bool CountsAsPurpleBorn() const { return m_CountsAsPurpleBorn; }
    bool ReplacesOrder() const { return m_ReplaceOrder; }
    bool IsUnique() const { return m_IsUnique; }
    bool IsHighPriority() const { return m_IsHighPrio; }
    int32_t GetOffmapPower() const { return m_OffmapPower; }
    int32_t GetOpinionEffect() const { return m_OpinionEffect; }
    CFixedPoint64 GetMonthlySalary() const { return m_MonthlySalary; }
    CFixedPoint GetMonthlyPrestige() const { return m_MonthlyPrestige; }
    CFixedPoint GetMonthlyPiety() const { return m_MonthlyPiety; }
    int32_t GetAttribute() const { return m_Attribute; }

private:
    int32_t m_OffmapPower = 0;
    bool m_Regent = false;
    bool m_AppointedRegent = false;
    bool m_RulerConsort = false;
    bool m_Courtesan = false;
    bool m_MaleConsort = false;
    bool m_QueenMother = false;
    bool m_Prince = false;
    bool m_Tanist = false;
    bool m_Commander = false;
    bool m_Teacher = false;
    int32_t m_GrantLimit = 0;
    bool m_Auto = false;
    bool m_RealmInName = false;
    bool m_RevokeAllowed = true;
    bool m_ShowAsTitle = false;
    bool m_SpouseContext = false;
    bool m_Message = false;
    bool m_CountsAsPurpleBorn = false;
    bool m_PatricianHeir = false;
    bool m_ReplaceOrder = false;
    int32_t m_OpinionEffect = 0;
    CFixedPoint64 m_MonthlySalary;
    CFixedPoint m_MonthlyPrestige;
    CFixedPoint m_MonthlyPiety;
    bool m_IsUnique = false;
    int32_t m_Attribute = ATTRIBUTE_NONE;
    bool m_IsHighPrio = false;
};

// The minor title of every failed look-up; never valid.
CMinorTitle& GetNullMinorTitle();
