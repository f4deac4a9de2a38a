// CMixerSoundSystem: effects, music and their volumes through SDL_mixer.
#include "korvathlib/qvnsound/mixersoundsystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>

#include "korvathlib/base/log/logline.h"
#include "qvn_core/bytebuffer.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"

namespace {
// The system the audio thread reports to; one at a time.
std::atomic<CMixerSoundSystem*> Listener = nullptr;

constexpr int ChunkBytes = 4096;

// The largest base volume and music percent: a volume up to 10,000 times the base, and the music's
// percent times its base, still fit in 32 bits.
constexpr int32_t LargestBaseVolume = std::numeric_limits<int32_t>::max() / CSoundSystem::FullVolume;
constexpr int32_t LargestMusicPercent = std::numeric_limits<int32_t>::max() / LargestBaseVolume;

// A volume worked out in floating point as a whole number from 0 to limit. Its factors come from the
// settings file and the sound files, so a value far out of range, or no number at all, must still give
// a volume the integer arithmetic can take.
int32_t WholeVolume(double value, int32_t limit)
{
    return value > 0.0 ? int32_t(std::min(value, double(limit))) : 0;
}

// What real WAVE files hold at most, and what the mixer converts from.
constexpr uint32_t MaxWaveChannels = 8;
constexpr uint32_t MaxWaveSampleRate = 768000;

uint32_t ReadLittleEndian32(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// The length field at the offset, cut to the bytes after it; returns the length now there.
int64_t CutLength(uint8_t* data, int64_t size, int64_t at)
{
    const int64_t room = size - (at + 4);
    const int64_t length = ReadLittleEndian32(data + at);
    if (length <= room)
        return length;
    for (int i = 0; i < 4; ++i)
        data[at + i] = uint8_t(uint64_t(room) >> (8 * i));
    return room;
}

// The whole file from the virtual file system; false (with the reason) when it cannot be read.
bool ReadSoundFile(const CString& path, CByteBuffer& bytes, CString& error)
{
    try {
        CVirtualFileSystem::ReadWholeFile(path, bytes);
        return true;
    } catch (const CFileException& exception) {
        error = exception.GetMessage();
        return false;
    }
}
}  // namespace

void CutWaveChunkLengths(uint8_t* data, int64_t size)
{
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return;
    CutLength(data, size, 4);
    // Chunks are padded to an even length.
    for (int64_t at = 12; at + 8 <= size;) {
        const int64_t length = CutLength(data, size, at + 4);
        at += 8 + length + (length & 1);
    }
}

CString FindWaveFormatFault(const uint8_t* data, int64_t size)
{
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return CString();
    for (int64_t at = 12; at + 8 <= size;) {
        const int64_t length = std::min<int64_t>(ReadLittleEndian32(data + at + 4), size - (at + 8));
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (length < 16)
                return "format chunk too short";
            const uint8_t* format = data + at + 8;
            const uint32_t channels = uint32_t(format[2]) | uint32_t(format[3]) << 8;
            const uint32_t rate = ReadLittleEndian32(format + 4);
            const uint32_t blockAlign = uint32_t(format[12]) | uint32_t(format[13]) << 8;
            if (channels < 1 || channels > MaxWaveChannels)
                return "unusable channel count " + ToString(int32_t(channels));
            if (rate < 1 || rate > MaxWaveSampleRate)
                return "unusable sample rate " + ToString(uint64_t(rate));
            if (blockAlign < 1)
                return "no block size";
            return CString();
        }
        at += 8 + length + (length & 1);
    }
    return CString();
}

CMixerSoundSystem::CMixerSoundSystem()
{
    for (std::atomic<int64_t>& entry : m_ChannelMap)
        entry.store(-1);
    Listener.store(this);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    m_AudioStarted = true;
    if (Mix_OpenAudio(m_Frequency, m_Format, m_Channels, ChunkBytes) != 0)
        return;
    if (Mix_QuerySpec(&m_Frequency, &m_Format, &m_Channels) == 0) {
        Mix_CloseAudio();
        return;
    }
    m_AudioOpen = true;
    Mix_ChannelFinished(&CMixerSoundSystem::OnChannelFinished);
    Mix_HookMusicFinished(&CMixerSoundSystem::OnMusicFinished);
    Mix_AllocateChannels(MixerChannels);
}

