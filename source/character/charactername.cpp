// CCharacter: the names under which a character appears in texts: first name with regnal number, patronymic,
// dynasty, nickname, rank word and holding.
#include <algorithm>
#include <cstring>

#include "korvathlib/localize.h"
#include "korvathlib/random.h"
#include "source/character/character.h"
#include "source/character/charrulerdata.h"
#include "source/culture/culture.h"
#include "source/culture/culturedatabase.h"
#include "source/demesne/demesne.h"
#include "source/dynasty/dynasty.h"
#include "source/government/government.h"
#include "source/localizationhelpers.h"
#include "source/religion/religion.h"
#include "source/settlement/settlement.h"
#include "source/title/jobtitle.h"
#include "source/title/landedtitle.h"
#include "source/title/minortitle.h"
#include "source/title/titledatabase.h"

namespace {

struct SPatronymicEntry
{
    const char* father;
    const char* text;
};

// Spanish fathers' names whose patronymic is irregular: the whole surname.
const SPatronymicEntry WholePatronymics[] = {
    {"Garc\xED"
     "a",
     "Garc\xE9s"},
    {"Garcia", "Garc\xE9s"},
    {"Gomez", "G\xF3mez"},
    {"G\xF3mez", "G\xF3mez"},
    {"Guzm\xE1n", "Guzm\xE1n"},
    {"Guzman", "Guzm\xE1n"},
    {"Manuel", "Manuel"},
    {"Manoel", "Manoel"},
    {"Manrique", "Manrique"},
    {"Mu\xF1o", "Mu\xF1oz"},
    {"Edigio", "Edigio"},
    {"Osorio", "Osorio"},
    {"Diego", "D\xED"
              "az"},
    {"Gil", "Gil"},
    {"Fruela", "Froilaz"},
    {"Tom\xE1s", "Tom\xE1s"},
    {"Esteban", "Esteban"},
    {"Luis", "Luis"},
    {"Oveco", "Ov\xE9quiz"},
    {"Favila", "Fafilaz"},
    {"Andr\xE9s", "Andr\xE9s"},
    {"Bos\xF3n", "Bos\xF3n"},
    {"Ponce", "Ponce"},
    {"Lorenzo", "Lorenzo"},
    {"Ochoa", "Ochoa"},
    {"Ort\xED", "Ort\xEDz"},
    {"Sebasti\xE1n", "Sebasti\xE1niz"},
    {"Ladr\xF3n", "Ladr\xF3n"},
    {"Vela", "Velaz"},
    {"Aurelio", "Aurelio"},
};

// Spanish fathers' names whose stem is irregular: the affix follows.
const SPatronymicEntry PatronymicStems[] = {
    {"Ram\xF3n", "Raim\xFAnd"},
    {"Ant\xF3nio", "Antun"},
    {"Blasco", "Vel\xE1zqu"},
    {"Pedro", "P\xE9r"},
    {"Juan", "Y\xE1"
             "\xF1"},
    {"Suero", "Su\xE1r"},
    {"Pelayo", "P\xE1"},
};

// The lower-case vowels a Spanish stem drops at its end; a plain "u" stays.
bool IsDroppedVowel(char c)
{
    static constexpr const char Vowels[] = "aeioy\xE0\xE1\xE3\xE4\xE5\xE6\xE8\xE9\xEC\xED\xF2\xF3\xF6\xF8\xF9\xFA\xFC";
    return c != '\0' && std::strchr(Vowels, c) != nullptr;
}

// The stem of a Spanish patronymic, or the whole surname when the father's name is irregular.
CString SpanishStem(const CString& name, bool& whole)
{
    for (const SPatronymicEntry& entry : WholePatronymics) {
        if (name == entry.father) {
            whole = true;
            return entry.text;
        }
    }
    for (const SPatronymicEntry& entry : PatronymicStems) {
        if (name == entry.father)
            return entry.text;
    }
    CString stem = name;
    if (stem.GetLength() > 3 && stem.EndsWith("i\xE3o")) {
        stem.pop_back();
        return stem + "n";
    }
    while (!stem.empty() && IsDroppedVowel(stem.back()))
        stem.pop_back();
    if (stem.empty())
        return stem;
    const char last = stem.back();
    if ((last == 'g' && stem.GetLength() >= 2) || last == 'q') {
        stem += 'u';
    } else if (last == 'c' && stem.GetLength() >= 3) {
        const char before = stem[stem.size() - 2];
        if (before == 's' || before == 'i' || before == 'r') {
            stem.pop_back();
            stem += "qu";
        }
    }
    return stem;
}

CString FirstWord(const CString& text)
{
    const size_t space = text.find(' ');
    return space == CString::npos ? text : CString(text.substr(0, space));
}

// Regnal numbers in Roman numerals.
CString RomanNumeral(int32_t number)
{
    static constexpr struct
    {
        int32_t value;
        const char* letters;
    } Steps[] = {{50, "L"}, {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
    CString text;
    for (const auto& step : Steps) {
        while (number >= step.value) {
            text += step.letters;
            number -= step.value;
        }
    }
    return text;
}

// The text a job or minor title shows as its holder's rank: its rank word, else its name.
CString ShownName(const CTitle& title, const CCharacter& holder)
{
    return title.GetShownName(holder);
}

CString FirstTitleShortName(const CCharacter& character, const CCharacter& viewer)
{
    const CLandedTitle& title = character.GetPrimaryTitle();
    return title.IsValid() ? title.GetShortNameFor(&viewer) : CString();
}

// The autocephalous head of a religion that is not the holder of its head title.
bool IsAutocephalousHead(const CCharacter& character, const CLandedTitle& headTitle)
{
    const CReligion& religion = character.GetReligion();
    return religion.IsValid() && religion.GetSetting(RELIGION_SETTING_autocephaly) && character.GetJob().IsValid() &&
           character.GetJob().IsSpiritual() && &religion.GetReligiousHead() == &character &&
           &headTitle.GetHolder() != &character;
}

CLandedTitle& ReligiousHeadTitle(const CReligion& religion)
{
    const CTitleDatabase* titles = CTitleDatabase::AccessInstance();
    return titles != nullptr ? titles->GetReligiousHeadTitle(religion) : GetNullTitle();
}

CString AutocephalousTitle(const CCharacter& character)
{
    return LocalizeKnownKey(character.IsFemale() ? "AUTOCEPHALOUS_REL_HEAD_TITLE_FEMALE"
                                                 : "AUTOCEPHALOUS_REL_HEAD_TITLE");
}

// The rank word of the naming title, unless the culture hides it.
CString RankWordFor(const CLandedTitle& title, const CCharacter& character)
{
    if (title.HasFlag(TITLE_FLAG_TEMPORARY))
        return CString();
    const CCulture& culture = character.GetCulture();
    if (title.GetTier() == TITLE_TIER_COUNTY && culture.HasFlag(CULTURE_COUNT_TITLES_HIDDEN))
        return CString();
    if (title.GetTier() == TITLE_TIER_BARONY && culture.HasFlag(CULTURE_BARON_TITLES_HIDDEN) &&
        title.GetHolding().GetType() == HOLDING_CASTLE)
        return CString();
    return title.GetRankNameFor(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), &character, false);
}

}  // namespace

void CCharacter::SetName(const CString& name)
{
    if (m_BirthName.empty())
        m_BirthName = name;
    else
        m_NameOverride = name;
}

CString CCharacter::GetFirstName(const CLandedTitle& title, const CString* overrideName) const
{
    const CString text = overrideName != nullptr ? *overrideName : GetFirstName();
    if (!title.IsValid())
        return text;
    if (title.IsRebel())
        return title.GetOwnName();
    const bool counts = title.GetTier() >= TITLE_TIER_DUCHY &&
                        (!title.HasFlag(TITLE_FLAG_LANDLESS) || title.GetControlledReligion().IsValid());
    if (!counts)
        return text;
    const int32_t number = title.GetRegnalNumber(*this, overrideName);
    if (number <= 0)
        return text;
    // The numeral follows the first word: "Jean II Baptiste".
    const std::vector<CString> words = text.Split(' ');
    CString result = words.front() + " " + RomanNumeral(number);
    for (size_t index = 1; index < words.size(); ++index)
        result += " " + words[index];
    return result;
}

bool CCharacter::IsSameRegnalName(const CCharacter& other, const CString* overrideName) const
{
    const CString a = FirstWord(overrideName != nullptr ? *overrideName : GetFirstName());
    const CString b = FirstWord(other.GetFirstName());
    if (a == b)
        return true;
    const CCultureDatabase& cultures = CCultureDatabase::Instance();
    const CString formA = FirstWord(IsFemale() ? cultures.GetFemaleNameKey(a) : cultures.GetMaleNameKey(a));
    if (formA == b)
        return true;
    const CString formB = FirstWord(other.IsFemale() ? cultures.GetFemaleNameKey(b) : cultures.GetMaleNameKey(b));
    return a == formB || (!formA.empty() && formA == formB);
}

CString CCharacter::GetPatronymic() const
{
    if (!m_Father->IsValid())
        return CString();
    CString stem = FirstWord(m_Father->GetFirstName());
    CString female = m_Culture->GetFemalePatronym();
    CString male = m_Culture->GetMalePatronym();
    const bool prefix = m_Culture->HasFlag(CULTURE_PREFIX);
    if (!stem.empty() && !prefix) {
        // "Magnus" and "sson" make "Magnusson": the s is not doubled.
        if (stem.back() == 's') {
            for (CString* affix : {&female, &male}) {
                if (!affix->empty() && affix->front() == 's')
                    affix->erase(0, 1);
            }
        }
        if (m_Culture->GetGrammarTransform() == GRAMMAR_SPANISH) {
            bool whole = false;
            stem = SpanishStem(stem, whole);
            if (whole)
                return stem;
        }
    }
    const CString& affix = IsFemale() ? female : male;
    if (affix.empty())
        return CString();
    return prefix ? affix + stem : stem + affix;
}

CString CCharacter::GetFirstNameWithPatronymic(const CLandedTitle& title) const
{
    const CString patronymic = GetPatronymic();
    const CString first = GetFirstName(title, nullptr);
    return patronymic.empty() ? first : first + " " + patronymic;
}

CString CCharacter::GetNameWithDynasty(const CLandedTitle& title) const
{
    if (title.IsValid() && title.IsRebel())
        return title.GetOwnName();
    const CString name = GetFirstName(title, nullptr);
    if (!m_Dynasty->IsValid())
        return name;
    // Titles that name their holders themselves give no dynasty name.
    const CLandedTitle& first = GetDemesne().GetTitles().empty() ? GetNullTitle() : *GetDemesne().GetTitles().front();
    if (!first.GetMaleNames().empty())
        return name;
    return m_Culture->IsDynastyNameFirst() ? m_Dynasty->GetName() + " " + name : name + " " + m_Dynasty->GetName();
}

CString CCharacter::GetNameWithDynastyAlt(const CLandedTitle& title) const
{
    if (title.IsValid() && title.IsRebel()) {
        if ((m_Flags & CHARACTER_DYNASTY_NAMED_TITLE) != 0)
            return title.GetFullName(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), false, false, m_Dynasty, false);
        return title.GetOwnName();
    }
    const CString name = GetFirstNameWithPatronymic(title);
    if (!m_Dynasty->IsValid())
        return name;
    const CLandedTitle& first = GetDemesne().GetTitles().empty() ? GetNullTitle() : *GetDemesne().GetTitles().front();
    if (!first.GetMaleNames().empty())
        return name;
    return m_Culture->IsDynastyNameFirst() ? m_Dynasty->GetName() + " " + name : name + " " + m_Dynasty->GetName();
}

