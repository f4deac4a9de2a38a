// CProvinceTechnology: levels and the technology modifier.
#include "source/technology/provincetechnology.h"

CProvinceTechnology::CProvinceTechnology() : m_Modifier(CString("PROVINCE_TECHNOLOGY"))
{
    RecalcModifier();
}

CFixedPoint CProvinceTechnology::GetLevel(int32_t technology) const
{
    if (technology < 0 || technology >= CountLevels())
        return CFixedPoint();
    return m_Levels[size_t(technology)];
}

void CProvinceTechnology::RecalcModifier()
{
    // The technologies have no modifiers of their own yet: the sum stays empty.
    m_Dirty = false;
}
