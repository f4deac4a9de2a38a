// CMixerSoundSystem: the sound system that plays effects and music through SDL_mixer.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "korvathlib/sound/soundsystem.h"

class CByteBuffer;
struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
struct SDL_RWops;

// SDL_mixer's left and right volumes (0 to 255) of a pan from -10,000 (left) to 10,000 (right).
struct SMixerPanning
{
    uint8_t left;
    uint8_t right;
};
SMixerPanning MixerPanning(int32_t pan);

// In a WAVE file's bytes, cuts every chunk length (and the RIFF length) that claims more bytes than follow
// it to those that do: the decoder allocates what a length claims, gigabytes for a few damaged bytes.
// Other files are left as they are.
void CutWaveChunkLengths(uint8_t* data, int64_t size);
// What makes a WAVE file's format chunk unusable (no channels, more than the mixer handles, no sample
// rate or one far beyond any real file, no block size): values the decoders divide by or narrow, so that
// such a file would crash them. Empty for a usable header and for every other kind of file.
CString FindWaveFormatFault(const uint8_t* data, int64_t size);

// Effects are decoded whole into memory and mixed on 64 channels; the music is one track streamed from
// memory. Files come through the virtual file system. Volumes given to the system run from 0 to 10,000;
// the mixer's run from 0 to 128.
//
// Every operation runs on the main thread. SDL_mixer reports ended channels and the end of the music on
// its audio thread; those reports only set atomic marks, which the main thread takes up at the start of
// the next operation (and every frame in UpdateMusicVolume): only then does an ended effect become idle,
// an effect loaded on demand leave memory again, and a playing track start over.
class CMixerSoundSystem : public CSoundSystem
{
public:
    static constexpr int32_t EffectSlots = 511;
    static constexpr int32_t MusicId = 511;
    static constexpr int32_t MixerChannels = 64;
    static constexpr int32_t MixerFullVolume = 128;
    // Over which fades end a sound.
    static constexpr int32_t FadeMilliseconds = 3000;

    enum ESoundState : int32_t
    {
        SOUND_IDLE = 0,
        SOUND_PLAYING = 1,
        SOUND_FADING_OUT = 2,
        SOUND_PAUSED = 3,
    };

    // Opens the audio device at 44,100 Hz, 16-bit stereo. A device that cannot be opened raises nothing:
    // IsAudioOpen is false and every sound then fails to load.
    CMixerSoundSystem();
    ~CMixerSoundSystem() override;

    bool IsAudioOpen() const { return m_AudioOpen; }

    // Effect ids are 0 to 510; the music is played only through the music operations.
    bool LoadSound(int32_t id, const CString& file, bool onDemand) override;
    void UnloadSound(int32_t id) override;
    bool LoadSoundFile(int32_t id, const CString& file) override;
    void FreeSound(int32_t id) override;
    // Nothing for a sound already playing, not even a change of volume; a paused sound resumes; nothing
    // when all channels are busy.
    void PlaySound(int32_t id, int32_t loopMode, int32_t volume) override;
    void StopSound(int32_t id) override;
    void FadeOutSound(int32_t id) override;
    void PauseSound(int32_t id) override;
    void ResumeSound(int32_t id) override;
    // Only while the effect plays; the pan is not kept for a later play.
    void SetSoundPan(int32_t id, int32_t pan) override;
    // The square root of the volume times 100 (10,000 stays 10,000, 2,500 becomes 5,000) to every effect.
    void SetEffectsVolume(float volume) override;
    void SetSoundVolume(int32_t id, int32_t volume) override;
    void SetAllVolumeFactors(float factor) override;
    void SetVolumeFactor(float factor, int32_t id) override;
    void SetBaseVolume(float percent, int32_t id) override;
    bool IsSoundPlaying(int32_t id) override;
    bool IsSoundFadingOut(int32_t id) override;
    // Disabling stops every effect, not the music.
    void SetSoundEnabled(bool enabled) override;
    // time: the process clock in seconds. Moves the music volume one percent point per 2 seconds passed
    // (at least one) towards its target.
    void UpdateMusicVolume(float time) override;
    // volumeFactor: the track's own volume, 0 to 1.
    bool LoadMusic(const CString& file, float volumeFactor) override;
    // Once; a track that ends while playing starts again and counts as looped.
    void PlayMusic() override;
    void StopMusic() override;
    void PauseMusic() override;
    // volume: 0 to 1; without atOnce the music moves towards it frame by frame.
    void SetMusicVolume(float volume, bool atOnce) override;
    bool IsMusicPlaying() override;
    bool HasMusicLooped() override;
    CString GetCurrentMusic() override;

    // The mixer volume last given to the effect, 0 to 128.
    int32_t GetMixerVolume(int32_t id) const;
    // The music volume in percent now and the one it moves towards.
    int32_t GetMusicVolumeNow() const { return m_Slots[MusicId].volumeNow; }
    int32_t GetMusicTargetVolume() const { return m_Slots[MusicId].targetVolume; }
    bool IsSoundLoaded(int32_t id) const { return IsSlotId(id) && m_Slots[size_t(id)].loaded; }

private:
    enum ESoundKind : int32_t
    {
        KIND_EFFECT = 0,
        KIND_MUSIC = 1,
    };

    struct SSlot
    {
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        // The music's file, read whole, and the stream over it; both live as long as the track.
        std::unique_ptr<CByteBuffer> musicBytes;
        SDL_RWops* musicStream = nullptr;
        CString path;
        int32_t channel = -1;
        int32_t currentVolume = MixerFullVolume;
        int32_t baseVolume = MixerFullVolume;
        // The music's volume in percent: where the fade goes and where it is.
        int32_t targetVolume = 100;
        int32_t volumeNow = 100;
        float volumeFactor = 1.0f;
        int32_t kind = KIND_EFFECT;
        int32_t state = SOUND_IDLE;
        bool looped = false;
        bool loaded = false;
        bool onDemand = false;
        // Counts the effect's plays, so that the end of an earlier play is never taken for the current one.
        uint32_t play = 0;
        // Written by the audio thread: the play that ended, 0 for none.
        std::atomic<uint32_t> endedPlay = 0;
    };

    static bool IsSlotId(int32_t id) { return id >= 0 && id <= MusicId; }
    static bool IsEffectId(int32_t id) { return id >= 0 && id < EffectSlots; }
    static void OnChannelFinished(int channel);
    static void OnMusicFinished();

    // Takes up the ends the audio thread reported.
    void CollectEnded();
    void ResetSlot(SSlot& slot);
    void HaltMusic();
    void ApplyMusicVolume();

    std::array<SSlot, MusicId + 1> m_Slots;
    // Per mixer channel the effect and play on it (id in the low 16 bits, play above), -1 for none.
    std::array<std::atomic<int64_t>, MixerChannels> m_ChannelMap;
    std::atomic<bool> m_AnyEnded = false;
    std::atomic<bool> m_MusicEnded = false;
    uint32_t m_Plays = 0;
    float m_LastFadeTime = 0.0f;
    bool m_AudioStarted = false;
    bool m_AudioOpen = false;
    int m_Frequency = 44100;
    uint16_t m_Format = 0x8010;
    int m_Channels = 2;
};
