// CPortraitTypeTable: the program's table and its building.
#include "source/portrait/portraittypetable.h"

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
