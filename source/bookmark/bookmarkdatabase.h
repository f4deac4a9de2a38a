// CBookmarkDatabase: the bookmarks of common/bookmarks.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the game setup's own reader.
class CBookmarkDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CBookmarkDatabase& Instance();

    CBookmarkDatabase();
};
