// Geometry helpers over Eigen's fixed-size types.
#include "korvathlib/graphics/geometry.h"

#include <Eigen/Geometry>

CMatrix4 MakeRotationY(float angle)
{
    // Eigen turns column vectors; rows of our matrix turn row vectors, so it is the transpose.
    const Eigen::Matrix3f turn = Eigen::AngleAxisf(angle, Eigen::Vector3f::UnitY()).toRotationMatrix().transpose();
    CMatrix4 matrix{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            matrix[size_t(row)][size_t(column)] = turn(row, column);
    }
    matrix[3][3] = 1.0f;
    return matrix;
}

void NormalizeVector3(float& x, float& y, float& z)
{
    Eigen::Vector3f vector(x, y, z);
    if (vector.squaredNorm() > 0.0f)
        vector /= vector.norm();
    x = vector.x();
    y = vector.y();
    z = vector.z();
}
