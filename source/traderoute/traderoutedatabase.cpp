// CTradeRouteDatabase: the program's database and its folder.
#include "source/traderoute/traderoutedatabase.h"

#include "source/directorysettings/contentfolder.h"

CTradeRouteDatabase& CTradeRouteDatabase::Instance()
{
    static CTradeRouteDatabase database;
    return database;
}

CTradeRouteDatabase::CTradeRouteDatabase() : CFolderDatabase(FOLDER_COMMON_TRADE_ROUTES)
{
}
