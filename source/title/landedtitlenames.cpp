// CLandedTitle: rank words, full and short names and regnal numbers, chosen key by key from the localisation
// tables for the holder's sex, religion and culture.
#include <vector>

#include "korvathlib/localize.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/culture/culturegroup.h"
#include "source/dynasty/dynasty.h"
#include "source/government/government.h"
#include "source/localizationhelpers.h"
#include "source/religion/religion.h"
#include "source/religion/religiongroup.h"
#include "source/settlement/settlement.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"

namespace {

// The trimmed text of a defined key.
bool TryKey(const CString& key, CString& text)
{
    if (!HasLocalization(key))
        return false;
    text = LocalizeKnownKey(key).GetTrimmed();
    return true;
}

CString KeyText(const CString& key)
{
    return HasLocalization(key) ? LocalizeKnownKey(key).GetTrimmed() : key;
}

struct STitleWordOptions
{
    int32_t tier;
    bool allowFemale;
    bool viceRoyalty;
};

// One pass of the key choice; false when no candidate key is defined.
bool TryTitleWord(const CString& key, const CCharacter& holder, const STitleWordOptions& options, int32_t holdingType,
                  const CGovernment& government, const CCharacter& genderCharacter, CString& text)
{
    CString candidate = key;
    if (options.allowFemale && genderCharacter.IsFemale())
        candidate += "_female";
    if (options.tier != 0)
        candidate = TitleTierRankKey(options.tier) + "_" + candidate;
    if (options.viceRoyalty)
        candidate = "vice_royalty_" + candidate;
    if (!government.IsValid() && holdingType != TITLE_NAME_NO_HOLDING_TYPE && holdingType != HOLDING_CASTLE)
        candidate = CString(HoldingTypeName(holdingType)) + "_" + candidate;
    const CReligion& religion = holder.GetReligion();
    if (religion.IsValid()) {
        if (TryKey(candidate + "_" + religion.GetKey(), text) ||
            TryKey(candidate + "_" + religion.GetGroup().GetKey(), text))
            return true;
    }
    const CCulture& culture = holder.GetTopLiege(false).GetCulture();
    if (culture.IsValid()) {
        if (TryKey(candidate + "_" + culture.GetKey(), text) ||
            TryKey(candidate + "_" + culture.GetGroup().GetKey(), text))
            return true;
    }
    return TryKey(candidate, text);
}

}  // namespace

CString LocalizeTitleWord(const CString& key, const CCharacter* holder, bool allowFemale, int32_t holdingType,
                          const CGovernment& government, int32_t tier, bool viceRoyalty, bool skipGovernmentPrefix,
                          const CCharacter* genderCharacter)
{
    // Governments carry no rank prefix of their own yet, so there is nothing to skip.
    (void)skipGovernmentPrefix;
    const CString fallback = KeyText(key);
    if (holder == nullptr || !holder->IsValid())
        return fallback;
    const CGovernment* chosen = &government;
    if (!chosen->IsValid() && holdingType == TITLE_NAME_NO_HOLDING_TYPE) {
        chosen =
            holder->GetPrimaryTitle().IsValid() ? &holder->GetGovernment() : &holder->GetEmployer().GetGovernment();
    }
    const CCharacter& gender = genderCharacter != nullptr ? *genderCharacter : *holder;
    CString text;
    const STitleWordOptions asked{tier, allowFemale, viceRoyalty};
    if (TryTitleWord(key, *holder, asked, holdingType, *chosen, gender, text))
        return text;
    // One option dropped at a time, in this order.
    std::vector<STitleWordOptions> retries;
    if (tier != 0)
        retries.push_back({0, allowFemale, viceRoyalty});
    if (allowFemale && gender.IsFemale())
        retries.push_back({tier, false, viceRoyalty});
    if (viceRoyalty)
        retries.push_back({tier, allowFemale, false});
    for (const STitleWordOptions& retry : retries) {
        const CString again = LocalizeTitleWord(key, holder, retry.allowFemale, holdingType, *chosen, retry.tier,
                                                retry.viceRoyalty, skipGovernmentPrefix, genderCharacter);
        if (again != fallback)
            return again;
    }
    return fallback;
}