CMixerSoundSystem::~CMixerSoundSystem()
{
    for (int32_t id = 0; id <= MusicId; ++id) {
        if (!m_Slots[size_t(id)].path.empty() && m_Slots[size_t(id)].loaded)
            FreeSound(id);
    }
    if (m_AudioOpen) {
        Mix_HaltMusic();
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
    }
    if (m_AudioStarted)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    CMixerSoundSystem* self = this;
    Listener.compare_exchange_strong(self, nullptr);
}

void CMixerSoundSystem::OnChannelFinished(int channel)
{
    CMixerSoundSystem* system = Listener.load();
    if (system == nullptr || channel < 0 || channel >= MixerChannels)
        return;
    const int64_t entry = system->m_ChannelMap[size_t(channel)].exchange(-1);
    if (entry < 0)
        return;
    system->m_Slots[size_t(entry & 0xFFFF)].endedPlay.store(uint32_t(entry >> 16));
    system->m_AnyEnded.store(true);
}

void CMixerSoundSystem::OnMusicFinished()
{
    if (CMixerSoundSystem* system = Listener.load())
        system->m_MusicEnded.store(true);
}

void CMixerSoundSystem::CollectEnded()
{
    if (m_AnyEnded.exchange(false)) {
        for (int32_t id = 0; id < EffectSlots; ++id) {
            SSlot& slot = m_Slots[size_t(id)];
            const uint32_t ended = slot.endedPlay.exchange(0);
            if (ended == 0 || ended != slot.play || slot.channel < 0)
                continue;
            slot.channel = -1;
            slot.state = SOUND_IDLE;
            // Effects loaded at start stay; those loaded on demand leave memory when they end.
            if (slot.onDemand)
                UnloadSound(id);
        }
    }
    SSlot& music = m_Slots[MusicId];
    if (m_MusicEnded.exchange(false) && music.state == SOUND_PLAYING && music.music != nullptr) {
        music.looped = true;
        Mix_PlayMusic(music.music, 0);
    }
}

void CMixerSoundSystem::ResetSlot(SSlot& slot)
{
    if (!slot.loaded) {
        slot.currentVolume = MixerFullVolume;
        slot.volumeFactor = 1.0f;
    }
    slot.channel = -1;
    slot.kind = KIND_EFFECT;
    slot.looped = false;
    slot.loaded = false;
    slot.onDemand = false;
    slot.chunk = nullptr;
    slot.music = nullptr;
    slot.musicStream = nullptr;
    slot.musicBytes.reset();
    slot.path.clear();
}

bool CMixerSoundSystem::LoadSound(int32_t id, const CString& file, bool onDemand)
{
    if (!IsEffectId(id)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "No sound slot left for " << file << " (sound id " << id << ")" << std::endl;
        return false;
    }
    SSlot& slot = m_Slots[size_t(id)];
    if (!onDemand) {
        slot.onDemand = false;
        slot.channel = -1;
        return LoadSoundFile(id, file);
    }
    if (slot.onDemand || !slot.path.empty())
        return false;
    slot.onDemand = true;
    slot.path = file;
    slot.currentVolume = MixerFullVolume;
    slot.kind = KIND_EFFECT;
    slot.channel = -1;
    return true;
}

bool CMixerSoundSystem::LoadSoundFile(int32_t id, const CString& file)
{
    if (!IsEffectId(id) || m_Slots[size_t(id)].loaded)
        return false;
    if (file.empty() || !CVirtualFileSystem::Exists(file)) {
        LOG_FORMAT(LOG_KORVATH_ERROR, "Failed to load sound: %s, error: couldn't find file", file.c_str());
        return false;
    }
    CByteBuffer bytes;
    CString error;
    if (!ReadSoundFile(file, bytes, error)) {
        LOG_FORMAT(LOG_KORVATH_ERROR, "Failed to load sound: %s, error: %s", file.c_str(), error.c_str());
        return false;
    }
    CutWaveChunkLengths(bytes.GetData(), bytes.GetLength());
    if (const CString fault = FindWaveFormatFault(bytes.GetData(), bytes.GetLength()); !fault.empty()) {
        LOG_FORMAT(LOG_KORVATH_ERROR, "Failed to load sound: %s, error: %s", file.c_str(), fault.c_str());
        return false;
    }
    // The stream is closed here, not by the mixer: some of its decoders leave it open when they fail on a
    // damaged file.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.GetData(), bytes.GetLength());
    Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream != nullptr)
        SDL_RWclose(stream);
    if (chunk == nullptr) {
        LOG_FORMAT(LOG_KORVATH_ERROR, "Failed to load sound: %s, error: %s", file.c_str(), SDL_GetError());
        return false;
    }
    SSlot& slot = m_Slots[size_t(id)];
    slot.chunk = chunk;
    slot.loaded = true;
    slot.currentVolume = MixerFullVolume;
    slot.kind = KIND_EFFECT;
    slot.path = file;
    return true;
}

