// The character's scope vocabulary for localised texts: the links from a character to related objects
// (Father, Liege, PrimaryTitle, Religion ...) and the values that turn it into text (names, titles, dates,
// attributes, pronouns and gendered words).
#pragma once

#include <cstdint>

#include "korvathlib/localizationscopecontext.h"

class CCharacter;

const CScopeTableEntry* GetCharacterLinkTable(int32_t& count);
// Ids outside the table do nothing.
void ResolveCharacterLink(void* character, CLocalizationScopeContext& context, int32_t id);
const CScopeTableEntry* GetCharacterValueTable(int32_t& count);
// An invalid character gives an empty text for every value; ids without a row leave the output.
void ResolveCharacterValue(void* character, CString& output, int32_t id);
// Names, titles built from names, numbers and dates: shown as written.
bool IsCharacterValueVerbatim(int32_t id);

// The character's callbacks for the scope context.
CScopeKindCallbacks GetCharacterScopeCallbacks();
