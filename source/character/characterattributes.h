// CCharacterAttributes: five attribute values in attribute order, and the keys, modifier kinds and texts
// of the attributes.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"
#include "source/character/charactertypes.h"

class CCharacterAttributes : public CPersistent
{
public:
    // 0 for a number outside the five attributes.
    int32_t Get(int32_t attribute) const;
    // The value, held within 16 bits; a number outside the five attributes is ignored.
    void Set(int32_t attribute, int32_t value);
    // The value clamped to 0 .. 100.
    void SetClamped(int32_t attribute, int32_t value);
    void Clear();

    // The five values in attribute order between braces, separated by spaces.
    bool Write(CScriptWriter& writer) const override;
    // diplomacy, martial, stewardship, intrigue and learning each read an integer; other keys are
    // ignored.
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    // Values keep their sign and size up to 16 bits, so that a value above 255 read from content or a
    // save survives.
    int16_t m_Values[ATTRIBUTE_COUNT] = {};
};

// The attribute a keyword names: martial 1, stewardship 2, intrigue 3, learning 4, any other keyword 0.
int32_t AttributeFromKeyword(int32_t keyword);
// Modifier kind of the attribute (combat rating for 6); stewardship's for any other number.
int32_t AttributeModifierKind(int32_t attribute);
// The attribute's penalty kind; stewardship's for any other number.
int32_t AttributePenaltyModifierKind(int32_t attribute);
// Localised texts: the modifier line name, the attribute's name and its description; the first two fall
// back to stewardship's, the description is empty outside 0 .. 4.
CString AttributeModifierKey(int32_t attribute);
CString AttributeNameKey(int32_t attribute);
CString AttributeDescKey(int32_t attribute);
// The text of STAT_DESC_1 to STAT_DESC_5 for the level of a value.
CString AttributeLevelDescription(int32_t value);
// The key's text with a number variable and a text variable set.
CString LocalizeWithNumberAndVar(const char* key, const char* numberName, int32_t number, const char* textName,
                                 const CString& text);
