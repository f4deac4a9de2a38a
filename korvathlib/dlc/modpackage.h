// CreateModPackage: packs a local mod into the one zip archive that the workshop carries.
#pragma once

#include <cstdint>

class CDLCDescriptor;
class CFile;

// The one buffer a packing or an installation holds (bytes): compression, download blocks, and the largest
// descriptor an installation takes.
inline constexpr int32_t MOD_WORK_BUFFER_SIZE = 10 * 1024 * 1024;

// Every file under the descriptor's path (five folder levels deep at most) as a member named by its
// relative path, then the member "descriptor.mod" holding the descriptor without its path; the whole
// archive is built in memory and written to the output in one write. False, logged, when the path is
// missing or empty or a file cannot be packed.
bool CreateModPackage(CFile& output, CDLCDescriptor descriptor);
