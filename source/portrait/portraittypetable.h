// CPortraitTypeTable: the portrait types by name, built from the portrait types of the .gfx files.
#pragma once

#include <cstdint>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/nametree.h"

class CGraphics;
class CPortraitType;
struct SPortraitLayer;

// What portraits read of a layer's name: "GFX_<layer>:p<position>", with ":k" after it when the layer
// keeps its option while the option is still allowed. The position, -1 for a layer without one.
int32_t GetPortraitLayerProperty(const SPortraitLayer& layer);
bool DoesPortraitLayerKeepOption(const SPortraitLayer& layer);
// The first layer that uses the property position; null for none.
const SPortraitLayer* FindPortraitLayerOfProperty(const CPortraitType& type, int32_t position);
// The property position of the first layer whose name (between "GFX_" and ':') is the given one; -1.
int32_t FindPortraitLayerPosition(const CPortraitType& type, const char* name);

// Built on the main thread during start-up; read afterwards, while the graphics object it was built from
// lives.
class CPortraitTypeTable
{
public:
    // The program's table, created empty on first use.
    static CPortraitTypeTable& Instance();

    // Takes every portrait type the graphics object read, replacing what the table held; a name read
    // later wins. Types without a name are left out.
    void Build(const CGraphics& graphics);
    // Enters one more type (owned elsewhere, living as long as the table uses it); a type without a
    // name is left out.
    void Add(CPortraitType& type);
    void Clear();
    // Null when no portrait type has the name (ASCII letters in any case).
    CPortraitType* Find(const CString& name) const { return name.empty() ? nullptr : m_Names.Find(name); }
    int32_t GetCount() const { return int32_t(m_Types.size()); }

private:
    std::vector<CPortraitType*> m_Types;
    CNameTree<CPortraitType*> m_Names{nullptr};
};