CString TitleTierOfKey(int32_t tier, const CLandedTitle& title)
{
    static constexpr const char* Keys[] = {"barony_of", "county_of", "duchy_of", "kingdom_of", "empire_of"};
    if (tier < TITLE_TIER_BARONY || tier > TITLE_TIER_EMPIRE)
        return CString();
    const CString key(Keys[tier - 1]);
    return title.IsValid() && title.HasFlag(TITLE_FLAG_VICE_ROYALTY) ? "vice_royalty_" + key : key;
}

CString TitleTierWord(int32_t tier)
{
    static constexpr const char* Words[] = {"barony", "county", "duchy", "kingdom", "empire"};
    return tier >= TITLE_TIER_BARONY && tier <= TITLE_TIER_EMPIRE ? CString(Words[tier - 1]) : CString();
}

CString CLandedTitle::GetRankNameFor(int32_t holdingType, const CGovernment& government, const CCharacter* character,
                                     bool useCache) const
{
    // Each call builds the word again; the cache of the holder's word serves only the map.
    (void)useCache;
    if (character != nullptr && character->GetGovernment().IsTheocracy()) {
        if (const CCharRulerData* ruler = character->GetRulerData(); ruler != nullptr) {
            for (const CMinorTitle* minor : ruler->m_MinorTitles) {
                if (minor->IsReligiousTitle() && minor->IsShownAsTitle())
                    return minor->GetName();
            }
        }
    }
    const CCharacter& subject = character != nullptr ? *character : GetHolder();
    CString key = character != nullptr && character->IsFemale() ? GetRankTitleFemale() : GetRankTitle();
    if (key.empty())
        key = TitleTierRankKey(m_NameTier);
    if (character != nullptr && character->HasFamilyPalace() && m_Tier <= TITLE_TIER_COUNTY)
        holdingType = HOLDING_FAMILY_PALACE;
    const CString word = LocalizeTitleWord(key, &subject, true, holdingType, government, 0,
                                           HasFlag(TITLE_FLAG_VICE_ROYALTY), false, nullptr);
    return word != key ? word : KeyText(key);
}

