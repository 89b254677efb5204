// Writes MPEG-1 program streams. It needs FFmpeg, so it is a library of its own: velto_movie_writer.
#pragma once

#include "authoring/wave_writer.h"
#include "platform/geometry.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace velto::authoring {

inline constexpr int MOVIE_FRAMES_PER_SECOND = 25;

/// Fills one frame: 0xRRGGBB words in rows from the top.
using FramePainter = std::function<void(int frame, std::span<uint32_t> pixels)>;

/// The size must be even, and the sound's rate 32000, 44100 or 48000 Hz; a sound without samples gives a
/// silent movie. Throws std::runtime_error when encoding fails.
std::vector<uint8_t> WriteMovie(Size size, int frameCount, const FramePainter& paint, const Pcm& sound);

} // namespace velto::authoring
