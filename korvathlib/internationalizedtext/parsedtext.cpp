// CParsedText: the parser of localisation texts and the rendering of their parts.
#include "korvathlib/internationalizedtext/parsedtext.h"

#include <cstdio>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/valueformat.h"
#include "korvathlib/internationalizedtext/textdatabase.h"

namespace {

// Nested keys may name each other in a circle, or each twice over many levels: deeper than this, or
// with more nested keys than this under one outermost tag, the rest of the text is left out.
constexpr int32_t MaxNestedKeyDepth = 32;
constexpr int32_t MaxNestedKeyRenders = 256;
thread_local int32_t NestedKeyDepth = 0;
thread_local int32_t NestedKeyRenders = 0;
thread_local bool NestedKeyLimitLogged = false;

class CNestedKeyDepthGuard
{
public:
    CNestedKeyDepthGuard() { ++NestedKeyDepth; }
    ~CNestedKeyDepthGuard() { --NestedKeyDepth; }
    CNestedKeyDepthGuard(const CNestedKeyDepthGuard&) = delete;
    CNestedKeyDepthGuard& operator=(const CNestedKeyDepthGuard&) = delete;
};

bool IsFormBlockMarker(char c)
{
    return c == FORM_BLOCK_MARKER || c == FORM_NAMES_MARKER;
}

// The variable a tag names, or null after the log line every tag without its variable writes.
const CLocalizedText::Variable* FindTagVariable(const CLocalizedText::VariableList& variables, const CString& name,
                                                const CString& content)
{
    const CLocalizedText::Variable* variable = FindVariable(variables, name);
    if (variable == nullptr)
        LOG_LINE(LOG_KERNEL_DEBUG) << "Failed to find text key " << content << "\n";
    return variable;
}

CString MissingVariableText(const CString& content)
{
    return "NO_TEXT_FOR_KEY " + content;
}

// ASCII letters and the byte 0xFE (thorn) are upper-cased; every other first byte stays.
void UpperCaseFirst(CString& text)
{
    if (text.empty())
        return;
    const auto first = static_cast<unsigned char>(text[0]);
    if (first >= 'a' && first <= 'z')
        text[0] = char(first - 'a' + 'A');
    else if (first == 0xFE)
        text[0] = char(0xDE);
}

// The flag letters of a $NAME|FLAGS$ tag.
struct STagFlags
{
    bool percent = false;
    bool compact = false;
    // +1: positive values green; -1: positive values red; 0: no sign colour.
    int32_t signColor = 0;
    int32_t decimals = 2;
    bool plus = false;
    char color = 0;
    bool upperCase = false;
};

STagFlags ReadTagFlags(const CString& letters)
{
    STagFlags flags;
    for (const char c : letters) {
        switch (c) {
        case '%':
            flags.percent = true;
            break;
        case '*':
            flags.compact = true;
            break;
        case '+':
            flags.signColor = 1;
            break;
        case '-':
            flags.signColor = -1;
            break;
        case '=':
            flags.plus = true;
            break;
        case 'U':
            flags.upperCase = true;
            break;
        case 'B':
        case 'G':
        case 'R':
        case 'W':
        case 'Y':
        case 'b':
        case 'g':
            flags.color = c;
            break;
        default:
            if (c >= '0' && c <= '9')
                flags.decimals = c - '0';
            break;
        }
    }
    return flags;
}

// A number as a flagged tag shows it: sign colour, '+', the digits, '%'.
void AppendTagNumber(CString& out, const STagFlags& flags, int32_t sign, const CString& digits)
{
    if (flags.signColor != 0) {
        out += COLOR_ESCAPE;
        out += sign == 0 ? 'Y' : (sign > 0) == (flags.signColor > 0) ? 'G' : 'R';
    }
    if (flags.plus && sign > 0)
        out += '+';
    out += digits;
    if (flags.percent)
        out += '%';
    if (flags.signColor != 0) {
        out += COLOR_ESCAPE;
        out += '!';
    }
}

template <class T>
int32_t TagSign(T value)
{
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

void AppendTagValue(CString& out, const CLocalizedText::Variable& variable, const STagFlags& flags,
                    const CTextForm& wanted)
{
    switch (variable.GetKind()) {
    case VARIABLE_TEXT:
    case VARIABLE_C_STRING: {
        CString text;
        if (variable.GetKind() == VARIABLE_TEXT)
            text = variable.GetText(wanted);
        else if (variable.GetCharPointer() != nullptr)
            text = variable.GetCharPointer();
        if (flags.upperCase)
            UpperCaseFirst(text);
        out += text;
        break;
    }
    case VARIABLE_INT: {
        const int32_t value = variable.GetInt();
        // Compact numbers keep the value: the '%' only follows them.
        const CString digits = flags.compact   ? FormatNumberShort(value, flags.decimals)
                               : flags.percent ? ToString(int32_t(uint32_t(value) * 100u))
                                               : ToString(value);
        AppendTagNumber(out, flags, TagSign(value), digits);
        break;
    }
    case VARIABLE_FIXED_POINT: {
        const CFixedPoint value = variable.GetFixedPoint();
        CString digits;
        if (flags.compact)
            digits = FormatCompactFixed(value, flags.decimals);
        else if (flags.percent)
            digits = ToString(CFixedPoint::FromRaw(int32_t(int64_t(value.GetRaw()) * 100000 / 1000)), flags.decimals);
        else
            digits = ToString(value, flags.decimals);
        AppendTagNumber(out, flags, TagSign(value.GetRaw()), digits);
        break;
    }
    case VARIABLE_FIXED_POINT_64: {
        const CFixedPoint64 value = variable.GetFixedPoint64();
        const int64_t integer = value.GetRaw() >> CFixedPoint64::FractionBits;
        CString digits;
        if (flags.compact && (integer >= 1000 || integer <= -1000))
            digits = FormatNumberShort(int32_t(integer), flags.decimals);
        else if (flags.percent && !flags.compact)
            digits =
                ToString(value * CFixedPoint64::FromRaw(int64_t(100) << CFixedPoint64::FractionBits), flags.decimals);
        else
            digits = ToString(value, flags.decimals);
        AppendTagNumber(out, flags, TagSign(value.GetRaw()), digits);
        break;
    }
    default:
        break;
    }
}

}  // namespace

CTextPart::~CTextPart() = default;

CTextForm CTextPart::GetForm() const
{
    return CTextForm();
}

std::vector<CString> CTextPart::GetVariableNames() const
{
    return {};
}

std::unique_ptr<CTextPart> CLiteralTextPart::Clone() const
{
    return std::make_unique<CLiteralTextPart>(*this);
}

CString CLiteralTextPart::Render(const CLocalizedText::VariableList&, const CTextForm&) const
{
    return m_Text;
}

std::unique_ptr<CTextPart> CVariableTextPart::Clone() const
{
    return std::make_unique<CVariableTextPart>(*this);
}

CString CVariableTextPart::Render(const CLocalizedText::VariableList& variables, const CTextForm& wanted) const
{
    const size_t bar = m_Content.find('|');
    const CString name = bar == CString::npos ? m_Content : CString(m_Content.substr(0, bar));
    const CLocalizedText::Variable* variable = FindTagVariable(variables, name, m_Content);
    if (variable == nullptr)
        return MissingVariableText(m_Content);
    if (bar == CString::npos)
        return variable->GetText(wanted);
    const STagFlags flags = ReadTagFlags(CString(m_Content.substr(bar + 1)));
    CString out;
    if (flags.color != 0) {
        out += COLOR_ESCAPE;
        out += flags.color;
    }
    AppendTagValue(out, *variable, flags, wanted);
    if (flags.color != 0) {
        out += COLOR_ESCAPE;
        out += '!';
    }
    return out;
}

CFormattedVariableTextPart::CFormattedVariableTextPart(const CString& name, const CString& format)
    : m_Name(name), m_Format(format), m_Conversion(ParseFormat(format))
{
}

std::unique_ptr<CTextPart> CFormattedVariableTextPart::Clone() const
{
    return std::make_unique<CFormattedVariableTextPart>(*this);
}

CFormattedVariableTextPart::SConversion CFormattedVariableTextPart::ParseFormat(const CString& format)
{
    constexpr int32_t MaxDigits = 3;
    SConversion parsed;
    size_t i = 1;
    const auto at = [&format](size_t index) { return index < format.size() ? format[index] : '\0'; };
    for (;; ++i) {
        const char c = at(i);
        if (c == '-')
            parsed.leftAlign = true;
        else if (c == '+')
            parsed.plusSign = true;
        else if (c == ' ')
            parsed.spaceSign = true;
        else if (c == '0')
            parsed.zeroPad = true;
        else
            break;
    }
    const auto readNumber = [&](int32_t& number) {
        int32_t digits = 0;
        number = 0;
        for (; at(i) >= '0' && at(i) <= '9'; ++i, ++digits)
            number = number * 10 + (at(i) - '0');
        return digits <= MaxDigits;
    };
    if (!readNumber(parsed.width))
        return {};
    if (at(i) == '.') {
        ++i;
        if (!readNumber(parsed.precision))
            return {};
    }
    const char conversion = at(i);
    // '+', ' ' and '0' have no defined meaning for text.
    if (conversion == 's' && (parsed.plusSign || parsed.spaceSign || parsed.zeroPad))
        return {};
    if ((conversion != 'd' && conversion != 's') || format.empty() || format[0] != '%')
        return {};
    parsed.conversion = conversion;
    for (++i; i < format.size(); ++i) {
        if (format[i] == '%') {
            if (at(i + 1) != '%')
                return {};
            ++i;
        }
        parsed.suffix += format[i];
    }
    return parsed;
}

CString CFormattedVariableTextPart::Render(const CLocalizedText::VariableList& variables, const CTextForm& wanted) const
{
    const CLocalizedText::Variable* variable = FindTagVariable(variables, m_Name, m_Name + ":" + m_Format);
    if (variable == nullptr)
        return MissingVariableText(m_Name + ":" + m_Format);
    const SConversion& parsed = m_Conversion;
    if (parsed.conversion == 0)
        return "Unknown format: " + m_Format;
    CString out;
    if (parsed.conversion == 'd') {
        // The format is rebuilt from the parsed pieces alone.
        CString format = "%";
        format += parsed.leftAlign ? "-" : "";
        format += parsed.plusSign ? "+" : "";
        format += parsed.spaceSign ? " " : "";
        format += parsed.zeroPad ? "0" : "";
        if (parsed.width > 0)
            format += ToString(parsed.width);
        if (parsed.precision >= 0)
            format += "." + ToString(parsed.precision);
        format += 'd';
        const int32_t value = variable->GetInt();
        out.resize(size_t(std::snprintf(nullptr, 0, format.c_str(), value)));
        std::snprintf(out.data(), out.size() + 1, format.c_str(), value);
    } else {
        out = variable->GetText(wanted);
        if (parsed.precision >= 0 && out.size() > size_t(parsed.precision))
            out.resize(size_t(parsed.precision));
        if (out.size() < size_t(parsed.width))
            out.insert(parsed.leftAlign ? out.size() : 0, size_t(parsed.width) - out.size(), ' ');
    }
    return out + parsed.suffix;
}

std::unique_ptr<CTextPart> CNestedKeyTextPart::Clone() const
{
    return std::make_unique<CNestedKeyTextPart>(*this);
}

CString CNestedKeyTextPart::Render(const CLocalizedText::VariableList& variables, const CTextForm& wanted) const
{
    if (NestedKeyDepth == 0) {
        NestedKeyRenders = 0;
        NestedKeyLimitLogged = false;
    }
    if (NestedKeyDepth >= MaxNestedKeyDepth || ++NestedKeyRenders > MaxNestedKeyRenders) {
        if (!NestedKeyLimitLogged)
            LOG_LINE(LOG_KORVATH_ERROR) << "TEXT ERROR: Nested text keys too deep at " << ToSource() << "\n";
        NestedKeyLimitLogged = true;
        return CString();
    }
    CNestedKeyDepthGuard depth;
    CTextEntry* entry = m_Database->FindOrAddEntry(m_Key);
    const CString content = m_Key + "#" + m_Variable;
    const CLocalizedText::Variable* variable = FindTagVariable(variables, m_Variable, content);
    if (variable == nullptr)
        return MissingVariableText(content);
    CTextForm form = variable->GetForm(wanted);
    form.m_Language = wanted.m_Language;
    return entry->Render(variables, form);
}

std::unique_ptr<CTextPart> CFormTextPart::Clone() const
{
    return std::make_unique<CFormTextPart>(*this);
}

CString CFormTextPart::Render(const CLocalizedText::VariableList&, const CTextForm&) const
{
    return m_Text;
}

CString CFormTextPart::ToSource() const
{
    const CString names = m_Form.ToString();
    if (names.empty())
        return m_Text;
    CString source(1, FORM_BLOCK_MARKER);
    source += m_Text + "|" + names;
    source += FORM_BLOCK_MARKER;
    return source;
}

CParsedText::CParsedText(const CParsedText& other)
{
    *this = other;
}

CParsedText& CParsedText::operator=(const CParsedText& other)
{
    if (this == &other)
        return *this;
    m_Parts.clear();
    m_Parts.reserve(other.m_Parts.size());
    for (const std::unique_ptr<CTextPart>& part : other.m_Parts)
        m_Parts.push_back(part->Clone());
    return *this;
}

CString CParsedText::Render(const CLocalizedText::VariableList& variables, const CTextForm& wanted) const
{
    CString out;
    for (const std::unique_ptr<CTextPart>& part : m_Parts)
        out += part->Render(variables, wanted);
    return out;
}

CParsedText ParseText(CTextDatabase* database, const CString& text)
{
    enum EState
    {
        STATE_TEXT,
        STATE_FORM_TEXT,
        STATE_FORM_NAMES,
        STATE_TAG,
        STATE_TAG_FORMAT,
    };
    CParsedText parsed;
    EState state = STATE_TEXT;
    size_t segmentStart = 0;
    // The key of a $KEY#VAR$ tag, or the name before the ':' of a format tag.
    CString saved;
    bool keyFlag = false;
    CString blockText;
    CTextForm blockForm;
    // Moved into the part: a long text is copied once, not twice.
    const auto addLiteral = [&parsed](CString literal) {
        if (!literal.empty())
            parsed.Add(std::make_unique<CLiteralTextPart>(std::move(literal)));
    };
    const auto endTag = [&](const CString& segment, const CString& key) {
        if (!segment.empty()) {
            if (keyFlag)
                parsed.Add(std::make_unique<CNestedKeyTextPart>(database, key, segment));
            else
                parsed.Add(std::make_unique<CVariableTextPart>(segment));
        }
        keyFlag = false;
        state = STATE_TEXT;
    };
    const auto endBlock = [&]() {
        blockText.clear();
        blockForm = CTextForm();
        state = STATE_TEXT;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Ordinary bytes only extend the segment; it is cut out when a byte ends it.
        const auto segment = [&] { return CString(text.substr(segmentStart, i - segmentStart)); };
        bool handled = true;
        switch (state) {
        case STATE_TEXT:
            if (c == '\\') {
                // The escaped byte stays in the segment as ordinary text, with the backslash.
                ++i;
                handled = false;
            } else if (IsFormBlockMarker(c)) {
                addLiteral(segment());
                state = STATE_FORM_TEXT;
            } else if (c == '$') {
                addLiteral(segment());
                state = STATE_TAG;
            } else {
                handled = false;
            }
            break;
        case STATE_FORM_TEXT:
            if (c == '|') {
                blockText = segment();
                state = STATE_FORM_NAMES;
            } else if (IsFormBlockMarker(c)) {
                if (const CString blockOnly = segment(); !blockOnly.empty())
                    parsed.Add(std::make_unique<CFormTextPart>(blockOnly, CTextForm()));
                endBlock();
            } else {
                handled = false;
            }
            break;
        case STATE_FORM_NAMES:
            if (c == '|') {
                blockForm.ApplyName(segment());
            } else if (IsFormBlockMarker(c)) {
                // A block ending in '|' is dropped.
                if (const CString name = segment(); !name.empty()) {
                    blockForm.ApplyName(name);
                    parsed.Add(std::make_unique<CFormTextPart>(blockText, blockForm));
                }
                endBlock();
            } else {
                handled = false;
            }
            break;
        case STATE_TAG:
            if (c == '#') {
                saved = segment();
                keyFlag = true;
            } else if (c == ':' && !keyFlag) {
                saved = segment();
                state = STATE_TAG_FORMAT;
            } else if (c == '$') {
                endTag(segment(), saved);
            } else {
                handled = false;
            }
            break;
        case STATE_TAG_FORMAT:
            if (c == '#') {
                keyFlag = true;
            } else if (c == '$') {
                const CString format = segment();
                if (keyFlag || format.empty())
                    endTag(format, saved);
                else if (format[0] == '%')
                    parsed.Add(std::make_unique<CFormattedVariableTextPart>(saved, format));
                else
                    parsed.Add(std::make_unique<CLiteralTextPart>("UNKNOWN TEXT FORMAT"));
                keyFlag = false;
                state = STATE_TEXT;
            } else {
                handled = false;
            }
            break;
        }
        if (handled)
            segmentStart = i + 1;
    }
    CString rest = segmentStart < text.size() ? CString(text.substr(segmentStart)) : CString();
    if (!rest.empty() && state != STATE_TEXT)
        LOG_LINE(LOG_KORVATH_ERROR) << "TEXT ERROR: The tag for $" << rest << "  \n";
    addLiteral(std::move(rest));
    return parsed;
}
