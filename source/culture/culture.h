// CCulture: a culture of the world: its group, its naming rules and name lists, its graphical cultures,
// colour, modifiers and rule flags.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"
#include "source/modifier/modifier.h"
#include "source/script/flagset.h"

class CCultureGroup;

// The yes/no rules of a culture, in their file order.
enum ECultureFlag : int32_t
{
    CULTURE_PREFIX,
    CULTURE_HORDE,
    CULTURE_DYNASTY_TITLE_NAMES,
    CULTURE_FOUNDER_NAMED_DYNASTIES,
    CULTURE_DISINHERIT_FROM_BLINDING,
    CULTURE_USED_FOR_RANDOM,
    CULTURE_DUKES_CALLED_KINGS,
    CULTURE_COUNT_TITLES_HIDDEN,
    CULTURE_BARON_TITLES_HIDDEN,
    CULTURE_SEAFARER,
    CULTURE_ALLOW_LOOTING,
    CULTURE_ALLOW_IN_YENDRIM,
    CULTURE_CASTES,
    CULTURE_NOMADIC_IN_ALT_START,
    CULTURE_FEMINIST,
    CULTURE_DYNASTY_NAME_FIRST,
    CULTURE_FLAG_COUNT
};

// The grammar of titles turned into dynasty names.
enum EGrammarTransform : int32_t
{
    GRAMMAR_SPANISH = 0,
    GRAMMAR_FRENCH = 1,
    GRAMMAR_GREEK = 2,
    GRAMMAR_RUSSIAN = 3,
    GRAMMAR_NONE = 4
};

// The static modifiers named after a culture or group key with these endings, in this order.
inline constexpr int32_t CULTURE_HOLDING_MODIFIER_COUNT = 9;

// A weighted name list: the local names, the shared name key of each (or empty) and the weights.
struct SCultureNameList
{
    std::vector<CString> names;
    std::vector<CString> keys;
    std::vector<int32_t> weights;
    int32_t weightSum = 0;
};

class CCulture : public CPersistent
{
public:
    // A culture of the group (the null group when none is given) with the defaults of a new culture.
    explicit CCulture(const CString& key, CCultureGroup* group = nullptr);
    CCulture(const CCulture&) = delete;
    CCulture& operator=(const CCulture&) = delete;
    ~CCulture() override;

    virtual bool IsValid() const { return true; }
    // The number of provinces of this kind; only the provinces' setters change it.
    int32_t GetProvinceCount() const { return m_ProvinceCount; }
    void AdjustProvinceCount(int32_t delta) const { m_ProvinceCount += delta; }
    const CString& GetKey() const { return m_Key; }
    int32_t GetKeyToken() const { return m_KeyToken; }
    int32_t GetOpinionToken() const { return m_OpinionToken; }
    CCultureGroup& GetGroup() const { return *m_Group; }
    // The number the culture's names are kept under; 0 for the null culture.
    int32_t GetId() const { return m_Id; }
    void SetId(int32_t id) { m_Id = id; }

    // The name field becomes the text unless it is the key; the display name its localisation, else itself.
    void SetName(const CString& name);
    const CString& GetNameField() const { return m_Name; }
    const CString& GetDisplayName() const { return m_DisplayName; }

    const CKeyedModifier& GetModifier() const { return m_CharacterModifier; }
    CKeyedModifier& AccessModifier() { return m_CharacterModifier; }
    // The static modifier named by modifier; null when none.
    const CKeyedModifier* GetStaticModifier() const { return m_StaticModifier; }
    const CKeyedModifier* GetHoldingModifier(int32_t index) const { return m_HoldingModifiers[index]; }

    // Red, green, blue, alpha from 0 to 1.
    const float* GetColor() const { return m_Color; }
    bool IsWhite() const { return m_White; }
    void SetColor(float red, float green, float blue, float alpha);
    const std::vector<CString>& GetGraphicalCultures() const { return m_GraphicalCultures; }
    const std::vector<CString>& GetUnitGraphicalCultures() const { return m_UnitGraphicalCultures; }
    void AddGraphicalCulture(const CString& key) { m_GraphicalCultures.push_back(key); }

    const CCulture& GetParent() const { return *m_Parent; }
    const CCulture& GetSecondaryEventPicturesCulture() const { return *m_SecondaryEventPicturesCulture; }

