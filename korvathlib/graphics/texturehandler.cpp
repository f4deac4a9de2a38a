// CTextureHandler: slots, loads and the texture headers it reads.
#include "korvathlib/graphics/texturehandler.h"

#include <cstring>

#include "korvathlib/base/log/logline.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"

namespace {
// Larger than any texture the device takes: a header claiming more is damaged.
constexpr int32_t MaxTextureSide = 16384;
// The DDS magic and its 124-byte header, of which height and width are the third and fourth words.
constexpr size_t DdsHeaderEnd = 4 + 124;
constexpr size_t TgaHeaderSize = 18;

uint32_t ReadLittle32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

uint32_t ReadLittle16(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8;
}

bool AcceptSize(uint32_t w, uint32_t h, int32_t& width, int32_t& height)
{
    if (w == 0 || h == 0 || w > uint32_t(MaxTextureSide) || h > uint32_t(MaxTextureSide))
        return false;
    width = int32_t(w);
    height = int32_t(h);
    return true;
}
}  // namespace

bool ReadTextureSize(const uint8_t* bytes, size_t length, int32_t& width, int32_t& height)
{
    if (length >= DdsHeaderEnd && std::memcmp(bytes, "DDS ", 4) == 0 && ReadLittle32(bytes + 4) == 124)
        return AcceptSize(ReadLittle32(bytes + 16), ReadLittle32(bytes + 12), width, height);
    if (length < TgaHeaderSize)
        return false;
    // Targa has no magic: a colour-mapped, true-colour or grey image type (plain or run-length) with a
    // pixel depth the format knows.
    const uint8_t type = bytes[2];
    const uint8_t depth = bytes[16];
    const bool knownType = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
    const bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    if (!knownType || !knownDepth || bytes[1] > 1)
        return false;
    return AcceptSize(ReadLittle16(bytes + 12), ReadLittle16(bytes + 14), width, height);
}

int32_t CTextureHandler::LoadTexture(const CString& file)
{
    if (const auto found = m_ByFile.find(file); found != m_ByFile.end()) {
        ++m_Slots[size_t(found->second)].references;
        return found->second;
    }
    uint8_t header[DdsHeaderEnd] = {};
    int32_t read = 0;
    try {
        CVFSFile stream(file);
        const int32_t length = stream.GetLength();
        read = length < int32_t(sizeof header) ? length : int32_t(sizeof header);
        if (read > 0)
            stream.Read(header, read);
    } catch (const CFileException& exception) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Could not read texture " << file << ": " << exception.GetMessage() << std::endl;
        return -1;
    }
    STexture texture;
    texture.file = file;
    texture.references = 1;
    if (!ReadTextureSize(header, size_t(read), texture.width, texture.height)) {
        LOG_LINE(LOG_KORVATH_ERROR) << "Texture " << file << " is of no kind the device reads" << std::endl;
        return -1;
    }
    int32_t slot = -1;
    if (!m_FreeSlots.empty()) {
        slot = m_FreeSlots.back();
        m_FreeSlots.pop_back();
        m_Slots[size_t(slot)] = texture;
    } else if (int32_t(m_Slots.size()) < MaxSlots) {
        slot = int32_t(m_Slots.size());
        m_Slots.push_back(texture);
    } else {
        LOG_LINE(LOG_KORVATH_ERROR) << "No texture slot left for " << file << std::endl;
        return -1;
    }
    m_ByFile.emplace(file, slot);
    return slot;
}

void CTextureHandler::ReleaseTexture(int32_t slot)
{
    if (slot < 0 || slot >= int32_t(m_Slots.size()) || m_Slots[size_t(slot)].references <= 0)
        return;
    STexture& texture = m_Slots[size_t(slot)];
    if (--texture.references > 0)
        return;
    m_ByFile.erase(texture.file);
    texture = STexture();
    m_FreeSlots.push_back(slot);
}

const STexture* CTextureHandler::GetTexture(int32_t slot) const
{
    if (slot < 0 || slot >= int32_t(m_Slots.size()) || m_Slots[size_t(slot)].references <= 0)
        return nullptr;
    return &m_Slots[size_t(slot)];
}
