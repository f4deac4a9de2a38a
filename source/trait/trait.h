// CTrait: a trait a character can have: its modifiers, the opinions it stirs, how it is inherited, its AI
// leanings, insults and compliments, and the special role the game gives it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "source/character/charactertypes.h"
#include "source/modifier/modifier.h"

class CCharacter;
class CCompoundTrigger;
class CReligion;

// The AI values of a trait, in the order of the AI personality.
enum ETraitAIValue : int32_t
{
    TRAIT_AI_AMBITION,
    TRAIT_AI_RATIONALITY,
    TRAIT_AI_HONOR,
    TRAIT_AI_GREED,
    TRAIT_AI_ZEAL,
    TRAIT_AI_VALUE_COUNT,
};

// The opinions a trait gives between characters, whole opinion points.
enum ETraitOpinion : int32_t
{
    TRAIT_OPINION_CHURCH,
    TRAIT_OPINION_SPOUSE,
    TRAIT_OPINION_SEX_APPEAL,
    TRAIT_OPINION_VASSAL,
    TRAIT_OPINION_LIEGE,
    TRAIT_OPINION_INFIDEL,
    TRAIT_OPINION_OPPOSITE,
    TRAIT_OPINION_SAME,
    TRAIT_OPINION_SAME_IF_SAME_RELIGION,
    TRAIT_OPINION_SAME_RELIGION,
    TRAIT_OPINION_TWIN,
    TRAIT_OPINION_AMBITION,
    TRAIT_OPINION_TRIBAL,
    TRAIT_OPINION_UNREFORMED_TRIBAL,
    TRAIT_OPINION_COUNT,
};

// The insult and compliment texts of a trait.
enum ETraitText : int32_t
{
    TRAIT_TEXT_MALE_INSULT,
    TRAIT_TEXT_MALE_COMPLIMENT,
    TRAIT_TEXT_FEMALE_INSULT,
    TRAIT_TEXT_FEMALE_COMPLIMENT,
    TRAIT_TEXT_MALE_INSULT_ADJ,
    TRAIT_TEXT_MALE_COMPLIMENT_ADJ,
    TRAIT_TEXT_FEMALE_INSULT_ADJ,
    TRAIT_TEXT_FEMALE_COMPLIMENT_ADJ,
    TRAIT_TEXT_CHILD_INSULT,
    TRAIT_TEXT_CHILD_COMPLIMENT,
    TRAIT_TEXT_CHILD_INSULT_ADJ,
    TRAIT_TEXT_CHILD_COMPLIMENT_ADJ,
    TRAIT_TEXT_COUNT,
};

// The yes/no properties of a trait; most come from a script key of the same meaning, the special roles
// from the trait's key.
enum ETraitFlag : int32_t
{
    TRAIT_LIFESTYLE,
    TRAIT_HEALTH,
    TRAIT_EPIDEMIC,
    TRAIT_ILLNESS,
    TRAIT_AGNATIC,
    TRAIT_ENATIC,
    TRAIT_INCAPACITATING,
    TRAIT_PILGRIMAGE,
    TRAIT_IN_HIDING,
    TRAIT_INBRED,
    TRAIT_LUNATIC,
    TRAIT_EDUCATION,
    TRAIT_PERSONALITY,
    TRAIT_LEADER,
    TRAIT_NOT_RANDOM,
    TRAIT_IMMORTAL,
    TRAIT_DECADENT,
    TRAIT_BASTARD,
    TRAIT_PREGNANT,
    TRAIT_EXCOMMUNICATED,
    TRAIT_KINSLAYER,
    TRAIT_HOMOSEXUAL,
    TRAIT_CRUSADER,
    TRAIT_TWIN,
    TRAIT_CACHED,
    TRAIT_MIRZA,
    TRAIT_SAYYID,
    TRAIT_BORN_IN_THE_PURPLE,
    TRAIT_CANNOT_MARRY,
    TRAIT_BLINDING,
    TRAIT_CANNOT_INHERIT,
    TRAIT_REBEL_INHERITED,
    TRAIT_RELIGIOUS,
    TRAIT_PREVENT_DECADENCE,
    TRAIT_CHILDHOOD,
    TRAIT_CAN_HOLD_TITLES,
    TRAIT_IMBECILE,
    TRAIT_SYMPTOM,
    TRAIT_VICE,
    TRAIT_VIRTUE,
    TRAIT_SUCCESSION_GFX,
    TRAIT_FLAG_COUNT,
};

