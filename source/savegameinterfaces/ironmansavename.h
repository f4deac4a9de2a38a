// Naming the save of a new ironman or bronzeman game: the start button of the save-select window in save
// mode.
#pragma once

#include <functional>

#include "korvathlib/base/cstring.h"

class CSaveDialogOwner;
class CSaveSelectWindow;
class CSteamRemoteStorage;

// A name typed for a save stays one file of its folder: it holds no '/', '\', ':' and no "..".
bool IsValidSaveName(const CString& name);

// The save of the window's "game_name" (letters folded to ASCII; ".vlm" added when missing) in "save
// games", the cloud sub-folder on the cloud tab, and the window's folders. An existing save asks first
// (a CConfirmSaveDialog through the owner); a new one is made empty so the name is taken, then the
// window's handler is told, or, without one, the world state takes the game as ironman with that save
// path and play runs the game set-up's play action. A name refused, a cloud file that cannot be made or a
// file error opens a CSaveErrorDialog. cloud: the cloud storage, or null. True when the name was taken.
bool NameIronmanSave(CSaveSelectWindow& window, CSaveDialogOwner& owner, CSteamRemoteStorage* cloud,
                     const CString& cloudSubFolder, const std::function<void()>& play);
