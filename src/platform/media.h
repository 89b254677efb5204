// Movies and MIDI. Their libraries would slow every start, so they live in a module that is loaded on first
// use.
#pragma once

#include "platform/screen.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace velto::platform {

struct MediaError {
    enum class Step { Open, Play };

    Step step;
    std::string text;
};

/// An MPEG-1 or MPEG-2 program stream, or an AVI file. Its sound goes to the mixer, and its pictures follow
/// that sound. Nothing but the file itself is ever opened.
class Movie {
public:
    Movie();
    ~Movie();

    /// To be called once, and to succeed, before anything else.
    std::optional<MediaError> Start(const std::filesystem::path& file);

    /// Catches up with the time. False once picture and sound have both ended. The movie stands still while
    /// nobody calls this.
    bool Advance();

    /// The picture that is due, scaled to 1024 × 768, unless it was taken before. Valid until the next call.
    std::optional<PictureView> TakePicture();

private:
    struct Playback;
    std::unique_ptr<Playback> playback_;
};

/// Plays a standard MIDI file to its end, in place of the one playing. Without a sound font it is silent.
std::optional<MediaError> PlayMidi(std::span<const uint8_t> file);

} // namespace velto::platform