CString CCharacter::GetNameForTitle(bool withRegnalNumber, const CLandedTitle& title, const CString* overrideName) const
{
    const CString text = withRegnalNumber ? GetFirstName(title, overrideName)
                                          : (overrideName != nullptr ? *overrideName : GetFirstName());
    return GetListName(false, &text);
}

CLandedTitle& CCharacter::GetNamingTitle() const
{
    CLandedTitle& head = ReligiousHeadTitle(*m_Religion);
    CLandedTitle* title = &GetPrimaryTitle();
    if (head.IsValid() &&
        (&head.GetHolder() == this || std::find(m_OwnTitles.begin(), m_OwnTitles.end(), &head) != m_OwnTitles.end()))
        title = &head;
    if (title->GetTier() == TITLE_TIER_BARONY && GetFamilyPalaceTitle().IsValid())
        title = &GetFamilyPalaceTitle();
    return *title;
}

CString CCharacter::GetDisplayName() const
{
    return GetDisplayName(GetNullTitle(), nullptr, false);
}

CString CCharacter::GetDisplayName(const CLandedTitle& title, const CString* overrideName,
                                   bool withoutRegnalNumber) const
{
    const CLandedTitle& head = ReligiousHeadTitle(*m_Religion);
    if (IsAutocephalousHead(*this, head)) {
        const CCharacter& liege = *m_Liege;
        return LocalizeStringKeyWithVars("TITLED_NAME", {{"TITLE", AutocephalousTitle(*this) + " "},
                                                         {"NAME", GetNameForTitle(false, GetNullTitle(), overrideName)},
                                                         {"HOLDING", liege.GetPrimaryTitle().GetName()}});
    }
    const CLandedTitle* naming = &title;
    if (!naming->IsValid())
        naming = &GetNamingTitle();
    else if (naming->GetTier() == TITLE_TIER_BARONY && GetFamilyPalaceTitle().IsValid())
        naming = &GetFamilyPalaceTitle();

    CString name = GetNameForTitle(!withoutRegnalNumber, *naming, overrideName);
    CString rank;
    CString holding;
    int64_t rankValue = 0;
    if (naming->IsValid() && naming->GetHolder().IsValid()) {
        if (naming->IsRebel())
            return naming->GetOwnName();
        rank = RankWordFor(*naming, *this);
        if (m_SpecialTitle != nullptr)
            rank = LocalizeKnownKey(*m_SpecialTitle);
        rankValue = naming->GetDignityValue(*this);
        if (naming->GetControlledReligion().IsValid())
            return rank + " " + name;
        holding = naming->GetShortNameFor(this);
        rankValue *= 1000;
    }
    bool keep = !withoutRegnalNumber;
    const bool nicknamed = m_Nickname->IsValid() && overrideName == nullptr;
    if (nicknamed)
        keep = false;
    if (m_RulerData != nullptr) {
        for (const CMinorTitle* minor : m_RulerData->m_MinorTitles) {
            if (!minor->IsShownAsTitle() || minor->IsReligiousTitle())
                continue;
            const int64_t value = int64_t(minor->GetDignityValue(*this)) * 1000;
            if (value <= rankValue)
                continue;
            rank = ShownName(*minor, *this);
            const CCharacter& context = minor->HasSpouseContext()     ? GetLatestSpouse(false)
                                        : minor->CountsAsPurpleBorn() ? GetHigherRankedParent()
                                                                      : *m_Liege;
            holding = FirstTitleShortName(context, *this);
            rankValue = value;
            keep = false;
        }
    }
    if (keep == withoutRegnalNumber)
        name = GetNameForTitle(false, GetNullTitle(), overrideName);
    if (m_SpecialTitle != nullptr)
        rank = LocalizeKnownKey(*m_SpecialTitle);
    if (!keep && overrideName != nullptr)
        name = *overrideName;

    if (nicknamed) {
        const CString nick = m_Nickname->GetText();
        if (m_Nickname->IsPrefix()) {
            if (!rank.empty())
                return LocalizeStringKeyWithVars("NICK_W_NAME", {{"NICK", nick}, {"TITLE", rank}, {"NAME", name}});
            return LocalizeStringKeyWithVars("NICK_W_NAME_NO_TITLE", {{"NICK", nick}, {"NAME", name}});
        }
        if (!rank.empty())
            return LocalizeStringKeyWithVars("NAME_W_NICK", {{"TITLE", rank}, {"NAME", name}, {"NICK", nick}});
        return LocalizeStringKeyWithVars("NAME_W_NICK_NO_TITLE", {{"NAME", name}, {"NICK", nick}});
    }
    if (!holding.empty()) {
        return LocalizeStringKeyWithVars(
            "TITLED_NAME", {{"TITLE", rank.empty() ? rank : rank + " "}, {"NAME", name}, {"HOLDING", holding}});
    }
    return WithSurname(rank, GetFirstName(*naming, overrideName));
}

