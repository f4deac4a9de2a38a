// COpinionModifierDatabase: the opinion modifiers of common/opinion_modifiers and common/religion_modifiers.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the modifiers' own reader.
class COpinionModifierDatabase
{
public:
    using CEntries = CFolderDatabase<CPendingScriptEntry>;

    // The program's database, created empty on first use.
    static COpinionModifierDatabase& Instance();

    COpinionModifierDatabase();

    // Reads the opinion modifiers, then the religion modifiers.
    void Load();

    const CEntries& GetOpinionModifiers() const { return m_OpinionModifiers; }
    const CEntries& GetReligionModifiers() const { return m_ReligionModifiers; }

private:
    CEntries m_OpinionModifiers;
    CEntries m_ReligionModifiers;
};
