#pragma once

#include "data/bytes.h"

#include <string_view>
#include <utility>

namespace velto {

/// A standard MIDI file of one short track, with 48 ticks to the second.
inline Bytes MidiPiece(Bytes events)
{
    events.insert(events.end(), {0, 0xFF, 0x2F, 0});
    Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 24, 'M', 'T', 'r', 'k'};
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(static_cast<uint8_t>(events.size() >> shift));
    file.insert(file.end(), events.begin(), events.end());
    return file;
}

/// An ocarina, nearly a pure tone, holds one key for two seconds. Key 69 is 440 Hz.
inline Bytes MidiNote(uint8_t key)
{
    constexpr uint8_t OCARINA = 79;
    return MidiPiece({0, 0xC0, OCARINA, 0, 0x90, key, 127, 96, 0x80, key, 0});
}

/// As loud as a piece can be: every channel, the drums among them, at full volume strikes a chord of four
/// keys at full velocity, twelve times, a quarter of a second apart.
inline Bytes LoudPiece()
{
    constexpr uint8_t CHANNELS = 16, VOLUME = 7, EXPRESSION = 11, QUARTER = 12;
    Bytes events;
    for (uint8_t channel = 0; channel < CHANNELS; ++channel) {
        const uint8_t program = static_cast<uint8_t>(channel * 8 % 128); // Pianos, organs, brass, synths…
        events.insert(events.end(), {0, static_cast<uint8_t>(0xC0 | channel), program});
        for (const uint8_t controller : {VOLUME, EXPRESSION})
            events.insert(events.end(), {0, static_cast<uint8_t>(0xB0 | channel), controller, 127});
    }
    for (int strike = 0; strike < 12; ++strike) {
        for (const uint8_t status : {0x90, 0x80}) {
            for (uint8_t channel = 0; channel < CHANNELS; ++channel) {
                for (const uint8_t key : {36, 48, 55, 64}) {
                    const bool first = channel == 0 && key == 36;
                    const uint8_t delay = first && status == 0x80 ? QUARTER : 0;
                    events.insert(events.end(), {delay, static_cast<uint8_t>(status | channel),
                                                 static_cast<uint8_t>(key + channel % 3), 127});
                }
            }
        }
    }
    return MidiPiece(std::move(events));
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
