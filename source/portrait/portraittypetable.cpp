// CPortraitTypeTable: the program's table and its building.
#include "source/portrait/portraittypetable.h"

#include <cstdlib>
#include <cstring>

#include "korvathlib/graphics/graphics.h"
#include "korvathlib/graphics/portraittype.h"

CPortraitTypeTable& CPortraitTypeTable::Instance()
{
    static CPortraitTypeTable table;
    return table;
}

void CPortraitTypeTable::Build(const CGraphics& graphics)
{
    m_Types.clear();
    m_Names.Clear();
    for (CPortraitType* type : graphics.GetPortraitTypes()) {
        if (type->GetName().empty())
            continue;
        m_Types.push_back(type);
        m_Names.Insert(type, type->GetName());
    }
}

void CPortraitTypeTable::Add(CPortraitType& type)
{
    if (type.GetName().empty())
        return;
    m_Types.push_back(&type);
    m_Names.Insert(&type, type.GetName());
}

void CPortraitTypeTable::Clear()
{
    m_Types.clear();
    m_Names.Clear();
}

namespace {

// The text after the first ':' of the layer's name, or null.
const char* PortraitLayerSuffix(const SPortraitLayer& layer)
{
    return std::strchr(layer.name.c_str(), ':');
}

}  // namespace

int32_t GetPortraitLayerProperty(const SPortraitLayer& layer)
{
    const char* suffix = PortraitLayerSuffix(layer);
    if (suffix == nullptr || suffix[1] != 'p' || suffix[2] < '0' || suffix[2] > '9')
        return -1;
    // At most three digits: more than any portrait has properties.
    int32_t position = 0;
    for (const char* digit = suffix + 2; *digit >= '0' && *digit <= '9' && digit < suffix + 5; ++digit)
        position = position * 10 + (*digit - '0');
    return position;
}

bool DoesPortraitLayerKeepOption(const SPortraitLayer& layer)
{
    const char* suffix = PortraitLayerSuffix(layer);
    return suffix != nullptr && std::strstr(suffix, ":k") != nullptr;
}

const SPortraitLayer* FindPortraitLayerOfProperty(const CPortraitType& type, int32_t position)
{
    for (const SPortraitLayer& layer : type.GetLayers()) {
        if (GetPortraitLayerProperty(layer) == position)
            return &layer;
    }
    return nullptr;
}

int32_t FindPortraitLayerPosition(const CPortraitType& type, const char* name)
{
    const size_t length = std::strlen(name);
    for (const SPortraitLayer& layer : type.GetLayers()) {
        const char* text = layer.name.c_str();
        if (std::strncmp(text, "GFX_", 4) == 0)
            text += 4;
        if (std::strncmp(text, name, length) == 0 && (text[length] == ':' || text[length] == '\0'))
            return GetPortraitLayerProperty(layer);
    }
    return -1;
}
