/*
 * Drives the commands for script authors: opening an editor, copying the current place, jumping,
 * ignoring branches, altering the background and dropping files on the window. Apart from the
 * direct checks of the editor's arguments, each test runs a whole game on a headless desktop.
 * Answers and dialog input are queued in Desk and Dialogs before the key press that uses them, and
 * the effects are read afterwards from the same objects, the page or the pixels.
 */
#include "app/editor.h"
#include "app/main_form.h"
#include "authoring/script_writer.h"
#include "display/sprite.h"
#include "engine/game.h"
#include "script/script.h"
#include "settings/developer.h"
#include "settings/options.h"
#include "sound/channels.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using headless::Desk;
using testing::ElementsAre;
using testing::HasSubstr;

/// Waits in line 8, and then in lines 11, 14 and 17.
GameSetup DevelopersGame()
{
    return {.script = Windows + "A=1 bg1 room\n"
                                "vo NULL\n一つ目\nret\nvo NULL\n二つ目\nret\n"
                                "vo NULL\n三つ目\nret\nvo NULL\n四つ目\nret\nchange next",
            .scripts = {{"next", "\nvo NULL\n次の章\nret"}},
            .files = {{"cg/room.bmp", PlainBmp(0xFF0000)}},
            .switches = {"OpenDebugMode"}};
}

TEST(Editor, TheFileStaysOneArgumentWhateverItIsCalled)
{
    const struct {
        std::string pattern;
        std::string file;
        std::vector<std::string> arguments;
    } cases[] = {
        {"/j%d %s", "scr/_Open.scr", {"/j12", "scr/_Open.scr"}},
        {"", "a b.scr", {"a b.scr"}},
        {"  %s+%", "a\" ; rm %d.scr", {"a\" ; rm %d.scr+12"}},
        {"--title \"line %d\" \"%s\"", "a.scr", {"--title", "line 12", "a.scr"}},
        {"%行 %s"_sj, "+!ls.scr", {"12", "./+!ls.scr"}},
    };
    // The pattern is split before the file name goes in, so spaces, quotes and %d inside the name
    // stay as they are. A % without d or s gives the line number too, and swallows a two-byte
    // character after it whole. A name that starts with + gets ./ in front, so an editor cannot
    // take it for an option.
    for (const auto& [pattern, file, arguments] : cases)
        EXPECT_EQ(EditorArguments(pattern, file, 12), arguments) << pattern;
}

TEST(Developer, CommandsTellWhereTheStoryIs)
{
    Game game(DevelopersGame());
    Options.Editor = {"edit", "/game/", "+%d %s"};
    game.Press(Key::E, Key::D, Key::C);
    EXPECT_THAT(Desk.programs, ElementsAre(ElementsAre("edit", "+8", "/game/_Open.scr")));
    EXPECT_EQ(Desk.clipboard, "_Open (8)\r\n一つ目\r\n");
    ASSERT_TRUE(Dialogs.currentLine);
    EXPECT_EQ(Dialogs.currentLine->place, "_Open (8)");
    EXPECT_THAT(Dialogs.currentLine->lines, ElementsAre("一つ目"));
    EXPECT_EQ(Dialogs.currentLine->pictures[0], "room");

    SaveData.layers.name[LAYER_CHARA1] = "centre";
    SaveData.layers.name[LAYER_CHARA2] = "left";
    Desk.canOpenThings = false;
    game.Press(Key::P, Key::E);
    // The names come out by their place on the screen, not by layer number: LAYER_CHARA2 is
    // written first, then LAYER_CHARA1, then the empty third place.
    EXPECT_EQ(Desk.clipboard, "sp3_cf \"left\" \"centre\" \"\"\n");
    EXPECT_THAT(game.TakeBoxes(), ElementsAre("エディタを起動できません\nedit"));
}

