// The attribute record, the attributes' keys, kinds and texts, and a character's attribute values.
#include "source/character/characterattributes.h"

#include <algorithm>
#include <limits>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/localize.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/modifier/modifiertypes.h"
#include "source/title/jobtitle.h"
#include "source/trait/trait.h"
#include "source/trait/traitdatabase.h"

namespace {

// Keyword ids of the attribute keys.
enum EAttributeKeyword : int32_t
{
    KEYWORD_INTRIGUE = KW_intrigue,
    KEYWORD_STEWARDSHIP = KW_stewardship,
    KEYWORD_LEARNING = KW_learning,
    KEYWORD_MARTIAL = KW_martial,
    KEYWORD_DIPLOMACY = KW_diplomacy,
};

struct SAttributeRow
{
    int32_t keyword;
    int32_t modifierKind;
    int32_t penaltyKind;
    const char* modifierKey;
    const char* nameKey;
    const char* descKey;
    const char* characterDescKey;
};

// In attribute order.
const SAttributeRow AttributeRows[ATTRIBUTE_COUNT] = {
    {KEYWORD_DIPLOMACY, MODIFIER_KIND_DIPLOMACY, MODIFIER_KIND_DIPLOMACY_PENALTY, "DIPLOMACY_MOD", "STAT_DIPLOMACY",
     "STAT_DIPLOMACY_DESC", "STAT_DIPLOMACY_CHAR_DESC"},
    {KEYWORD_MARTIAL, MODIFIER_KIND_MARTIAL, MODIFIER_KIND_MARTIAL_PENALTY, "MARTIAL_MOD", "STAT_MARTIAL",
     "STAT_MARTIAL_DESC", "STAT_MARTIAL_CHAR_DESC"},
    {KEYWORD_STEWARDSHIP, MODIFIER_KIND_STEWARDSHIP, MODIFIER_KIND_STEWARDSHIP_PENALTY, "STEWARDSHIP_MOD",
     "STAT_STEWARDSHIP", "STAT_STEWARDSHIP_DESC", "STAT_STEWARDSHIP_CHAR_DESC"},
    {KEYWORD_INTRIGUE, MODIFIER_KIND_INTRIGUE, MODIFIER_KIND_INTRIGUE_PENALTY, "INTRIGUE_MOD", "STAT_INTRIGUE",
     "STAT_INTRIGUE_DESC", "STAT_INTRIGUE_CHAR_DESC"},
    {KEYWORD_LEARNING, MODIFIER_KIND_LEARNING, MODIFIER_KIND_LEARNING_PENALTY, "LEARNING_MOD", "STAT_LEARNING",
     "STAT_LEARNING_DESC", "STAT_LEARNING_CHAR_DESC"},
};

bool IsAttribute(int32_t attribute)
{
    return attribute >= 0 && attribute < ATTRIBUTE_COUNT;
}

// Numbers other than the five take stewardship's row.
const SAttributeRow& AttributeRowOrStewardship(int32_t attribute)
{
    return AttributeRows[IsAttribute(attribute) ? attribute : ATTRIBUTE_STEWARDSHIP];
}

int32_t ClampToInt32(int64_t value)
{
    return int32_t(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The attribute of the character's council job; the null job's without ruler data.
int32_t JobAttributeOf(const CCharacter& character)
{
    const CCharRulerData* ruler = character.GetRulerData();
    return ruler != nullptr ? ruler->m_Job->GetAttribute() : GetNullJobTitle().GetAttribute();
}

}  // namespace

int32_t CCharacterAttributes::Get(int32_t attribute) const
{
    return IsAttribute(attribute) ? m_Values[attribute] : 0;
}

void CCharacterAttributes::Set(int32_t attribute, int32_t value)
{
    if (IsAttribute(attribute))
        m_Values[attribute] = int16_t(
            std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

void CCharacterAttributes::SetClamped(int32_t attribute, int32_t value)
{
    Set(attribute, std::clamp(value, 0, 100));
}

void CCharacterAttributes::Clear()
{
    std::fill(std::begin(m_Values), std::end(m_Values), int16_t(0));
}

bool CCharacterAttributes::Write(CScriptWriter& writer) const
{
    writer.BeginBlock(false);
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute) {
        if (attribute > 0)
            writer.WriteToken(TOKEN_SPACE);
        writer.WriteValueToken(CToken(TOKEN_NUMBER, ToString(int32_t(m_Values[attribute]))));
    }
    writer.EndBlock(false);
    return true;
}

int32_t CCharacterAttributes::ReadMember(CParser& parser, int32_t key)
{
    for (int32_t attribute = 0; attribute < ATTRIBUTE_COUNT; ++attribute) {
        if (AttributeRows[attribute].keyword != key)
            continue;
        int32_t value = 0;
        if (!parser.ReadInt(value))
            return 0;
        Set(attribute, value);
        return 1;
    }
    parser.SkipValue();
    return 0;
}

int32_t AttributeFromKeyword(int32_t keyword)
{
    for (int32_t attribute = ATTRIBUTE_MARTIAL; attribute < ATTRIBUTE_COUNT; ++attribute) {
        if (AttributeRows[attribute].keyword == keyword)
            return attribute;
    }
    return ATTRIBUTE_DIPLOMACY;
}

int32_t AttributeModifierKind(int32_t attribute)
{
    return attribute == ATTRIBUTE_COMBAT_RATING ? MODIFIER_KIND_COMBAT_RATING
                                                : AttributeRowOrStewardship(attribute).modifierKind;
}

int32_t AttributePenaltyModifierKind(int32_t attribute)
{
    return AttributeRowOrStewardship(attribute).penaltyKind;
}

CString AttributeModifierKey(int32_t attribute)
{
    return Localize(attribute == ATTRIBUTE_COMBAT_RATING ? "MODIFIER_COMBAT_RATING"
                                                         : AttributeRowOrStewardship(attribute).modifierKey);
}

CString AttributeNameKey(int32_t attribute)
{
    return Localize(AttributeRowOrStewardship(attribute).nameKey);
}

CString AttributeDescKey(int32_t attribute)
{
    return IsAttribute(attribute) ? Localize(AttributeRows[attribute].descKey) : CString();
}

CString AttributeLevelDescription(int32_t value)
{
    const char* key = value <= 3   ? "STAT_DESC_1"
                      : value <= 7 ? "STAT_DESC_2"
                      : value <= 9 ? "STAT_DESC_3"
                      : value < 16 ? "STAT_DESC_4"
                                   : "STAT_DESC_5";
    return Localize(key);
}

CString LocalizeWithNumberAndVar(const char* key, const char* numberName, int32_t number, const char* textName,
                                 const CString& text)
{
    CLocalizedText localized = GetLocalizedText(key);
    localized.AddVariable(numberName, number);
    localized.AddVariable(textName, text);
    return Localize(localized);
}

int32_t CCharacter::GetNaturalAttribute(int32_t attribute) const
{
    const int32_t kind = AttributeModifierKind(attribute);
    const int32_t penaltyKind = AttributePenaltyModifierKind(attribute);
    int64_t value = m_Attributes.Get(attribute);
    int64_t penalty = 0;
    if (m_RulerData != nullptr) {
        value += m_RulerData->m_ModifierTotals.GetValue(kind).GetInt();
        penalty = m_RulerData->m_ModifierTotals.GetValue(penaltyKind).GetRaw();
    } else {
        const CTraitDatabase& traits = CTraitDatabase::Instance();
        for (uint16_t index : m_Traits) {
            const CTrait& trait = traits.GetTrait(index);
            value += trait.GetValue(kind).GetInt();
            penalty += trait.GetValue(penaltyKind).GetRaw();
        }
    }
    value += std::min<int64_t>(penalty, 0) / CFixedPoint::Scale;
    return ClampToInt32(std::max<int64_t>(value, 0));
}

int32_t CCharacter::GetAttribute(int32_t attribute) const
{
    int64_t value = 0;
    const CCharacter& regent = *m_Regent;
    const CCharacter& spouse = GetLatestSpouse(false);
    if (regent.IsValid()) {
        if (attribute != JobAttributeOf(regent)) {
            value = regent.GetNaturalAttribute(attribute);
            if (m_RulerData != nullptr && &spouse == &regent)
                value += m_RulerData->m_SpouseBonus.Get(attribute);
        }
    } else {
        value = GetNaturalAttribute(attribute);
        if (m_RulerData != nullptr && spouse.IsValid()) {
            const CCharRulerData* spouseRuler = spouse.GetRulerData();
            const bool dying = spouseRuler != nullptr && (spouseRuler->m_Flags1 & RULER1_DEATH_PENDING) != 0;
            const CDate today = Today();
            const bool alive = spouse.GetDeathDate() <= Date_1_1_1 ||
                               (spouse.GetBirthDate() <= today && today < spouse.GetDeathDate());
            const bool councilOfLiege = &spouse.GetLiege() == this && attribute == JobAttributeOf(spouse);
            if (!dying && alive && !councilOfLiege)
                value += m_RulerData->m_SpouseBonus.Get(attribute);
        }
    }
    if (m_RulerData != nullptr)
        value += m_RulerData->m_ExtraBonus.Get(attribute);
    return ClampToInt32(std::max<int64_t>(value, 0));
}

CString CCharacter::GetAttributeDescription(int32_t attribute) const
{
    if (!IsAttribute(attribute))
        return CString();
    const int32_t value = GetNaturalAttribute(attribute);
    return LocalizeWithNumberAndVar(AttributeRows[attribute].characterDescKey, "VALUE", value, "DESC",
                                    AttributeLevelDescription(value));
}
