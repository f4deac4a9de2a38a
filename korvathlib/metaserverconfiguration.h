// CMetaserverConfiguration: the settings of the built-in lobby server, and the program's one record of
// them.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"
#include "korvathlib/version.h"

// The word that begins the names of the lobby database's tables ("sorvel_ladder"); the lobby's commands
// compare the configured game name with it to choose the form of some requests.
inline constexpr const char* METASERVER_GAME_NAME = "sorvel";

class CMetaserverConfiguration : public CPersistent
{
public:
    // The defaults: "metaserver" on "localhost", port 1635, the built-in game name, database user "root".
    // The database password has no value in the program: it is empty until the lobby server's own
    // configuration supplies one.
    CMetaserverConfiguration();

    CString m_Name;
    CString m_Address;
    // Begins the names of the tables of the lobby's database requests.
    CString m_Game;
    CString m_VersionText;
    int32_t m_Port;
    CString m_User;
    CString m_Password;
    CVersion m_Version;
};

// The lobby server's configuration for the whole run; built on first use with the defaults.
CMetaserverConfiguration& GetMetaserverConfiguration();
