/*
 * Checks that a save cut off at a random moment leaves a slot that loads. A forked child saves
 * without end until SIGKILL stops it. The parent then loads the slot, whose two numbers must agree
 * and must not have gone back.
 */
#include "engine/game.h"
#include "savedata/save_file.h"
#include "script/script.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace velto {
namespace {

constexpr int SLOT = 1;

/// A number at each end of the file, so that a mixture of two saves would show.
[[noreturn]] void SaveForEver()
{
    do {
        SaveData.SetVariable('A', SaveData.Variable('A') + 1);
        SaveData.WindowDefs[WINDOW_NOVEL].pictureDx = SaveData.Variable('A');
    } while (Script->SaveGame(SLOT));
    _exit(1);
}

TEST(KilledWhileSaving, AlwaysLeavesASaveThatLoads)
{
    constexpr int MIN_KILLS = 100;
    constexpr int MIN_KILLS_IN_MID_WRITE = 3;
    constexpr int MAX_KILLS = 1000;

    Game game(Windows + "vo \"\" 文 ret");
    ASSERT_TRUE(Script->SaveGame(SLOT));
    std::mt19937 random(1);
    const std::filesystem::path unfinished = game.Folder().Path() / (SaveFileName(SLOT) + ".new");
    // Counted on even rounds alone: remove() tells whether the unfinished file was there.
    int inMidWrite = 0;

    // The last condition waits for a child's save to get through, since the parent never raises
    // the variable itself.
    for (int kills = 0; kills < MIN_KILLS || inMidWrite < MIN_KILLS_IN_MID_WRITE || game.Variable('A') == 0;
         ++kills) {
        ASSERT_LT(kills, MAX_KILLS) << "The kills do not meet the writing";
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0)
            SaveForEver();
        // The range widens with the kills, from under 10 ms at first to under 60 ms at the
        // hundredth, so slow machines also reach the writing.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (10'000 + 500 * kills)));
        kill(saver, SIGKILL);
        int status = 0;
        waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "The saving failed by itself";

        // Every other time the next saver finds what this one left.
        if (kills % 2 == 0)
            inMidWrite += std::filesystem::remove(unfinished);

        // Must be read before LoadGame replaces it. The next child inherits the loaded value and
        // counts on from there.
        const int before = game.Variable('A');
        ASSERT_TRUE(Script->LoadGame(SLOT, false));
        ASSERT_GE(game.Variable('A'), before);
        ASSERT_EQ(+SaveData.WindowDefs[WINDOW_NOVEL].pictureDx, game.Variable('A'));
    }
}

} // namespace
} // namespace velto
