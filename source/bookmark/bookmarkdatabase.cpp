// CBookmarkDatabase: the program's database and its folder.
#include "source/bookmark/bookmarkdatabase.h"

#include "source/directorysettings/contentfolder.h"

CBookmarkDatabase& CBookmarkDatabase::Instance()
{
    static CBookmarkDatabase database;
    return database;
}

CBookmarkDatabase::CBookmarkDatabase() : CFolderDatabase(FOLDER_COMMON_BOOKMARKS)
{
}
