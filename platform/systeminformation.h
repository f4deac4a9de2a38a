// What the machine is: memory, processors, processor architecture and operating system version.
#pragma once

#include <cstdint>
#include <string>

// The processor architecture codes of the machine description (as the Windows API numbers them).
enum EProcessorArchitecture : int32_t
{
    PROCESSOR_ARCHITECTURE_X86 = 0,
    PROCESSOR_ARCHITECTURE_ITANIUM = 6,
    PROCESSOR_ARCHITECTURE_X64 = 9,
    PROCESSOR_ARCHITECTURE_UNKNOWN = 0xFFFF,
};

struct SOperatingSystemVersion
{
    // The system's name and release, ending with a space ("Linux 6.1.0 ").
    std::string name;
    // The build description the system gives; may be empty.
    std::string servicePack;
    uint32_t build = 0;
};

// Total physical memory in bytes.
uint64_t GetPhysicalMemorySize();
int32_t GetProcessorCount();
// The process's resident memory in bytes; 0 when the system does not tell.
uint64_t GetProcessWorkingSetSize();
EProcessorArchitecture GetProcessorArchitecture();
// False when the system does not tell its version.
bool GetOperatingSystemVersion(SOperatingSystemVersion& version);
