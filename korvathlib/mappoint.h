// CMapPoint: a point of the map in pixels, written as x and y with three decimals.
#pragma once

#include "korvathlib/persistent/persistent.h"

class CMapPoint : public CPersistent
{
public:
    CMapPoint() = default;
    CMapPoint(float x, float y) : m_X(x), m_Y(y) {}
    CMapPoint(const CMapPoint& other) : CPersistent(), m_X(other.m_X), m_Y(other.m_Y) {}
    CMapPoint& operator=(const CMapPoint& other)
    {
        m_X = other.m_X;
        m_Y = other.m_Y;
        return *this;
    }

    float GetX() const { return m_X; }
    float GetY() const { return m_Y; }
    void Set(float x, float y)
    {
        m_X = x;
        m_Y = y;
    }

    void WriteMembers(CScriptWriter& writer) const override;
    // x and y by "%f"; other keys are unexpected.
    int32_t ReadMember(CParser& parser, int32_t key) override;

private:
    float m_X = 0.0f;
    float m_Y = 0.0f;
};
