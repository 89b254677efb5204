/*
 * Checks the effects that cover the whole scene, along with the novel mode, the affection meter
 * and the written date. A StageGame holds its script back until Watch, Play, CountFrames or
 * RunInto is called, so options, SkipMode and JumpMode are set between its construction and that
 * call. The characters < and > in a script bound the stretch whose frames are watched or counted.
 * Most checks are tables of scripts with expected pixels, alphas or offsets, so a change in timing
 * shows up as a longer or shorter list.
 */
#include "engine/stage/stage_game.h"

#include "script/shell.h"
#include "settings/options.h"
#include "stage/date.h"

namespace velto {
namespace {

using testing::ElementsAre;

// SHAKE_1 starts at -100 and then swings through the squares 81, 64, 49 down to 0, each with both
// signs. In the packed offsets -9000 is x -9 with y 0, and -4 is x 0 with y -4. Both drawing paths
// must give the same list.
TEST(Shake, MovesThePictureAndComesToRest)
{
    const struct {
        const char* script;
        std::vector<int> offsets; // x × 1000 + y
    } cases[] = {
        {"<shake SHAKE_1>",
         {-100, 81, -81, 64, -64, 49, -49, 36, -36, 25, -25, 16, -16, 9, -9, 4, -4, 1, -1, 0, 0}},
        {"<shake3 2 3 4 0>", {0, 0, 0, -4000, -4000, -4000, 0}},
        {"<shake2 4 0 16 4>", {-4, -9000, 1, 1000, 0}},
    };
    for (const auto& c : cases) {
        for (const bool accelerated : {false, true}) {
            StageGame game(c.script, accelerated);
            EXPECT_EQ(game.Watch([] { return Dib->GetOffsetX() * 1000 + Dib->GetOffsetY(); }), c.offsets)
                << c.script;
        }
    }
}

// The pixel lies in row 63, the last one above the mask's upper edge at 64, so it also catches an
// edge that is off by one. flash clamps its colour: 999 becomes FF and 16 is 10, hence 0xFF0010. A
// negative component takes the colour away again, and so does fading back in from white.
TEST(ScreenEffect, EndsWithThisPixel)
{
    const struct {
        const char* script;
        uint32_t pixel;
    } cases[] = {
        {"flash 999 0 16", 0xFF0010},
        {"flash 255 0 0  flash -1 0 0", ROOM},
        {"flash 255 0 0  fade_all_white_out  flash 0 9 0  fade_all_white_in", ROOM},
        {"mask 64 704", 0},
        {"mask 0 704", ROOM},
        {"mono 0 SET", 0x737373},
        {"mono 0 SET  mono 0 RESET", ROOM},
        {"high_contrast 0 MODE_HIGH  high_contrast 0 MODE_NONE", 0},
        {"set_effect 0 0", 0},
    };
    for (const auto& c : cases) {
        StageGame game(Format("bg1 room %s", c.script));
        game.Play();
        EXPECT_EQ(game.Pixel({5, 63}), c.pixel) << c.script;
    }
}

// A pause of 0 still shows one frame without the overlay, and 0.03 seconds show two. The fade out
// and the fade in take three frames each at this speed.
TEST(ScreenEffect, TheOverlayFlashesAndFades)
{
    const struct {
        const char* script;
        std::vector<int> alphas;
    } cases[] = {
        {"<flash1 0>", {255}},
        {"<flash2 0 0.03 0>", {255, 0, 0, 255}},
        {"<flash3 0 0 0 0 0>", {255, 0, 255, 0, 255}},
        {"<fade_all_out  fade_all_in>", {0, 128, 255, 255, 127, 0}},
    };
    for (const auto& c : cases) {
        StageGame game(c.script);
        Options.Effect.Speed = 0;
        EXPECT_EQ(game.Watch([] { return Sprites[SPR_OVERLAY]->GetAlpha(); }), c.alphas) << c.script;
        // The overlay must be released at the end, not merely left transparent.
        EXPECT_FALSE(Sprites[SPR_OVERLAY]->IsValid());
    }
}

// SkipMode is on, yet the fade is still running after five frames. The click then ends it within
// three more, without switching SkipMode off and without being noted in C.
TEST(ScreenEffect, AFadeOfEverythingIgnoresSkipModeAndTakesAClickQuietly)
{
    StageGame game("<fade_all_out>");
    SkipMode = true;
    game.RunInto(5);
    game.MouseDown();
    EXPECT_LE(game.CountFrames(), 3);
    EXPECT_TRUE(SkipMode);
    EXPECT_EQ(game.Variable('C'), 0);
}

TEST(ScreenEffect, AMosaicGoesOutInFullEvenWhenCutShort)
{
    // The rule's column 12 has green 3, and takes the 0 of column 0 once the blocks are 14 wide.
    const auto watch = [](const char* word, bool skip) {
        StageGame game(Format("bg1 rule <mosaic 0 %s>", word));
        Options.Effect.Speed = -1;
        SkipMode = skip;
        return game.Watch([&] { return GreenOf(game.Pixel({12, 5})); });
    };
    EXPECT_THAT(watch("MOSAIC_OUT", false), ElementsAre(3, 3, 2, 3, 0));
    EXPECT_THAT(watch("MOSAIC_IN", false), ElementsAre(0, 3, 2, 3, 3));
    // The turning point is shown once: five frames out and four more in, the 0 between them being
    // shared.
    EXPECT_THAT(watch("MOSAIC_OUTIN", false), ElementsAre(3, 3, 2, 3, 0, 3, 2, 3, 3));
    // When skipped, the way out still takes its steps, but the picture is then restored at once,
    // so the last value is 3 and not 0.
    EXPECT_THAT(watch("MOSAIC_OUTIN", true), ElementsAre(3, 3, 2, 3, 3));
}

// The three bad slots are reported in order and the script goes on to the command under test; the
// unknown word there stops it, so its report comes last.
TEST(ScreenEffect, ASlotOutOfRangeIsReportedButAWrongWordEndsTheProgram)
{
    for (const char* command : {"mono 0 NO", "scroll 0 NO", "shake NO"}) {
        StageGame game(
            Format("mono 410 SET  mosaic 200 MOSAIC_IN  mosaic -2147483648 MOSAIC_IN %s", command));
        game.Play();
        EXPECT_THAT(game.TakeErrors(), ElementsAre("パラメータが不正 410", "パラメータが不正 200",
                                                   "パラメータが不正 -2147483648", "パラメータが不正 NO"));
        EXPECT_TRUE(game.Exited());
    }
}

// Waits and clicks must not hold a jump up, hence no frames at all, while flags and settings end
// as in normal play. B and D read F2043 after bg_effect_on and after bg_effect_off. A is 1 from
// get_d3d_mode, as the game was built with acceleration.
TEST(ScreenEffect, AJumpDrawsNothingAndKeepsTheState)
{
    StageGame game(
        "bg1 room <shake SHAKE_2  shake2 9 1 9 9  flash 9 9 9  flash2 1 1 1  fade_all_out  blue_sky  "
        "mono 0 SET  mosaic 0 MOSAIC_OUT  zoom ZOOM_IN  rotate 90 ROTATE_MOVE  all_wait  "
        "date_disp 0 0 x DISP_RET  set_effect -2 3  set_effect 2 1  bg_effect_on  B=F2043  "
        "bg_effect_off  D=F2043  bg_effect 7  set_pan 12  get_d3d_mode>",
        true);
    Script->JumpMode = true;
    EXPECT_EQ(game.CountFrames(), 0);
    EXPECT_THAT(
        (std::vector{game.Flag(FLAG_LAYER_EFFECT), game.Flag(FLAG_LAYER_EFFECT + 1), game.Variable('B'),
                     game.Variable('D'), game.Flag(FLAG_BG_EFFECT), VoicePanFrames, game.Variable('A')}),
        ElementsAre(0x21, 0x63, 1, 0, 7, 12, 1));
}

// Three pictures are shown while capturing and two more afterwards. File 01 without a file 02
// shows that frames are left out and that capture_end stops the writing.
TEST(ScreenEffect, CaptureSavesEverySecondFrame)
{
    StageGame game("capture_start  bg1 room  bg1 park  bg1 room  capture_end  bg1 park  bg1 room");
    game.Play();
    EXPECT_TRUE(game.Folder().Has("0000_01.bmp"));
    EXPECT_FALSE(game.Folder().Has("0000_02.bmp"));
}

TEST(ScreenEffect, TheCaptureToALayerEndsWithThePlay)
{
    for (const bool load : {false, true}) {
        StageGame game("bg1 room  sleep 1  high_contrast 0 MODE_HIGH <sleep 99>", true);
        game.RunInto(2);
        // high_contrast hides the layer behind its snapshot. Loading and returning to the title
        // both leave the script in the middle of its sleep, and either way the layer has to be
        // shown again.
        ASSERT_FALSE(LayerSprite(0).IsVisible());
        if (load)
            Script->RebuildScene(CScript::Rebuild::AfterLoad);
        else
            Shell->FReturnToTitle = true;
        game.RunFrames(9);
        EXPECT_TRUE(LayerSprite(0).IsVisible()) << load;
    }
}

/// Strips of 50 frames, each with a small square `top` pixels down.
GameSetup SkySetup(int top)
{
    GameSetup setup = StageSetup("<blue_sky>");
    for (const char* name : {"cg/BlueSky1.psd", "cg/BlueSky2.psd", "cg/BlueSky3.psd"})
        setup.files[name] =
            FramesPsd(std::vector(50, OPAQUE_BLACK), Rect::At({0, top}, {4, 4}), {4, top + 4});
    return setup;
}

TEST(ScreenEffect, TheSkyDoesNotWaitForAStripThatIsOffTheScreen)
{
    StageGame game(SkySetup(450));
    EXPECT_LE(game.CountFrames(), 59);
}

TEST(ScreenEffect, EachStripOfTheSkyStartsBeforeTheLastOneEnds)
{
    StageGame game(SkySetup(0));
    // Adds up how many of the three strips are visible in each frame.
    const std::vector<int> shown = game.Watch([] {
        return Sprites[SPR_CHARA1_BEHIND]->IsVisible() + Sprites[SPR_CHARA2]->IsVisible() +
               Sprites[SPR_CHARA3]->IsVisible();
    });
    ASSERT_EQ(shown.size(), 59u);
    // The counts fit strips that start at frames 0, 5 and 10 and show for 49 frames each: two at
    // frame 5, three at 10, two again at 49 once the first has gone, and the last one alone at
    // frame 58, which makes 59 frames.
    EXPECT_THAT((std::vector{shown[4], shown[5], shown[10], shown[49], shown[58]}),
                ElementsAre(1, 2, 3, 2, 1));
    EXPECT_EQ(SceneText(), "");
}

// The darkness moves by 48 a frame between 127 and 0: 127, 79, 31, then 0 instead of -17. For the
// text it climbs back over 48 and 96, and stops at 127 instead of 144.
TEST(NovelMode, TheDarknessLiftsForPicturesAndReturnsForText)
{
    StageGame game("bg1 room  novel_on  msg あ <sp1 red  msg い>");
    Options.Novel.NovelSpd = 11;
    const std::vector<int> dimmer = game.Watch([&] { return game.Flag(FLAG_NOVEL_DIMMER); });
    ASSERT_GE(dimmer.size(), 7u);
    EXPECT_THAT(std::span(dimmer).first(7), ElementsAre(79, 31, 0, 0, 48, 96, 127));
    EXPECT_EQ(game.Pixel({5, 700}), 0x204060u);
    EXPECT_FALSE(Sprites[SPR_WINDOW_PICTURE]->IsVisible());
}

TEST(NovelMode, TheSettingsKeepTheDarknessAndHideTheText)
{
    StageGame game("bg1 room  novel_on  msg あ <sp1 red>  novel_off");
    Options.Novel.NovelDisp = Options.Novel.NovelMoji = false;
    EXPECT_THAT(game.Watch([&] {
        // -1 marks a frame in which the text is visible, so the single expected 127 covers both
        // the steady darkness and the hidden text.
        return Sprites[SPR_MESSAGE_TEXT]->IsVisible() ? -1 : game.Flag(FLAG_NOVEL_DIMMER);
    }),
                ElementsAre(127));
    EXPECT_TRUE(Sprites[SPR_WINDOW_PICTURE]->IsVisible());
    EXPECT_EQ(int{SaveData.window.y}, 558);
}

/// Each frame of the meter's pictures has its number as its blue; the dim gauge has some red.
GameSetup MeterSetup(std::string_view script)
{
    const auto numbered = [](uint32_t colour, Rect area) {
        std::vector<uint32_t> frames;
        // The frame number goes into the low byte, so a pixel of the finished panel tells which
        // frame was copied there.
        for (uint32_t frame = 0; frame < 10; ++frame)
            frames.push_back(OPAQUE_BLACK | colour | frame);
        return FramesPsd(frames, area, {800, 20});
    };
    GameSetup setup = StageSetup(script);
    int left = 0;
    for (const char* name :
         {"cg/_KoPe.psd", "cg/_KoLo.psd", "cg/_KoRi.psd", "cg/_KoBo.psd", "cg/_KoClose.psd"})
        setup.files[name] = numbered(0, Rect::At({left++, 0}, {1, 1}));
    setup.files["cg/_KoPara.psd"] = numbered(0, {0, 0, 1, 1});
    setup.files["cg/_KoPara2.psd"] = numbered(0x010000, {0, 0, 1, 1});
    setup.files["wav/se1000.wav"] = ToneWave(100);
    return setup;
}

TEST(AffectionMeter, ComposesPortraitsAndGauges)
{
    const struct {
        const char* script;
        int alpha;
        std::vector<uint32_t> frames; // Two portraits, and their gauges.
    } cases[] = {
        {"koukando_disp 0", 128, {2, 2, 3, 9}},
        {"koukando_disp 1", 255, {3, 0, 2, 0x010009}},
        {"F0105=2  koukando_disp 0", 128, {0, 2, 0x010003, 9}},
    };
    for (const auto& c : cases) {
        StageGame game(MeterSetup(Format("F0100=1 F0101=2 F0102=77 %s", c.script)));
        game.Play();
        const CDIBSprite& panel = *Sprites[SPR_KOUKANDO_PANEL];
        ASSERT_TRUE(panel.IsVisible());
        std::vector<uint32_t> frames;
        // The first two points are portraits, the other two gauges. The XOR removes the opaque
        // alpha and leaves the frame number, with 0x010000 added for the dim gauge. The flag value
        // 77 ends at 9, the last of the ten frames.
        for (const Point at : {Point{0, 0}, {1, 0}, {98, 16}, {298, 16}})
            frames.push_back(panel.GetBitmap()->Pixels().Row(at.y)[at.x] ^ OPAQUE_BLACK);
        EXPECT_EQ(frames, c.frames) << c.script;
        EXPECT_EQ(panel.GetAlpha(), c.alpha);
    }
}

TEST(AffectionMeter, TheFlagPutsItAway)
{
    // The meter is shown twice before the flag goes to 0, so sprites from either display would be
    // noticed if they stayed.
    StageGame game(
        MeterSetup("F0100=1  koukando_disp 0  F0100=2  koukando_disp 0  F0100=0  koukando_disp 1"));
    game.Play();
    for (int slot : SPR_KOUKANDO)
        EXPECT_FALSE(Sprites[slot]->IsValid());
}

TEST(Date, IsWrittenInFullWidthDigits)
{
    // tm_mon counts from 0 and tm_year from 1900, so this is March 2004.
    const std::tm time{.tm_sec = 2, .tm_min = 5, .tm_hour = 7, .tm_mday = 3, .tm_mon = 2, .tm_year = 104};
    EXPECT_EQ(FormatDate("%y/%M/%d %H:%n:%s"_sj, time), "２００４/３/３ ０７:０５:０２"_sj);
    // The unknown %q vanishes, while %% stays as two characters. Day and month are written without
    // a leading zero, the time with one.
    EXPECT_EQ(FormatDate("%q%d日 5%%"_sj, time), "３日 5%%"_sj);
}

TEST(Date, WaitsForAClickWithItsMark)
{
    // The first command ends without a click because of DISP_NONE; the second still waits after 50
    // frames.
    StageGame game("date_disp2 0 0 x DISP_NONE <date_disp 30 40 \"%m月 %d日\" DISP_RET>");
    game.RunInto(50);
    // The mark stands 170 below the window's top edge, which is at 558.
    EXPECT_EQ(Sprites[SPR_WAIT_ICON]->GetY(), 558 + 170);
    game.MouseDown();
    game.Play();
    EXPECT_FALSE(Sprites[SPR_WAIT_ICON]->IsValid());
    EXPECT_EQ(Sprites[SPR_MESSAGE_SOURCE]->GetX(), 30);
}

} // namespace
} // namespace velto
