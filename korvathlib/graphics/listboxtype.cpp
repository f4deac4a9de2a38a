// CListBoxType: its keys and the list box it builds.
#include "korvathlib/graphics/listboxtype.h"

#include "korvathlib/graphics/listbox.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"

namespace {
enum EListBoxKey : int32_t
{
    LIST_BOX_KEY_SIZE = KW_size,
    LIST_BOX_KEY_BORDER_SIZE = KW_borderSize,
    LIST_BOX_KEY_BACKGROUND = KW_background,
    LIST_BOX_KEY_SPACING = KW_spacing,
};
}  // namespace

int32_t CListBoxType::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case LIST_BOX_KEY_SIZE:
        parser.ReadPoint(m_Width, m_Height);
        return 0;
    case LIST_BOX_KEY_BORDER_SIZE:
        parser.ReadPoint(m_BorderX, m_BorderY);
        return 0;
    case LIST_BOX_KEY_BACKGROUND:
        parser.ReadString(m_Background);
        return 0;
    case LIST_BOX_KEY_SPACING:
        parser.ReadInt(m_Spacing);
        return 0;
    default:
        return CGuiObjectType::ReadMember(parser, key);
    }
}

std::unique_ptr<CGuiObject> CListBoxType::CreateObject(SGuiSize parentSize) const
{
    auto box = std::make_unique<CListBox>(m_Name, this, m_Spacing);
    box->SetPosition(PlacedPosition(parentSize));
    box->SetSize({int16_t(m_Width), int16_t(m_Height)});
    return box;
}
