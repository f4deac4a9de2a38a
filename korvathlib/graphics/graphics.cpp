// CGraphics: the .gfx reader, the device checks, the layers and the frames.
#include "korvathlib/graphics/graphics.h"

#include <algorithm>

#include "korvathlib/graphics/graphicsdevice.h"
#include "korvathlib/graphics/graphicssettings.h"
#include "korvathlib/graphics/guilayer.h"
#include "korvathlib/graphics/portraittype.h"
#include "korvathlib/graphics/spritetype.h"
#include "korvathlib/graphics/texturehandler.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/lexer/token.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/persistent/persistent.h"

namespace {
constexpr int32_t KEYWORD_SPRITE_TYPES = KW_spriteTypes;

// A `spriteTypes` block: every entry goes to the graphics object's factory.
class CTypeBlock : public CPersistent
{
public:
    CTypeBlock(CGraphics& graphics, std::unique_ptr<CPersistent> (CGraphics::*create)(int32_t),
               void (CGraphics::*add)(std::unique_ptr<CPersistent>, int32_t))
        : m_Graphics(graphics), m_Create(create), m_Add(add)
    {
    }

    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        std::unique_ptr<CPersistent> type = (m_Graphics.*m_Create)(key);
        if (type == nullptr)
            return parser.ReportUnexpected();
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE)
            return parser.ReportMalformed();
        type->Read(parser);
        (m_Graphics.*m_Add)(std::move(type), key);
        return 0;
    }

private:
    CGraphics& m_Graphics;
    std::unique_ptr<CPersistent> (CGraphics::*m_Create)(int32_t);
    void (CGraphics::*m_Add)(std::unique_ptr<CPersistent>, int32_t);
};
}  // namespace

CDeviceListener::~CDeviceListener() = default;

CGraphics::CGraphics(SDL_Window* window, const CGraphicsSettings& settings)
    : m_Device(CreateGraphicsDevice(window)), m_Textures(std::make_unique<CTextureHandler>()),
      m_ScreenWidth(settings.m_Width), m_ScreenHeight(settings.m_Height)
{
    SetGraphicsDevice(m_Device.get());
}

CGraphics::~CGraphics()
{
    if (GetGraphicsDevice() == m_Device.get())
        SetGraphicsDevice(nullptr);
}

std::unique_ptr<CPersistent> CGraphics::CreateType(int32_t keyword)
{
    switch (keyword) {
    case SPRITE_KEYWORD_SPRITE:
    case SPRITE_KEYWORD_PROGRESS_BAR:
    case SPRITE_KEYWORD_FRAME_ANIMATED:
        return std::make_unique<CSpriteType>(keyword);
    case PORTRAIT_TYPE_KEYWORD:
        return std::make_unique<CPortraitType>();
    default:
        return nullptr;
    }
}

void CGraphics::AddType(std::unique_ptr<CPersistent> type, int32_t keyword)
{
    if (keyword == PORTRAIT_TYPE_KEYWORD) {
        m_PortraitTypes.emplace_back(static_cast<CPortraitType*>(type.release()));
        return;
    }
    auto* sprite = static_cast<CSpriteType*>(type.release());
    m_SpriteTypes.emplace_back(sprite);
    // A sprite without a name can be found by no one; it is kept with the others all the same.
    if (!sprite->GetName().empty())
        m_SpriteNames.Insert(sprite, sprite->GetName());
}

void CGraphics::ReadDefinitions(CParser& parser)
{
    CLexer& lexer = parser.GetLexer();
    while (lexer.Peek().GetKind() != TOKEN_END) {
        parser.ReadAssignment();
        if (parser.GetToklhs().GetKind() == KEYWORD_SPRITE_TYPES && parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
            CTypeBlock(*this, &CGraphics::CreateType, &CGraphics::AddType).Read(parser);
        else
            parser.SkipValue();
    }
}

CSpriteType* CGraphics::FindSpriteType(const CString& name) const
{
    return name.empty() ? nullptr : m_SpriteNames.Find(name);
}

std::vector<CPortraitType*> CGraphics::GetPortraitTypes() const
{
    std::vector<CPortraitType*> types;
    for (const std::unique_ptr<CPortraitType>& type : m_PortraitTypes)
        types.push_back(type.get());
    return types;
}

void CGraphics::FinishSetUp()
{
    for (const std::unique_ptr<CSpriteType>& sprite : m_SpriteTypes)
        sprite->Load(*m_Textures);
}

void CGraphics::LoadGroup(int32_t group)
{
    for (const std::unique_ptr<CSpriteType>& sprite : m_SpriteTypes) {
        if (sprite->GetLoadGroup() == group)
            sprite->Load(*m_Textures);
    }
}

void CGraphics::UnloadGroup(int32_t group)
{
    for (const std::unique_ptr<CSpriteType>& sprite : m_SpriteTypes) {
        if (sprite->GetLoadGroup() == group)
            sprite->Unload(*m_Textures);
    }
}

void CGraphics::ValidateSpriteTextures() const
{
    for (const std::unique_ptr<CSpriteType>& sprite : m_SpriteTypes)
        sprite->ValidateTexture();
}

bool CGraphics::CheckDevice()
{
    const bool usable = m_Device->CanRender();
    if (usable != m_DeviceUsable) {
        for (CDeviceListener* listener : m_DeviceListeners) {
            if (usable)
                listener->OnDeviceRestored();
            else
                listener->OnDeviceLost();
        }
        m_DeviceReset = usable;
        m_DeviceUsable = usable;
    }
    return usable;
}

void CGraphics::AddDeviceListener(CDeviceListener* listener)
{
    m_DeviceListeners.push_back(listener);
}

void CGraphics::RemoveDeviceListener(CDeviceListener* listener)
{
    std::erase(m_DeviceListeners, listener);
}

void CGraphics::AddLayer(CGuiLayer* layer)
{
    if (std::find(m_Layers.begin(), m_Layers.end(), layer) == m_Layers.end())
        m_Layers.push_back(layer);
}

void CGraphics::RemoveLayer(CGuiLayer* layer)
{
    std::erase(m_Layers, layer);
}

void CGraphics::DrawLayers()
{
    for (CGuiLayer* layer : m_Layers)
        layer->Draw(*this);
}

void CGraphics::DrawLoadingFrame(bool)
{
    m_Device->BeginFrame();
    DrawLayers();
    m_Device->Present();
}

void CGraphics::RenderInterfaceFrame()
{
    m_Device->BeginFrame();
    DrawLayers();
    m_Device->Present();
}

void CGraphics::EndFrame()
{
    for (CGuiLayer* layer : m_Layers)
        layer->ClearFrameQueue();
}

void CGraphics::DrawSprite(const CSpriteType* sprite, SGuiPosition at, int32_t shownWidth)
{
    if (sprite == nullptr)
        return;
    const STexture* texture = m_Textures->GetTexture(sprite->GetTextureSlot());
    if (texture == nullptr)
        return;
    const SSpriteSize size = sprite->GetSize();
    m_Device->DrawQuad({texture->file, at.x, at.y, size.width, size.height, shownWidth});
}

void CGraphics::DrawText(const CString& text, SGuiPosition at)
{
    m_Device->DrawText({text, at.x, at.y});
}
