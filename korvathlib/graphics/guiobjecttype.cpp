// CGuiObjectType: the keys every definition has, and orientations.
#include "korvathlib/graphics/guiobjecttype.h"

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/parser/parser.h"

namespace {
enum EGuiTypeKey : int32_t
{
    GUI_KEY_NAME = KW_name,
    GUI_KEY_POSITION = KW_position,
    GUI_KEY_ORIENTATION = KW_orientation,
};

int16_t Clamp16(int32_t value)
{
    return int16_t(value < INT16_MIN ? INT16_MIN : value > INT16_MAX ? INT16_MAX : value);
}
}  // namespace

int32_t ParseOrientation(const CString& word)
{
    static const char* const Words[] = {"UPPER_LEFT", "UPPER_RIGHT", "LOWER_LEFT", "LOWER_RIGHT",
                                        "CENTER",     "CENTER_UP",   "CENTER_DOWN"};
    for (int32_t code = 0; code < int32_t(std::size(Words)); ++code) {
        if (word == Words[code])
            return code;
    }
    return ORIENTATION_UPPER_LEFT;
}

SGuiPosition ApplyOrientation(int32_t orientation, SGuiPosition position, SGuiSize parent)
{
    int32_t x = position.x;
    int32_t y = position.y;
    switch (orientation) {
    case ORIENTATION_UPPER_RIGHT:
        x += parent.width;
        break;
    case ORIENTATION_LOWER_LEFT:
        y += parent.height;
        break;
    case ORIENTATION_LOWER_RIGHT:
        x += parent.width;
        y += parent.height;
        break;
    case ORIENTATION_CENTER:
        x += parent.width / 2;
        y += parent.height / 2;
        break;
    case ORIENTATION_CENTER_UP:
        x += parent.width / 2;
        break;
    case ORIENTATION_CENTER_DOWN:
        x += parent.width / 2;
        y += parent.height;
        break;
    default:
        break;
    }
    return {Clamp16(x), Clamp16(y)};
}

CGuiObjectType::CGuiObjectType(CGraphics& graphics, CGuiTypeRegistry& registry)
    : m_Graphics(graphics), m_Registry(registry)
{
}

int32_t CGuiObjectType::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case GUI_KEY_NAME:
        parser.ReadString(m_Name);
        return 0;
    case GUI_KEY_POSITION: {
        int32_t x = m_Position.x;
        int32_t y = m_Position.y;
        if (parser.ReadPoint(x, y))
            m_Position = {Clamp16(x), Clamp16(y)};
        return 0;
    }
    case GUI_KEY_ORIENTATION:
        m_Orientation = ParseOrientation(parser.GetTokrhs().GetString());
        return 0;
    default:
        return parser.ReportUnexpected();
    }
}

void CGuiObjectType::SetSource(const CParser& parser)
{
    m_SourceFile = parser.GetFileName();
    m_SourceLine = parser.GetLexer().GetLine();
}

SGuiPosition CGuiObjectType::PlacedPosition(SGuiSize parentSize) const
{
    return ApplyOrientation(m_Orientation, m_Position, parentSize);
}
