// Tests of the geometry helpers: the turn about the vertical axis and normalising, with the zero vector.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "korvathlib/graphics/geometry.h"

namespace {

void ExpectRows(const CMatrix4& matrix, const CMatrix4& expected)
{
    for (size_t row = 0; row < 4; ++row) {
        for (size_t column = 0; column < 4; ++column)
            EXPECT_NEAR(matrix[row][column], expected[row][column], 1e-6f) << row << "," << column;
    }
}

TEST(GeometryTest, TurnsAboutTheVerticalAxis)
{
    ExpectRows(MakeRotationY(0.0f), CMatrix4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
    ExpectRows(MakeRotationY(std::numbers::pi_v<float> / 2),
               CMatrix4{{{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}}});
    const float angle = 0.3f;
    ExpectRows(MakeRotationY(angle), CMatrix4{{{std::cos(angle), 0, -std::sin(angle), 0},
                                               {0, 1, 0, 0},
                                               {std::sin(angle), 0, std::cos(angle), 0},
                                               {0, 0, 0, 1}}});
}

TEST(GeometryTest, NormalisesAndLeavesTheZeroVector)
{
    float x = 3, y = 0, z = 4;
    NormalizeVector3(x, y, z);
    EXPECT_FLOAT_EQ(x, 0.6f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(z, 0.8f);
    x = y = z = 0;
    NormalizeVector3(x, y, z);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, 0.0f);
    x = 0, y = -0.5f, z = 0;
    NormalizeVector3(x, y, z);
    EXPECT_FLOAT_EQ(y, -1.0f);
}

}  // namespace
