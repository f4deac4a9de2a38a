// GenerateDynastyName: the founder, bastard, title and defined-dynasty rules.
#include "source/dynasty/dynastyname.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "source/character/character.h"
#include "source/culture/culture.h"
#include "source/dynasty/dynasty.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/title/landedtitle.h"

namespace {
// A character's current name, else its birth name.
CString NameOf(const CCharacter& character)
{
    return character.GetFirstName();
}

bool EndsWithAny(const CString& text, const char* letters)
{
    return !text.empty() && std::strchr(letters, text.back()) != nullptr;
}

// Rule 1: the founder's (or the title's) name, shortened and given "id" unless it ends like a house name.
CString FounderName(const CCulture& culture, const CLandedTitle& title, uint32_t random, const CCharacter& founder)
{
    if (!culture.IsValid() || !culture.HasFlag(CULTURE_FOUNDER_NAMED_DYNASTIES) || !founder.IsValid())
        return CString();
    const bool useTitle = title.IsValid() && (founder.IsFemale() || random % 4 == 0);
    CString text = (useTitle ? title.GetName() : founder.GetBirthName()).GetTrimmed();
    const std::vector<CString> dashed = text.Split('-');
    text = dashed.empty() ? CString() : dashed.back();
    const std::vector<CString> words = text.Split(' ');
    text = words.empty() ? CString() : words.back();
    text.erase(std::remove(text.begin(), text.end(), '\''), text.end());
    if (text.empty())
        return CString();
    if (text.size() > 4) {
        if (text.back() == 'h' && text[text.size() - 2] != 'a')
            text.resize(text.size() - 2);
        else if (text.back() == 'a')
            text.pop_back();
    }
    if (!(EndsWithAny(text, "nioeu") || (text.size() >= 2 && text.EndsWith("id"))))
        text += "id";
    return text;
}

// A first name of the culture's male or female list by weight; empty when the list has no weight.
CString DrawFirstName(const CCulture& culture, bool female, uint32_t random)
{
    const SCultureNameList& list = female ? culture.GetFemaleNames() : culture.GetMaleNames();
    if (list.weightSum <= 0)
        return CString();
    int64_t v = int64_t(random % uint32_t(list.weightSum));
    for (size_t i = 0; i < list.names.size(); ++i) {
        v -= list.weights[i];
        if (v < 0)
            return list.names[i];
    }
    return CString();
}

CString TitleName(const CCulture& culture, const CLandedTitle& title)
{
    const CString& name = title.GetName();
    if (culture.GetGrammarTransform() != GRAMMAR_FRENCH)
        return culture.GetFromDynastyPrefix() + name + culture.GetFromDynastySuffix();
    CString lower = name;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (!lower.empty() && IsVowel(uint8_t(lower.front())))
        return "d'" + name + culture.GetFromDynastySuffix();
    const std::vector<CString> pieces = lower.Split(';');
    if (pieces.size() >= 2 && pieces.front() == "le") {
        CString joined = "du ";
        for (size_t i = 1; i < pieces.size(); ++i)
            joined += pieces[i] + " ";
        return joined.GetTrimmed() + culture.GetFromDynastySuffix();
    }
    return culture.GetFromDynastyPrefix() + name + culture.GetFromDynastySuffix();
}
}  // namespace

CString GenerateDynastyName(const CCulture& culture, const CLandedTitle& title, const CCharacter& father,
                            const CCharacter& mother, bool bastard, bool fromFather, uint32_t random,
                            const CCharacter& founder)
{
    if (CString name = FounderName(culture, title, random, founder); !name.empty())
        return name;
    if (bastard && culture.IsValid() && !culture.GetBastardDynastyPrefix().empty()) {
        const CCharacter& parent = fromFather ? father : mother;
        CString base;
        if (parent.IsValid())
            base = NameOf(parent);
        else if (title.IsValid())
            base = title.GetName();
        else
            base = DrawFirstName(culture, !fromFather, random);
        return culture.GetBastardDynastyPrefix() + base;
    }
    if (title.IsValid() && !culture.IsDynastyNameFirst())
        return TitleName(culture, title);
    std::vector<const CDynasty*> defined;
    for (const std::unique_ptr<CDynasty>& dynasty : CDynastyDatabase::Instance().GetDefinedDynasties()) {
        if (dynasty->IsUsedForRandom() && (!culture.IsValid() || &dynasty->GetCulture() == &culture))
            defined.push_back(dynasty.get());
    }
    if (defined.empty())
        return "Smith";
    return defined[random % uint32_t(defined.size())]->GetName();
}
