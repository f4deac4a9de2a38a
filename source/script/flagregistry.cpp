// FlagRegistry: the name store with its hash, and the program's one instance.
#include "source/script/flagregistry.h"

#include <oneapi/tbb/spin_rw_mutex.h>

#include <deque>
#include <string_view>
#include <unordered_map>

namespace {

const CString& ErrorFlagName()
{
    static const CString name("ERROR_FLAG_INDEX");
    return name;
}

}  // namespace

struct CFlagNameRegistry::SStore
{
    // FNV-1 (multiply, then exclusive or) with the 32-bit basis and prime, in 64-bit arithmetic, over the
    // bytes up to the first zero byte, each taken as a signed byte: bytes from 0x80 set all high bits.
    struct SNameHash
    {
        size_t operator()(std::string_view name) const
        {
            uint64_t h = 2166136261u;
            for (const char c : name) {
                if (c == '\0')
                    break;
                h = h * 16777619u;
                h ^= uint64_t(int64_t(static_cast<signed char>(c)));
            }
            return size_t(h);
        }
    };

    mutable tbb::spin_rw_mutex lock;
    // Element i is the name of index i; a deque never moves its elements when it grows at the end.
    std::deque<CString> names;
    // The keys view the elements of names.
    std::unordered_map<std::string_view, int32_t, SNameHash> ids;
};

CFlagNameRegistry::CFlagNameRegistry() : m_Store(std::make_unique<SStore>())
{
}

CFlagNameRegistry::~CFlagNameRegistry() = default;

int32_t CFlagNameRegistry::GetId(const CString& name)
{
    tbb::spin_rw_mutex::scoped_lock guard(m_Store->lock, true);
    const auto found = m_Store->ids.find(std::string_view(name));
    if (found != m_Store->ids.end())
        return found->second;
    const int32_t id = int32_t(m_Store->names.size());
    m_Store->names.push_back(name);
    try {
        m_Store->ids.emplace(std::string_view(m_Store->names.back()), id);
    } catch (...) {
        m_Store->names.pop_back();
        throw;
    }
    return id;
}

int32_t CFlagNameRegistry::FindId(const CString& name) const
{
    tbb::spin_rw_mutex::scoped_lock guard(m_Store->lock, false);
    const auto found = m_Store->ids.find(std::string_view(name));
    return found != m_Store->ids.end() ? found->second : NoFlag;
}

const CString& CFlagNameRegistry::GetName(int32_t id) const
{
    tbb::spin_rw_mutex::scoped_lock guard(m_Store->lock, false);
    // An index this store never handed out is a fault of the caller; it gets the error name too.
    if (id < 0 || size_t(id) >= m_Store->names.size())
        return ErrorFlagName();
    return m_Store->names[size_t(id)];
}

int32_t CFlagNameRegistry::GetCount() const
{
    tbb::spin_rw_mutex::scoped_lock guard(m_Store->lock, false);
    return int32_t(m_Store->names.size());
}

namespace {

CFlagNameRegistry& ProgramFlagRegistry()
{
    static CFlagNameRegistry registry;
    return registry;
}

}  // namespace

int32_t FlagRegistry::GetId(const CString& name)
{
    return ProgramFlagRegistry().GetId(name);
}

int32_t FlagRegistry::FindId(const CString& name)
{
    return ProgramFlagRegistry().FindId(name);
}

const CString& FlagRegistry::GetName(int32_t id)
{
    return ProgramFlagRegistry().GetName(id);
}
