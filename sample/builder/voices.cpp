// The characters speak in a sing-song of vowels that follows the rhythm of their lines.
#include "assets.h"
#include "sound.h"
#include "sources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace velto::sample {
namespace {

constexpr double PI = std::numbers::pi;

struct Speaker {
    double pitch;        ///< In hertz.
    double moraLength;   ///< In seconds.
    double formantScale; ///< Higher for a smaller mouth.
};

constexpr Speaker HINATA{330, 0.088, 1.15};
constexpr Speaker SUI{440, 0.104, 1.3};

struct Vowel {
    std::string_view kana;
    std::array<double, 2> formants;
};

// The first five entries must stay the five vowels: AppendMorae picks from them for a kanji with
// `% 5`, which keeps the last entry, ん, out.
constexpr std::array<Vowel, 6> VOWELS{{
    {"あかさたなはまやらわがざだばぱぁゃアカサタナハマヤラワガザダバパァャ", {800, 1250}},
    {"いきしちにひみりぎじぢびぴぃイキシチニヒミリギジビピィ", {320, 2400}},
    {"うくすつぬふむゆるぐずづぶぷぅゅウクスツヌフムユルグズブプュ", {360, 1350}},
    {"えけせてねへめれげぜでべぺぇエケセテネヘメレゲゼデベペェ", {500, 2000}},
    {"おこそとのほもよろをごぞどぼぽぉょオコソトノホモヨロゴゾドボポォョ", {500, 880}},
    {"んン", {250, 400}},
}};
constexpr std::string_view PAUSES = "、。！？…―っッ";
constexpr std::string_view UNSPOKEN = "「」『』（）　●";

struct Mora {
    const Vowel* vowel = nullptr; ///< None for a pause.
    int semitones = 0;
};

// A lead byte of UTF-8 never occurs inside a character, so a match can't straddle two of them.
bool Holds(std::string_view characters, std::string_view character)
{
    return characters.find(character) != std::string_view::npos;
}

// `character` must be three bytes long. Its last byte picks the note, so the same text is sung the
// same way each time: あ ends in 130, and 130 % 8 = 2 gives 4 semitones.
void AppendMorae(std::vector<Mora>& morae, std::string_view character)
{
    constexpr std::array TUNE{0, 2, 4, 2, 0, 4, 7, -3};
    const auto code = static_cast<size_t>(static_cast<unsigned char>(character[2]));
    const int semitones = TUNE.at(code % TUNE.size());
    const auto vowel = std::ranges::find_if(VOWELS, [&](const Vowel& v) { return Holds(v.kana, character); });

    if (Holds(PAUSES, character)) {
        // A question raises the mora before it to 9 semitones, and then pauses like the other
        // marks.
        if (character == "？" && !morae.empty())
            morae.back().semitones = 9;
        morae.emplace_back();
    } else if (character == "ー" && !morae.empty()) {
        // The long mark repeats the mora before it, pitch included, so the vowel is held.
        morae.push_back(morae.back());
    } else if (vowel != VOWELS.end()) {
        morae.push_back({&*vowel, semitones});
    } else if (!Holds(UNSPOKEN, character)) {
        // The reading of a kanji is not known, but most have two morae.
        morae.push_back({&VOWELS.at(code % 5), semitones});
        morae.push_back({&VOWELS.at(code / 5 % 5), semitones + 2});
    }
}

/// Every Japanese character takes three bytes of UTF-8. Anything shorter is markup.
std::vector<Mora> ReadAloud(std::string_view text)
{
    std::vector<Mora> morae;
    // Going byte by byte is enough, as the later bytes of a character fail the test for a lead
    // byte. The bound guarantees three bytes for `substr`.
    for (size_t i = 0; i + 3 <= text.size(); ++i) {
        if ((text[i] & 0xF0) == 0xE0)
            AppendMorae(morae, text.substr(i, 3));
    }
    return morae;
}

/// How strongly the mouth, shaped for `vowel`, lets a frequency through.
double Resonance(const Speaker& speaker, const Vowel& vowel, double frequency)
{
    double strength = 0.04;
    // Each formant adds 1 at its centre and half of that 170 Hz away. HINATA's first formant for あ
    // lies at 800 * 1.15 = 920 Hz.
    for (const double formant : vowel.formants)
        strength += 1 / (1 + std::pow((frequency - formant * speaker.formantScale) / 170, 2));
    return strength;
}

// Fills `samples` with one mora. The mora must have a vowel, so MakeVoice leaves pauses out.
void Sing(const Speaker& speaker, const Mora& mora, std::span<float> samples)
{
    constexpr int HARMONICS = 9;
    const double pitch = speaker.pitch * std::exp2(mora.semitones / 12.0);
    std::array<double, HARMONICS> strengths{};
    for (int harmonic = 1; harmonic <= HARMONICS; ++harmonic)
        strengths.at(harmonic - 1) = Resonance(speaker, *mora.vowel, pitch * harmonic) / harmonic;
    strengths[0] += 0.3;

    double phase = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double progress = static_cast<double>(i) / static_cast<double>(samples.size());
        const double arch = std::sin(PI * progress);
        // The pitch glides from 0.96 up to 1.01 and back. Adding up the phase step by step keeps
        // the wave free of jumps while the pitch changes.
        phase += 2 * PI * pitch * (0.96 + 0.05 * arch) / Sound::RATE;

        const std::complex<double> turn = std::polar(1.0, phase);
        std::complex<double> harmonic = 1;
        double sum = 0;
        for (const double strength : strengths) {
            // Each multiplication by `turn` adds the phase once more, so the imaginary part runs
            // through the sines of the harmonics with a single `polar` per sample.
            harmonic *= turn;
            sum += strength * harmonic.imag();
        }
        // The arch starts at zero and sinks back towards it, so morae join without clicks.
        samples[i] = static_cast<float>(sum * arch * (1.3 - progress));
    }
}

Bytes MakeVoice(const Speaker& speaker, std::string_view text)
{
    const size_t length = Sound::FramesIn(speaker.moraLength);
    Sound voice;
    for (const Mora& mora : ReadAloud(text)) {
        // The new stretch is zero, which is already right for a pause. A mora of HINATA takes 3880
        // frames.
        voice.samples.resize(voice.samples.size() + length);
        if (mora.vowel != nullptr)
            Sing(speaker, mora, std::span(voice.samples).last(length));
    }
    return authoring::WriteWave(voice.ToPcm(0.5F));
}

/// What each voice says: in a script, the Japanese lines between its command and the next one.
std::map<std::string, std::string> CollectLines()
{
    std::map<std::string, std::string> lines;
    // Lines found in the scripts are appended to these, so a voice named in both places says both.
    for (const std::string& line : ReadSourceLines("voices.txt"))
        lines.insert(SplitFirstWord(line));

    for (const auto& script : ListSources("scripts", ".scr")) {
        std::string voice;
        for (const std::string& line : ReadSourceLines(script)) {
            const auto [word, rest] = SplitFirstWord(line);
            if (word == "vo")
                voice = rest == "\"\"" ? "" : rest;
            else if (!voice.empty() && (line[0] & 0x80) != 0)
                lines[voice] += line;
        }
    }
    return lines;
}

} // namespace

void AddVoices(Assets& assets)
{
    for (const auto& [name, text] : CollectLines()) {
        const Speaker speaker = name.starts_with("sui") || name.starts_with("pri") ? SUI : HINATA;
        // The text is copied, because the map it comes from is gone once the loop ends.
        assets.push_back({name + ".wav", [speaker, line = text] { return MakeVoice(speaker, line); }});
    }
}

} // namespace velto::sample
