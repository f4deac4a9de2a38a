// CSaveRequest: what a caller asks to be saved, where and how; CSaveSelection: what a save handler is told
// instead when it takes the request over.
#pragma once

#include <functional>

#include "korvathlib/base/cstring.h"

class CCloudFile;

struct CSaveSelection
{
    CString name;
    // Ironman or bronzeman.
    bool ironman = false;
    bool bronzeman = false;
    // The save goes to a cloud file.
    bool cloud = false;
};

using CSaveHandler = std::function<void(const CSaveSelection&)>;

struct CSaveRequest
{
    // Shown to the player (the NAME of the overwrite question).
    CString name;
    // Below the user directory, or the cloud file's path.
    CString path;
    // A zip archive with a "meta" member instead of a plain save.
    bool compressed = false;
    // After writing, the view refreshes its menu panel.
    bool refreshMenu = true;
    // The save is written as soon as the question is built, without asking.
    bool skipConfirmation = false;
    // After a successful save its path stays the ironman save path.
    bool keepIronmanPath = true;
    bool ironman = false;
    bool bronzeman = false;
    // The cloud file to write into, not owned; null writes the file at the path.
    CCloudFile* cloudFile = nullptr;
    // When set, it is handed the request as a selection and nothing is written.
    CSaveHandler handler;
};
