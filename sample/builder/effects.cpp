// The sounds of the weather and the house, shaped from noise.
#include "assets.h"
#include "sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace velto::sample {
namespace {

// Shapes filtered noise, and for the knocks two sine tones as well, into four sounds that are
// encoded as wave files. Each maker seeds its own Noise generators, hands a function of time to
// Record or RecordLoop, and encodes what comes back. The generators carry state from one sample to
// the next, so the function must be called once a frame, in the order of time. AddEffects lists
// the makers without running them.
constexpr double PI = std::numbers::pi;

/// Noise without what lies above a frequency. The same seed always gives the same noise.
class Noise {
public:
    explicit Noise(unsigned seed) : random_(seed) {}

    double Next(double frequency)
    {
        // Brings the generator's whole numbers to between -1 and 1.
        const double white = 2.0 * static_cast<double>(random_()) / std::minstd_rand::max() - 1;
        // The share of the distance to its input that each stage covers in one sample. Two stages
        // in a row cut more steeply than one. The frequency may change from call to call, but must
        // be above 0, or the last line divides by zero.
        const double pull = 1 - std::exp(-2 * PI * frequency / Sound::RATE);
        rough_ += pull * (white - rough_);
        smooth_ += pull * (rough_ - smooth_);
        return smooth_ / std::sqrt(pull); // Equally loud at every frequency.
    }

private:
    std::minstd_rand random_;
    double rough_ = 0;
    double smooth_ = 0;
};

/// `wave` gives the sample at each time in turn.
Sound Record(double seconds, const std::function<double(double)>& wave)
{
    Sound sound;
    for (size_t frame = 0; frame < Sound::FramesIn(seconds); ++frame)
        sound.samples.push_back(static_cast<float>(wave(static_cast<double>(frame) / Sound::RATE)));
    return sound;
}

/// One second more is recorded, and cross-faded with the first, so that the end runs into the beginning.
Sound RecordLoop(double seconds, const std::function<double(double)>& wave)
{
    // Roots keep the power even where unrelated noises overlap: a quarter into the cross-fade the
    // gains are 0.5 and 0.87, whose squares add up to 1.
    Sound sound = Record(seconds + 1, [&](double time) {
        return wave(time) * std::sqrt(std::min({time, 1.0, seconds + 1 - time}));
    });
    sound.FoldIntoLoop(0, Sound::FramesIn(seconds));
    return sound;
}

Bytes MakeRain()
{
    Noise hiss(1);
    Noise patter(2);
    Noise drops(3);
    const Sound rain = RecordLoop(
        6, [&](double) { return hiss.Next(1400) + patter.Next(5000) * std::pow(drops.Next(120) * 2, 2); });
    return authoring::WriteVorbisWave(rain.ToPcm(0.45F));
}

Bytes MakeWaves()
{
    constexpr double SECONDS = 12;
    Noise surf(4);
    const Sound waves = RecordLoop(SECONDS, [&](double time) {
        // The swell makes whole turns in the loop, two and three, so it meets itself at the seam.
        // It runs from 0.12 at the start to 1 at nine seconds, and raises pitch and loudness
        // together.
        const double turn = 2 * PI * time / SECONDS;
        const double swell = 0.5 - 0.38 * std::cos(2 * turn) + 0.12 * std::sin(3 * turn);
        return surf.Next(250 + 1300 * swell * swell) * (0.2 + swell);
    });
    return authoring::WriteVorbisWave(waves.ToPcm(0.2F));
}

Bytes MakeThunder()
{
    constexpr double SECONDS = 4;
    Noise rumble(5);
    Noise roll(6);
    Sound thunder = Record(SECONDS, [&](double time) {
        // Full loudness is reached after a sixtieth of a second. The slow second noise makes the
        // decay uneven.
        const double loudness = std::min(time * 60, 1.0) * std::exp(-0.9 * time) * (1 + roll.Next(7));
        return rumble.Next(110 + 1800 * std::exp(-5 * time)) * loudness;
    });
    thunder.FadeOutAt(SECONDS);
    return authoring::WriteVorbisWave(thunder.ToPcm());
}

Bytes MakeKnocks()
{
    constexpr double INTERVAL = 0.24;
    Noise knuckle(7);
    const Sound knocks = Record(3 * INTERVAL, [&](double time) {
        // Time since the latest knock; it starts again every 0.24 seconds, which gives three
        // knocks.
        const double age = std::fmod(time, INTERVAL);
        const double door = std::sin(2 * PI * 180 * age) + 0.5 * std::sin(2 * PI * 410 * age);
        return door * std::exp(-40 * age) + 2 * knuckle.Next(1500) * std::exp(-160 * age);
    });
    return authoring::WriteWave(knocks.ToPcm());
}

} // namespace

void AddEffects(Assets& assets)
{
    assets.push_back({"se_rain.wav", MakeRain});
    assets.push_back({"se_waves.wav", MakeWaves});
    assets.push_back({"se_thunder.wav", MakeThunder});
    assets.push_back({"se_knock.wav", MakeKnocks});
}

} // namespace velto::sample
