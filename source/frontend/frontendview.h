// CFrontEndView: one of the front end's screens (the main menu, the single-player menu, the setup lobby
// and the others), switched by the front end: Leave on the old one, then Enter and Show on the new one.
#pragma once

#include <cstdint>
#include <functional>

#include "korvathlib/base/cstring.h"

class CProvince;

class CFrontEndView
{
public:
    virtual ~CFrontEndView() = default;
    // The front end made this view current.
    virtual void Enter() {}
    // Right after Enter: the view's windows are shown.
    virtual void Show() {}
    // Another view becomes current.
    virtual void Leave() {}
    // Every frame while the view is current.
    virtual void Update() {}
    // The user clicked a province of the background map.
    virtual void OnMapProvinceClicked(CProvince* province) {}
    // `clearbookmark` ran: a view that shows a chosen start forgets it.
    virtual void ClearBookmark() {}
    // The front end's switch to the view of a number, for a view that brings another up by itself.
    virtual void SetViewSwitch(std::function<void(int32_t view)> viewSwitch) {}
    // A save named on the command line: a view that starts games picks it by its name and starts it at
    // once. False when it could not (a view that starts none answers false).
    virtual bool StartSaveByName(const CString& name) { return false; }
};
