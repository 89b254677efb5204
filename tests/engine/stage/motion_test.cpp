/*
 * Checks how layers move, fade, zoom, turn and play their frames, one frame at a time. Small probe
 * functions read a single property of layer 1, and Watch calls one of them in each frame between <
 * and > of the script. Commands come in two kinds: some block the script until the effect is over,
 * others only start it and leave the waiting to a separate wait command. Besides the sprite, the
 * tests look at the layer's record, which keeps where a command is meant to end, so both have to
 * agree once the motion is over or has been cut short.
 */
#include "engine/stage/stage_game.h"

#include "settings/options.h"

namespace velto {
namespace {

using testing::ElementsAre;

// The probes are plain functions without parameters, so that the tables below can hold them as
// pointers.
int X()
{
    return LayerSprite(1).GetX();
}
int Y()
{
    return LayerSprite(1).GetY();
}
int Alpha()
{
    return LayerSprite(1).GetAlpha();
}
int Brightness()
{
    return LayerSprite(1).GetBrightness();
}
int ZoomPercent()
{
    // Rounded and not cut off: 1.01 times 100 may come out just below 101 in floating point.
    return static_cast<int>(std::lround(LayerSprite(1).GetZoomX() * 100));
}
int Angle()
{
    return static_cast<int>(LayerSprite(1).GetAngle());
}
int Frame()
{
    return LayerSprite(1).GetFrame();
}

// Effects with a step size stop exactly at their goal: move_yposi to 25 by 10 shows 10, 20, 25.
// Those with a frame count divide the distance: 450 to 50 in 4 frames is 100 a frame. alpha with
// /4 moves by 255/4=63, so 252 is followed by 255, and with /100 the step is still at least 1.
// rotate goes by 8 and overshoots to 32 before it settles at 30. A goal below the start, such as
// -25 or -30 degrees, is reached in a single frame.
TEST(Motion, FrameByFrame)
{
    const struct {
        const char* script;
        int (*probe)();
        // An empty list means that the command finished without showing a frame.
        std::vector<int> frames;
        // Read again after the script has ended; for rows without frames this is the only proof
        // that the command worked.
        int end;
    } cases[] = {
        {"<move_yposi 1 25 10>", Y, {10, 20, 25}, 25},
        {"<move_yposi 1 -25 10>", Y, {-25}, -25},
        {"posi 1 0 -12 <scroll 1 SCROLL_DOWN>", Y, {-7, -2, 0}, 0},
        {"<move_xyposi 1 50 0 4>", X, {350, 250, 150, 50}, 50},
        {"<move_xyset 1 50 0 4 0 0  move_xywait 1>", X, {350, 250, 150, 50, 50}, 50},
        {"<move_xyset 1 450 0 4 100 0  move_xywait 1>", Brightness, {100, 200, 255}, 255},
        {"<move_xyset2 1 450 0 4 0 -100 5 5 1  all_wait>", Alpha, {155, 55, 0}, 0},
        {"set_fade 1 9 <move_xyset 1 0 0 0 5 0>", Brightness, {}, 255},
        {"<set_alpha2 1 100 60>", Alpha, {195, 135, 100}, 100},
        {"set_alpha 1 0  set_all_fade 3 <alpha 1 255 /4  alpha_wait 1>",
         Alpha,
         {63, 126, 189, 252, 255},
         255},
        {"<alpha 1 253 /100  alpha_wait 1>", Alpha, {254, 253, 253}, 253},
        {"<alpha 1 7 /0>", Alpha, {}, 7},
        {"<zoom2 1 2 2 4>", ZoomPercent, {100, 125, 150, 175, 200}, 200},
        {"<zoom_set 1 0.5 1 2 OBJECT_CENTER  zoom_wait 1>", ZoomPercent, {75, 50}, 50},
        {"<rotate 30 ROTATE_MOVE>", Angle, {8, 16, 24, 32, 30}, 30},
        {"rotate 10 ROTATE_SET <rotate -30 ROTATE_MOVE>", Angle, {340}, 340},
        {"<rotate_set 1 90 3 OBJECT_UNDER  rotate_wait 1>", Angle, {30, 60, 90}, 90},
        {"<sp_loop 1 2 0 LOOP_NONE  sp_wait 1>", Frame, {0, 1, 1, 2}, 2},
        {"sp_loop 1 1 0 LOOP_STOP <sp_loop 1 1 0 LOOP_NONE  all_wait>", Frame, {1, 2}, 2},
        {"<sp_loop 1 1 1 LOOP_STOP  all_wait>", Frame, {1}, 1},
        // The capture hides the layers behind their snapshot, where they go on moving.
        {"high_contrast 4 MODE_HIGH <move_xyset 1 50 0 2 0 0  move_xywait 1>", X, {250, 50, 50}, 50},
        {"high_contrast 4 MODE_HIGH <sp_loop 1 2 0 LOOP_NONE  sp_wait 1>", Frame, {0, 1, 1, 2}, 2},
    };
    for (const auto& c : cases) {
        StageGame game(Format("sp1 film %s", c.script), true);
        EXPECT_EQ(game.Watch(c.probe), c.frames) << c.script;
        EXPECT_EQ(c.probe(), c.end) << c.script;
    }
}

// zoom2 with 0 frames records 200 percent. The burst adds 100 a frame up to 3000, which takes 29
// frames, and comes back in another 29. It has to end at the recorded 200, not at 100.
TEST(Motion, AZoomBurstReturnsToTheRecordedZoom)
{
    StageGame game("sp1 red  zoom2 1 2 2 0 <zoom ZOOM_OUT  zoom ZOOM_IN>");
    const std::vector<int> zooms = game.Watch(ZoomPercent);
    ASSERT_EQ(zooms.size(), 58u);
    EXPECT_THAT((std::vector{zooms[0], zooms[1], zooms[28], zooms[29], zooms[57]}),
                ElementsAre(200, 300, 3000, 3000, 200));
    EXPECT_EQ(ZoomPercent(), 200);
}

TEST(Motion, ANegativeZoomTurnsTheSceneOverOnTheAcceleratedPathAndHidesItOnTheOther)
{
    for (const bool accelerated : {false, true}) {
        SCOPED_TRACE(accelerated);
        // The rule gets brighter to the right.
        StageGame game("bg1 rule  zoom_set 0 -1.0 1.0 0 OBJECT_CENTER", accelerated);
        game.Play();
        // Near the left edge the rule is dark, about 2, and near the right edge about 253. Finding
        // them swapped shows the mirror image; 0 on both sides means that the layer is not drawn.
        EXPECT_EQ(GreenOf(game.Pixel({8, 300})), accelerated ? 253u : 0u);
        EXPECT_EQ(GreenOf(game.Pixel({1015, 300})), accelerated ? 2u : 0u);
    }
}

// Both scripts zoom over 40 frames and are clicked after two. zoom2 blocks and runs on for more
// than 30 further frames, while zoom_wait gives up and jumps to the recorded end. The size is 200
// percent in both cases.
TEST(Motion, AClickEndsAWaitOnItsRecordButNotABlockingZoom)
{
    for (const bool blocking : {false, true}) {
        StageGame game(blocking ? "sp1 red <zoom2 1 2 2 40>"
                                : "sp1 red <zoom_set 1 2 2 40 OBJECT_UNDER  zoom_wait 1>");
        Options.Effect.ClickCancel = true;
        game.RunInto(2);
        game.MouseDown();
        EXPECT_EQ(game.CountFrames() > 30, blocking);
        EXPECT_EQ(ZoomPercent(), 200);
    }
}

// A click is pending and Ctrl is held before the script begins. The waits for zoom_set and
// rotate_set end before a frame is shown and use the click up, which C records; the other effects
// show one or two frames and leave C at 0.
TEST(Motion, CtrlEndsSomeEffectsAfterAFrameAndSomeWaitsBeforeIt)
{
    const struct {
        const char* script;
        int frames;
        bool takesClick;
    } cases[] = {
        {"zoom ZOOM_OUT", 1, false},
        {"rotate 90 ROTATE_MOVE", 2, false},
        {"alpha 1 0 -1  alpha_wait 1", 1, false},
        {"zoom_set 1 2 2 40 OBJECT_UNDER  zoom_wait 1", 0, true},
        {"rotate_set 1 90 40 OBJECT_UNDER  rotate_wait 1", 0, true},
    };
    for (const auto& c : cases) {
        StageGame game(Format("sp1 red <%s>", c.script), true);
        game.HoldCtrl();
        SetInput(INPUT_DECIDE);
        EXPECT_EQ(game.CountFrames(), c.frames) << c.script;
        EXPECT_EQ(game.Variable('C'), c.takesClick) << c.script;
    }
}

// The rows hold steps of zero, goals already reached, goals out of range and waits with nothing to
// wait for. From 450 to 451 in 100000 frames the step per frame is far below one pixel, so a wait
// for arrival would last practically for ever. Three frames are allowed, and the goal must still
// be reached.
TEST(Motion, NothingWaitsForWhatCannotCome)
{
    const struct {
        const char* script;
        int (*probe)();
        int end;
    } cases[] = {
        {"move_yposi 1 50 0", Y, 50},
        {"move_xyposi 1 50 0 0", X, 50},
        {"move_xyposi 1 450 0 10", X, 450},
        {"move_xyposi 1 451 0 100000", X, 451},
        {"move_xyset 1 451 0 100000 0 0  move_xywait 1", X, 451},
        {"set_alpha2 1 40 0", Alpha, 40},
        {"set_alpha2 1 2000000000 1", Alpha, 255},
        {"zoom_set 1 1.01 1 100000000 OBJECT_CENTER  zoom_wait 1", ZoomPercent, 101},
        {"back_load red 1  alpha 1 9 -1  alpha_wait 1", Alpha, 9},
        {"spx_ red 1 2 0 LOOP  move_xywait 1", Y, 0},
        {"sp_loop 1 1 0 LOOP_STOP  sp_wait 1", Frame, 2},
        {"posi 1 0 5000  sp_loop 1 1 0 LOOP_NONE  all_wait", Frame, 2},
    };
    for (const auto& c : cases) {
        for (const bool accelerated : {false, true}) {
            StageGame game(Format("sp1 film <%s>", c.script), accelerated);
            EXPECT_LE(game.CountFrames(), 3) << c.script;
            EXPECT_EQ(c.probe(), c.end) << c.script;
        }
    }
}

// Motion is kept in 65536ths of a pixel per frame: -1.5 is -98304 and 0.25 is 16384. With LOOP_X
// the two numbers are an angle and a speed: 0 degrees runs towards positive x, 90 towards negative
// y, 180 towards negative x. Turning a strip keeps its speed, so 8 at 0 degrees becomes -524288 in
// y at 90.
TEST(Scrolling, AStripMovesAlongItsAngle)
{
    const struct {
        const char* script;
        Point motion;
    } cases[] = {
        {"spx_ strip 1 -1.5 0.25 LOOP", {-98304, 16384}},
        {"spx_ strip 1 90 2 LOOP_X", {0, -131072}},
        {"spx_ strip 1 180 2 LOOP_X  loop_change 1 3 /0", {-196608, 0}},
        // None of these strips ever has x 0.
        {"spx_ strip 1 0 8 LOOP_X  rotate_set 1 90 4 OBJECT_CENTER", {0, -524288}},
        {"spx_ strip 1 180 0.5 LOOP_X  rotate_set 1 0 4 OBJECT_CENTER", {32768, 0}},
        {"spx_ strip 1 90 2 LOOP_X  rotate_set 1 0 4 OBJECT_CENTER", {131072, 0}},
    };
    for (const auto& c : cases) {
        for (const bool jump : {false, true}) {
            SCOPED_TRACE(c.script);
            StageGame game(Format("<%s>", c.script), true);
            Script->JumpMode = jump;
            // The bound matters for the strips whose x does not come to 0: the turn must not wait
            // for that for ever.
            EXPECT_LE(game.CountFrames(), 60);
            // The record and the sprite must hold the same motion, after a jump just as after
            // normal play.
            EXPECT_EQ((Point{Record(1).moveX, Record(1).moveY}), c.motion);
            EXPECT_EQ((Point{LayerSprite(1).GetMoveStepX(), LayerSprite(1).GetMoveStepY()}), c.motion);
        }
    }
}

TEST(Scrolling, WithoutAccelerationALoopingLayerArrivesAndIsWaitedFor)
{
    StageGame game("spx_ strip 1 2 0 LOOP <move_xyset 1 90 0 3 0 0  move_xywait 1>");
    // From 0 to 90 in 3 frames gives 30, 60 and 90; the wait notices the arrival one frame later.
    EXPECT_THAT(game.Watch(X), ElementsAre(30, 60, 90, 90));
}

TEST(Scrolling, AStripTurnsWhereItsXIsZero)
{
    StageGame game("spx_ room 1 0 64 LOOP_X  sleep 0 <rotate_set 1 90 3 OBJECT_CENTER>", true);
    const std::vector<int> places = game.Watch(X);
    ASSERT_EQ(places.size(), 18u);
    // The strip moves 64 a frame, so after 960 it wraps from 1024 to 0. Only there does the
    // three-frame turn begin, and x stays at 0 from then on.
    EXPECT_THAT(std::span(places).last(5), ElementsAre(960, 0, 0, 0, 0));
}

TEST(Motion, CommandsRecordTheirEndsInBothModes)
{
    for (const bool jump : {false, true}) {
        StageGame game(
            "sp1 film  move_yposi 1 90 30  scroll 1 UP  sp_loop 1 300 0 LOOP  sin_cos 1 10 20 1.5 30  "
            "sin_cos_start 1 45.5  set_fade 1 300  set_alpha2 1 100 50  zoom_set 1 2 0.5 3 OBJECT_CENTER  "
            "rotate_set 1 400 2 OBJECT_UNDER  loop_change 1 0 1  zoom_wait 1  rotate_wait 1  sp_wait 1");
        Script->JumpMode = jump;
        game.Play();
        // Fields that are not named here must keep their defaults. Two numbers are fitted into a
        // byte in different ways: the fade of 300 wraps to 300-256=44, while the frame delay of
        // 300 is clamped to 255. The angle of 400 is recorded without being reduced to 40.
        const LayerRecord expected{.name = "film",
                                   .x = CENTRE,
                                   .brightness = 44,
                                   .alpha = 100,
                                   .angle = 400,
                                   .zoomX = 2,
                                   .zoomY = 0.5,
                                   .zoomAnchor = ZOOM_ANCHOR::OBJECT_CENTER,
                                   .rotationCentre = ROTATION_CENTRE::OBJECT_UNDER,
                                   .animMode = ANIM_MODE::LOOP,
                                   .animDelay = 255,
                                   .orbitStep = 1.5,
                                   .orbitTilt = 30,
                                   .orbitRadiusX = 10,
                                   .orbitRadiusY = 20,
                                   .orbitAngle = 45.5};
        EXPECT_EQ(Record(1), expected) << jump;
    }
}

TEST(Motion, UnknownWordsAreReportedAndChangeNothing)
{
    StageGame game("sp1 film  sp_loop 1 9 1 NO  spx_ red 1 1 1 NO  sp1_mode NO  zoom NO  rotate 9 NO  "
                   "rotate_set 1 9 0 NO  mosaic 1 NO  high_contrast 1 NO  zoom_set 1 1 1 0 NO");
    game.Play();
    // One report for each of the nine commands, which also proves that the script went on after
    // every one of them.
    EXPECT_EQ(game.TakeErrors(), std::vector<std::string>(9, "パラメータが不正 NO"));
    EXPECT_EQ(Record(1), (LayerRecord{.name = "film", .x = CENTRE}));
}

/// Mostly for the sanitizers. Each # stands for the number.
TEST(Motion, AnyNumberIsSafeAndCtrlEndsEveryEffect)
{
    // A # may be followed by more digits, as in the first factor of zoom_set, which then becomes
    // far larger than an int can hold.
    const std::string commands = R"(
        bg2 room film  posi 1 # #  sp 1 red SCROLL_LEFT_OUT  sp1 film
        move_yposi 1 # #  move_xyposi 1 # 0 #  move_xyposi 1 0 # -1  move_xyset2 1 # # # # # # # #  move_xywait 1
        set_fade 1 #  set_alpha2 1 # #  alpha 1 # /#  alpha 1 # #  alpha_wait 1
        zoom2 1 # # #  zoom_set 1 #9999999999999999999999999999999 # # OBJECT_CENTER  zoom ZOOM_IN
        rotate # ROTATE_SET  rotate # ROTATE_MOVE  sin_cos 1 # # # #  sin_cos_start 1 #
        spx_ strip 2 # # LOOP_X  rotate_set 2 # # OBJECT_CENTER  loop_change 2 # 0  spx_ strip 3 # # LOOP
        sp_loop 1 # # LOOP  all_wait  shake2 # # # #  shake3 # # # #  mask # #
        set_hsv # # #  set_rgb2 # # #  sp1 red  flash # # #  rain 4 # # # #  set_effect # #  calc_pan)";
    // The two ends of the int range, where adding, negating or dividing overflows most easily, and
    // 0 as a divisor or duration.
    for (const char* number : {"2147483647", "-2147483648", "0"}) {
        std::string script;
        for (char c : commands)
            script += c == '#' ? number : std::string(1, c);
        for (const bool accelerated : {false, true}) {
            StageGame game(script, accelerated);
            // At most 200 rounds of 50 ms, so a script that hangs fails the check below instead of
            // running for ever. Ctrl changes between released and held from round to round.
            for (int press = 0; press < 200 && !game.Ended(); ++press) {
                game.HoldCtrl(press % 2 != 0);
                game.RunFor(50);
            }
            EXPECT_TRUE(game.Ended()) << number;
        }
    }
}

} // namespace
} // namespace velto
