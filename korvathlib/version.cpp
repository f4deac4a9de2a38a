// CVersion: checksums of texts, files and folders, the display letters and the script block.
#include "korvathlib/version.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "korvathlib/lexer/keywords.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"

namespace {

enum EVersionKeyword : int32_t
{
    KEYWORD_NAME = KW_name,
    KEYWORD_MIN_VALUE = KW_minValue,
    KEYWORD_EXECUTABLE = KW_executable,
    KEYWORD_DATA = KW_data,
};

int32_t Add(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) + uint32_t(b));
}

bool IsSkippedName(const CString& name)
{
    return name == "." || name == ".." || name == ".svn";
}

// atoi's reading of the text: blanks, a sign and digits; beyond the 32-bit range the nearest limit.
int32_t LeadingInteger(const CString& text)
{
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return int32_t(value);
}

}  // namespace

const CString& GetCurrentVersion()
{
    static const CString version = CurrentVersionName;
    return version;
}

std::array<int32_t, 4> ParseVersionNumbers(const CString& text)
{
    std::array<int32_t, 4> numbers = {0, 0, 0, 0};
    const size_t blank = text.find(' ');
    const CString dotted = text.substr(0, blank);
    size_t start = 0;
    for (int32_t& number : numbers) {
        if (start > dotted.size())
            break;
        const size_t dot = dotted.find('.', start);
        number = LeadingInteger(dotted.substr(start, dot == CString::npos ? CString::npos : dot - start));
        if (dot == CString::npos)
            break;
        start = dot + 1;
    }
    return numbers;
}

int32_t ChecksumString(const CString& text)
{
    int32_t a = 0;
    int32_t b = 0;
    for (char c : text) {
        a += static_cast<signed char>(c);
        if (a > 65535)
            a -= 65535;
        b += a;
        if (b > 65535)
            b -= 65535;
    }
    return int32_t((uint32_t(a) << 16) | uint32_t(b));
}

int32_t ChecksumFile(const CString& path)
{
    if (path.empty() || !CVirtualFileSystem::Exists(path))
        return 0;
    try {
        CVFSFile file(path);
        return int32_t(file.GetChecksum(-1));
    } catch (const CFileException&) {
        return 0;
    }
}

CVersion::CVersion(const CString& name, int32_t data) : m_DataChecksum(data), m_Name(name)
{
}

void CVersion::AddStringChecksum(const CString& text)
{
    m_DataChecksum = Add(m_DataChecksum, ChecksumString(text));
}

void CVersion::AddDirectoryChecksum(const char* folder, const char* extension, bool recurse)
{
    const CString base = folder;
    std::vector<CString> names;
    CVirtualFileSystem::ListFiles(base, names, extension, 0);
    for (const CString& name : names) {
        if (!IsSkippedName(name))
            m_DataChecksum = Add(m_DataChecksum, ChecksumFile(base + "/" + name));
    }
    if (!recurse)
        return;
    std::vector<CString> folders;
    CVirtualFileSystem::ListDirectories(base, folders);
    for (const CString& name : folders) {
        if (!IsSkippedName(name))
            AddDirectoryChecksum((base + "/" + name).c_str(), extension, true);
    }
}

CString CVersion::GetDisplayText() const
{
    const int32_t sum = Add(m_ExecutableChecksum, m_DataChecksum);
    CString letters;
    for (int32_t shift : {0, 4, 8, 12}) {
        const int32_t remainder = (sum >> shift) % 26;
        letters += char('A' + (remainder < 0 ? -remainder : remainder));
    }
    return m_Name + " (" + letters + ")";
}

void CVersion::WriteMembers(CScriptWriter& writer) const
{
    writer.WriteInt(KEYWORD_EXECUTABLE, m_ExecutableChecksum);
    writer.WriteInt(KEYWORD_DATA, m_DataChecksum);
    writer.WriteKey(KEYWORD_NAME);
    writer.WriteString(m_Name);
    if (m_MinValue > CFixedPoint())
        writer.WriteFixedPoint(KEYWORD_MIN_VALUE, m_MinValue);
}

int32_t CVersion::ReadMember(CParser& parser, int32_t key)
{
    switch (key) {
    case KEYWORD_NAME:
        parser.ReadString(m_Name);
        break;
    case KEYWORD_MIN_VALUE:
        parser.ReadFixedPoint(m_MinValue);
        break;
    case KEYWORD_EXECUTABLE:
        parser.ReadInt(m_ExecutableChecksum);
        break;
    case KEYWORD_DATA:
        parser.ReadInt(m_DataChecksum);
        break;
    default:
        return parser.ReportUnexpected();
    }
    return parser.SkipValue();
}
