// CGuiLayer: a top-level container of a screen's windows, with the queue of elements the last frame drew.
#pragma once

#include <memory>
#include <vector>

class CGraphics;
class CGuiObject;

// Main thread only.
class CGuiLayer
{
public:
    CGuiLayer();
    CGuiLayer(const CGuiLayer&) = delete;
    CGuiLayer& operator=(const CGuiLayer&) = delete;
    ~CGuiLayer();

    // Takes the window; it is drawn in the order windows were added.
    CGuiObject& Add(std::unique_ptr<CGuiObject> window);
    // Deletes the window; nothing when the layer does not hold it.
    void Remove(CGuiObject& window);
    // Hands the window back to the caller; null when the layer does not hold it.
    std::unique_ptr<CGuiObject> Detach(CGuiObject& window);
    const std::vector<std::unique_ptr<CGuiObject>>& GetWindows() const { return m_Windows; }

    // Draws every window and queues what was drawn.
    void Draw(CGraphics& graphics);
    // The element under the point that takes clicks, from the window drawn last; null when there is none.
    CGuiObject* FindClickTarget(int32_t x, int32_t y) const;
    // The elements drawn by the last frame, in drawing order, until cleared.
    const std::vector<CGuiObject*>& GetFrameQueue() const { return m_FrameQueue; }
    void ClearFrameQueue() { m_FrameQueue.clear(); }

private:
    std::vector<std::unique_ptr<CGuiObject>> m_Windows;
    std::vector<CGuiObject*> m_FrameQueue;
};
