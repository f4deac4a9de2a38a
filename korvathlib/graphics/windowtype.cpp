// CWindowType: its keys, inheritance from its parent chain and the window it builds.
#include "korvathlib/graphics/windowtype.h"

#include <algorithm>

#include "korvathlib/graphics/graphics.h"
#include "korvathlib/graphics/guityperegistry.h"
#include "korvathlib/graphics/window.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"

namespace {
enum EWindowKey : int32_t
{
    WINDOW_KEY_SIZE = KW_size,
    WINDOW_KEY_FULL_SCREEN = KW_fullScreen,
    WINDOW_KEY_PARENT = KW_parent,
    WINDOW_KEY_PRIORITY = KW_priority,
    WINDOW_KEY_BACKGROUND = KW_background,
    WINDOW_KEY_MOVEABLE = KW_moveable,
    WINDOW_KEY_VERTICAL_SCROLLBAR = KW_verticalScrollbar,
    WINDOW_KEY_HORIZONTAL_SCROLLBAR = KW_horizontalScrollbar,
    WINDOW_KEY_HORIZONTAL_BORDER = KW_horizontalBorder,
    WINDOW_KEY_VERTICAL_BORDER = KW_verticalBorder,
    WINDOW_KEY_UP_SOUND = KW_upsound,
    WINDOW_KEY_DOWN_SOUND = KW_downsound,
    WINDOW_KEY_CLICK_TO_FRONT = KW_click_to_front,
    WINDOW_KEY_SHOW_POSITION = KW_show_position,
    WINDOW_KEY_HIDE_POSITION = KW_hide_position,
    WINDOW_KEY_ANIMATION_TYPE = KW_animation_type,
    WINDOW_KEY_ANIMATION_TIME = KW_animation_time,
};

// The curve codes of the slide animation; any other word is the decelerated curve.
int32_t ParseAnimationCurve(const CString& word)
{
    static const char* const Words[] = {"accelerated", "decelerated", "smoothstep", "linear"};
    for (int32_t code = 0; code < int32_t(std::size(Words)); ++code) {
        if (word == Words[code])
            return code;
    }
    return 1;
}
}  // namespace

CWindowType::CWindowType(CGraphics& graphics, CGuiTypeRegistry& registry) : CGuiObjectType(graphics, registry)
{
}

CWindowType::~CWindowType() = default;

int32_t CWindowType::ReadMember(CParser& parser, int32_t key)
{
    if (std::unique_ptr<CGuiObjectType> child = CreateGuiType(key, m_Graphics, m_Registry)) {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportMalformed();
        child->SetSource(parser);
        child->Read(parser);
        if (key == GUI_TYPE_BUTTON && !m_Background.empty() && child->GetName() == m_Background)
            m_BackgroundType = std::move(child);
        else
            m_Children.push_back(std::move(child));
        return 0;
    }
    switch (key) {
    case WINDOW_KEY_SIZE:
        parser.ReadPoint(m_Width, m_Height);
        return 0;
    case WINDOW_KEY_FULL_SCREEN:
        parser.ReadBool(m_FullScreen);
        return 0;
    case WINDOW_KEY_PARENT:
        parser.ReadString(m_Parent);
        return 0;
    case WINDOW_KEY_PRIORITY:
        parser.ReadFloat(m_Priority);
        return 0;
    case WINDOW_KEY_BACKGROUND:
        parser.ReadString(m_Background);
        return 0;
    case WINDOW_KEY_MOVEABLE:
        parser.ReadInt(m_Moveable);
        return 0;
    case WINDOW_KEY_VERTICAL_SCROLLBAR:
        parser.ReadString(m_VerticalScrollbar);
        return 0;
    case WINDOW_KEY_HORIZONTAL_SCROLLBAR:
        parser.ReadString(m_HorizontalScrollbar);
        return 0;
    case WINDOW_KEY_HORIZONTAL_BORDER:
        parser.ReadString(m_HorizontalBorder);
        return 0;
    case WINDOW_KEY_VERTICAL_BORDER:
        parser.ReadString(m_VerticalBorder);
        return 0;
    case WINDOW_KEY_UP_SOUND:
        parser.ReadString(m_UpSound);
        return 0;
    case WINDOW_KEY_DOWN_SOUND:
        parser.ReadString(m_DownSound);
        return 0;
    case WINDOW_KEY_CLICK_TO_FRONT:
        parser.ReadBool(m_ClickToFront);
        return 0;
    case WINDOW_KEY_SHOW_POSITION:
        parser.ReadPoint(m_ShowX, m_ShowY);
        return 0;
    case WINDOW_KEY_HIDE_POSITION:
        parser.ReadPoint(m_HideX, m_HideY);
        return 0;
    case WINDOW_KEY_ANIMATION_TYPE:
        m_AnimationType = ParseAnimationCurve(parser.GetTokrhs().GetString());
        return 0;
    case WINDOW_KEY_ANIMATION_TIME:
        parser.ReadInt(m_AnimationTime);
        return 0;
    default:
        return CGuiObjectType::ReadMember(parser, key);
    }
}

