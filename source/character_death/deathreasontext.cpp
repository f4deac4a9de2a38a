// The cause-of-death text of a character by its death reason.
#include <memory>

#include "korvathlib/id/persistentidobject.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/localizationscopecontext.h"
#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/character_death/deathreason.h"
#include "source/script/scope.h"
#include "source/trait/trait.h"

namespace {

// The key's text with one variable; the key itself when no text defines it.
CString DeathReasonTextWithVariable(const CString& key, const char* name, const CString& value)
{
    if (!HasLocalization(key))
        return key;
    CLocalizedText text = GetLocalizedText(key);
    text.AddVariable(name, value);
    return Localize(text);
}

}  // namespace

CString ComposeDeathText(const CCharacter& character, const CDeathReason& reason)
{
    auto* found =
        dynamic_cast<CCharacter*>(FindPersistentObject(CPersistentId(CHARACTER_ID_TYPE, character.GetKillerId())));
    CCharacter& killer = found != nullptr ? *found : GetNullCharacter();
    auto from = std::make_shared<CScope>();
    from->ResetToCharacter(&killer);
    from->SetSeeds(character.GetId());
    CScope root;
    root.ResetToCharacter(const_cast<CCharacter*>(&character));
    root.SetSeeds(character.GetId());
    root.SetFrom(from);

    CString text;
    const CTrait* trait = nullptr;
    if (character.GetDeathCause() == KW_death_trait)
        trait = &character.GetDeadliestTrait();
    if (trait != nullptr && trait->IsValid()) {
        text = DeathReasonTextWithVariable(reason.GetLongDescription(), "TRAIT_DEATH",
                                           Localize(trait->GetKey() + "_death"));
    } else {
        const bool noKiller = reason.CanHaveNoKiller() && !killer.IsValid();
        text = DeathReasonTextWithVariable(reason.GetLongDescription() + (noKiller ? "_NO_KILLER" : ""), "KILLER",
                                           killer.GetTitledName(killer.GetNamingTitle(), false));
    }
    CLocalizationScopeContext context;
    context.SetScope(root);
    return context.Expand(text);
}
