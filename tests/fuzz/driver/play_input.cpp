/*
 * Translates between the fuzzer's raw bytes and a play of switches, script text and moves. Parse
 * makes a play of any bytes at all and Encode writes it back in the same layout. MutatePlay parses
 * the input, changes one part of the play and encodes it into the fuzzer's buffer, or leaves the
 * raw bytes to libFuzzer's own mutator.
 */
#include "data/text.h"
#include "fuzz/driver/target.h"

#include <cstring>
#include <random>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace velto::fuzz {
namespace {

constexpr std::string_view NUMBERS[] = {"-2147483648", "2147483647", "-2147483647", "1073741824", "65536",
                                        "32768",       "-32768",     "16384",       "2047",       "1024",
                                        "256",         "255",        "-1",          "-2",         "0",
                                        "1",           "2",          "3",           "4",          "10"};

/// Replaces the next number that is an argument or a value.
void ReplaceNumber(std::string& text, size_t from, std::string_view number)
{
    // A number counts only right after a space or "=", so the digits in a name like "bg1" stay.
    // From the start of "wait 60", the number "-1" gives "wait -1". Once nothing more is found,
    // npos ends the loop.
    for (size_t at = text.find_first_of(" =", from); at < text.size();
         at = text.find_first_of(" =", at + 1)) {
        const size_t length = std::strspn(&text[at + 1], "-0123456789.");
        if (length > 0) {
            text.replace(at + 1, length, number);
            return;
        }
    }
}

} // namespace

PlayInput PlayInput::Parse(ByteView input)
{
    if (input.empty())
        return {};
    const std::string_view rest = AsText(input.subspan(1));
    PlayInput play{input[0], std::string(rest.substr(0, rest.find('\0')))};
    // The 2 skips the switches and the zero. The bytes 4, 'a', 0, 5, 9 give the text "a" and one
    // move, deed 5 with detail 9. Without a zero the text takes everything and there are no moves;
    // a single byte left at the end is dropped.
    for (size_t at = play.text.size() + 2; at + 1 < input.size(); at += 2)
        play.moves.push_back({static_cast<Deed>(input[at] % static_cast<int>(Deed::Count)), input[at + 1]});
    return play;
}

// The text must not contain a zero, or Parse would end it there and read the rest as moves.
Bytes PlayInput::Encode() const
{
    Bytes input{switches};
    input.insert(input.end(), text.begin(), text.end());
    input.push_back(0);
    for (const Move move : moves)
        input.insert(input.end(), {static_cast<uint8_t>(move.deed), move.detail});
    return input;
}

GameSetup PlayInput::Setup() const
{
    GameSetup setup = SmallGame();
    // Switches of 3 or 7 choose the software path; 1 or 2 alone do not.
    setup.accelerated = !Has(SOFTWARE);
    if (Has(DEVELOPER))
        setup.switches = {"OpenDebugMode"};
    return setup;
}

size_t MutatePlay(std::span<uint8_t> room, size_t size, unsigned seed, const std::vector<std::string>& lines)
{
    std::mt19937 random(seed);
    // Divides by the number of items, so `lines` must not be empty.
    const auto any = [&](const auto& items) { return items[random() % std::size(items)]; };
    const auto anyByte = [&] { return static_cast<uint8_t>(random()); };

    PlayInput play = PlayInput::Parse(room.first(size));
    std::string& text = play.text;
    const size_t place = random() % (text.size() + 1);
    // On the first line rfind finds nothing, and npos + 1 wraps round to 0, its start.
    const size_t lineStart = text.rfind('\n', place) + 1;
    switch (random() % 12) {
    case 0:
    case 1:
    case 2: text.insert(lineStart, ToSjis(any(lines)) + "\n"); break;
    // Leaves the line break. On the last line the count comes out huge, and erase stops at the end
    // of the text.
    case 3: text.erase(lineStart, text.find('\n', lineStart) - lineStart); break;
    case 4:
    case 5: ReplaceNumber(text, place, any(NUMBERS)); break;
    case 6:
    case 7:
        // The deed may lie beyond Deed::Count here, since Parse brings it into range when the
        // input is read.
        play.moves.insert(play.moves.begin() + static_cast<ptrdiff_t>(random() % (play.moves.size() + 1)),
                          {static_cast<Deed>(anyByte()), anyByte()});
        break;
    case 8: play.switches = anyByte(); break;
    // Three times in twelve. It works on the bytes in `room`, which are still untouched because
    // Parse has copied what it took.
    default: return LLVMFuzzerMutate(room.data(), size, room.size());
    }

    Bytes changed = play.Encode();
    // The room is the most that libFuzzer allows. What does not fit is cut from the end, so moves
    // are lost before text, and Parse can read what is left.
    changed.resize(std::min(changed.size(), room.size()));
    std::ranges::copy(changed, room.begin());
    return changed.size();
}

} // namespace velto::fuzz
