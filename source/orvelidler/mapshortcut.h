// CMapShortcut: a tool of the in-game view's shortcut bar: it may be picked, shows a tooltip, and takes the
// next click on the map while it is selected.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "source/tooltiptext.h"

class CMapShortcut
{
public:
    virtual ~CMapShortcut() = default;

    // Which family of shortcuts this is; the view finds its shortcuts of a family by it.
    virtual int32_t GetKind() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual CTooltipText GetTooltip() const = 0;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
    // A click on the province while the shortcut is selected.
    virtual void OnMapClick(uint16_t province) = 0;
    virtual CString GetName() const = 0;
};
