// CTradeRouteDatabase: the trade routes of common/trade_routes.
#pragma once

#include "source/directorysettings/folderdatabase.h"

// Each entry is known by its key; its other keys come with the trade routes' own reader.
class CTradeRouteDatabase : public CFolderDatabase<CPendingScriptEntry>
{
public:
    // The program's database, created empty on first use.
    static CTradeRouteDatabase& Instance();

    CTradeRouteDatabase();
};