void CMixerSoundSystem::UnloadSound(int32_t id)
{
    if (!IsEffectId(id))
        return;
    SSlot& slot = m_Slots[size_t(id)];
    if (slot.state != SOUND_IDLE)
        StopSound(id);
    if (slot.chunk != nullptr)
        Mix_FreeChunk(slot.chunk);
    slot.chunk = nullptr;
    slot.loaded = false;
    slot.channel = -1;
}

void CMixerSoundSystem::FreeSound(int32_t id)
{
    if (!IsSlotId(id))
        return;
    SSlot& slot = m_Slots[size_t(id)];
    if (slot.kind == KIND_MUSIC) {
        if (slot.state != SOUND_IDLE)
            HaltMusic();
        if (slot.music != nullptr)
            Mix_FreeMusic(slot.music);
        if (slot.musicStream != nullptr)
            SDL_RWclose(slot.musicStream);
    } else {
        UnloadSound(id);
    }
    ResetSlot(slot);
}

void CMixerSoundSystem::PlaySound(int32_t id, int32_t loopMode, int32_t volume)
{
    if (!m_Enabled || !IsEffectId(id))
        return;
    CollectEnded();
    SSlot& slot = m_Slots[size_t(id)];
    if (slot.state == SOUND_FADING_OUT && slot.onDemand)
        StopSound(id);
    if (!slot.loaded && !(slot.onDemand && LoadSoundFile(id, slot.path)))
        return;
    if (slot.state == SOUND_PLAYING || slot.volumeFactor <= 0.0f)
        return;
    SetSoundVolume(id, WholeVolume(float(volume) * slot.volumeFactor, FullVolume));
    if (slot.state == SOUND_PAUSED) {
        ResumeSound(id);
        return;
    }
    if (slot.channel >= 0)
        StopSound(id);
    // The channel is chosen and marked before it starts, so that even a sound that ends at once is
    // reported for this play.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= MixerChannels)
        return;
    const uint32_t play = ++m_Plays == 0 ? ++m_Plays : m_Plays;
    slot.play = play;
    m_ChannelMap[size_t(channel)].store((int64_t(play) << 16) | id);
    // A pan of an earlier sound on this channel must not carry over.
    Mix_SetPanning(channel, 255, 255);
    if (Mix_PlayChannelTimed(channel, slot.chunk, loopMode == 1 ? -1 : 0, -1) < 0) {
        m_ChannelMap[size_t(channel)].store(-1);
        return;
    }
    slot.channel = channel;
    slot.state = SOUND_PLAYING;
}

void CMixerSoundSystem::StopSound(int32_t id)
{
    if (!IsSlotId(id))
        return;
    if (id == MusicId) {
        if (m_Slots[MusicId].loaded && m_Slots[MusicId].state != SOUND_IDLE)
            HaltMusic();
        return;
    }
    SSlot& slot = m_Slots[size_t(id)];
    if (!slot.loaded || slot.state == SOUND_IDLE)
        return;
    slot.state = SOUND_IDLE;
    if (slot.channel < 0)
        return;
    const int channel = slot.channel;
    m_ChannelMap[size_t(channel)].store(-1);
    slot.channel = -1;
    Mix_HaltChannel(channel);
}

void CMixerSoundSystem::FadeOutSound(int32_t id)
{
    if (!IsSlotId(id))
        return;
    CollectEnded();
    SSlot& slot = m_Slots[size_t(id)];
    if (!slot.loaded || slot.state != SOUND_PLAYING)
        return;
    slot.state = SOUND_FADING_OUT;
    if (id == MusicId)
        Mix_FadeOutMusic(FadeMilliseconds);
    else
        Mix_FadeOutChannel(slot.channel, FadeMilliseconds);
}

void CMixerSoundSystem::PauseSound(int32_t id)
{
    if (!IsSlotId(id))
        return;
    CollectEnded();
    SSlot& slot = m_Slots[size_t(id)];
    if (!slot.loaded || slot.state != SOUND_PLAYING)
        return;
    slot.state = SOUND_PAUSED;
    if (id == MusicId)
        Mix_PauseMusic();
    else
        Mix_Pause(slot.channel);
}

