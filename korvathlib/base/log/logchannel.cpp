// The channel-name registry and the names of the engine's channels.
#include "korvathlib/base/log/logchannel.h"

void CLogChannelRegistry::Register(uint32_t number, const CString& name)
{
    m_Buckets[number % BUCKET_COUNT].push_back({number, name});
    ++m_Count;
}

const CString* CLogChannelRegistry::FindName(uint32_t number) const
{
    const std::vector<LogChannel>& bucket = m_Buckets[number % BUCKET_COUNT];
    for (auto entry = bucket.rbegin(); entry != bucket.rend(); ++entry) {
        if (entry->number == number)
            return &entry->name;
    }
    return nullptr;
}

CLogChannelRegistry& LogChannelRegistry()
{
    static CLogChannelRegistry* registry = new CLogChannelRegistry;
    return *registry;
}

namespace {
const SLogChannelRegistration ENGINE_CHANNELS[] = {
    {LOG_KERNEL_DEBUG, "Kernel Debug"},
    {LOG_KERNEL_MEMORY, "Kernel Memory"},
    {LOG_KERNEL_COARSE, "Kernel Coarse"},
    {LOG_KERNEL_FINE, "Kernel Fine"},
    {LOG_KERNEL_RELEASE, "Kernel Release"},
    {LOG_METASERVER, "Metaserver"},
    {LOG_RANDOM, "Random"},
    {LOG_TEXT_WARNINGS, "Text Warnings"},
    {LOG_SYSTEM_DEBUG, "System Debug"},
    {LOG_SYSTEM_COARSE, "System Coarse"},
    {LOG_CLOCK_DEBUG, "Clock Debug"},
    {LOG_CLOCK_COARSE, "Clock Coarse"},
    {LOG_CLOCK_FINE, "Clock Fine"},
    {LOG_SYSTEM_INTERFACE, "System Interface"},
    {LOG_MESSAGING_DEBUG, "Messaging debug"},
    {LOG_APPLICATION_DEBUG, "Application debug"},
    {LOG_KORVATH_ERROR, "Korvath Error"},
};
}
