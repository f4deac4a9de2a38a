// Religion and culture conversion.
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/religion/religion.h"

const CReligion& CCharacter::GetSecretReligion() const
{
    return m_RulerData != nullptr ? *m_RulerData->m_SecretReligion : GetNullReligion();
}

void CCharacter::SetSecretReligion(const CReligion& religion, bool)
{
    if (m_RulerData == nullptr)
        return;
    m_RulerData->m_SecretReligion = &religion == m_Religion ? &GetNullReligion() : &religion;
}

void CCharacter::ChangeReligion(const CReligion& religion, bool, bool)
{
    m_Religion = &religion;
    if (m_RulerData != nullptr && m_RulerData->m_SecretReligion == &religion)
        SetSecretReligion(GetNullReligion(), true);
}

void CCharacter::ChangeCulture(const CCulture& culture, bool)
{
    if (!culture.IsValid())
        return;
    m_Culture = &culture;
    if (!m_GraphicalCulture->IsValid())
        m_GraphicalCulture = &culture;
}
