// CGuiTypeRegistry: reading guitypes blocks, building windows and dispatching clicks.
#include "korvathlib/graphics/guityperegistry.h"

#include "korvathlib/graphics/buttontype.h"
#include "korvathlib/graphics/graphics.h"
#include "korvathlib/graphics/guilayer.h"
#include "korvathlib/graphics/icontype.h"
#include "korvathlib/graphics/listboxtype.h"
#include "korvathlib/graphics/textboxtype.h"
#include "korvathlib/graphics/window.h"
#include "korvathlib/graphics/windowtype.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/qvninput/eventpump.h"
#include "korvathlib/qvninput/mouse.h"

namespace {
constexpr int32_t KEYWORD_GUITYPES = KW_guitypes;
}  // namespace

// A guitypes block: each entry a definition built by its keyword.
class CGuiTypesBlock : public CPersistent
{
public:
    explicit CGuiTypesBlock(CGuiTypeRegistry& registry) : m_Registry(registry) {}

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        std::unique_ptr<CGuiObjectType> type = CreateGuiType(key, m_Registry.m_Graphics, m_Registry);
        if (type == nullptr)
            return parser.ReportUnexpected();
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportMalformed();
        type->SetSource(parser);
        type->Read(parser);
        m_Registry.AddType(std::move(type));
        return 0;
    }

private:
    CGuiTypeRegistry& m_Registry;
};

std::unique_ptr<CGuiObjectType> CreateGuiType(int32_t keyword, CGraphics& graphics, CGuiTypeRegistry& registry)
{
    std::unique_ptr<CGuiObjectType> type;
    switch (keyword) {
    case GUI_TYPE_BUTTON:
        type = std::make_unique<CButtonType>(graphics, registry);
        break;
    case GUI_TYPE_TEXT_BOX:
    case GUI_TYPE_INSTANT_TEXT_BOX:
        type = std::make_unique<CTextBoxType>(graphics, registry);
        break;
    case GUI_TYPE_WINDOW:
        type = std::make_unique<CWindowType>(graphics, registry);
        break;
    case GUI_TYPE_LIST_BOX:
        type = std::make_unique<CListBoxType>(graphics, registry);
        break;
    case GUI_TYPE_ICON:
        type = std::make_unique<CIconType>(graphics, registry);
        break;
    default:
        return nullptr;
    }
    type->SetKeyword(keyword);
    return type;
}

CGuiTypeRegistry::CGuiTypeRegistry(CGraphics& graphics) : m_Graphics(graphics), m_Layer(std::make_unique<CGuiLayer>())
{
    m_Graphics.AddLayer(m_Layer.get());
}

CGuiTypeRegistry::~CGuiTypeRegistry()
{
    m_Graphics.RemoveLayer(m_Layer.get());
    // The windows point to the definitions: they go first.
    m_Layer.reset();
}

int32_t CGuiTypeRegistry::ReadMember(CParser& parser, int32_t key)
{
    if (key == KEYWORD_GUITYPES && parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE) {
        CGuiTypesBlock(*this).Read(parser);
        return 0;
    }
    parser.SkipValue();
    return 0;
}

void CGuiTypeRegistry::AddType(std::unique_ptr<CGuiObjectType> type)
{
    // A definition without a name can be found by no one; it is kept with the others all the same.
    if (!type->GetName().empty())
        m_Names.Insert(type.get(), type->GetName());
    m_Types.push_back(std::move(type));
}

void CGuiTypeRegistry::ResolveAll()
{
    for (const std::unique_ptr<CGuiObjectType>& type : m_Types) {
        if (FindType(type->GetName()) == type.get())
            type->InheritFromParent(*this);
    }
}

CGuiObjectType* CGuiTypeRegistry::FindType(const CString& name) const
{
    return name.empty() ? nullptr : m_Names.Find(name);
}

CWindow* CGuiTypeRegistry::CreateWindow(const CString& name, CGuiLayer* layer)
{
    const CGuiObjectType* type = FindType(name);
    if (type == nullptr || type->GetKeyword() != GUI_TYPE_WINDOW)
        return nullptr;
    const SGuiSize screen{int16_t(m_Graphics.GetScreenWidth()), int16_t(m_Graphics.GetScreenHeight())};
    std::unique_ptr<CWindow> window = static_cast<const CWindowType*>(type)->CreateWindow(screen);
    CWindow* created = window.get();
    (layer != nullptr ? *layer : *m_Layer).Add(std::move(window));
    return created;
}

std::vector<CPortraitType*> CGuiTypeRegistry::GetPortraitTypes() const
{
    return m_Graphics.GetPortraitTypes();
}

bool CGuiTypeRegistry::DispatchInput(const std::vector<CInputEvent>& events, CMouse* mouse, CKeyboard*)
{
    bool clicked = false;
    for (const CInputEvent& event : events) {
        CMouse* source = event.mouse != nullptr ? event.mouse : mouse;
        if (source == nullptr || event.action != INPUT_ACTION_RELEASED || event.button != INPUT_BUTTON_LEFT)
            continue;
        const SPoint at = source->GetPosition();
        const std::vector<CGuiLayer*>& layers = m_Graphics.GetLayers();
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            if (CGuiObject* target = (*layer)->FindClickTarget(at.x, at.y)) {
                target->Click();
                clicked = true;
                break;
            }
        }
    }
    return clicked;
}