CString CCharacter::WithSurname(const CString& rank, const CString& first) const
{
    CString surname = GetPatronymic();
    bool dynastyFirst = false;
    if (surname.empty()) {
        if (!m_Dynasty->IsValid())
            return rank.empty() ? first : rank + " " + first;
        surname = m_Dynasty->GetName();
        dynastyFirst = m_Culture->IsDynastyNameFirst();
    }
    const CString full = dynastyFirst ? surname + " " + first : first + " " + surname;
    return rank.empty() ? full : rank + " " + full;
}

CString CCharacter::GetFullDisplayName() const
{
    const CLandedTitle& naming = GetNamingTitle();
    CString name = GetNameForTitle(true, naming, nullptr);
    CString rank;
    CString holding;
    int64_t rankValue = 0;
    const bool nicknamed = m_Nickname->IsValid();
    const CString nick = nicknamed ? m_Nickname->GetText() : CString();
    if (naming.IsValid()) {
        if (naming.IsRebel())
            return naming.GetOwnName();
        rank = m_SpecialTitle != nullptr ? LocalizeKnownKey(*m_SpecialTitle) : RankWordFor(naming, *this);
        if (naming.GetControlledReligion().IsValid()) {
            const CString first = GetFirstName(naming, nullptr);
            if (!nicknamed)
                return rank + " " + first;
            if (m_Nickname->IsPrefix())
                return LocalizeStringKeyWithVars("NICK_W_NAME", {{"NICK", nick}, {"TITLE", rank}, {"NAME", first}});
            return LocalizeStringKeyWithVars("NAME_W_NICK", {{"TITLE", rank}, {"NAME", first}, {"NICK", nick}});
        }
        holding = naming.GetShortNameFor(this);
        rankValue = int64_t(naming.GetDignityValue(*this)) * 1000;
    }
    if (m_RulerData != nullptr) {
        bool first = true;
        for (const CMinorTitle* minor : m_RulerData->m_MinorTitles) {
            const int64_t value = int64_t(minor->GetDignityValue(*this)) * 1000;
            if (!minor->IsShownAsTitle() || (naming.IsValid() && !minor->ReplacesOrder()) || value <= rankValue)
                continue;
            rank = ShownName(*minor, *this);
            const CCharacter& context = minor->HasSpouseContext()     ? GetLatestSpouse(false)
                                        : minor->CountsAsPurpleBorn() ? GetHigherRankedParent()
                                                                      : *m_Liege;
            holding = FirstTitleShortName(context, *this);
            rankValue = value;
            if (first)
                name = GetNameForTitle(false, GetNullTitle(), nullptr);
            first = false;
        }
    }
    if (m_SpecialTitle != nullptr)
        rank = LocalizeKnownKey(*m_SpecialTitle);
    if (nicknamed) {
        const bool prefix = m_Nickname->IsPrefix();
        if (naming.IsValid()) {
            return prefix ? LocalizeStringKeyWithVars(
                                "TITLED_NICK_W_NAME",
                                {{"NICK", nick}, {"TITLE", rank}, {"NAME", name}, {"HOLDING", holding}})
                          : LocalizeStringKeyWithVars(
                                "TITLED_NAME_W_NICK",
                                {{"TITLE", rank}, {"NAME", name}, {"NICK", nick}, {"HOLDING", holding}});
        }
        return prefix ? LocalizeStringKeyWithVars("PREFIX_TITLED_NICK_W_NAME",
                                                  {{"TITLE", rank}, {"NICK", nick}, {"NAME", name}})
                      : LocalizeStringKeyWithVars("NAME_W_NICK", {{"TITLE", rank}, {"NAME", name}, {"NICK", nick}});
    }
    if (!holding.empty()) {
        return LocalizeStringKeyWithVars(
            "TITLED_NAME", {{"TITLE", rank.empty() ? rank : rank + " "}, {"NAME", name}, {"HOLDING", holding}});
    }
    return WithSurname(rank, GetFirstName(naming, nullptr));
}

