// CPoint: a POINT with the class library's constructors and arithmetic.
#ifndef KELPA_FRAMEWORK_CORE_POINT_H
#define KELPA_FRAMEWORK_CORE_POINT_H

#include "framework/core/Types.h"

class CPoint : public POINT {
public:
    CPoint()
        : POINT{0, 0}
    {
    }
    CPoint(int initX, int initY)
        : POINT{initX, initY}
    {
    }
    CPoint(POINT initPt)
        : POINT(initPt)
    {
    }
    // The point a mouse message carries in its lParam.
    explicit CPoint(LPARAM dwPoint)
        : POINT{GET_X_LPARAM(dwPoint), GET_Y_LPARAM(dwPoint)}
    {
    }

    void Offset(int xOffset, int yOffset)
    {
        x += xOffset;
        y += yOffset;
    }
    bool operator==(const POINT& point) const
    {
        return x == point.x && y == point.y;
    }
    bool operator!=(const POINT& point) const { return !(*this == point); }
};

#endif
