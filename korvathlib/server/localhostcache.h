// CLocalHostCache: the local machine's host name and IPv4 address, asked of the system once and kept.
#pragma once

#include <cstdint>
#include <memory>

#include "korvathlib/base/cstring.h"

// A value is asked for while it is empty; once found it never changes, even when the machine's name
// does. Any thread may use it.
class CLocalHostCache
{
public:
    // The system's host name into name; false when it cannot be had.
    using HostNameQuery = bool (*)(CString& name);
    // The first IPv4 address of a host name, in network byte order; false when it resolves to none.
    using AddressQuery = bool (*)(const CString& name, uint32_t& address);

    // The system's own look-ups: gethostname, then getaddrinfo or the name read as a dotted address.
    CLocalHostCache();
    CLocalHostCache(HostNameQuery hostName, AddressQuery address);
    CLocalHostCache(const CLocalHostCache&) = delete;
    CLocalHostCache& operator=(const CLocalHostCache&) = delete;
    ~CLocalHostCache();

    // Empty until the system has named the host.
    CString GetName();
    // The address in dotted decimal text; a host named "localhost" has the address 0.0.0.0. Empty while
    // the name is unknown or resolves to no address.
    CString GetAddress();

private:
    struct SState;
    std::unique_ptr<SState> m_State;
};

// The system's look-ups behind the program's cache.
bool QuerySystemHostName(CString& name);
bool QuerySystemAddress(const CString& name, uint32_t& address);

// The program's cache.
CString GetLocalHostName();
CString GetLocalHostAddress();
