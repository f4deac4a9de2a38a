// The explanation lines of opinion terms.
#include "source/character/opinionlines.h"

#include <string>

#include "korvathlib/localize.h"
#include "source/modifier/modifier.h"
#include "source/modifier/opinionmodifier.h"

void BeginOpinionLine(CString& text)
{
    if (!text.empty() && text.back() != '\n')
        text += '\n';
}

const char* OpinionValueColour(int32_t value)
{
    return value > 0 ? "\xA7G+" : value < 0 ? "\xA7R" : "\xA7Y";
}

void AppendOpinionLine(CString* text, const CString& name, int32_t value, const char* colour, const char* end)
{
    if (text == nullptr)
        return;
    BeginOpinionLine(*text);
    *text += name;
    *text += ": ";
    *text += colour != nullptr ? colour : OpinionValueColour(value);
    *text += CString(std::to_string(value).c_str());
    *text += end;
}

void AppendOpinionKeyLine(CString* text, const char* key, int32_t value, const char* end)
{
    if (text != nullptr)
        AppendOpinionLine(text, LocalizeKnownKey(key), value, nullptr, end);
}

void AppendOpinionModifierLine(CString* text, const COpinionModifier& modifier, int32_t value)
{
    if (text != nullptr)
        AppendOpinionLine(text, modifier.GetLocalizedName(), value, nullptr, "\xA7W");
}

void AppendOpinionSourcesLine(CString* text, const CModifier& sum, int32_t kind)
{
    if (text == nullptr)
        return;
    const CString sources = BuildModifierSourcesTooltip(sum, kind);
    if (sources.empty())
        return;
    BeginOpinionLine(*text);
    *text += sources;
}

int32_t RoundThousandths(int64_t value)
{
    return int32_t(value >= 0 ? (value + 500) / 1000 : (value - 500) / 1000);
}
