// CGuiObject: the tree of elements, the drawing marks, click targets and drawing.
#include "korvathlib/graphics/guiobject.h"

#include <algorithm>

#include "korvathlib/graphics/guilayer.h"

namespace {
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
}  // namespace

bool SameGuiName(const CString& a, const CString& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

CGuiObject::CGuiObject(const CString& name, const CGuiObjectType* type) : m_Name(name), m_Type(type)
{
}

CGuiObject::~CGuiObject() = default;

SGuiPosition CGuiObject::GetScreenPosition() const
{
    int32_t x = m_Position.x;
    int32_t y = m_Position.y;
    for (const CGuiObject* parent = m_Parent; parent != nullptr; parent = parent->m_Parent) {
        x += parent->m_Position.x;
        y += parent->m_Position.y;
    }
    return {int16_t(x), int16_t(y)};
}

void CGuiObject::MarkForDrawing()
{
    m_Marked = true;
    for (const std::unique_ptr<CGuiObject>& child : m_Children)
        child->MarkForDrawing();
}

void CGuiObject::ClearDrawingMark()
{
    m_Marked = false;
    for (const std::unique_ptr<CGuiObject>& child : m_Children)
        child->ClearDrawingMark();
}

CGuiObject& CGuiObject::AddChild(std::unique_ptr<CGuiObject> child)
{
    child->m_Parent = this;
    m_Children.push_back(std::move(child));
    return *m_Children.back();
}

std::unique_ptr<CGuiObject> CGuiObject::DetachChild(CGuiObject& child)
{
    const auto found = std::find_if(m_Children.begin(), m_Children.end(),
                                    [&](const std::unique_ptr<CGuiObject>& held) { return held.get() == &child; });
    if (found == m_Children.end())
        return nullptr;
    std::unique_ptr<CGuiObject> detached = std::move(*found);
    m_Children.erase(found);
    detached->m_Parent = nullptr;
    return detached;
}

CGuiObject* CGuiObject::FindChild(const CString& name, EGuiKind kind) const
{
    for (const std::unique_ptr<CGuiObject>& child : m_Children) {
        if (child->GetKind() == kind && SameGuiName(child->m_Name, name))
            return child.get();
    }
    return nullptr;
}

void CGuiObject::Click()
{
    if (m_ClickHandler)
        m_ClickHandler(*this);
}

CGuiObject* CGuiObject::FindClickTarget(int32_t x, int32_t y)
{
    if (!m_Shown || !m_Marked)
        return nullptr;
    // Children are drawn after their parent, so the last child that takes the click is on top.
    for (auto child = m_Children.rbegin(); child != m_Children.rend(); ++child) {
        if (CGuiObject* target = (*child)->FindClickTarget(x, y))
            return target;
    }
    if (!m_ClickHandler)
        return nullptr;
    const SGuiPosition at = GetScreenPosition();
    const SGuiSize size = GetSize();
    const bool inside = x >= at.x && x < at.x + size.width && y >= at.y && y < at.y + size.height;
    return inside ? this : nullptr;
}

void CGuiObject::Draw(CGraphics& graphics, std::vector<CGuiObject*>& frameQueue) const
{
    if (!m_Shown)
        return;
    if (m_Marked) {
        DrawSelf(graphics, GetScreenPosition());
        frameQueue.push_back(const_cast<CGuiObject*>(this));
    }
    for (const std::unique_ptr<CGuiObject>& child : m_Children)
        child->Draw(graphics, frameQueue);
}

void CGuiObject::Release()
{
    if (m_Parent != nullptr) {
        m_Parent->DetachChild(*this);
        return;
    }
    if (m_Layer != nullptr)
        m_Layer->Remove(*this);
}
