// The music of sample/scores, whose notation sample/README.md describes.
#pragma once

#include "data/bytes.h"
#include "sound.h"

#include <string>

namespace velto::sample {

/// A MIDI message at its time in seconds.
struct MusicEvent {
    double time = 0;
    Bytes message;
};

struct Score {
    std::string title;
    std::string english;
    double length = 0;              ///< Like the next, in seconds.
    double loopStart = 0;           ///< What comes before is heard only the first time.
    std::vector<MusicEvent> events; ///< In the order of their times.
};

inline constexpr uint8_t MIDI_NOTE_ON = 0x90; ///< With velocity 0 it ends the note.
inline constexpr uint8_t MIDI_CONTROL = 0xB0;
inline constexpr uint8_t MIDI_PROGRAM = 0xC0;

/// Reads scores/`name`.txt. Throws when the notation is wrong.
Score ReadScore(const std::string& name);

/// In stereo, and long enough for the last notes to die away.
Sound Perform(const Score& score);

} // namespace velto::sample
