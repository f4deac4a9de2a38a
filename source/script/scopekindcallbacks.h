// The localisation scope kinds the game offers beyond the character's: each owner's file defines its own.
#pragma once

#include "korvathlib/localizationscopecontext.h"

// Landed titles: Holder, Duchy, Kingdom, Empire, Player; their names, adjective and rank.
CScopeKindCallbacks GetTitleScopeCallbacks();
// Provinces: County, Duchy, Kingdom, Empire, Religion, Culture, Holder, Player; GetName and GetID.
CScopeKindCallbacks GetProvinceScopeCallbacks();
// Religions: Player, Religion, ParentReligion; the religion's names and words.
CScopeKindCallbacks GetReligionScopeCallbacks();
// Cultures: Player, Culture; the culture's and its group's names.
CScopeKindCallbacks GetCultureScopeCallbacks();
// Governments: Player; the name and the description.
CScopeKindCallbacks GetGovernmentScopeCallbacks();
// Script scopes: This, Root, From, Prev and their chains, Player; the date values.
CScopeKindCallbacks GetScriptScopeCallbacks();
// Applied modifiers (CAppliedModifier): no links; the modifier's name and its expiry date.
CScopeKindCallbacks GetAppliedModifierScopeCallbacks();
