// Geometry helpers of models and sprites placed on the map: a turn about the vertical axis and the
// normalising of a direction.
#pragma once

#include <array>

// Row by row.
using CMatrix4 = std::array<std::array<float, 4>, 4>;

// The turn by the angle (radians) about the y axis: rows (cos, 0, -sin, 0), (0, 1, 0, 0), (sin, 0, cos, 0),
// (0, 0, 0, 1).
CMatrix4 MakeRotationY(float angle);
// Scales the vector to length 1; a zero vector stays as it is.
void NormalizeVector3(float& x, float& y, float& z);
