// CLogFileSink: a log manager that writes every line it receives into one file of the user directory.
#pragma once

#include <memory>
#include <mutex>

#include "korvathlib/base/log/logmanager.h"

class CVFSFile;

class CLogFileSink : public CLogManager
{
public:
    // Takes ownership of an open file.
    explicit CLogFileSink(CVFSFile* file);
    // Opens the path for writing as text, emptying an existing file; throws CFileException on failure.
    explicit CLogFileSink(const CString& path);
    ~CLogFileSink() override;

    // Writes "[<file base name>:<line>]: <text>" and flushes. Lines from several threads go in whole, one
    // at a time. After a failed write the sink stays silent: logging never ends the program.
    void Write(uint32_t channel, const CString& file, int32_t line, const CString& text) override;

private:
    std::unique_ptr<CVFSFile> m_File;
    std::mutex m_Mutex;
    bool m_Failed = false;
};