bool CWindowType::HasAllInheritable() const
{
    // A coordinate of 0 counts as unset: a definition at (0, 20) takes its parent's position.
    return m_Width != 0 && m_Height != 0 && m_Position.x != 0 && m_Position.y != 0 && !m_Background.empty() &&
           !m_VerticalBorder.empty() && !m_HorizontalBorder.empty();
}

void CWindowType::CopyUnsetFrom(const CWindowType& source)
{
    if (m_Width == 0 || m_Height == 0) {
        m_Width = source.m_Width;
        m_Height = source.m_Height;
    }
    if (m_Position.x == 0 || m_Position.y == 0)
        m_Position = source.m_Position;
    if (m_Background.empty())
        m_Background = source.m_Background;
    if (m_VerticalBorder.empty())
        m_VerticalBorder = source.m_VerticalBorder;
    if (m_HorizontalBorder.empty())
        m_HorizontalBorder = source.m_HorizontalBorder;
}

void CWindowType::InheritFromParent(const CGuiTypeRegistry& scope)
{
    for (const std::unique_ptr<CGuiObjectType>& child : m_Children)
        child->InheritFromParent(scope);
    if (HasAllInheritable())
        return;
    std::vector<const CWindowType*> visited{this};
    CString parentName = m_Parent;
    while (!parentName.empty()) {
        const CGuiObjectType* found = scope.FindType(parentName);
        if (found == nullptr || found->GetKeyword() != GUI_TYPE_WINDOW ||
            std::find(visited.begin(), visited.end(), found) != visited.end())
            break;
        const auto* parent = static_cast<const CWindowType*>(found);
        visited.push_back(parent);
        CopyUnsetFrom(*parent);
        if (HasAllInheritable())
            break;
        parentName = parent->m_Parent;
    }
    if (m_FullScreen && !HasAllInheritable()) {
        m_Width = m_Graphics.GetScreenWidth();
        m_Height = m_Graphics.GetScreenHeight();
    }
}

CGuiObjectType* CWindowType::FindChildType(const CString& name) const
{
    for (auto child = m_Children.rbegin(); child != m_Children.rend(); ++child) {
        if (SameGuiName((*child)->GetName(), name))
            return child->get();
    }
    return nullptr;
}

std::unique_ptr<CGuiObject> CWindowType::CreateObject(SGuiSize parentSize) const
{
    return CreateWindow(parentSize);
}

std::unique_ptr<CWindow> CWindowType::CreateWindow(SGuiSize parentSize) const
{
    auto window = std::make_unique<CWindow>(m_Name, this);
    window->SetPosition(PlacedPosition(parentSize));
    window->SetSize(GetSize());
    if (m_BackgroundType != nullptr) {
        std::unique_ptr<CGuiObject> background = m_BackgroundType->CreateObject(GetSize());
        background->SetPosition({0, 0});
        window->AddChild(std::move(background));
    }
    for (const std::unique_ptr<CGuiObjectType>& child : m_Children) {
        // Two children of one name are both built from the later definition.
        const CGuiObjectType* definition = FindChildType(child->GetName());
        window->AddChild((definition != nullptr ? definition : child.get())->CreateObject(GetSize()));
    }
    return window;
}
