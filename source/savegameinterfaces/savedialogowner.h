// CSaveDialogOwner: what the save dialogs need of the view that holds them: a place for dialogs and the
// two ways of writing a save. The in-game view writes the game; the front end's view starts the game
// whose ironman save was named.
#pragma once

#include <cstdint>
#include <memory>

#include "korvathlib/base/cstring.h"

class CCloudFile;
class CDialogWindow;

class CSaveDialogOwner
{
public:
    virtual ~CSaveDialogOwner() = default;

    // Appends a dialog to the view's open dialogs; the view owns it.
    virtual void AddDialog(std::unique_ptr<CDialogWindow> dialog) = 0;
    // 0 on success, a failure code otherwise.
    virtual int32_t SaveToCloudFile(CCloudFile* file, bool refreshMenu, bool compressed) = 0;
    // True on success.
    virtual bool SaveToPath(const CString& path, bool refreshMenu, bool compressed) = 0;
};
