// CGameDescription: its two constructors.
#include "korvathlib/session/gamedescription.h"

CGameDescription::CGameDescription() : m_Version("", 0)
{
}

CGameDescription::CGameDescription(const CString& sessionName, uint32_t address, uint16_t port,
                                   const CString& description, uint8_t type, int32_t basicType, const CVersion& version,
                                   bool flag)
    : m_SessionName(sessionName), m_Description(description), m_Address(address), m_Port(port), m_Type(type),
      m_Status(1), m_BasicType(basicType), m_Version(version), m_Flag(flag)
{
}