// The combat tactic of `combat`; TRAIT_TACTIC_NONE for any other keyword.
enum ETraitTactic : int32_t
{
    TRAIT_TACTIC_RALLY,
    TRAIT_TACTIC_ENVELOPE,
    TRAIT_TACTIC_WEDGE,
    TRAIT_TACTIC_HOLD_GROUND,
    TRAIT_TACTIC_FORCE_ATTACK,
    TRAIT_TACTIC_NONE,
};

// Who sees a trait: everyone, holders of the same trait, its holder alone, nobody.
enum ETraitVisibility : int32_t
{
    TRAIT_VISIBLE,
    TRAIT_VISIBLE_TO_SAME,
    TRAIT_VISIBLE_TO_HOLDER,
    TRAIT_NEVER_VISIBLE,
};

class CTrait : public CKeyedModifier
{
public:
    // An opinion of holders towards holders of another trait; the index is 0 until the database resolves
    // the key.
    struct SOpinionEntry
    {
        CString traitKey;
        int32_t traitIndex;
        int32_t value;
    };

    // The defaults, the modifiers named by the key, the opinion tokens, the search name and the flags the
    // key alone gives (`lunatic`, `decadent`).
    explicit CTrait(const CString& key, int32_t index = 0xffff);
    ~CTrait() override;

    // False only for the null trait.
    virtual bool IsValid() const { return true; }
    // The trait's number in the trait database; 0 is the null trait.
    uint16_t GetIndex() const { return m_Index; }
    void SetIndex(uint16_t index) { m_Index = index; }
    const CString& GetSearchName() const { return m_SearchName; }
    // The localised text the file named.
    const CString& GetText(ETraitText text) const { return m_Texts[text]; }
    const CKeyedModifier& GetCountryModifier() const { return m_CountryModifier; }
    const CKeyedModifier& GetProvinceModifier() const { return m_ProvinceModifier; }
    int32_t GetCombatTactic() const { return m_CombatTactic; }
    const std::vector<CString>& GetOppositeNames() const { return m_OppositeNames; }
    const std::vector<SOpinionEntry>& GetOpinionEntries() const { return m_OpinionEntries; }
    const std::vector<int32_t>& GetOppositeIndices() const { return m_OppositeIndices; }
    bool IsOppositeOf(int32_t index) const;
    const std::vector<const CReligion*>& GetToleratedReligions() const { return m_ToleratedReligions; }
    const CString& GetReligiousBranch() const { return m_ReligiousBranch; }
    int32_t GetVisibility() const { return m_Visibility; }
    int32_t GetAIValue(int32_t value) const { return m_AIValues[value]; }
    void SetAIValue(int32_t value, int32_t amount) { m_AIValues[value] = amount; }
    int32_t GetOpinion(ETraitOpinion opinion) const { return m_Opinions[opinion]; }
    // Percent chance that a child inherits the trait.
    int32_t GetInheritChance() const { return m_InheritChance; }
    void SetInheritChance(int32_t chance) { m_InheritChance = chance; }
    // The chance when both parents hold the trait; 0: the ordinary chance.
    int32_t GetBothParentsInheritChance() const { return m_BothParentsInheritChance; }
    bool HasCustomisationCost() const { return m_HasCustomisationCost; }
    // Points a player pays for the trait when designing a ruler.
    int32_t GetCustomisationCost() const { return m_CustomisationCost; }
    int32_t GetLeadershipTraits() const { return m_LeadershipTraits; }
    // Chance out of 10000 that a new-born gets the trait.
    int32_t GetBirth() const { return m_Birth; }
    int32_t GetCasteTier() const { return m_CasteTier; }
    // Token ids of key + "_opinion" and of "opinion_of_" + key.
    int32_t GetOpinionToken() const { return m_OpinionToken; }
    int32_t GetOpinionOfToken() const { return m_OpinionOfToken; }
    // 0 diplomacy, 1 martial, 2 stewardship, 3 intrigue, 4 learning.
    int32_t GetAttribute() const { return m_Attribute; }
    bool HasFlag(ETraitFlag flag) const { return m_Flags[flag]; }
    void SetFlag(ETraitFlag flag, bool on) { m_Flags[flag] = on; }
    bool IsPersonality() const { return HasFlag(TRAIT_PERSONALITY); }
    void SetPersonality(bool on) { SetFlag(TRAIT_PERSONALITY, on); }
    bool IsLifestyle() const { return HasFlag(TRAIT_LIFESTYLE); }
    void SetLifestyle(bool on) { SetFlag(TRAIT_LIFESTYLE, on); }
    bool IsHealth() const { return HasFlag(TRAIT_HEALTH); }
    void SetHealth(bool on) { SetFlag(TRAIT_HEALTH, on); }
    bool IsCustomizer() const { return m_Customizer; }
    // The characters holding a `cached` trait, kept by the character code.
    std::vector<int32_t>& GetCachedHolders() { return m_CachedHolders; }
    // Holders of a cannot_inherit trait inherit no titles.
    bool IsCannotInherit() const { return HasFlag(TRAIT_CANNOT_INHERIT); }
    void SetCannotInherit(bool on) { SetFlag(TRAIT_CANNOT_INHERIT, on); }
    // The one counter the trait counts in: the first of inheritable, personality, lifestyle and health
    // that applies; -1 for none.
    int32_t GetCounterKind() const;
    // Where the trait stands in a character's list, higher first: education 1000, leader 975, caste 950,
    // religious branch 900, lifestyle 800, personality 500, incapacitating 10, health 100, epidemic 90,
    // any other 900; the first that applies.
    int32_t GetDisplayPriority() const;
    // The trait's own conditions (its `potential` block) hold for the character; true without them.
    bool IsAllowedFor(const CCharacter& character) const;

