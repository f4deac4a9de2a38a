// CMouse: the state every mouse device keeps.
#include "korvathlib/qvninput/mouse.h"

#include <algorithm>

CMouseListener::~CMouseListener() = default;

CMouse::~CMouse() = default;

void CMouse::SetSpeed(int32_t speed)
{
    if (speed >= 1 && speed <= 4)
        m_Speed = speed;
}

void CMouse::SetPosition(SPoint position)
{
    m_Position = position;
    ClampPosition();
}

void CMouse::ClampPosition()
{
    m_Position.x = std::clamp(m_Position.x, 0, std::max(m_Area.x, 0));
    m_Position.y = std::clamp(m_Position.y, 0, std::max(m_Area.y, 0));
}