void CMixerSoundSystem::ResumeSound(int32_t id)
{
    if (!IsSlotId(id))
        return;
    SSlot& slot = m_Slots[size_t(id)];
    if (slot.state != SOUND_PAUSED)
        return;
    slot.state = SOUND_PLAYING;
    if (id == MusicId)
        Mix_ResumeMusic();
    else
        Mix_Resume(slot.channel);
}

void CMixerSoundSystem::SetSoundPan(int32_t id, int32_t pan)
{
    if (!IsEffectId(id))
        return;
    CollectEnded();
    const SSlot& slot = m_Slots[size_t(id)];
    if (!slot.loaded || slot.state != SOUND_PLAYING || slot.channel < 0)
        return;
    const SMixerPanning panning = MixerPanning(pan);
    Mix_SetPanning(slot.channel, panning.left, panning.right);
}

void CMixerSoundSystem::SetEffectsVolume(float volume)
{
    const int32_t scaled = WholeVolume(std::sqrt(std::max(volume, 0.0f)) * 100.0f, FullVolume);
    for (int32_t id = 0; id < EffectSlots; ++id)
        SetSoundVolume(id, scaled);
}

void CMixerSoundSystem::SetSoundVolume(int32_t id, int32_t volume)
{
    if (!IsEffectId(id))
        return;
    SSlot& slot = m_Slots[size_t(id)];
    if (!slot.loaded && !slot.onDemand)
        return;
    // Integer arithmetic: full volume must give exactly the base volume.
    slot.currentVolume = std::clamp(volume, 0, FullVolume) * slot.baseVolume / FullVolume;
    if (slot.loaded)
        Mix_VolumeChunk(slot.chunk, slot.currentVolume);
}

void CMixerSoundSystem::SetAllVolumeFactors(float factor)
{
    for (int32_t id = 0; id < EffectSlots; ++id)
        SetVolumeFactor(factor, id);
}

void CMixerSoundSystem::SetVolumeFactor(float factor, int32_t id)
{
    if (!IsSlotId(id))
        return;
    SSlot& slot = m_Slots[size_t(id)];
    if (!slot.loaded && !(slot.onDemand && slot.kind == KIND_EFFECT))
        return;
    const float old = slot.volumeFactor;
    slot.volumeFactor = factor;
    const float ratio = old != 0.0f ? factor / old : 0.0f;
    slot.targetVolume = WholeVolume(ratio != 0.0f ? float(slot.targetVolume) * ratio : factor * float(slot.baseVolume),
                                    LargestMusicPercent);
}

void CMixerSoundSystem::SetBaseVolume(float percent, int32_t id)
{
    if (!IsSlotId(id))
        return;
    SSlot& slot = m_Slots[size_t(id)];
    if (slot.loaded || (slot.onDemand && slot.kind == KIND_EFFECT))
        slot.baseVolume = WholeVolume(double(percent) * MixerFullVolume / 100.0, LargestBaseVolume);
}

bool CMixerSoundSystem::IsSoundPlaying(int32_t id)
{
    CollectEnded();
    return IsSlotId(id) && m_Slots[size_t(id)].state == SOUND_PLAYING;
}

bool CMixerSoundSystem::IsSoundFadingOut(int32_t id)
{
    CollectEnded();
    return IsSlotId(id) && m_Slots[size_t(id)].state == SOUND_FADING_OUT;
}

void CMixerSoundSystem::SetSoundEnabled(bool enabled)
{
    m_Enabled = enabled;
    if (enabled)
        return;
    for (int32_t id = 0; id < EffectSlots; ++id) {
        if (m_Slots[size_t(id)].loaded && m_Slots[size_t(id)].state != SOUND_IDLE)
            StopSound(id);
    }
}

void CMixerSoundSystem::UpdateMusicVolume(float time)
{
    CollectEnded();
    const float elapsed = time - m_LastFadeTime;
    m_LastFadeTime = time;
    SSlot& music = m_Slots[MusicId];
    if (music.volumeNow == music.targetVolume)
        return;
    const int32_t step = std::max(int32_t(std::ceil(elapsed * 0.005f * 100.0f)), 0);
    if (music.volumeNow < music.targetVolume)
        music.volumeNow = std::min(music.volumeNow + step, music.targetVolume);
    else
        music.volumeNow = std::max(music.volumeNow - step, music.targetVolume);
    ApplyMusicVolume();
}

