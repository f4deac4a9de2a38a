// CTextureHandler: the textures of the interface by file name, each in a numbered slot with the size its
// file declares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "korvathlib/base/cstring.h"

struct STexture
{
    CString file;
    int32_t width = 0;
    int32_t height = 0;
    // Loads not yet released; the slot is free again at 0.
    int32_t references = 0;
};

// Main thread only.
class CTextureHandler
{
public:
    // Slots are numbered 0 to this minus one.
    static constexpr int32_t MaxSlots = 10000;

    // The slot of the file, counting one more use: the slot it has while loaded, else a new one with the
    // size its header declares. -1, with a log line, when the file cannot be read or is no texture of a
    // known kind, or when every slot is taken.
    int32_t LoadTexture(const CString& file);
    // One use less; the slot is freed after the last.
    void ReleaseTexture(int32_t slot);
    // Null for a slot that holds nothing.
    const STexture* GetTexture(int32_t slot) const;
    int32_t GetLoadedCount() const { return int32_t(m_ByFile.size()); }

private:
    std::vector<STexture> m_Slots;
    std::vector<int32_t> m_FreeSlots;
    std::unordered_map<std::string, int32_t> m_ByFile;
};

// The width and height a texture file's header declares: DirectDraw surfaces ("DDS ") and uncompressed or
// run-length Targa files. False for bytes of any other kind, for a header cut short and for a size of 0 or
// above 16384 pixels.
bool ReadTextureSize(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height);
