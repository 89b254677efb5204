/*
 * Reads a score's notation and turns it into MIDI messages in the order of their times. ReadLine
 * gathers titles, chords and parts line by line, and only then does PlayPart write out each part
 * against the chords, since these decide how many bars there are. The order of lines matters: the
 * tempo must precede the loop, and a part must precede its bars. Each part plays on the channel of
 * its number.
 */
#include "score.h"

#include "data/text.h"
#include "sources.h"

#include <array>
#include <sstream>

namespace velto::sample {
namespace {

constexpr uint8_t PAN_CONTROL = 10;
constexpr uint8_t REVERB_CONTROL = 91;
constexpr uint8_t REVERB_LEVEL = 90;

using Bar = std::vector<std::string>;

// The bars start over when there are fewer of them than chords, so each part needs at least one.
struct Part {
    int program = 0;
    int velocity = 0;
    int pan = 0;
    bool pedal = false; ///< Each note rings to the end of its bar.
    std::vector<Bar> bars;
};

// There is one entry in chords for each bar of the piece, and only the first word of it is used.
struct Sheet {
    double barLength = 0;
    std::vector<Bar> chords;
    std::vector<Part> parts;
};

void AppendBars(std::vector<Bar>& bars, std::string_view line)
{
    // Each word is a step, and the steps of a bar share its length evenly.
    for (const std::string_view text : Split(line, '|')) {
        std::istringstream words{std::string(text)};
        Bar& bar = bars.emplace_back();
        for (std::string word; words >> word;)
            bar.push_back(word);
    }
}

/// Takes a letter and any sharp off the front of `name`, and answers its semitones above C.
int TakePitchClass(std::string_view& name)
{
    // A letter's position in the string is its distance from C, with spaces for the black keys: F
    // is at 5, so "F#" gives 6.
    const size_t semitones = std::string_view("C D EF G A B").find(name.at(0));
    if (semitones == std::string_view::npos)
        throw std::runtime_error("not a note: " + std::string(name));
    const int sharp = name.substr(1).starts_with('#') ? 1 : 0;
    name.remove_prefix(1 + sharp);
    return static_cast<int>(semitones) + sharp;
}

/// Tone 0 is the bass and tone 1 the root, and the others are spread out above it as a left hand would.
int ChordTone(std::string_view chord, size_t tone)
{
    static const std::map<std::string_view, std::array<int, 7>> VOICINGS = {
        {"", {-12, 0, 7, 12, 16, 19, 24}},    {"m", {-12, 0, 7, 12, 15, 19, 24}},
        {"M7", {-12, 0, 7, 11, 16, 19, 23}},  {"m7", {-12, 0, 7, 10, 15, 19, 22}},
        {"sus", {-12, 0, 7, 12, 17, 19, 24}},
    };
    constexpr int LOWEST_ROOT = 43; // G2
    // Puts the root between 43 and 54. For "Am", A is 9 and the root 45, so tone 4 is 45 + 15 =
    // 60. Taking off the letter leaves "m" to look up; an unknown kind of chord or a tone above 6
    // throws.
    const int root = LOWEST_ROOT + (TakePitchClass(chord) + 12 - LOWEST_ROOT % 12) % 12;
    return root + VOICINGS.at(chord).at(tone);
}

uint8_t KeyOf(std::string_view note, std::string_view chord)
{
    // A leading digit means a tone of the current chord; otherwise it is a note with its octave,
    // so "C4" gives 0 + 12 * 5 = 60.
    if (IsDigit(note.at(0)))
        return static_cast<uint8_t>(ChordTone(chord, static_cast<size_t>(ParseInt(note))));
    const int pitchClass = TakePitchClass(note);
    return static_cast<uint8_t>(pitchClass + 12 * (ParseInt(note) + 1));
}

void PlayPart(const Sheet& sheet, uint8_t channel, std::vector<MusicEvent>& events)
{
    const Part& part = sheet.parts[channel];
    // The channel has only the low four bits, which limits a score to sixteen parts.
    const auto status = [=](uint8_t kind) { return static_cast<uint8_t>(kind | channel); };
    events.push_back({0, {status(MIDI_PROGRAM), static_cast<uint8_t>(part.program)}});
    events.push_back({0, {status(MIDI_CONTROL), PAN_CONTROL, static_cast<uint8_t>(part.pan)}});
    events.push_back({0, {status(MIDI_CONTROL), REVERB_CONTROL, REVERB_LEVEL}});

    // Keys that have been started and not yet ended.
    std::vector<uint8_t> sounding;
    const auto release = [&](double time) {
        for (const uint8_t key : sounding)
            events.push_back({time, {status(MIDI_NOTE_ON), key, 0}});
        sounding.clear();
    };
    for (size_t number = 0; number < sheet.chords.size(); ++number) {
        const Bar& bar = part.bars.at(number % part.bars.size());
        for (size_t step = 0; step < bar.size(); ++step) {
            const double place = static_cast<double>(step) / static_cast<double>(bar.size());
            // With bars of 2 seconds, the second of four steps in the third bar falls at (2 +
            // 0.25) * 2 = 4.5 seconds.
            const double time = (static_cast<double>(number) + place) * sheet.barLength;
            // Holds what is sounding, so it must come before the release. At the start of a bar it
            // even carries pedalled notes over.
            if (bar[step] == "-")
                continue;
            if (!part.pedal || step == 0)
                release(time);
            // A rest: it has ended the notes before it, except within a pedalled bar, but starts
            // none.
            if (bar[step] == ".")
                continue;
            // The first step of a bar is stressed: 80 there becomes 72 on the others.
            const auto velocity = static_cast<uint8_t>(step == 0 ? part.velocity : part.velocity * 9 / 10);
            for (const std::string_view note : Split(bar[step], '+')) {
                sounding.push_back(KeyOf(note, sheet.chords[number].at(0)));
                events.push_back({time, {status(MIDI_NOTE_ON), sounding.back(), velocity}});
            }
        }
    }
    // Ends the last notes where the piece ends, so none is left hanging.
    release(static_cast<double>(sheet.chords.size()) * sheet.barLength);
}

void ReadLine(const std::string& line, Score& score, Sheet& sheet)
{
    const auto [word, rest] = SplitFirstWord(line);
    std::istringstream numbers(rest);
    if (word == "title") {
        score.title = rest;
    } else if (word == "english") {
        score.english = rest;
    } else if (word == "tempo") {
        double perMinute = 1;
        double perBar = 0;
        numbers >> perMinute >> perBar;
        // Four beats at 120 a minute make a bar of 2 seconds.
        sheet.barLength = perBar * 60 / perMinute;
    } else if (word == "loop") {
        // Bars count from 1, so with such bars "loop 3" starts at 4 seconds.
        score.loopStart = (ParseInt(rest) - 1) * sheet.barLength;
    } else if (word == "chords") {
        AppendBars(sheet.chords, rest);
    } else if (word == "part" || word == "pedal") {
        Part& part = sheet.parts.emplace_back();
        numbers >> part.program >> part.velocity >> part.pan;
        part.pedal = word == "pedal";
    } else {
        // The whole line is passed on, since its first word is already a step. Before the first
        // part the index wraps round and at() throws.
        AppendBars(sheet.parts.at(sheet.parts.size() - 1).bars, line);
    }
}

} // namespace

Score ReadScore(const std::string& name)
{
    Score score;
    Sheet sheet;
    for (const std::string& line : ReadSourceLines("scores/" + name + ".txt"))
        ReadLine(line, score, sheet);

    score.length = static_cast<double>(sheet.chords.size()) * sheet.barLength;
    for (size_t channel = 0; channel < sheet.parts.size(); ++channel)
        PlayPart(sheet, static_cast<uint8_t>(channel), score.events);
    // Must be stable: at equal times a key's release has to stay ahead of its next start, and the
    // program ahead of the first notes.
    std::ranges::stable_sort(score.events, {}, &MusicEvent::time);
    return score;
}

} // namespace velto::sample