CString CLandedTitle::GetFullName(int32_t holdingType, const CGovernment& government, bool withVariants,
                                  bool ignoreDynasty, const CDynasty* dynasty, bool forceViceRoyalty) const
{
    const CCharacter& holder = GetHolder();
    if (m_Tier == TITLE_TIER_BARONY && !IsPrimaryBarony() && m_Holding != &GetNullSettlement())
        holdingType = m_Holding->GetType();
    if (dynasty == nullptr) {
        if (!m_Dynasty->IsValid() || ignoreDynasty) {
            if (HasFlag(TITLE_FLAG_SHORT_NAME) || (HasFlag(TITLE_FLAG_LANDLESS) && !m_ControlsReligion->IsValid()))
                return m_Name;
            if (!m_TitlePrefix.empty()) {
                const CString word = LocalizeTitleWord(m_TitlePrefix, &holder, true, holdingType, government, 0,
                                                       HasFlag(TITLE_FLAG_VICE_ROYALTY), true, nullptr);
                const CString prefix = word != m_TitlePrefix ? word : KeyText(m_TitlePrefix);
                return LocalizeStringKeyWithVars("TITLE_BASE_NAME", {{"NAME", m_Name}, {"PREFIX", prefix}});
            }
            const CString of = TitleTierOfKey(m_NameTier, *this);
            const CString word =
                LocalizeTitleWord(of, &holder, true, holdingType, government, 0,
                                  HasFlag(TITLE_FLAG_VICE_ROYALTY) || forceViceRoyalty, false, nullptr);
            const CString prefix = word != of ? word : KeyText(of);
            CString pattern = "TITLE_BASE_NAME";
            if (withVariants) {
                if (HasFlag(TITLE_FLAG_TRIBE))
                    pattern += "_TRIBAL";
                else if (m_Tier > TITLE_TIER_COUNTY && m_DeJureVassals.empty())
                    pattern += "_TITULAR";
            }
            CString name = LocalizeStringKeyWithVars(pattern, {{"NAME", m_Name},
                                                               {"TRIBAL", KeyText("TRIBAL")},
                                                               {"TITULAR", KeyText("TITULAR")},
                                                               {"PETTY", KeyText("PETTY")},
                                                               {"PREFIX", prefix}});
            // A prefix that ends in "of" and a pattern that adds it again read once.
            const CString ofText = KeyText("OF");
            name.ReplaceFirst(ofText + " " + ofText, ofText);
            return name;
        }
        if (!m_HouseName.empty() && m_HouseName != m_Name)
            return m_HouseName;
        dynasty = m_Dynasty;
    }
    const CString tierWord = TitleTierWord(m_NameTier);
    const CString word = LocalizeTitleWord(tierWord, &holder, true, holdingType, government, 0,
                                           HasFlag(TITLE_FLAG_VICE_ROYALTY), false, nullptr);
    const CString name = word != tierWord ? word : KeyText(tierWord);
    const CString dyn = !m_LocalisedAdjective.empty() ? m_LocalisedAdjective : dynasty->GetName();
    return LocalizeStringKeyWithVars("TITLE_DYNASTIC_NAME", {{"DYN", dyn}, {"NAME", name}});
}

CString CLandedTitle::GetShortNameFor(const CCharacter* viewer) const
{
    CString result;
    if (viewer != nullptr && viewer->IsValid()) {
        if ((viewer->GetFlags() & CHARACTER_DYNASTY_NAMED_TITLE) != 0) {
            result = GetFullName(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), false, false, &viewer->GetDynasty(),
                                 false);
        } else if (!viewer->IsAliveOrDying() || (viewer->GetRulerData() != nullptr &&
                                                 (viewer->GetRulerData()->m_Flags1 & RULER1_DEATH_PENDING) != 0)) {
            // A dead viewer of another house sees the title's plain name.
            if (!viewer->GetDynasty().IsValid() || &viewer->GetDynasty() != &GetHolder().GetDynasty())
                result = m_Name;
        }
    }
    if (result.empty())
        result = GetOwnName();
    if (!HasFlag(TITLE_FLAG_SHORT_NAME) && !m_Dynasty->IsValid())
        return result;
    if (result.Split(' ').front() == KeyText("THE"))
        return result;
    return LocalizeStringKeyWithVars("TITLE_SHORT_NAME_FORM", {{"TITLE", result}});
}

CString CLandedTitle::GetOwnName() const
{
    if (m_Dynasty->IsValid())
        return !m_HouseName.empty() ? m_HouseName : m_Dynasty->GetName();
    return m_Name;
}

int32_t CLandedTitle::GetRegnalNumber(const CCharacter& character, const CString* overrideName) const
{
    // Namesakes listed before the character count; the first one after it only shows that the name is shared.
    int32_t number = 1;
    bool namesake = false;
    bool passed = false;
    for (uint32_t id : m_Previous) {
        if (id == character.GetId()) {
            passed = true;
            continue;
        }
        const CCharacter& other = CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id));
        if (!other.IsValid() || !character.IsSameRegnalName(other, overrideName))
            continue;
        namesake = true;
        if (passed)
            break;
        ++number;
    }
    return namesake ? number : 0;
}

CString CLandedTitle::GetTitleText(const CCharacter& holder) const
{
    return LocalizeStringKeyWithVars(
        "RULER_TITLE_TEXT", {{"TITLE", GetRankNameFor(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), &holder, false)},
                             {"NAME", GetName()}});
}