    // One key of a trait block; keys a trait does not know are the modifier's.
    int32_t ReadMember(CParser& parser, int32_t key) override;

    // Resolves the opposites (symmetrically, through the other trait) and the opinion entries by key, and
    // derives the customisation cost unless the file gave one.
    void ResolveReferences();
    // The cost of the trait's values in thousandths of the ruler designer's constants, rounded to whole
    // points half away from zero.
    int32_t ComputeCustomisationCost() const;

private:
    bool ReadFlagOrNumber(CParser& parser, int32_t key);
    int32_t ReadOpinions(CParser& parser);

    CString m_SearchName;
    std::array<CString, TRAIT_TEXT_COUNT> m_Texts;
    CKeyedModifier m_CountryModifier;
    CKeyedModifier m_ProvinceModifier;
    int32_t m_CombatTactic = TRAIT_TACTIC_NONE;
    std::vector<CString> m_OppositeNames;
    std::vector<SOpinionEntry> m_OpinionEntries;
    std::vector<int32_t> m_OppositeIndices;
    std::vector<const CReligion*> m_ToleratedReligions;
    CString m_ReligiousBranch;
    int32_t m_Visibility = TRAIT_VISIBLE;
    uint16_t m_Index;
    int32_t m_AIValues[TRAIT_AI_VALUE_COUNT] = {};
    std::array<int32_t, TRAIT_OPINION_COUNT> m_Opinions = {};
    int32_t m_InheritChance = 0;
    int32_t m_BothParentsInheritChance = 0;
    bool m_HasCustomisationCost = false;
    int32_t m_CustomisationCost = 0;
    bool m_Customizer = true;
    int32_t m_LeadershipTraits = 0;
    int32_t m_Birth = 0;
    int32_t m_CasteTier = 0;
    int32_t m_OpinionToken;
    int32_t m_OpinionOfToken;
    std::array<bool, TRAIT_FLAG_COUNT> m_Flags = {};
    int32_t m_Attribute = 0;
    std::vector<int32_t> m_CachedHolders;
    // Null while the file gave no `potential` block.
    std::unique_ptr<CCompoundTrigger> m_Potential;
};