CString CCharacter::GetTitle(bool includeParents) const
{
    if (m_SpecialTitle != nullptr)
        return LocalizeKnownKey(*m_SpecialTitle);
    CString text = Localize(IsFemale() ? "COURTIER_FEMALE" : "COURTIER_MALE");
    text.CapitalizeFirst();
    if (IsAutocephalousHead(*this, ReligiousHeadTitle(*m_Religion)))
        return AutocephalousTitle(*this);
    const CLandedTitle& naming = GetNamingTitle();
    int64_t rankValue = 0;
    if (naming.IsValid()) {
        text = naming.GetRankNameFor(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), this, false);
        if (naming.GetControlledReligion().IsValid())
            return text;
        rankValue = int64_t(naming.GetDignityValue(*this)) * 1000;
    }
    if (m_RulerData != nullptr) {
        for (const CMinorTitle* minor : m_RulerData->m_MinorTitles) {
            const int64_t value = int64_t(minor->GetDignityValue(*this)) * 1000;
            if (minor->IsShownAsTitle() && value > rankValue) {
                text = ShownName(*minor, *this);
                rankValue = value;
            }
        }
    }
    if (includeParents) {
        const CCharacter& parent = GetHigherRankedParent();
        const std::vector<CLandedTitle*>& titles = parent.GetDemesne().GetTitles();
        if (parent.IsValid() && !titles.empty()) {
            CString relation = GetRelationTypeName(parent, false);
            relation.CapitalizeFirst();
            const CString rank =
                titles.front()->GetRankNameFor(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), nullptr, false);
            return LocalizeStringKeyWithVars("RELATION_OF_A_TITLE", {{"RELATION", relation}, {"TITLE", rank}});
        }
    }
    return text;
}

