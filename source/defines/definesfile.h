// CDefinesFile: the campaign dates of common/defines.txt, read once at start-up.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/date.h"
#include "korvathlib/persistent/persistent.h"

// A new game begins at the start date; the setup offers start dates up to the last start date; the
// campaign ends once the end date has passed. Every date is 1.1.1 until a file sets it.
class CDefinesFile : public CPersistent
{
public:
    // The installed instance; one with the default dates (no file read) is created and installed when
    // there is none.
    static CDefinesFile* Instance();
    // Installs the instance (null: none) and deletes a different previous one.
    static void SetInstance(CDefinesFile* instance);

    // Reads the file of the virtual file system into this instance. A file that cannot be opened has
    // been logged by the file system; the dates stay as they were and the result is false.
    bool Load(const CString& path);

    int32_t ReadMember(CParser& parser, int32_t key) override;

    CDate m_StartDate = Date_1_1_1;
    CDate m_LastStartDate = Date_1_1_1;
    CDate m_EndDate = Date_1_1_1;
};
