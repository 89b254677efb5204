// The real program as a citizen of the desktop.
#include "playthrough/player/player.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using testing::HasSubstr;

// Shows one picture and waits. It ends in a line break, so that tests can append what comes after
// the first Return.
const std::string AtTheCape = "window 0 0 558 1024 210 64 46 31 4 _Window 0 0\nbg1 bg_cape\nret\n";

// Both ways of drawing run on the same copy, one after the other, each with a Player that is gone
// before the next starts.
TEST(Program, GoesToFullScreenAndBack)
{
    const VirtualDesktop desktop;
    const SampleCopy game;
    game.ReplaceTopScript(AtTheCape);
    for (const Drawing drawing : {Drawing::OpenGL, Drawing::Software}) {
        Player player(desktop, game, drawing);
        player.ExpectStatement("ret");
        player.ExpectPicture("bg_cape");
        // Only the size is kept for comparison, as the window may come back at another place.
        const QSize windowed = desktop.ActiveWindow().area.size();

        player.Press("alt+Return");
        player.Expect("full screen", [&] { return desktop.ActiveWindow().area == desktop.Screen(); });
        // Compares a single pixel, since the centre of the picture stays in the centre of the
        // screen however much it is enlarged. The tolerance is for colours blended in scaling.
        player.Expect("the picture in the middle of the screen", [&] {
            constexpr int SCALING_ERROR = 12;
            const QRect centre(desktop.Screen().center(), QSize(1, 1));
            const QImage picture = SampleCopy::Picture("bg_cape");
            return LargestDifference(desktop.Capture(centre),
                                     picture.copy({picture.rect().center(), QSize(1, 1)})) <= SCALING_ERROR;
        });
        player.Press("alt+Return");
        player.Expect("the window", [&] { return desktop.ActiveWindow().area.size() == windowed; });
        player.ExpectPicture("bg_cape");
        EXPECT_EQ(player.Where().keyword, "ret");
    }
}

TEST(Program, LetsOnlyOneInstanceRunAndWritesItsSettingsOnAConfirmedQuit)
{
    const VirtualDesktop desktop;
    const SampleCopy game;
    Player player(desktop, game, Drawing::Software);
    player.ExpectPicture("_MnBack");
    // The title is on show by now, so the first instance is surely running when the second starts
    // and has to give up with exit code 1.
    EXPECT_EQ(Process({game.Program()}).Wait(), 1);

    player.Press("x");
    player.ExpectDialog("確認");
    player.CloseDialog("Return"); // No is the default.
    // A refused quit must leave the setting unwritten; it appears only after the confirmed one
    // below.
    EXPECT_EQ(game.Setting("Display", "Window"), "");
    player.Press("x");
    player.ConfirmQuit();
    EXPECT_EQ(game.Setting("Display", "Window"), "1");
}

TEST(Program, ShowsTheDebugFormForAnUnknownKeywordAndGoesOn)
{
    const VirtualDesktop desktop;
    const SampleCopy game;
    // The unknown keyword stands behind the first wait, so the picture before it proves that the
    // script ran up to there.
    game.ReplaceTopScript(AtTheCape + "abracadabra\nbg1 bg_room\nret\n");
    Player player(desktop, game, Drawing::Software);
    player.ExpectPicture("bg_cape");
    player.Press("Return");
    player.ExpectDialog("デバッグ");
    // The script stays at the faulty statement while the form is open, and closing the form goes
    // on with the next line.
    EXPECT_EQ(player.Where().keyword, "abracadabra");
    player.CloseDialog("Escape");
    player.ExpectPicture("bg_room");
}

TEST(Program, KeepsTheWaitIconTwinklingAndHearsAKeyWhileItDozes)
{
    // The strip below the message, so that nothing else on the screen can pass for a twinkle.
    constexpr QRect ICON_BAR{0, 725, 1024, 40};
    constexpr int TWINKLES_UNTIL_WELL_AT_REST = 6;

    const VirtualDesktop desktop;
    const SampleCopy game;
    game.ReplaceTopScript(AtTheCape + "bg1 bg_room\nret\n");
    Player player(desktop, game, Drawing::Software);
    player.ExpectPicture("bg_cape");
    // Waits for the changes one by one, without any input, so that the key afterwards meets a
    // program that has been idle for a while.
    for (int i = 0; i < TWINKLES_UNTIL_WELL_AT_REST; ++i)
        player.ExpectChange("the wait icon to twinkle", ICON_BAR);
    player.Press("Return");
    player.ExpectPicture("bg_room");
}

TEST(Program, SaysSoWhenThereIsNoDisplay)
{
    const SampleCopy game;
    const QTemporaryDir locks;
    // Without these variables neither X11, Wayland nor a chosen Qt platform is left. The runtime
    // folder is an empty one, so nothing of the session that runs the tests is found there. Exit
    // code 2 tells this failure from the 1 of a second instance.
    Process program({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM",
                     "XDG_RUNTIME_DIR=" + locks.path().toStdString(), game.Program()});
    EXPECT_EQ(program.Wait(), 2);
    EXPECT_THAT(program.Output(), HasSubstr("there is no display"));
}

TEST(Program, PlaysMoviesAndMidiOnceInstalled)
{
    const QTemporaryDir prefix;
    // DESTDIR is removed because CMake would put it in front of the prefix, and the files would
    // land elsewhere.
    Process install({"env", "-u", "DESTDIR", VELTO_CMAKE, "--install", VELTO_BUILD_FOLDER, "--prefix",
                     prefix.path().toStdString()});
    // Ends the test here, as all that follows needs the installed program.
    ASSERT_EQ(install.Wait(), 0) << install.Output();

    const VirtualDesktop desktop;
    const SampleCopy game(prefix.filePath("bin/velto").toStdString());
    game.ReplaceTopScript(AtTheCape + "movie opening\nkey\nmidi lullaby\nret\n");
    Player player(desktop, game, Drawing::Software);
    player.ExpectPicture("bg_cape");
    Recording& speakers = player.Speakers();
    // Silence up to here means that any sound after the Return belongs to the movie.
    EXPECT_FALSE(speakers.HoldsAnything());

    player.ExpectChange("the movie's picture", {300, 200, 400, 300}, [&] { player.Press("Return"); });
    player.Expect("the movie's sound", [&] { return speakers.HoldsAnything(); });
    // Nothing is pressed during the movie, so this statement is reached only when it ends by
    // itself.
    player.ExpectStatement("key");
    // The movie's sound has to fade from the recording's end before the restart, or its rest would
    // pass for the music box.
    player.Expect("silence", [&] { return speakers.EndsInSilence(); });

    speakers.Restart();
    player.Press("Return");
    player.Expect("the music box", [&] { return speakers.HoldsAnything(); });
    player.Press("x");
    player.ConfirmQuit();
}

} // namespace
} // namespace velto
