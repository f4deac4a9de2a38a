// CSaveConversionDatabase: the program's database and its folder.
#include "source/converter/saveconversiondatabase.h"

#include "source/directorysettings/contentfolder.h"

CSaveConversionDatabase& CSaveConversionDatabase::Instance()
{
    static CSaveConversionDatabase database;
    return database;
}

CSaveConversionDatabase::CSaveConversionDatabase() : CFolderDatabase(FOLDER_COMMON_SAVE_CONVERSION)
{
}