TEST(Developer, JumpsGoToALineOrToTheNextScript)
{
    Game game(DevelopersGame());
    // Each press uses up one entry. A cancelled dialog, an empty text, zero and a negative number
    // are ignored in silence; trailing letters and a number too large for 32 bits are reported.
    Dialogs.jumps = {std::nullopt, "", "0", "-4", "12x", "99999999999"};
    while (!Dialogs.jumps.empty())
        game.Press(Key::J);
    EXPECT_THAT(game.TakeBoxes(), ElementsAre(HasSubstr("'12x'"), HasSubstr("'99999999999'")));
    EXPECT_THAT(game.Page(), HasSubstr("一つ目"));

    Options.Select.Unread = false;
    Dialogs.jumps = {" 13"};
    game.Press(Key::J);
    EXPECT_THAT(game.Page(), HasSubstr("三つ目"));
    game.Press(Key::N);
    EXPECT_THAT(game.Page(), HasSubstr("次の章"));
}

TEST(Developer, IgnoringBranchesNeedsTheArchiveAndEndsAtTheTitle)
{
    Game game(DevelopersGame());
    game.ChooseFromPopup("分岐無視");
    EXPECT_TRUE(IgnoreBranches && AutoSelect && MainForm->CmDebugSelect.Checked);

    Desk.answers = {true};
    game.Press(Key::T);
    game.TakeBoxes();
    EXPECT_FALSE(IgnoreBranches || AutoSelect || MainForm->CmDebugSelect.Checked);

    // Without the archive the menu item must leave both switches off.
    std::filesystem::remove(game.Folder().Path() / "scr.chs");
    game.Choose("分岐無視");
    EXPECT_FALSE(IgnoreBranches || AutoSelect);
}

TEST(Developer, TheBackgroundCanBeHiddenOrMadeNegative)
{
    Game game(DevelopersGame());
    game.Press(Key::B);
    EXPECT_EQ(game.Pixel({10, 10}), 0U);
    game.Press(Key::B, Key::V);
    // The room is pure red, whose grey value is about 0.299 * 255 = 76, so its negative is 179 in
    // each channel.
    EXPECT_EQ(game.Pixel({10, 10}), 0x010101U * (255 - 76));
}

TEST(Drop, TheLastScriptTakesOverAndKeepsTheState)
{
    const GameFolder elsewhere;
    elsewhere.Write("first.scr", authoring::MakeScript("B=1\n"));
    // The second byte of this name in Shift-JIS is a backslash, so a path cut byte by byte would
    // lose the name. B becomes 2 only if A is still 1 from the running game.
    elsewhere.Write("表.SCR", authoring::MakeScript("B=A+1\n"));
    elsewhere.Write("notes.txt", "");
    Game game(DevelopersGame());

    game.Drop({elsewhere.Path() / "notes.txt", elsewhere.Path() / "gone.scr"});
    EXPECT_THAT(game.TakeErrors(), ElementsAre("オープンできません"));
    EXPECT_THAT(game.Page(), HasSubstr("一つ目"));

    game.Drop({elsewhere.Path() / "first.scr", elsewhere.Path() / "表.SCR"});
    EXPECT_EQ(game.Variable('B'), 2);
    EXPECT_EQ(SaveData.scriptName.View(), "表"_sj);
    EXPECT_EQ(game.Pixel({10, 10}), 0U);

    Desk.answers = {true};
    game.Press(Key::T);
    game.TakeBoxes();
    EXPECT_EQ(SaveData.scriptName.View(), "_Open");
}

TEST(Drop, PicturesAreShownAndSoundsPlayed)
{
    const GameFolder elsewhere;
    elsewhere.Write("sketch.BMP", PlainBmp(0x00FF00, {20, 20}));
    elsewhere.Write("take.wav", ToneWave(2000));
    Game game(DevelopersGame());
    game.Drop({elsewhere.Path() / "sketch.BMP", elsewhere.Path() / "take.wav"});
    EXPECT_EQ(game.Pixel({10, 10}), 0x00FF00U);
    EXPECT_TRUE(SoundChannels[SOUND_CH_VOICE]->IsPlaying());
}

} // namespace
} // namespace velto
