// COpinionModifierDatabase: the opinion modifiers of common/opinion_modifiers and common/religion_modifiers.
#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "source/directorysettings/folderdatabase.h"
#include "source/modifier/fixedopinionmodifiers.h"
#include "source/modifier/opinionmodifier.h"
#include "source/modifier/religionmodifier.h"

class COpinionModifierDatabase
{
public:
    using CEntries = CFolderDatabase<COpinionModifier>;
    using CReligionModifiers = CFolderDatabase<CReligionModifier>;

    // The program's database, created empty on first use.
    static COpinionModifierDatabase& Instance();

    COpinionModifierDatabase();

    // Reads the opinion modifiers, then the religion modifiers.
    void Load();
    // Reads definitions from script text, as one file of the folder is read.
    void ReadOpinionModifiers(CParser& parser);

    const CEntries& GetOpinionModifiers() const { return m_OpinionModifiers; }
    const CReligionModifiers& GetReligionModifiers() const { return m_ReligionModifiers; }
    CReligionModifiers& AccessReligionModifiers() { return m_ReligionModifiers; }
    // The religion modifier of the key; the null definition when none has it.
    const CReligionModifier& FindReligionModifier(const CString& key) const;
    // The opinion modifier of the key; the null definition when none has it. Only reads: safe from the
    // parallel daily work once loading is over.
    const COpinionModifier& FindOpinionModifier(const CString& key) const;
    // The two definitions the friend and rival marks use; the null definition when not defined.
    const COpinionModifier& GetFriendModifier() const { return FindOpinionModifier("opinion_friend"); }
    const COpinionModifier& GetRivalModifier() const { return FindOpinionModifier("opinion_rival"); }
    // The definition of a slot the opinion rules name, by its key; the null definition when the files lack
    // it. Neither builds a text nor allocates.
    const COpinionModifier& GetFixed(EFixedOpinionModifier slot) const { return *m_Fixed[size_t(slot)]; }

private:
    void IndexOpinionModifiers();

    CEntries m_OpinionModifiers;
    CReligionModifiers m_ReligionModifiers;
    std::unordered_map<std::string, const COpinionModifier*> m_OpinionIndex;
    std::array<const COpinionModifier*, FIXED_OPINION_MODIFIER_COUNT> m_Fixed;
};
