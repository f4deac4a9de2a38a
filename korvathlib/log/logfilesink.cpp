// CLogFileSink: one log file of the user directory.
#include "korvathlib/log/logfilesink.h"

#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"

CLogFileSink::CLogFileSink(CVFSFile* file) : m_File(file)
{
}

CLogFileSink::CLogFileSink(const CString& path) : m_File(std::make_unique<CVFSFile>(path, FILE_MODE_TEXT, true, ""))
{
}

CLogFileSink::~CLogFileSink() = default;

void CLogFileSink::Write(uint32_t, const CString& file, int32_t line, const CString& text)
{
    const CString name = FileNameOf(file);
    CString built = "[" + name + ":" + ToString(line) + "]: " + text;
    // Each line the file gets stands on its own, whether or not its writer ended it.
    if (built.back() != '\n')
        built.push_back('\n');
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Failed || !m_File)
        return;
    try {
        m_File->WriteString(built);
        m_File->Flush();
    } catch (const CFileException&) {
        m_Failed = true;
    }
}
