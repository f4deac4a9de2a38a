// CGameDescription: what a game session is, where it is reached and how it is played; a session is built
// from one.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/version.h"

class CGameDescription
{
public:
    // "INVALID", "NO_GAME", no address, type 0, status 0, a local game.
    CGameDescription();
    // Status 1.
    CGameDescription(const CString& sessionName, uint32_t address, uint16_t port, const CString& description,
                     uint8_t type, int32_t basicType, const CVersion& version, bool flag);

    const CString& GetSessionName() const { return m_SessionName; }
    void SetSessionName(const CString& name) { m_SessionName = name; }
    const CString& GetDescription() const { return m_Description; }
    // IPv4 address in network byte order.
    uint32_t GetAddress() const { return m_Address; }
    uint16_t GetPort() const { return m_Port; }
    // The game type, which is also the checksum mode of a session built from the description.
    uint8_t GetType() const { return m_Type; }
    int32_t GetStatus() const { return m_Status; }
    // The session role: an ESessionRole.
    int32_t GetBasicType() const { return m_BasicType; }
    const CVersion& GetVersion() const { return m_Version; }
    // The game's password, empty for none.
    const CString& GetPassword() const { return m_Password; }
    void SetPassword(const CString& password) { m_Password = password; }
    bool GetFlag() const { return m_Flag; }

private:
    CString m_SessionName = "INVALID";
    CString m_Description = "NO_GAME";
    uint32_t m_Address = 0;
    uint16_t m_Port = 0;
    uint8_t m_Type = 0;
    int32_t m_Status = 0;
    int32_t m_BasicType = 2;
    CVersion m_Version;
    CString m_Password;
    bool m_Flag = false;
};