void CMixerSoundSystem::ApplyMusicVolume()
{
    const SSlot& music = m_Slots[MusicId];
    Mix_VolumeMusic(music.volumeNow * music.baseVolume / 100);
}

bool CMixerSoundSystem::LoadMusic(const CString& file, float volumeFactor)
{
    SSlot& music = m_Slots[MusicId];
    if (music.loaded && music.path == file)
        return true;
    if (music.loaded)
        FreeSound(MusicId);
    if (file.empty() || !CVirtualFileSystem::Exists(file)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Couldn't find " << file << std::endl;
        return false;
    }
    music.kind = KIND_MUSIC;
    music.onDemand = false;
    music.baseVolume = WholeVolume(volumeFactor * float(MixerFullVolume), LargestBaseVolume);
    music.musicBytes = std::make_unique<CByteBuffer>();
    CString error;
    if (ReadSoundFile(file, *music.musicBytes, error)) {
        CutWaveChunkLengths(music.musicBytes->GetData(), music.musicBytes->GetLength());
        error = FindWaveFormatFault(music.musicBytes->GetData(), music.musicBytes->GetLength());
        if (error.empty()) {
            music.musicStream = SDL_RWFromConstMem(music.musicBytes->GetData(), music.musicBytes->GetLength());
            music.music = music.musicStream != nullptr ? Mix_LoadMUS_RW(music.musicStream, 0) : nullptr;
            if (music.music == nullptr)
                error = SDL_GetError();
        }
    }
    if (music.music == nullptr) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Failed to load music: " << file << ", Error: " << error << std::endl;
        FreeSound(MusicId);
        return false;
    }
    music.loaded = true;
    music.path = file;
    ApplyMusicVolume();
    return true;
}

void CMixerSoundSystem::PlayMusic()
{
    CollectEnded();
    SSlot& music = m_Slots[MusicId];
    if (!music.loaded || music.state == SOUND_PLAYING)
        return;
    if (music.state == SOUND_PAUSED) {
        Mix_ResumeMusic();
    } else {
        // A report of an earlier track's end must not restart this one.
        m_MusicEnded.store(false);
        Mix_PlayMusic(music.music, 0);
    }
    music.state = SOUND_PLAYING;
}

void CMixerSoundSystem::StopMusic()
{
    if (m_Slots[MusicId].state == SOUND_PLAYING)
        HaltMusic();
}

void CMixerSoundSystem::HaltMusic()
{
    SSlot& music = m_Slots[MusicId];
    music.state = SOUND_IDLE;
    music.looped = false;
    Mix_HaltMusic();
    m_MusicEnded.store(false);
}

void CMixerSoundSystem::PauseMusic()
{
    SSlot& music = m_Slots[MusicId];
    if (music.state != SOUND_PLAYING)
        return;
    Mix_PauseMusic();
    music.state = SOUND_PAUSED;
}

void CMixerSoundSystem::SetMusicVolume(float volume, bool atOnce)
{
    SSlot& music = m_Slots[MusicId];
    music.targetVolume = WholeVolume(volume * 100.0f, LargestMusicPercent);
    if (!atOnce)
        return;
    music.volumeNow = music.targetVolume;
    ApplyMusicVolume();
}

bool CMixerSoundSystem::IsMusicPlaying()
{
    CollectEnded();
    return m_Slots[MusicId].state == SOUND_PLAYING;
}

bool CMixerSoundSystem::HasMusicLooped()
{
    return IsMusicPlaying() && m_Slots[MusicId].looped;
}

CString CMixerSoundSystem::GetCurrentMusic()
{
    return IsMusicPlaying() ? m_Slots[MusicId].path : CString();
}

SMixerPanning MixerPanning(int32_t pan)
{
    float left = 1.0f;
    float right = 1.0f;
    if (pan < 0)
        right = float(pan) / 10000.0f + 1.0f;
    else if (pan > 0)
        left = 1.0f - float(pan) / 10000.0f;
    return {uint8_t(std::clamp(left, 0.0f, 1.0f) * 255.0f), uint8_t(std::clamp(right, 0.0f, 1.0f) * 255.0f)};
}

int32_t CMixerSoundSystem::GetMixerVolume(int32_t id) const
{
    return IsSlotId(id) ? m_Slots[size_t(id)].currentVolume : 0;
}
