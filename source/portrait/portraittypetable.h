// CPortraitTypeTable: the portrait types by name, built from the portrait types of the .gfx files.
#pragma once

#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/nametree.h"

class CGraphics;
class CPortraitType;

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
    // Null when no portrait type has the name (ASCII letters in any case).
    CPortraitType* Find(const CString& name) const { return name.empty() ? nullptr : m_Names.Find(name); }
    int32_t GetCount() const { return int32_t(m_Types.size()); }

private:
    std::vector<CPortraitType*> m_Types;
    CNameTree<CPortraitType*> m_Names{nullptr};
};