CString CCharacter::GetTitledName(const CLandedTitle& title, bool plainName) const
{
    if (IsAutocephalousHead(*this, ReligiousHeadTitle(*m_Religion))) {
        return LocalizeStringKeyWithVars("TITLED_NAME", {{"TITLE", AutocephalousTitle(*this) + " "},
                                                         {"NAME", GetFirstName()},
                                                         {"HOLDING", m_Liege->GetPrimaryTitle().GetName()}});
    }
    const CLandedTitle* naming = title.IsValid() ? &title : &GetNamingTitle();
    if (naming->GetTier() == TITLE_TIER_BARONY && GetFamilyPalaceTitle().IsValid())
        naming = &GetFamilyPalaceTitle();
    CString name = GetNameForTitle(!plainName, *naming, nullptr);
    if (!naming->IsValid())
        return GetNameWithDynasty(GetNullTitle());
    if (naming->IsRebel())
        return naming->GetOwnName();
    CString rank = m_SpecialTitle != nullptr ? LocalizeKnownKey(*m_SpecialTitle) : RankWordFor(*naming, *this);
    int64_t rankValue = naming->GetDignityValue(*this);
    if (naming->GetControlledReligion().IsValid())
        return rank + " " + name;
    CString holding = naming->GetShortNameFor(this);
    if (m_RulerData != nullptr) {
        rankValue *= 1000;
        bool plain = plainName;
        for (const CMinorTitle* minor : m_RulerData->m_MinorTitles) {
            const int64_t value = int64_t(minor->GetDignityValue(*this)) * 1000;
            if (!minor->IsShownAsTitle() || minor->IsReligiousTitle() || value <= rankValue)
                continue;
            rank = ShownName(*minor, *this);
            const CCharacter& context = minor->HasSpouseContext()     ? GetLatestSpouse(false)
                                        : minor->CountsAsPurpleBorn() ? GetHigherRankedParent()
                                                                      : *m_Liege;
            holding = FirstTitleShortName(context, *this);
            rankValue = value;
            if (!plain) {
                name = GetNameForTitle(false, GetNullTitle(), nullptr);
                plain = true;
            }
        }
    }
    if (m_SpecialTitle != nullptr)
        rank = LocalizeKnownKey(*m_SpecialTitle);
    return LocalizeStringKeyWithVars(
        "TITLED_NAME", {{"TITLE", rank.empty() ? rank : rank + " "}, {"NAME", name}, {"HOLDING", holding}});
}

