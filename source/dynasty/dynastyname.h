// GenerateDynastyName: the name of a new house under its culture's naming rules.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CCharacter;
class CCulture;
class CLandedTitle;

// The first rule that gives a name: the founder's name (founder-named cultures), a bastard house after a
// parent, a title with the culture's affixes, a defined dynasty of the culture, else "Smith". Every
// argument is valid or the null object; the random value comes from the caller's synchronised draw.
CString GenerateDynastyName(const CCulture& culture, const CLandedTitle& title, const CCharacter& father,
                            const CCharacter& mother, bool bastard, bool fromFather, uint32_t random,
                            const CCharacter& founder);
