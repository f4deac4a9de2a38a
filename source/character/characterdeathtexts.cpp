// CCharacter: the texts that tell when and how a character died.
#include "korvathlib/date.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character_death/deathreason.h"
#include "source/character_death/deathreasondatabase.h"

namespace {

// The reason of the id; null while no reasons are loaded.
const CDeathReason* CharacterDeathReason(int32_t id)
{
    const CDeathReasonDatabase& database = CDeathReasonDatabase::Instance();
    return database.GetReasons().empty() ? nullptr : &database.FindById(id);
}

}  // namespace

CString CCharacter::GetDeathDateText() const
{
    return (IsMarkedToDie() ? Today() : m_DeathDate).ToLocalizedString(false);
}

CString CCharacter::GetDeathText() const
{
    const CDeathReason* reason = CharacterDeathReason(m_DeathCause);
    const CString key = reason != nullptr ? reason->GetDeathDateDescription() : CString("DEATH_DATE_DESC");
    if (!HasLocalization(key))
        return key;
    CLocalizedText text = GetLocalizedText(key);
    text.AddVariable("DATE", GetDeathDateText());
    text.AddVariable("AGE", GetAge());
    return Localize(text);
}

CString CCharacter::GetDeathReasonText() const
{
    if (m_DeathCause == -1)
        return CString();
    const CDeathReason* reason = CharacterDeathReason(m_DeathCause);
    return reason != nullptr ? ComposeDeathText(*this, *reason) : CString();
}
