// What passes between the program and its media module. The module only decodes, and calls nothing of the
// program's.
#pragma once

#include "platform/media.h"
#include "platform/sound_format.h"

#include <cstdio>
#include <variant>
#include <vector>

namespace velto::platform {

/// Times are seconds from the movie's start.
class MovieDecoder {
public:
    virtual ~MovieDecoder() = default;

    /// Decodes the pictures up to that time. False once the last one has had its time.
    virtual bool AdvancePicture(double time) = 0;
    virtual std::optional<PictureView> TakePicture() = 0;

    /// Appends the sound up to about that time, in the form that the mixer adds up. False when none is left.
    virtual bool ReadSound(double time, std::vector<float>& samples) = 0;
};

template <typename T>
using MediaResult = std::variant<std::unique_ptr<T>, MediaError>; ///< The text is UTF-8.

struct MediaModule {
    /// The file must stay open for as long as the decoder lives.
    MediaResult<MovieDecoder> (*openMovie)(std::FILE* file);

    /// There is one synthesiser, so the piece before must have been destroyed.
    MediaResult<SoundSource> (*openMidi)(std::span<const uint8_t> file);
};

/// The module's one exported symbol: a MediaModule.
inline constexpr const char* MEDIA_MODULE_SYMBOL = "VeltoMediaModule";

// Inside the module.
MediaResult<MovieDecoder> OpenMovieDecoder(std::FILE* file);
MediaResult<SoundSource> OpenMidiSource(std::span<const uint8_t> file);

} // namespace velto::platform