CString CCharacter::GetTitledFirstName(const CLandedTitle& title, bool rankWord, bool withRegnalAndJobs) const
{
    // The rank word is always asked for the character; the flag only tells the title code its use.
    (void)rankWord;
    if (IsAutocephalousHead(*this, ReligiousHeadTitle(*m_Religion))) {
        return LocalizeStringKeyWithVars(
            "TITLED_FIRST_NAME",
            {{"TITLE", AutocephalousTitle(*this) + " "}, {"NAME", GetNameForTitle(false, GetNullTitle(), nullptr)}});
    }
    const CLandedTitle* naming = title.IsValid() ? &title : &GetNamingTitle();
    if (naming->GetTier() == TITLE_TIER_BARONY && GetFamilyPalaceTitle().IsValid())
        naming = &GetFamilyPalaceTitle();
    CString name = GetNameForTitle(withRegnalAndJobs, *naming, nullptr);
    CString rank;
    int64_t rankValue = 0;
    if (naming->IsValid()) {
        if (naming->IsRebel())
            return naming->GetOwnName();
        const CString word =
            m_SpecialTitle != nullptr ? LocalizeKnownKey(*m_SpecialTitle) : RankWordFor(*naming, *this);
        rank = word.empty() ? word : word + " ";
        if (naming->GetControlledReligion().IsValid())
            return rank + name;
        rankValue = int64_t(naming->GetDignityValue(*this)) * 1000;
    }
    if (withRegnalAndJobs && m_RulerData != nullptr) {
        bool first = true;
        for (const CMinorTitle* minor : m_RulerData->m_MinorTitles) {
            const int64_t value = int64_t(minor->GetDignityValue(*this)) * 1000;
            if (!minor->IsShownAsTitle() || value <= rankValue)
                continue;
            rank = ShownName(*minor, *this) + " ";
            rankValue = value;
            if (first)
                name = GetNameForTitle(false, GetNullTitle(), nullptr);
            first = false;
        }
    }
    if (m_SpecialTitle != nullptr)
        rank = LocalizeKnownKey(*m_SpecialTitle) + " ";
    return LocalizeStringKeyWithVars("TITLED_FIRST_NAME", {{"TITLE", rank}, {"NAME", name}});
}

