// CTextBoxType: its keys and the text box it builds.
#include "korvathlib/graphics/textboxtype.h"

#include "korvathlib/graphics/textbox.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"

namespace {
enum ETextBoxKey : int32_t
{
    TEXT_BOX_KEY_FONT = KW_font,
    TEXT_BOX_KEY_FORMAT = KW_format,
    TEXT_BOX_KEY_BORDER_SIZE = KW_borderSize,
    TEXT_BOX_KEY_TEXT = KW_text,
    TEXT_BOX_KEY_MAX_HEIGHT = KW_maxHeight,
    TEXT_BOX_KEY_MAX_WIDTH = KW_maxWidth,
    TEXT_BOX_KEY_FIXED_SIZE = KW_fixedsize,
};
}  // namespace

int32_t CTextBoxType::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case TEXT_BOX_KEY_FONT:
        parser.ReadString(m_Font);
        return 0;
    case TEXT_BOX_KEY_FORMAT:
        parser.ReadString(m_Format);
        return 0;
    case TEXT_BOX_KEY_BORDER_SIZE:
        parser.ReadPoint(m_BorderX, m_BorderY);
        return 0;
    case TEXT_BOX_KEY_TEXT:
        parser.ReadString(m_Text);
        return 0;
    case TEXT_BOX_KEY_MAX_HEIGHT:
        parser.ReadInt(m_MaxHeight);
        return 0;
    case TEXT_BOX_KEY_MAX_WIDTH:
        parser.ReadInt(m_MaxWidth);
        return 0;
    case TEXT_BOX_KEY_FIXED_SIZE:
        parser.ReadBool(m_FixedSize);
        return 0;
    default:
        return CGuiObjectType::ReadMember(parser, key);
    }
}

std::unique_ptr<CGuiObject> CTextBoxType::CreateObject(SGuiSize parentSize) const
{
    auto box = std::make_unique<CTextBox>(m_Name, this);
    box->SetPosition(PlacedPosition(parentSize));
    box->SetSize({int16_t(m_MaxWidth), int16_t(m_MaxHeight)});
    box->SetText(m_Text, 0);
    return box;
}
