// Shaking the whole picture.
#include "data/numbers.h"
#include "display/display.h"
#include "script/arguments.h"
#include "stage/effect_loop.h"

#include <cmath>

namespace velto {
namespace {

/// Far beyond the screen already, and safe to square and to add to.
int Limited(int pixels)
{
    constexpr int LIMIT = 0x7FFF;
    return std::clamp(pixels, -LIMIT, LIMIT);
}

int Squared(int value)
{
    return Limited(Limited(value) * Limited(value));
}

void SetScreenOffset(Point offset)
{
    Dib->SetOffsetX(offset.x);
    Dib->SetOffsetY(offset.y);
    Dib->PresentShake();
}

/// `count` swings of `hold` frames each, and back to rest. `offset` is told how many have been made.
void Shake(CScript& script, int count, int hold, const std::function<Point(int swing)>& offset)
{
    if (script.JumpMode)
        return;
    int swing = 0;
    int held = 0;
    const auto frame = [&] {
        SetScreenOffset(offset(swing));
        if (++held >= hold) {
            held = 0;
            ++swing;
        }
        return swing < count;
    };
    if (count > 0)
        RunEffect(script, frame);
    SetScreenOffset({});
}

/// Up, left, down, right.
Point AroundTheCentre(int swing, Point amplitude)
{
    const Point offsets[] = {{0, -amplitude.y}, {-amplitude.x, 0}, {0, amplitude.y}, {amplitude.x, 0}};
    return offsets[swing % 4];
}

/// Starts near `distance`, and falls with the square of the swings that are left.
int Decayed(int distance, int count, int swing)
{
    if (distance == 0)
        return 0;
    const int divisor = distance > 0 ? std::max(1, Truncate(count / std::sqrt(distance))) : 1;
    return Squared((count - swing) / divisor);
}

} // namespace

bool CScript::CmdShake()
{
    constexpr int SWINGS = 20;
    const std::string word = Arguments(*this).Word();
    if (!JumpMode && word != "SHAKE_1" && word != "SHAKE_2")
        return ParamError(word);
    const int divisor = word == "SHAKE_1" ? 2 : 4;
    Shake(*this, SWINGS, 1, [&](int swing) {
        const int amplitude = Squared((SWINGS - swing) / divisor);
        return Point{0, swing % 2 == 0 ? -amplitude : amplitude};
    });
    return true;
}

bool CScript::CmdShake2()
{
    Arguments args(*this);
    const int count = args.Number();
    const int hold = args.Number();
    const Point distance = args.Position();
    Shake(*this, count, hold, [&](int swing) {
        return AroundTheCentre(swing, {Decayed(distance.x, count, swing), Decayed(distance.y, count, swing)});
    });
    return true;
}

bool CScript::CmdShake3()
{
    Arguments args(*this);
    const int count = args.Number();
    const int hold = args.Number();
    const Point amplitude{Limited(args.Number()), Limited(args.Number())};
    Shake(*this, count, hold, [&](int swing) { return AroundTheCentre(swing, amplitude); });
    return true;
}

} // namespace velto
