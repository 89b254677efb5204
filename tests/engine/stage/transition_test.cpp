/*
 * Measures how pictures change on the stage: how many frames a transition takes, what it shows on
 * the way and what it leaves behind. The command under test usually stands between < and >, and a
 * speed, mode or input set before or during it decides its course. The later tests cover sweeps
 * that follow a rule picture, and check that long effects stop on a return to the title and on
 * quitting.
 */
#include "engine/stage/stage_game.h"

#include "data/file.h"
#include "script/shell.h"
#include "settings/developer.h"
#include "settings/options.h"

namespace velto {
namespace {

using testing::ElementsAre;

TEST(Transition, EachKindTakesItsFramesAndEndsInItsState)
{
    // A fade covers 256 levels and draws both ends, so a step of 16 takes 256 / 16 + 1 = 17 frames
    // and a step of 64 takes 5. FADE_IN2 uses a quarter of the step: 256 / 4 + 1 = 65 frames, or
    // 17 at the higher speed.
    const struct {
        const char* word;
        int framesAtStep16;
        int framesAtStep64;
        const char* scene;
        uint32_t pixel; // Of the character, who was green.
    } cases[] = {
        {"FADE_SET", 0, 0, "0:4080C0@0,0 16:C80000@450,0", RED},
        {"FADE_NONE", 1, 1, "0:4080C0@0,0 16:C80000@450,0", RED},
        {"FADE_OUT", 17, 5, "0:4080C0@0,0", ROOM},
        {"FADE_STOP", 1, 1, "0:4080C0@0,0 16:C80000@450,0", ROOM},
        {"FADE_IN", 17, 5, "0:4080C0@0,0 16:C80000@450,0", RED},
        {"FADE_IN2", 65, 17, "0:4080C0@0,0 16:C80000@450,0", RED},
        {"MOSAIC_OUT", 17, 5, "0:4080C0@0,0 16:C80000@450,0", RED},
        {"MOSAIC_IN", 17, 5, "0:4080C0@0,0 16:C80000@450,0", RED},
        {"SCROLL_LEFT_OUT", 27, 7, "0:4080C0@0,0", ROOM},
        {"SCROLL_RIGHT_OUT", 8, 2, "0:4080C0@0,0", ROOM},
        {"FADE_CROSS", 17, 5, "0:4080C0@0,0 16:C80000@450,0", RED},
    };
    for (const auto& c : cases) {
        for (const bool fast : {false, true}) {
            SCOPED_TRACE(Format("%s, fast %d", c.word, fast));
            StageGame game(Format("bg1 room  sp1 green <sp 1 red %s>", c.word));
            // Speed -4 gives the step of 16 and -1 the step of 64. It has to be set before
            // CountFrames, which starts the script.
            Options.Effect.Speed = fast ? -1 : -4;
            EXPECT_EQ(game.CountFrames(), fast ? c.framesAtStep64 : c.framesAtStep16);
            EXPECT_EQ(SceneText(), c.scene);
            // This point lies inside the character. FADE_STOP leaves the red sprite in its slot
            // but fully transparent, so the room is seen here.
            EXPECT_EQ(game.Pixel({CENTRE + 20, 20}), c.pixel);
            // The record must lose its name exactly when the sprite loses its picture.
            EXPECT_EQ(Record(LAYER_CHARA1).name.empty(), !LayerSprite(LAYER_CHARA1).IsValid());
        }
    }
}

TEST(Transition, TheWholeSceneFadesByBrightnessAndCharactersByAlpha)
{
    // -1 stands for a layer without a picture, and cannot be mistaken for a level.
    const auto brightness = [] { return LayerSprite(0).IsValid() ? LayerSprite(0).GetBrightness() : -1; };
    const auto alpha = [] { return LayerSprite(1).IsValid() ? LayerSprite(1).GetAlpha() : -1; };
    const struct {
        const char* script;
        int (*probe)();
        // At speed 0 the step is 128: the old picture goes 255, 127 and is gone, then the new one
        // comes 0, 128, 255. With fo2 and fi2 the step is half as large, hence 255, 191, 127, 63.
        std::vector<int> levels;
    } cases[] = {
        {"bg1 room <bg1_fi park>", brightness, {255, 127, -1, 0, 128, 255}},
        {"bg1 room <bg1_fi ROOM>", brightness, {255}},
        {"bg1 room <fade_out>", brightness, {255, 127, -1}},
        {"bg1 room <fo2>", brightness, {255, 191, 127, 63, -1}},
        {"bg1 room <fade FADE_STOP  fi>", brightness, {0, 0, 128, 255}},
        {"bg1 room <fi2>", brightness, {0, 64, 128, 192, 255}},
        {"<fade_in  sp_fade_in  fo>", brightness, {}},
        {"sp1 red <sp1_fi green>", alpha, {255, 127, -1, 0, 128, 255}},
        {"sp1 red <sp_fade FADE_STOP  sp_fade_in  sp_fade_out>", alpha, {0, 0, 128, 255, 255, 127, -1}},
    };
    for (const auto& c : cases) {
        StageGame game(c.script);
        Options.Effect.Speed = 0;
        EXPECT_EQ(game.Watch(c.probe), c.levels) << c.script;
    }
}

TEST(Transition, SpeedsBeyondTheTableAreTheSlowest)
{
    StageGame game("<sp 1 red FADE_IN2>");
    Options.Effect.Speed = INT32_MIN;
    // At the slowest speed FADE_IN2 moves one level per frame, which makes 256 + 1 frames.
    EXPECT_EQ(game.CountFrames(), 257);
}

TEST(Transition, ThePlayerCutsItShort)
{
    const struct {
        const char* what;
        std::function<void(Game&)> act;
        bool cuts;
        int c;
    } cases[] = {
        {"Ctrl", [](Game& game) { game.HoldCtrl(); }, true, 0},
        {"skip mode", [](Game&) { SkipMode = true; }, true, 0},
        {"auto mode", [](Game&) { AutoMode = true; }, false, 0},
        {"auto mode that skips effects", [](Game&) { AutoMode = Options.Skip.Effect = true; }, true, 0},
        {"a click, which ends skip mode", [](Game& game) { SkipMode = true, game.MouseDown(); }, false, 1},
        {"a click that may", [](Game& game) { Options.Effect.ClickCancel = true, game.MouseDown(); }, true,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StageGame game("<bg2_fi room red>");
        // Three frames are drawn first, so that the key, mode or click arrives in the middle of
        // the fade.
        game.RunInto(3);
        c.act(game);
        const int rest = game.CountFrames();
        // A fade of 17 frames would have 14 left at this point. One that is cut short may still
        // draw up to two.
        EXPECT_TRUE(c.cuts ? rest <= 2 : rest >= 13) << rest;
        EXPECT_EQ(game.Variable('C'), c.c);
        EXPECT_EQ(game.Pixel({5, 5}), ROOM);
        EXPECT_EQ(game.Pixel({CENTRE + 5, 5}), RED);
    }
}

TEST(Transition, ACrossFadeMixesOldAndNew)
{
    const struct {
        const char* script;
        Point at;
        // The mean of old and new in each channel: 4080C0 and 20A020 give 309070.
        uint32_t halfway;
    } cases[] = {
        {"bg1 room <bg1_cf park>", {5, 5}, 0x309070},
        {"<ev1_cf room>", {5, 5}, 0x204060},                           // From black.
        {"bg1 room  sp1 red <sp1_cf green>", {CENTRE, 5}, 0x646400},   // By pixels: the room stays hidden.
        {"bg1 room  sp1 red <sp2_cf red red>", {CENTRE, 5}, 0x844060}, // By alpha.
    };
    for (const auto& c : cases) {
        StageGame game(c.script);
        // Index 8 is the ninth of 17 frames, where the level is 8 * 16 = 128 of 256.
        const auto pixel = static_cast<uint32_t>(game.Watch([&] { return game.Pixel(c.at); }).at(8));
        for (const auto channel : {RedOf, GreenOf, BlueOf})
            EXPECT_NEAR(channel(pixel), channel(c.halfway), 3) << c.script;
    }
}

TEST(Transition, ACharacterWhoStaysIsNotTouched)
{
    // Case does not count in picture names, so RED is the picture already in the centre. Only the
    // characters at the sides leave.
    StageGame game("sp3 green red blue <sp1_cf RED>");
    EXPECT_THAT(game.Watch([&] { return game.Pixel({CENTRE, 5}); }), testing::Each(RED));
    EXPECT_EQ(SceneText(), "16:C80000@450,0");
}

TEST(Transition, MissingPicturesAndUnknownWordsAreReportedAndTheScriptGoesOn)
{
    StageGame game("bg1 room  bg1_ nowhere  sp 1 red WIPE  sp 2 green FADE_SET");
    game.Play();
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre("ファイルが存在しない cg\\nowhere.psd", "パラメータが不正 WIPE"));
    // The missing file leaves the room in place. The unknown word is reported, but red still takes
    // slot 16.
    EXPECT_EQ(SceneText(), "0:4080C0@0,0 12:00C800@450,0 16:C80000@450,0");
}

TEST(Transition, APlaceholderIsWrittenForAMissingPicture)
{
    StageGame game("bg1 room <bg1_cf WWWW>");
    MakeCgMode = true;
    // The first frame of the cross fade still shows the old room alone. Playing also writes the
    // file that is read below.
    EXPECT_EQ(game.Watch([&] { return game.Pixel({500, 500}); }).front(), ROOM);

    CDIBitmap written;
    ASSERT_TRUE(written.Load("cg\\WWWW.bmp"));
    EXPECT_EQ(written.GetSize(), SCREEN_SIZE);
    EXPECT_THAT(written.Pixels().Row(14), testing::Contains(testing::Gt(0xFF808080)));
    CFile file;
    ASSERT_TRUE(file.Open("cg\\WWWW.bmp"));
    // The file carries a fixed time and not the moment of writing.
    EXPECT_EQ(file.GetTimeText(), "1999/01/01 00:00");
}

TEST(RuleSweep, IsPacedAndGoesFromDarkToLightWithoutTheWindow)
{
    for (const char* command : {"ef2 rule park", "effect FADE_IN 255 rule park"}) {
        StageGame game(Format("bg3 room red green  set_rgb2 1 2 3 <%s>", command));
        // The sweep has 34 frames, so this is halfway, around level 128 of the rule. Column 400
        // with level 100 has changed by now, and column 600 with level 150 has not.
        game.RunInto(17);
        const uint32_t start = game.Now();
        EXPECT_EQ(game.Pixel({400, 300}), PARK);
        EXPECT_EQ(game.Pixel({600, 300}), ROOM);
        EXPECT_EQ(game.Pixel({RIGHT, 5}), GREEN);
        EXPECT_FALSE(Sprites[SPR_WINDOW_PICTURE]->IsVisible());
        game.RunUntil([&] { return !game.IsInWatchedPart(); });
        // The other 17 frames take about 16 ms each, with a tolerance of two frames.
        EXPECT_NEAR(game.Now() - start, 17 * 16, 32);

        EXPECT_EQ(SceneText(), "0:20A020@0,0");
        EXPECT_TRUE(Sprites[SPR_WINDOW_PICTURE]->IsVisible());
        EXPECT_EQ(game.Flag(FLAG_CHARA_TINT), 0);
    }
}

TEST(RuleSweep, DoesWithoutTheSweepWhatItCan)
{
    // A missing file leaves the old scene, be it the rule or the new picture. A file that loads
    // but does not suit the sweep costs only the sweep, and the new picture still appears.
    // FADE_OUT is refused and changes nothing.
    const struct {
        const char* command;
        const char* error;
        const char* scene;
    } cases[] = {
        {"ef2 nowhere park", "ファイルが存在しない cg\\nowhere.psd", "0:4080C0@0,0"},
        {"ef2 rule nowhere", "ファイルが存在しない cg\\nowhere.psd", "0:4080C0@0,0"},
        {"ef2 red park", "パラメータが不正 cg\\red.psd", "0:20A020@0,0"},
        {"ef2 rule blue", "パラメータが不正 cg\\blue.bmp", "0:0000C8@0,0"},
        {"effect FADE_OUT 0 rule park", "パラメータが不正 FADE_OUT", "0:4080C0@0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        StageGame game(Format("bg1 room <%s>", c.command));
        EXPECT_LE(game.CountFrames(), 1);
        EXPECT_THAT(game.TakeErrors(), ElementsAre(c.error));
        EXPECT_EQ(SceneText(), c.scene);
    }
}

TEST(RuleSweep, RunsOnTheAcceleratedPathToo)
{
    StageGame game("bg1 room <ef2 rule \"\">", true);
    EXPECT_EQ(game.CountFrames(), 34);
    EXPECT_EQ(SceneText(), "");
}

// The long durations and the low speed are there to outlast the limit of 200 below, so a wait that
// ignored the request would be noticed.
TEST(EffectLoop, EveryWaitEndsOnAReturnToTheTitleAndOnQuitting)
{
    for (const char* command :
         {"sp 1 green FADE_IN2", "sp1_cf green", "ef2 rule park", "move_yposi 1 2000000000 1",
          "set_alpha2 1 0 1", "zoom2 1 2 2 2000000000", "rotate 2000000000 ROTATE_MOVE",
          "shake3 9999 9999 1 1", "move_xyset 1 0 0 9999 0 0  all_wait", "fade_all_out", "flash2 99 99 99",
          "mosaic 0 MOSAIC_OUTIN", "date_disp 0 0 x DISP_RET"}) {
        for (const bool quit : {false, true}) {
            SCOPED_TRACE(command);
            StageGame game(Format("bg2 room red <%s  sleep 99>", command));
            Options.Effect.Speed = -11;
            game.RunInto(3);
            const uint32_t start = game.Now();
            if (quit)
                game.Quit();
            else
                Shell->FReturnToTitle = true;
            // The flag falls once the return has been carried out. When quitting it was not set,
            // so the condition holds from the start.
            game.RunUntil([] { return !Shell->FReturnToTitle; });
            EXPECT_LT(game.Now() - start, 200u);
            EXPECT_EQ(game.Exited(), quit);
            // The combined value is 0 only if both offsets are, so an interrupted shake3 may not
            // leave the picture displaced.
            EXPECT_EQ(Dib->GetOffsetX() | Dib->GetOffsetY(), 0);
        }
    }
}

} // namespace
} // namespace velto
