#pragma once

#include "data/bytes.h"

#include <string_view>

namespace velto {

/// A standard MIDI file of one short track, with 48 ticks to the second.
inline Bytes MidiPiece(Bytes events)
{
    events.insert(events.end(), {0, 0xFF, 0x2F, 0});
    Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 24, 'M', 'T', 'r', 'k', 0, 0, 0};
    file.push_back(static_cast<uint8_t>(events.size()));
    file.insert(file.end(), events.begin(), events.end());
    return file;
}

/// An ocarina, nearly a pure tone, holds one key for two seconds. Key 69 is 440 Hz.
inline Bytes MidiNote(uint8_t key)
{
    constexpr uint8_t OCARINA = 79;
    return MidiPiece({0, 0xC0, OCARINA, 0, 0x90, key, 127, 96, 0x80, key, 0});
}

/// The piece in a RIFF file of the form RMID, behind a chunk of another kind, as some MIDI editors save it.
inline Bytes RiffMidi(const Bytes& piece)
{
    const auto chunk = [](std::string_view id, const Bytes& contents) {
        Bytes bytes(id.begin(), id.end());
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(contents.size() >> shift));
        bytes.insert(bytes.end(), contents.begin(), contents.end());
        if (contents.size() % 2 == 1)
            bytes.push_back(0);
        return bytes;
    };
    Bytes form{'R', 'M', 'I', 'D'};
    for (const Bytes& each : {chunk("DISP", {1, 0, 0, 0, 'x'}), chunk("data", piece)})
        form.insert(form.end(), each.begin(), each.end());
    return chunk("RIFF", form);
}

} // namespace velto
