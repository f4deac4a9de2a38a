// The capital province of a character's realm, the tests of the court titles it holds and the court a landed
// character keeps.
#include "source/character/character.h"
#include "source/character/charrealmblock.h"
#include "source/character/charrulerdata.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/titledatabase.h"

void CCharacter::SetCapitalProvince(uint16_t province)
{
    EnsureRealmBlock().m_Capital = province;
}

bool CCharacter::HoldsPurpleBornTitle() const
{
    const CCharRulerData* ruler = GetRulerData();
    if (ruler == nullptr)
        return false;
    for (const CMinorTitle* title : ruler->m_MinorTitles) {
        if (title->CountsAsPurpleBorn())
            return true;
    }
    return false;
}

bool CCharacter::HoldsPatricianHeirTitle() const
{
    if (GetRulerData() == nullptr)
        return false;
    const CMinorTitle& heirTitle = CTitleDatabase::Instance().GetSpecialMinorTitle(MINOR_ROLE_PATRICIAN_HEIR);
    return heirTitle.IsValid() && HoldsMinorTitle(heirTitle);
}

CPointerList<const CPendingScriptEntry>* CCharacter::GetTriggeredModifiers() const
{
    CCharRulerData* ruler = GetRulerData();
    return ruler != nullptr ? &ruler->m_TriggeredModifiers : nullptr;
}

void CCharacter::TakeOwnCourtIfLanded()
{
    if (!IsValid() || m_Employer == this || !GetPrimaryTitle().IsValid() || !IsAliveNow())
        return;
    SetEmployer(*this);
}