CString CCharacter::GetNameWithHolding() const
{
    const CLandedTitle& naming = GetNamingTitle();
    CString holding;
    if (naming.IsValid()) {
        if (naming.IsRebel())
            return naming.GetOwnName();
        if (naming.GetControlledReligion().IsValid()) {
            return naming.GetRankNameFor(TITLE_NAME_NO_HOLDING_TYPE, GetNullGovernment(), this, false) + " " +
                   GetFirstName(naming, nullptr);
        }
        holding = naming.GetShortNameFor(this);
    }
    return LocalizeStringKeyWithVars("NAME_WITH_HOLDING",
                                     {{"NAME", GetNameForTitle(false, GetNullTitle(), nullptr)}, {"HOLDING", holding}});
}

CString CCharacter::GetSortName() const
{
    CString name = GetNameWithDynasty(GetNullTitle()).GetTrimmed();
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || byte == 0xDE || (byte >= 0xC0 && byte <= 0xDD && byte != 0xD7))
            c = char(byte + 0x20);
    }
    name.RemoveAccents();
    return name;
}

CString CCharacter::GetDynastySortName() const
{
    CString name = m_Dynasty->GetName() + ", " + m_NameOverride;
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || byte == 0xDE || (byte >= 0xC0 && byte <= 0xDD && byte != 0xD7))
            c = char(byte + 0x20);
    }
    return name;
}

CString CCharacter::GetNameFittingLength(int32_t maxLength) const
{
    const std::vector<CLandedTitle*>& demesne = GetDemesne().GetTitles();
    const bool dead = IsMarkedToDie() || !IsAliveOrDying();
    const std::vector<CLandedTitle*>& list = dead || demesne.empty() ? m_OwnTitles : demesne;
    const CLandedTitle& title = list.empty() ? GetNullTitle() : *list.front();
    CString text = !demesne.empty() ? GetTitledName(title, false) : GetNameWithDynastyAlt(title);
    if (text.GetLength() > maxLength)
        text = GetNameWithDynasty(title);
    if (text.GetLength() > maxLength)
        text = GetFirstName(title, nullptr);
    return text;
}

void CCharacter::TakeTitleName(const CLandedTitle& title, const CString& name)
{
    const CLandedTitle& used = title.IsValid() ? title : GetPrimaryTitle();
    if (!used.IsValid() || !m_NameOverride.empty())
        return;
    const std::vector<CString>& names = IsFemale() ? used.GetFemaleNames() : used.GetMaleNames();
    if (names.empty())
        return;
    if (!name.empty()) {
        SetName(name);
        return;
    }
    // A draw of the synchronised generator picks a name by its weight.
    const std::vector<int32_t>& weights = IsFemale() ? used.GetFemaleNameWeights() : used.GetMaleNameWeights();
    const int32_t sum = IsFemale() ? used.GetFemaleNameWeightSum() : used.GetMaleNameWeightSum();
    size_t chosen = 0;
    if (sum > 0 && weights.size() == names.size()) {
        int32_t draw = int32_t(uint32_t(GetSyncRandom()) % uint32_t(sum));
        while (chosen + 1 < names.size() && draw >= weights[chosen]) {
            draw -= weights[chosen];
            ++chosen;
        }
    }
    SetName(names[chosen]);
}
