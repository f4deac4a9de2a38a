// CSoundSystem: the engine's sound front end: the installed player, the sound definitions read from a
// script file, and the program-wide registry from sound names to ids.
#pragma once

#include <cstdint>

#include "korvathlib/base/cstring.h"

class CParser;

// Sound ids count from 0 in registration order; -1 stands for a name that is not registered. The
// registry and the id counter are program-wide and outlive sound systems; they are filled once by a
// loading task and only read afterwards, without locks.
class CSoundSystem
{
public:
    // Volumes run from 0 to this.
    static constexpr int32_t FullVolume = 10000;

    virtual ~CSoundSystem();

    // Every statement "name = { file = ... volume = ... pan = ... on_demand = ... }" to the end of the input;
    // a definition without errors is registered under the next id. Then the sounds count as loaded.
    virtual void ReadSounds(CParser& parser);
    virtual bool AreSoundsLoaded() const { return m_SoundsLoaded; }
    // Loads the file now, or with on demand only remembers it for the first use.
    virtual bool LoadSound(int32_t id, const CString& file, bool onDemand) = 0;
    virtual void UnloadSound(int32_t id) = 0;
    virtual bool LoadSoundFile(int32_t id, const CString& file) = 0;
    virtual void FreeSound(int32_t id) = 0;
    // Loop mode 1 repeats endlessly; nothing while disabled.
    virtual void PlaySound(int32_t id, int32_t loopMode, int32_t volume) = 0;
    // One of the ids at random, drawn from the C library's rand so that the game's synchronised sequence
    // is never disturbed.
    virtual void PlayRandom5(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
    virtual void PlayRandom4(int32_t a, int32_t b, int32_t c, int32_t d);
    virtual void PlayRandom3(int32_t a, int32_t b, int32_t c);
    virtual void PlayRandom2(int32_t a, int32_t b);
    // At the default volume, once.
    virtual void Play(int32_t id);
    virtual void PlayWithLoopMode(int32_t id, int32_t loopMode);
    virtual void StopSound(int32_t id) = 0;
    // Over 3 seconds.
    virtual void FadeOutSound(int32_t id) = 0;
    virtual void PauseSound(int32_t id) = 0;
    virtual void ResumeSound(int32_t id) = 0;
    // -10,000 left to 10,000 right.
    virtual void SetSoundPan(int32_t id, int32_t pan) = 0;
    virtual void SetEffectsVolume(float volume) = 0;
    virtual void SetDefaultVolume(int32_t volume) { m_DefaultVolume = volume; }
    virtual void SetSoundVolume(int32_t id, int32_t volume) = 0;
    virtual void SetAllVolumeFactors(float factor) = 0;
    virtual void SetVolumeFactor(float factor, int32_t id) = 0;
    // The sound's own volume in percent (100: as recorded).
    virtual void SetBaseVolume(float percent, int32_t id) = 0;
    // FindSoundId with the warning, then PlayIfNotPlaying: an unknown name plays nothing.
    virtual void PlaySoundByName(const CString& name);
    virtual void PlayIfNotPlaying(int32_t id);
    virtual bool IsSoundPlaying(int32_t id) = 0;
    virtual bool IsSoundFadingOut(int32_t id) = 0;
    virtual void SetSoundEnabled(bool enabled) { m_Enabled = enabled; }
    // Per frame: the music volume steps toward its target.
    virtual void UpdateMusicVolume(float frameTime) = 0;
    // The current music stays when it is the same file.
    virtual bool LoadMusic(const CString& file, float volumeFactor) = 0;
    virtual void PlayMusic() = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void SetMusicVolume(float volume, bool atOnce) = 0;
    virtual bool IsMusicPlaying() = 0;
    // Playing, and restarted at its end at least once.
    virtual bool HasMusicLooped() = 0;
    // The file of the playing music; empty when none plays.
    virtual CString GetCurrentMusic() = 0;

    // The id of the name (ASCII letters in any case); -1 when it is not registered, with the log line
    // "Sound <name> not found." when warn is set.
    static int32_t FindSoundId(const CString& name, bool warn);

    int32_t GetDefaultVolume() const { return m_DefaultVolume; }
    bool IsSoundEnabled() const { return m_Enabled; }

protected:
    int32_t m_DefaultVolume = FullVolume;
    bool m_Enabled = true;
    bool m_SoundsLoaded = false;
};

// The installed sound system; a silent one is installed when none is.
CSoundSystem& GetSoundSystem();
// Installs the system; the one installed before is deleted when it is another object.
void SetSoundSystem(CSoundSystem* system);
// Registers the name under the id; false, with the log line "Duplicate sound: <name>", when the name is
// registered already (it keeps its first id).
bool RegisterSoundName(const CString& name, int32_t id);
