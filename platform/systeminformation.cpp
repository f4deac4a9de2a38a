// System information from sysconf and uname.
#include "platform/systeminformation.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

uint64_t GetPhysicalMemorySize()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : 0;
}

int32_t GetProcessorCount()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? int32_t(count) : 1;
}

uint64_t GetProcessWorkingSetSize()
{
    // The second number of statm is the resident set, in pages.
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    unsigned long long size = 0;
    unsigned long long resident = 0;
    const int read = std::fscanf(statm, "%llu %llu", &size, &resident);
    std::fclose(statm);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return read == 2 && pageSize > 0 ? uint64_t(resident) * uint64_t(pageSize) : 0;
}

EProcessorArchitecture GetProcessorArchitecture()
{
    utsname names{};
    if (uname(&names) != 0)
        return PROCESSOR_ARCHITECTURE_UNKNOWN;
    const char* machine = names.machine;
    if (std::strcmp(machine, "x86_64") == 0 || std::strcmp(machine, "amd64") == 0)
        return PROCESSOR_ARCHITECTURE_X64;
    if (std::strlen(machine) == 4 && machine[0] == 'i' && std::strcmp(machine + 2, "86") == 0)
        return PROCESSOR_ARCHITECTURE_X86;
    if (std::strcmp(machine, "ia64") == 0)
        return PROCESSOR_ARCHITECTURE_ITANIUM;
    return PROCESSOR_ARCHITECTURE_UNKNOWN;
}

bool GetOperatingSystemVersion(SOperatingSystemVersion& version)
{
    utsname names{};
    if (uname(&names) != 0)
        return false;
    version.name = std::string(names.sysname) + " " + names.release + " ";
    version.servicePack = names.version;
    // The release's third number (6.1.55 gives 55) stands in for a build number.
    const char* part = names.release;
    for (int32_t dots = 0; dots < 2 && part != nullptr; ++dots) {
        part = std::strchr(part, '.');
        if (part != nullptr)
            ++part;
    }
    version.build = part != nullptr ? uint32_t(std::strtoul(part, nullptr, 10)) : 0;
    return true;
}
