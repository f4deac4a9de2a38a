// COpinionModifierDatabase: the opinion modifiers of common/opinion_modifiers and common/religion_modifiers.
#pragma once

#include "source/directorysettings/folderdatabase.h"
#include "source/modifier/religionmodifier.h"

// Each entry is known by its key; its other keys come with the modifiers' own reader.
class COpinionModifierDatabase
{
public:
    using CEntries = CFolderDatabase<CPendingScriptEntry>;
    using CReligionModifiers = CFolderDatabase<CReligionModifier>;

    // The program's database, created empty on first use.
    static COpinionModifierDatabase& Instance();

    COpinionModifierDatabase();

    // Reads the opinion modifiers, then the religion modifiers.
    void Load();

    const CEntries& GetOpinionModifiers() const { return m_OpinionModifiers; }
    const CReligionModifiers& GetReligionModifiers() const { return m_ReligionModifiers; }
    CReligionModifiers& AccessReligionModifiers() { return m_ReligionModifiers; }
    // The religion modifier of the key; the null definition when none has it.
    const CReligionModifier& FindReligionModifier(const CString& key) const;

private:
    CEntries m_OpinionModifiers;
    CReligionModifiers m_ReligionModifiers;
};
