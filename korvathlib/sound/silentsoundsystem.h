// CSilentSoundSystem: the sound system that answers every call and plays nothing.
#pragma once

#include "korvathlib/sound/soundsystem.h"

// Installed until the player starts, and when sound cannot be started.
class CSilentSoundSystem : public CSoundSystem
{
public:
    bool LoadSound(int32_t, const CString&, bool) override { return false; }
    void UnloadSound(int32_t) override {}
    bool LoadSoundFile(int32_t, const CString&) override { return false; }
    void FreeSound(int32_t) override {}
    void PlaySound(int32_t, int32_t, int32_t) override {}
    void StopSound(int32_t) override {}
    void FadeOutSound(int32_t) override {}
    void PauseSound(int32_t) override {}
    void ResumeSound(int32_t) override {}
    void SetSoundPan(int32_t, int32_t) override {}
    void SetEffectsVolume(float) override {}
    void SetSoundVolume(int32_t, int32_t) override {}
    void SetAllVolumeFactors(float) override {}
    void SetVolumeFactor(float, int32_t) override {}
    void SetBaseVolume(float, int32_t) override {}
    bool IsSoundPlaying(int32_t) override { return false; }
    bool IsSoundFadingOut(int32_t) override { return false; }
    void UpdateMusicVolume(float) override {}
    bool LoadMusic(const CString&, float) override { return false; }
    void PlayMusic() override {}
    void StopMusic() override {}
    void PauseMusic() override {}
    void SetMusicVolume(float, bool) override {}
    bool IsMusicPlaying() override { return false; }
    bool HasMusicLooped() override { return false; }
    CString GetCurrentMusic() override { return CString(); }
};
