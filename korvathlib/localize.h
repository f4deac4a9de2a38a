// The look-up functions through which the program asks for the texts it shows, in the user's form.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/internationalizedtext/localizedtext.h"

// The key's text; the key itself when the text is empty or the key undefined. An undefined key is
// entered (and reported once, after loading), so it counts as defined afterwards.
CString Localize(const char* key);
CString Localize(const CString& key);
// The text rendered for the user's form.
CString Localize(const CLocalizedText& text);
// The key's text even when empty; the key itself when undefined, which enters nothing.
CString LocalizeKnownKey(const char* key);
CString LocalizeKnownKey(const CString& key);
// Whether the key is defined; enters nothing.
bool HasLocalization(const char* key);
bool HasLocalization(const CString& key);
// The key's text without variables, for callers that add theirs; an undefined key is entered as for
// Localize and renders empty.
CLocalizedText GetLocalizedText(const char* key);
CLocalizedText GetLocalizedText(const CString& key);
// The display name of a language: the text of its name key ("ENGLISH").
CString LocalizeLanguageName(int32_t index);
