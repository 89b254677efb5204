#include "display/rain.h"

#include "data/numbers.h"
#include "display/surface.h"

namespace velto {
namespace {

using platform::Vertex;

constexpr int LOWEST_START = 500;
constexpr float LAST_COLUMN = SCREEN_WIDTH - 1;
constexpr float LAST_ROW = SCREEN_HEIGHT - 1;

int DelayCounter = 0;

/// The end of the line from `from` by `step`, shortened where it would leave the screen sideways.
Vertex LineEnd(Vertex from, Vertex step)
{
    const float x = std::clamp(from.x + step.x, 0.0f, LAST_COLUMN);
    const bool leaves = x != from.x + step.x && step.x != 0;
    const float share = leaves ? std::clamp((x - from.x) / step.x, 0.0f, 1.0f) : 1;
    return {x, from.y + step.y * share};
}

Vertex Wrapped(Vertex drop)
{
    if (drop.x < 0)
        drop.x += SCREEN_WIDTH;
    else if (drop.x >= SCREEN_WIDTH)
        drop.x -= SCREEN_WIDTH;
    if (drop.y > LAST_ROW)
        drop.y -= SCREEN_HEIGHT;
    return drop;
}

} // namespace

Rain::Rain(const Settings& settings) : settings_(settings)
{
    const double angle = Radians(settings.angle);
    for (int i = 0; i < settings.drops; ++i) {
        Vertex drop{static_cast<float>(Random(SCREEN_WIDTH)), static_cast<float>(Random(LOWEST_START))};
        const int length = Random(10) * 2 + 20;
        const Vertex step{static_cast<float>(-length * std::cos(angle)),
                          static_cast<float>(length * std::sin(angle))};
        for (std::vector<Vertex>& ends : frames_) {
            ends.insert(ends.end(), {drop, LineEnd(drop, step)});
            drop = Wrapped({drop.x + step.x, drop.y + step.y});
        }
    }
}

void Rain::Advance()
{
    // Limited, or a shower with a long delay would hold up all that come after it.
    DelayCounter = std::min(DelayCounter, settings_.frameDelay) - 1;
    if (DelayCounter > 0)
        return;
    DelayCounter = settings_.frameDelay;
    frame_ = (frame_ + 1) % frames_.size();
}

} // namespace velto
