// The arithmetic of a layer that scrolls along its angle.
#pragma once

#include "data/numbers.h"
#include "display/sprite.h"

#include <cmath>

namespace velto {

inline constexpr float RADIANS_PER_DEGREE = 0.017453292f;

/// In 16.16 fixed point, from pixels a frame.
inline Point FixedMotion(float x, float y)
{
    return {Truncate(double{x} * FIXED_ONE), Truncate(double{y} * FIXED_ONE)};
}

/// Anticlockwise from the right. Single precision makes the four main directions come out whole.
inline Point MotionAlong(int degrees, float speed)
{
    const float radians = static_cast<float>(degrees) * RADIANS_PER_DEGREE;
    return FixedMotion(std::cos(radians) * speed, -std::sin(radians) * speed);
}

/// The other way round, since a record keeps only the motion.
inline float RecordedSpeed(const LayerRecord& record)
{
    const double radians = record.angle * RADIANS_PER_DEGREE;
    return static_cast<float>((record.moveX * std::cos(radians) - record.moveY * std::sin(radians)) /
                              FIXED_ONE);
}

inline void RecordMotion(tagLAYER_STATE& layers, int layer, Point motion)
{
    layers.moveX[layer] = motion.x;
    layers.moveY[layer] = motion.y;
}

} // namespace velto
