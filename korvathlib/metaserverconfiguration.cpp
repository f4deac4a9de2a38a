// CMetaserverConfiguration: the defaults and the program's record.
#include "korvathlib/metaserverconfiguration.h"

CMetaserverConfiguration::CMetaserverConfiguration()
    : m_Name("metaserver"), m_Address("localhost"), m_Game(METASERVER_GAME_NAME), m_Port(1635), m_User("root"),
      m_Version("", 0)
{
}

CMetaserverConfiguration& GetMetaserverConfiguration()
{
    static CMetaserverConfiguration configuration;
    return configuration;
}