    const SCultureNameList& GetMaleNames() const { return m_MaleNames; }
    const SCultureNameList& GetFemaleNames() const { return m_FemaleNames; }
    // Parses one entry "name[_key][:weight]" into the male or female list.
    void AddNameEntry(const CString& entry, bool female);
    // The first local name listed under the shared key; empty when none.
    CString GetMaleNameFromKey(const CString& key) const;
    CString GetFemaleNameFromKey(const CString& key) const;
    // A name by weight over the female, then the male names; empty when all weights are 0.
    CString GetRandomName(int32_t value) const;

    bool HasFlag(ECultureFlag flag) const { return m_Flags[flag]; }
    void SetFlag(ECultureFlag flag, bool value) { m_Flags[flag] = value; }
    // Names are written with the dynasty's name first.
    bool IsDynastyNameFirst() const { return m_Flags[CULTURE_DYNASTY_NAME_FIRST]; }
    void SetDynastyNameFirst(bool first) { m_Flags[CULTURE_DYNASTY_NAME_FIRST] = first; }
    bool IsNameRandomized() const { return m_NameRandomized; }

    int32_t GetGrammarTransform() const { return m_GrammarTransform; }
    const CString& GetMalePatronym() const { return m_MalePatronym; }
    const CString& GetFemalePatronym() const { return m_FemalePatronym; }
    const CString& GetFromDynastyPrefix() const { return m_FromDynastyPrefix; }
    const CString& GetFromDynastySuffix() const { return m_FromDynastySuffix; }
    const CString& GetBastardDynastyPrefix() const { return m_BastardDynastyPrefix; }
    const CString& GetTribalName() const { return m_TribalName; }
    // pat_grf, mat_grf, father, pat_grm, mat_grm, mother.
    const int32_t* GetNamingChances() const { return m_NamingChances; }

    const CFlagSet& GetScopeFlags() const { return m_ScopeFlags; }

    // In saves: the name when it differs from the key, the randomised flag and the scope flags.
    bool ShouldBeSaved() const;
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;
    // Resolves the secondary event pictures culture.
    int32_t AfterRead() override;

private:
    // A tally the provinces keep; it changes nothing the record means.
    mutable int32_t m_ProvinceCount = 0;
    void ReadGraphicalCultures(CParser& parser, int32_t key, std::vector<CString>& list);

    CFlagSet m_ScopeFlags;
    int32_t m_KeyToken = 0;
    CString m_Key;
    CString m_Name;
    CString m_DisplayName;
    int32_t m_OpinionToken = 0;
    CCultureGroup* m_Group;
    int32_t m_Id = 0;
    float m_Color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    bool m_White = true;
    std::vector<CString> m_GraphicalCultures;
    std::vector<CString> m_UnitGraphicalCultures;
    const CKeyedModifier* m_StaticModifier = nullptr;
    const CCulture* m_SecondaryEventPicturesCulture;
    CString m_SecondaryEventPictures;
    SCultureNameList m_MaleNames;
    SCultureNameList m_FemaleNames;
    bool m_Flags[CULTURE_FLAG_COUNT] = {};
    int32_t m_GrammarTransform = GRAMMAR_NONE;
    CString m_MalePatronym;
    CString m_FemalePatronym;
    CString m_FromDynastyPrefix;
    CString m_FromDynastySuffix;
    CString m_BastardDynastyPrefix;
    CString m_TribalName = "TRIBAL_NAME_PROV";
    int32_t m_NamingChances[6] = {30, 10, 5, 10, 30, 5};
    const CKeyedModifier* m_HoldingModifiers[CULTURE_HOLDING_MODIFIER_COUNT] = {};
    const CCulture* m_Parent;
    CKeyedModifier m_CharacterModifier;
    bool m_NameRandomized = false;
};

// The culture of characters without one (key noculture); never valid.
const CCulture& GetNullCulture();
CCulture& AccessNullCulture();

// The lower-case vowels a to y and the accented vowels of Windows-1252 that the name builders treat so.
bool IsVowel(uint8_t byte);

// The static modifiers named key + "_castle", "_city", ... "_hospital", null where absent.
void FindHoldingModifiers(const CString& key, const CKeyedModifier* modifiers[CULTURE_HOLDING_MODIFIER_COUNT]);
// Logs a deprecated graphical-culture key on the Error channel.
void LogDeprecatedGraphicalCulture(int32_t keyword, const CString& key, bool group);
