// Tolerances and angle conversions shared by the math value types.
#pragma once

namespace engine {

// 2^-23: the strict equality tolerance of vectors, sizes and rectangles.
inline constexpr float MATH_FLOAT_SMALL = 1.1920929e-7f;
// Added to the sine term of unsigned angles so atan2 never sees (0, 0).
inline constexpr float MATH_TINY = 1e-37f;
// Below this a length or a determinant counts as zero.
inline constexpr float MATH_TOLERANCE = 2e-37f;
// Quaternion normalisation/inversion and the degenerate-input checks of some factories.
inline constexpr float MATH_EPSILON = 0.000001f;
inline constexpr float MATH_SLERP_FOR_SQUAD_TOLERANCE = 0.00001f;

inline constexpr float MATH_DEG_TO_RAD = 0.017453292f;
inline constexpr float MATH_RAD_TO_DEG = 57.29578f;
inline constexpr float MATH_PIOVER2 = 1.5707964f;

inline constexpr float degreesToRadians(float degrees) { return degrees * MATH_DEG_TO_RAD; }
inline constexpr float radiansToDegrees(float radians) { return radians * MATH_RAD_TO_DEG; }

} // namespace engine
