// CGuiObject: the base of every interface element: a named rectangle in its parent with its children,
// shown or hidden, marked for drawing or not, and clickable when it has a click handler.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"

class CGraphics;
class CGuiLayer;
class CGuiObject;
class CGuiObjectType;

// The kinds of element, so that look-ups by name can ask for one kind.
enum EGuiKind : int32_t
{
    GUI_KIND_WINDOW,
    GUI_KIND_ICON,
    GUI_KIND_BUTTON,
    GUI_KIND_TEXT_BOX,
    GUI_KIND_LIST_BOX,
};

// Pixels relative to the parent (for a top-level window, to the screen).
struct SGuiPosition
{
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const SGuiPosition&) const = default;
};

struct SGuiSize
{
    int16_t width = 0;
    int16_t height = 0;
};

// Called with the element that was clicked; its user value tells the handler which one it was.
using GuiClickHandler = std::function<void(CGuiObject& clicked)>;

// An element owns its children; a top-level window is owned by its layer. Main thread only.
class CGuiObject
{
public:
    CGuiObject(const CString& name, const CGuiObjectType* type);
    CGuiObject(const CGuiObject&) = delete;
    CGuiObject& operator=(const CGuiObject&) = delete;
    virtual ~CGuiObject();

    virtual EGuiKind GetKind() const = 0;

    const CString& GetName() const { return m_Name; }
    // The definition the element was built from; null for one built without.
    const CGuiObjectType* GetType() const { return m_Type; }
    CGuiObject* GetParent() const { return m_Parent; }

    SGuiPosition GetPosition() const { return m_Position; }
    void SetPosition(SGuiPosition position) { m_Position = position; }
    // The position on the screen: the parents' positions added up.
    SGuiPosition GetScreenPosition() const;
    virtual SGuiSize GetSize() const { return m_Size; }
    void SetSize(SGuiSize size) { m_Size = size; }

    bool IsShown() const { return m_Shown; }
    void Show() { m_Shown = true; }
    void Hide() { m_Shown = false; }
    // The element and all its children are drawn by the next frames (while shown).
    virtual void MarkForDrawing();
    virtual void ClearDrawingMark();
    bool IsMarkedForDrawing() const { return m_Marked; }

    // Takes the child; it is placed relative to this element.
    CGuiObject& AddChild(std::unique_ptr<CGuiObject> child);
    // Hands the child back to the caller; null when it is not a child of this element.
    std::unique_ptr<CGuiObject> DetachChild(CGuiObject& child);
    const std::vector<std::unique_ptr<CGuiObject>>& GetChildren() const { return m_Children; }
    // The first direct child of the name (ASCII letters in any case) and kind; null when there is none.
    CGuiObject* FindChild(const CString& name, EGuiKind kind) const;

    void SetClickHandler(GuiClickHandler handler) { m_ClickHandler = std::move(handler); }
    bool HasClickHandler() const { return static_cast<bool>(m_ClickHandler); }
    // Calls the handler, when there is one, with this element.
    void Click();
    int32_t GetUserValue() const { return m_UserValue; }
    void SetUserValue(int32_t value) { m_UserValue = value; }

    // The element drawn last among this one and its shown, marked children that has a click handler and
    // whose rectangle on the screen holds the point; null when there is none.
    CGuiObject* FindClickTarget(int32_t x, int32_t y);

    // Draws the element when it is shown and marked, then its children, and appends each element drawn
    // to the frame queue.
    void Draw(CGraphics& graphics, std::vector<CGuiObject*>& frameQueue) const;

    // Deletes the element with its children when a parent or a layer holds it; an element held by its
    // creator alone is the creator's to delete.
    void Release();

    // Set by the layer that holds a top-level window.
    void SetLayer(CGuiLayer* layer) { m_Layer = layer; }
    CGuiLayer* GetLayer() const { return m_Layer; }

protected:
    // Draws what the element itself shows at its screen position.
    virtual void DrawSelf(CGraphics& graphics, SGuiPosition at) const {}

private:
    CString m_Name;
    const CGuiObjectType* m_Type;
    CGuiObject* m_Parent = nullptr;
    CGuiLayer* m_Layer = nullptr;
    std::vector<std::unique_ptr<CGuiObject>> m_Children;
    GuiClickHandler m_ClickHandler;
    SGuiPosition m_Position;
    SGuiSize m_Size;
    int32_t m_UserValue = 0;
    bool m_Shown = true;
    bool m_Marked = false;
};

// Names of interface elements compare with ASCII letters in any case.
bool SameGuiName(const CString& a, const CString& b);
