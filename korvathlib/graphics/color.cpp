// CColor: reading the colour block.
#include "korvathlib/graphics/color.h"

#include <vector>

#include "korvathlib/base/numberscan.h"
#include "korvathlib/parser/parser.h"

int32_t CColor::Read(CParser& parser)
{
    std::vector<CString> words;
    if (!parser.ReadStringList(words))
        return 0;
    float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool numbers = words.size() == 3 || words.size() == 4;
    for (size_t i = 0; numbers && i < words.size(); ++i)
        numbers = ScanFloat(words[i].c_str(), values[i]);
    if (!numbers) {
        parser.AddError("Malformed", words.empty() ? CString("}") : words.front());
        return 0;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (values[i] > 1.0f)
            values[i] /= 255.0f;
    }
    m_Red = values[0];
    m_Green = values[1];
    m_Blue = values[2];
    m_Alpha = values[3];
    m_IsWhite = IsWhiteValue(m_Red, m_Green, m_Blue, m_Alpha);
    return 1;
}
