// The interpreter, through the real main loop on the headless platform.
#include "data/text.h"
#include "engine/game.h"

#include <benchmark/benchmark.h>

namespace velto {
namespace {

/// One addition, one condition and one goto, after that many bytes of other script.
void ScriptLoop(benchmark::State& state)
{
    constexpr int TURNS = 1'000'000;

    std::string script = "goto turn\n";
    while (std::ssize(script) < state.range(0))
        script += "; a line that stands between the top of the script and the label\n";
    script += "@turn\nA+=1\n[A>0]{\ngoto turn\n}\n";

    Game game({.script = script, .interfacePictures = false, .paused = true});
    for ([[maybe_unused]] auto _ : state) {
        const int goal = game.Variable('A') + TURNS;
        game.RunUntil([&] { return game.Variable('A') >= goal; });
    }
    state.counters["turns"] = benchmark::Counter(game.Variable('A'), benchmark::Counter::kIsRate);
}
BENCHMARK(ScriptLoop)->Arg(0)->Arg(1 << 20)->UseRealTime()->Unit(benchmark::kMillisecond);

/// A jump to the next choice over that many voiced messages, with its save before and its rebuild after.
void JumpOverMessages(benchmark::State& state)
{
    std::string script = Windows;
    for (int i = 0; i < state.range(0); ++i)
        script +=
            Format("vo aka%04d msg2 あかり\n「これは%d番めの台詞で、ふつうの長さがあります」\nret\n", i, i);
    script += "X=1 def_sel はい select2 1";

    Game game({.script = script, .settings = "[Select]\nUnread=0\nJumpYesNo=0\n"});
    for ([[maybe_unused]] auto _ : state) {
        game.KeyDown(Shift(Key::Down));
        game.RunUntil([&] { return game.Variable('X') == 1 && game.IsWaiting(); });
        state.PauseTiming();
        game.Restart();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(JumpOverMessages)
    ->DenseRange(1000, 4000, 1000)
    ->Complexity(benchmark::oN)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace velto
