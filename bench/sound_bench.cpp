// Starting long music must fit into a frame of 16 ms, and so must each later step. Mixing must cost next to
// nothing.
#include "authoring/wave_writer.h"
#include "platform/mixer.h"
#include "sound/channels.h"
#include "sound/sound_device.h"
#include "sound/vorbis.h"
#include "support/game_folder.h"
#include "support/tones.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace velto {
namespace {

constexpr int PIECE_SECONDS = 300;

/// With noise in it, so that it packs no better than real music.
const Bytes& FiveMinutesOfVorbis()
{
    // Encoded on the first call and kept, so that both music benchmarks share one file. Callers
    // ask for it ahead of their loops, outside the timing.
    static const Bytes file = [] {
        authoring::Pcm piece = Tone(440, PIECE_SECONDS);
        std::minstd_rand random;
        for (int16_t& sample : piece.samples)
            sample = static_cast<int16_t>(sample + random() % 4000);
        return WriteVorbisWave(piece);
    }();
    return file;
}

// Sets up the global decoder, device and channels over a folder with a single sound. As they are
// global, only one of these may exist at a time.
struct SoundSystem {
    explicit SoundSystem(const Bytes& file)
    {
        folder.Write("wav/piece.wav", file);
        Vorbis = std::make_unique<CVorbis>();
        Vorbis->Open();
        Sound = std::make_unique<CDS>();
        Sound->Create();
        CreateSoundChannels();
    }

    ~SoundSystem()
    {
        // The reverse of making them: the channels go before the device.
        DeleteSoundChannels();
        Sound.reset();
    }

    GameFolder folder;
    const std::string path = SoundPath("piece");
};

void StartFiveMinutesOfMusic(benchmark::State& state)
{
    const SoundSystem system(FiveMinutesOfVorbis());
    for (auto _ : state) {
        // Empties the channel, so that each turn loads anew; its cost is timed too.
        SoundChannels[SOUND_CH_BGM]->Release();
        if (!SoundChannels[SOUND_CH_BGM]->LoadStream(system.path))
            state.SkipWithError("The piece did not load");
    }
    state.counters["file_MB"] = static_cast<double>(FiveMinutesOfVorbis().size()) / 1e6;
}
BENCHMARK(StartFiveMinutesOfMusic)->Unit(benchmark::kMillisecond);

void DecodeStepOfMusic(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const SoundSystem system(FiveMinutesOfVorbis());
    PlayMusic(system.path, true);
    std::chrono::duration<double, std::milli> slowest{};
    for (auto _ : state) {
        const auto start = Clock::now();
        SoundChannels[SOUND_CH_BGM]->Update(true);
        // The average would hide a single step that overruns its frame, so the worst one is kept.
        slowest = std::max<decltype(slowest)>(slowest, Clock::now() - start);
    }
    state.counters["slowest_ms"] = slowest.count();
}
// A fixed count, 299, in place of one chosen by the library, so the steps stay fewer than the
// piece has seconds.
BENCHMARK(DecodeStepOfMusic)->Iterations(PIECE_SECONDS - 1)->Unit(benchmark::kMillisecond);

/// A millisecond here is 0.1 % of a core.
void MixOneSecond(benchmark::State& state)
{
    const SoundSystem system(WriteWave(Tone(440, 2, static_cast<int>(state.range(1)))));
    // With 0 sounds the mixer runs alone, as a base for the others.
    for (int channel = 0; channel < state.range(0); ++channel)
        PlaySound(channel, system.path, 100, true);
    // Two values per step of the rate: 88200 if it is 44100.
    std::vector<int16_t> second(2 * size_t{platform::MIX_FORMAT.rate});
    for (auto _ : state) {
        platform::MixSound(second);
        benchmark::DoNotOptimize(second.data());
    }
}
BENCHMARK(MixOneSecond)
    ->ArgNames({"sounds", "rate"})
    ->Args({0, 44100})
    ->Args({1, 44100})
    ->Args({1, 22050})
    ->Args({4, 44100})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto
