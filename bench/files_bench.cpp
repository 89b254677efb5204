// Every message asks for several files that are not there.
#include "data/file.h"
#include "support/game_folder.h"

#include <benchmark/benchmark.h>

namespace velto {
namespace {

void MissingFileAmongMany(benchmark::State& state)
{
    const GameFolder folder;
    for (int i = 0; i < state.range(0); ++i)
        folder.Write("WAV/voice" + std::to_string(i) + ".wav", "");
    for ([[maybe_unused]] auto turn : state)
        benchmark::DoNotOptimize(LooseFileExists("wav\\voice1-2.wav"));
}
BENCHMARK(MissingFileAmongMany)->Arg(1)->Arg(4000)->MinTime(1);

} // namespace
} // namespace velto
