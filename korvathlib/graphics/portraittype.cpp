// CPortraitType: its layer list and the offsets files.
#include "korvathlib/graphics/portraittype.h"

#include <cctype>
#include <cstdint>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"

namespace {
enum EPortraitKey : int32_t
{
    PORTRAIT_KEY_NAME = KW_name,
    PORTRAIT_KEY_LAYER = KW_layer,
};

// The whole text as a decimal integer with an optional sign, in the 16-bit range of positions.
bool ScanWholeDecimal(const CString& text, int32_t& value)
{
    const char* end = nullptr;
    const int64_t scanned = ScanDecimal64(text.c_str(), &end);
    const bool digits = !text.empty() && std::isdigit(static_cast<unsigned char>(text.back())) != 0;
    if (!digits || end != text.c_str() + text.size() || scanned < INT16_MIN || scanned > INT16_MAX)
        return false;
    value = int32_t(scanned);
    return true;
}

// "<x>x<y>"; false for anything else.
bool ScanOffset(const CString& text, int32_t& x, int32_t& y)
{
    const size_t separator = text.find('x', 1);
    if (separator == CString::npos)
        return false;
    return ScanWholeDecimal(CString(text.substr(0, separator)), x) &&
           ScanWholeDecimal(CString(text.substr(separator + 1)), y);
}
}  // namespace

int32_t CPortraitType::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case PORTRAIT_KEY_NAME:
        parser.ReadString(m_Name);
        return 0;
    case PORTRAIT_KEY_LAYER: {
        std::vector<CString> names;
        parser.ReadStringList(names);
        m_Layers.clear();
        for (const CString& name : names)
            m_Layers.push_back({name, 0, 0});
        return 0;
    }
    default:
        parser.SkipValue();
        return 0;
    }
}

int32_t ReadPortraitOffsets(const CString& text, const CString& fileName, std::vector<CPortraitType*>& types)
{
    int32_t applied = 0;
    int32_t lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == CString::npos)
            end = text.size();
        CString line(text.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        std::erase(line, '\r');
        if (line.empty())
            continue;
        const size_t space = line.find(' ');
        int32_t x = 0;
        int32_t y = 0;
        if (space == CString::npos || space == 0 || !ScanOffset(CString(line.substr(space + 1)), x, y)) {
            LOG_LINE(LOG_KORVATH_ERROR) << "Portrait offset line " << lineNumber << " of " << fileName
                                        << " is not \"<layer> <x>x<y>\"; skipped" << std::endl;
            continue;
        }
        const CString name(line.substr(0, space));
        bool found = false;
        for (CPortraitType* type : types) {
            for (SPortraitLayer& layer : type->GetLayers()) {
                if (layer.name == name) {
                    layer.offsetX = x;
                    layer.offsetY = y;
                    found = true;
                    break;
                }
            }
        }
        applied += found ? 1 : 0;
    }
    return applied;
}
