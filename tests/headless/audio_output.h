// The audio output without a device: the virtual clock pulls the mixer, so every sound ends on time.
#pragma once

#include "platform/audio_output.h"

#include <cstdint>
#include <optional>

namespace velto::headless {

/// Tests read and write the fields.
struct Loudspeakers {
    bool connected = true; ///< Without them no output can be opened.
    std::vector<platform::AudioOutput> outputs;
    std::optional<std::string> opened; ///< The id of the open output.

    /// Only while this is set is anything really mixed.
    bool recording = false;
    std::vector<int16_t> recorded; ///< 44100 Hz, left and right in turn.
};

inline Loudspeakers Speakers;

/// Lets that much time pass and gives what was heard in it.
std::vector<int16_t> Listen(uint32_t milliseconds);

} // namespace velto::headless
