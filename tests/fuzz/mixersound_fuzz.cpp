// Fuzz target of sound files: any bytes loaded as an effect and as a music track through the mixer sound
// system (on SDL's dummy audio driver) load or fail with a logged error, and are freed again.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "korvathlib/qvnsound/mixersoundsystem.h"
#include "qvn_core/virtualfilesystem.h"
#include "tests/fuzz/fuzzfolder.h"

// The decoders work out buffer sizes from the file's header; for a size that overflows, calloc gives null
// (which they handle) as the C library does, instead of this sanitizer's report.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace {
CMixerSoundSystem& Sound()
{
    static CMixerSoundSystem* sound = [] {
        std::filesystem::create_directories(MakeMountedFuzzFolder("soundfuzz") + "/sound");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto* created = new CMixerSoundSystem;
        if (!created->IsAudioOpen())
            std::abort();
        return created;
    }();
    return *sound;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    CMixerSoundSystem& sound = Sound();
    const std::string folder = CVirtualFileSystem::GetSearchPathSnapshot().front();
    std::ofstream(folder + "/sound/fuzz.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    if (sound.LoadSoundFile(0, "sound/fuzz.wav"))
        sound.UnloadSound(0);
    if (sound.LoadMusic("sound/fuzz.wav", 1.0f))
        sound.FreeSound(CMixerSoundSystem::MusicId);
    return 0;
}
