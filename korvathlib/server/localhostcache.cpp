// CLocalHostCache: the look-ups through the system's thread-safe resolver, and the program's cache.
#include "korvathlib/server/localhostcache.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>

struct CLocalHostCache::SState
{
    HostNameQuery hostName;
    AddressQuery address;
    std::mutex lock;
    CString name;
    CString dotted;
};

bool QuerySystemHostName(CString& name)
{
    char buffer[256] = {};
    if (gethostname(buffer, 255) != 0)
        return false;
    name = buffer;
    return true;
}

bool QuerySystemAddress(const CString& name, uint32_t& address)
{
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) == 0 && found != nullptr) {
        address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
        freeaddrinfo(found);
        return true;
    }
    if (found != nullptr)
        freeaddrinfo(found);
    in_addr parsed = {};
    if (inet_pton(AF_INET, name.c_str(), &parsed) != 1)
        return false;
    address = parsed.s_addr;
    return true;
}

CLocalHostCache::CLocalHostCache() : CLocalHostCache(QuerySystemHostName, QuerySystemAddress)
{
}

CLocalHostCache::CLocalHostCache(HostNameQuery hostName, AddressQuery address) : m_State(std::make_unique<SState>())
{
    m_State->hostName = hostName;
    m_State->address = address;
}

CLocalHostCache::~CLocalHostCache() = default;

CString CLocalHostCache::GetName()
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (m_State->name.empty()) {
        CString name;
        if (m_State->hostName(name))
            m_State->name = name;
    }
    return m_State->name;
}

CString CLocalHostCache::GetAddress()
{
    const CString name = GetName();
    std::lock_guard<std::mutex> guard(m_State->lock);
    if (!m_State->dotted.empty() || name.empty())
        return m_State->dotted;
    uint32_t address = 0;
    if (name != "localhost" && !m_State->address(name, address))
        return m_State->dotted;
    char text[INET_ADDRSTRLEN] = {};
    in_addr value = {};
    value.s_addr = address;
    if (inet_ntop(AF_INET, &value, text, sizeof(text)) != nullptr)
        m_State->dotted = text;
    return m_State->dotted;
}

namespace {

CLocalHostCache& ProgramLocalHostCache()
{
    static CLocalHostCache cache;
    return cache;
}

}  // namespace

CString GetLocalHostName()
{
    return ProgramLocalHostCache().GetName();
}

CString GetLocalHostAddress()
{
    return ProgramLocalHostCache().GetAddress();
}
