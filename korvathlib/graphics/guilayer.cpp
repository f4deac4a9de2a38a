// CGuiLayer: its windows, drawing and click targets.
#include "korvathlib/graphics/guilayer.h"

#include <algorithm>
#include <cstdint>

#include "korvathlib/graphics/guiobject.h"

CGuiLayer::CGuiLayer() = default;

CGuiLayer::~CGuiLayer() = default;

CGuiObject& CGuiLayer::Add(std::unique_ptr<CGuiObject> window)
{
    window->SetLayer(this);
    m_Windows.push_back(std::move(window));
    return *m_Windows.back();
}

std::unique_ptr<CGuiObject> CGuiLayer::Detach(CGuiObject& window)
{
    const auto found = std::find_if(m_Windows.begin(), m_Windows.end(),
                                    [&](const std::unique_ptr<CGuiObject>& held) { return held.get() == &window; });
    if (found == m_Windows.end())
        return nullptr;
    // The frame queue may name the window and its children: a frame drawn before it left.
    m_FrameQueue.clear();
    std::unique_ptr<CGuiObject> detached = std::move(*found);
    m_Windows.erase(found);
    detached->SetLayer(nullptr);
    return detached;
}

void CGuiLayer::Remove(CGuiObject& window)
{
    Detach(window);
}

void CGuiLayer::Draw(CGraphics& graphics)
{
    for (const std::unique_ptr<CGuiObject>& window : m_Windows)
        window->Draw(graphics, m_FrameQueue);
}

CGuiObject* CGuiLayer::FindClickTarget(int32_t x, int32_t y) const
{
    for (auto window = m_Windows.rbegin(); window != m_Windows.rend(); ++window) {
        if (CGuiObject* target = (*window)->FindClickTarget(x, y))
            return target;
    }
    return nullptr;
}
