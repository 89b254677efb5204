// What each file in targets/ defines, and what the targets share.
#pragma once

#include "fuzz/play/small_game.h"

namespace velto::fuzz {

/// Sound inputs to start from.
std::vector<Bytes> Seeds();

/// Feeds one input to the engine. What is wrong ends the process.
void Try(ByteView input);

/// Ends the process unless it holds.
void Require(bool condition, std::string_view what);

/// The game's folder for a target that starts no game. It has the test keys. Each call forgets the boxes
/// shown so far.
const GameFolder& Folder();

/// The input of a target that plays: a byte of switches, a text, a zero, and two bytes for each move.
struct PlayInput {
    static PlayInput Parse(ByteView input);
    Bytes Encode() const;

    /// SmallGame, on the drawing path and in the mode that the switches name.
    GameSetup Setup() const;

    enum Switch : uint8_t {
        SOFTWARE = 3, ///< Both bits, since that path is much slower.
        DEVELOPER = 4,
        FIRST_VARIANT = 8, ///< Each target has its own use for these two.
        SECOND_VARIANT = 16,
    };
    bool Has(Switch which) const { return (switches & which) == which; }

    uint8_t switches = 0;
    std::string text;
    std::vector<Move> moves;
};

/// A libFuzzer mutator for a PlayInput with lines of text. Beside libFuzzer's own changes it puts in one of
/// `lines`, takes a line out, makes a number extreme, or adds a move.
size_t MutatePlay(std::span<uint8_t> room, size_t size, unsigned seed, const std::vector<std::string>& lines);

} // namespace velto::fuzz
