// CVersion: a version name with an executable and a data checksum, which peers, the launcher and caches
// compare; shown as the name and four letters that summarise both checksums.
#pragma once

#include <array>
#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/fixedpoint.h"
#include "korvathlib/persistent/persistent.h"

// The version of this build: written as `version` in front of every save, and the newest version whose
// saves it loads.
inline constexpr const char* CurrentVersionName = "3.3.5.1";
const CString& GetCurrentVersion();
// The numbers major, minor, patch and build of a version text ("3.3.5.1", optionally followed by a blank
// and a name that plays no role): each dotted part converted as atoi converts it, a missing part 0.
std::array<int32_t, 4> ParseVersionNumbers(const CString& text);

// The running sums of a text's bytes taken as signed values: a in the high 16 bits, b in the low.
int32_t ChecksumString(const CString& text);
// The running sums of a file of the virtual file system (bytes unsigned); 0 for an empty path or a
// file that does not exist or cannot be read.
int32_t ChecksumFile(const CString& path);

class CVersion : public CPersistent
{
public:
    CVersion(const CString& name, int32_t data);

    // Checksums add up with 32-bit wrap-around.
    void AddStringChecksum(const CString& text);
    // Every file of the folder with the extension, then with recurse every sub-folder the same way;
    // ".", ".." and ".svn" are skipped.
    void AddDirectoryChecksum(const char* folder, const char* extension, bool recurse);
    // name + " (" + four letters + ")".
    CString GetDisplayText() const;

    // executable, data, name, and minValue only when above 0.
    void WriteMembers(CScriptWriter& writer) const override;
    int32_t ReadMember(CParser& parser, int32_t key) override;

    CFixedPoint GetMinValue() const { return m_MinValue; }
    int32_t GetExecutableChecksum() const { return m_ExecutableChecksum; }
    void SetExecutableChecksum(int32_t checksum) { m_ExecutableChecksum = checksum; }
    int32_t GetDataChecksum() const { return m_DataChecksum; }
    void SetDataChecksum(int32_t checksum) { m_DataChecksum = checksum; }
    const CString& GetName() const { return m_Name; }
    // The four numbers of the name; versions compare number by number in that order.
    std::array<int32_t, 4> GetNumbers() const { return ParseVersionNumbers(m_Name); }

private:
    CFixedPoint m_MinValue;
    int32_t m_ExecutableChecksum = 0;
    int32_t m_DataChecksum;
    CString m_Name;
};
