// The opening movie: pictures/opening.svg in motion, to the sound of scores/opening.txt.
#include "assets.h"
#include "authoring/movie_writer.h"
#include "canvas.h"
#include "score.h"

#include <algorithm>

namespace velto::sample {
namespace {

// Paints the opening movie as a function of the frame number alone, so a frame does not depend on
// the one before. MakeMovie hands PaintFrame to the movie writer with the sound, which is faded
// out at the same length.
constexpr int SECONDS = 7;

/// Goes evenly from 0 to 1 between the two times.
double Ramp(double time, double start, double end)
{
    // The two times must differ. Halfway, as at 2.1 between 1.2 and 3, the answer is 0.5.
    return std::clamp((time - start) / (end - start), 0.0, 1.0);
}

void PaintFrame(int frame, std::span<uint32_t> pixels)
{
    const double time = static_cast<double>(frame) / authoring::MOVIE_FRAMES_PER_SECOND;
    // A difference of ramps rises and falls again: the splash is full at 3.1 seconds, half at 3.75
    // and gone at 4.4.
    const Fields moment = {
        {"flight", std::to_string(-2300 * Ramp(time, 0, 3.6))},
        {"fall", std::to_string(-90 * Ramp(time, 1.2, 3))},
        {"stray", std::to_string(1 - Ramp(time, 2.9, 3.1))},
        {"splash", std::to_string(Ramp(time, 2.9, 3.1) - Ramp(time, 3.1, 4.4))},
        {"logo", std::to_string(Ramp(time, 3.4, 4.4))},
        {"dark", std::to_string(1 - Ramp(time, 0, 0.6) + Ramp(time, SECONDS - 0.8, SECONDS - 0.1))},
    };
    // Draws on a copy, as the scene is shared with other threads.
    std::ranges::copy(Canvas(Scene("bg_night")).Draw("opening", moment).ToPicture().pixels, pixels.begin());
}

Bytes MakeMovie()
{
    Sound sound = Perform(ReadScore("opening"));
    sound.FadeOutAt(SECONDS);
    return authoring::WriteMovie(SCREEN_SIZE, SECONDS * authoring::MOVIE_FRAMES_PER_SECOND, PaintFrame,
                                 sound.ToPcm());
}

} // namespace

void AddMovie(Assets& assets)
{
    assets.push_back({"opening.mpg", MakeMovie});
}

} // namespace velto::sample
