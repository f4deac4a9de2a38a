// CMusicManager: the songs of the music folder, found by their path.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "korvathlib/base/cstring.h"

class CParser;
class CSong;

// Created on first use. Main thread only.
class CMusicManager
{
public:
    static constexpr const char* MusicFolder = "music";
    // The song of the title screens.
    static constexpr const char* TitleSong = "music/vellmar_maintitle.ogg";

    static CMusicManager& Instance();

    CMusicManager();
    CMusicManager(const CMusicManager&) = delete;
    CMusicManager& operator=(const CMusicManager&) = delete;
    ~CMusicManager();

    // Appends every `song` block of the file, with the folder as the prefix of its path; other top-level
    // keys are skipped. Logs "Loaded <n> songs." with the number of songs held afterwards.
    void Load(CParser& parser, const CString& folder);
    // Every ".txt" file of the music folder (not its sub-folders), each through Load with "music/".
    void LoadMusicFolder();
    // The first song whose path equals the text byte for byte; null when there is none.
    const CSong* FindSong(const CString& path) const;
    const std::vector<std::unique_ptr<CSong>>& GetSongs() const { return m_Songs; }
    // Forgets every song.
    void Clear();

private:
    std::vector<std::unique_ptr<CSong>> m_Songs;
    std::vector<int32_t> m_PlayCounts;
};
