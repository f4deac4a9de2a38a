// CWorkshopItem: one workshop item as the mod installation reads it.
#pragma once

#include <cstdint>
#include <string>

class CSteamRemoteStorage;

class CWorkshopItem
{
public:
    CSteamRemoteStorage* m_Owner = nullptr;
    // -1 when the item has no downloaded content.
    int64_t m_ContentHandle = -1;
    // Where the content goes, relative to the user directory (for example mod/abc.zip).
    std::string m_LocalFileName;
    // Bytes of content.
    int32_t m_Size = 0;
    // The name under which the installed mod is registered, for removal.
    std::string m_Name;
};
