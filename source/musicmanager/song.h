// CSong: one song of the music folder: its file, the name shown for it and its volume.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"
#include "korvathlib/persistent/persistent.h"

// The `chance` block (weights by the player's situation) comes with the script values; until then it is
// passed over and every song weighs the same.
class CSong : public CPersistent
{
public:
    // folder: the prefix of the song's path ("music/").
    explicit CSong(const CString& folder) : m_Folder(folder) {}

    int32_t ReadMember(CParser& parser, int32_t key) override;

    // The folder and the file name.
    CString GetPath() const { return m_Folder + m_File; }
    // The song_name when there is one, else the path.
    CString GetDisplayName() const { return m_DisplayName.empty() ? GetPath() : m_DisplayName; }
    // A factor of the music volume; 1.0 unless read.
    float GetVolume() const { return m_Volume; }

private:
    CString m_File;
    CString m_DisplayName;
    CString m_Folder;
    float m_Volume = 1.0f;
};
