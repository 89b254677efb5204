/*
 * Runs short stage scripts and checks what the sprites, layer records and flags hold afterwards.
 * The table is run twice per row, once played and once in jump mode, and both runs must give the
 * same result. The other tests follow one matter each: unlocked pictures, snapshots, rain,
 * rebuilding a scene from its records, and pictures that fail to load. A test first builds a
 * StageGame, then plays it, and only then reads globals such as Sprites and SaveData.
 */
#include "authoring/psd_writer.h"
#include "engine/stage/stage_game.h"

namespace velto {
namespace {

using testing::ElementsAre;

// One row of the table: the statements to run, and the scene they must leave, written as SceneText
// gives it.
struct Scene {
    const char* script;
    const char* sprites;
};

// The rows show which slot a layer takes: the background 0, planes -1, -2 and -3 the slots 2, 4
// and 6, and characters 1, 2, 3 and 4 the slots 16, 12, 14 and 18. MODE_BEHIND moves character 1
// to 10. With sp4_ blue and bg1_ park, for example, slot 0 changes from 4080C0 to 20A020, while
// red stays in 16 and blue in 18. A new row must end alike whether it is played or jumped over.
const Scene SCENES[] = {
    {"bg3 room red green  sp -1 blue FADE_SET  bg1 park", "0:20A020@0,0"},
    {"bg3_fi room red green  sp -1 blue FADE_SET  bg1_fi park", "0:20A020@0,0"},
    {"bg2 room red  sp -2 blue FADE_SET  bg1_cf park", "0:20A020@0,0 4:0000C8@450,0 16:C80000@450,0"},
    {"bg2 room red  posi 1 30 40  sp -3 blue FADE_SET  bg1_mi park", "0:20A020@0,0 16:C80000@30,40"},
    {"bg2 room red  sp4_ blue  bg1_ park", "0:20A020@0,0 16:C80000@450,0 18:0000C8@0,0"},
    {"bg2 room red  bg1_cf ROOM", "0:4080C0@0,0"},
    {"bg4_fi park red red red  bg2_fi room green", "0:4080C0@0,0 16:00C800@450,0"},
    {"bg3 room red green", "0:4080C0@0,0 12:00C800@650,0 16:C80000@250,0"},
    {"bg4_fi room red green blue", "0:4080C0@0,0 12:0000C8@800,0 14:00C800@450,0 16:C80000@100,0"},
    {"bg2 room red  bg park FADE_CROSS", "0:20A020@0,0 16:C80000@450,0"},
    {"bg2 room red  sp -1 blue FADE_SET  bg park FADE_OUT", "16:C80000@450,0"},
    {"bg2 room red  bg park SCROLL_LEFT_OUT", "16:C80000@450,0"},
    {"F0010=112 F0011=97 F0012=114 F0013=107  bg1 &F10", "0:20A020@0,0"},
    {"define 公園 park  bg1 公園", "0:20A020@0,0"},
    {"bg2 room red  pan 90  pan_wait  ev1_fi park", "0:20A020@0,0"},
    {"bg2 room red  ev1 park  ev1_ room  ev1_cf park", "0:20A020@0,0 16:C80000@450,0"},
    {"bg2 room red  ev park FADE_IN", "0:20A020@0,0"},
    {"spl 2 red FADE_IN  spr 3 green FADE_CROSS  sp 9 blue FADE_NONE",
     "12:C80000@250,0 14:00C800@650,0 18:0000C8@450,0"},
    {"sp3 red green blue  sp 2 red FADE_OUT  sp 3 \"\" FADE_CROSS", "16:00C800@450,0"},
    {"sp3_ red green blue  sp1_fi blue", "16:0000C8@450,0"},
    {"sp1_ red  sp2_fi green blue", "12:00C800@250,0 14:0000C8@650,0"},
    {"sp2 red red  sp2_ green blue  sp3_cf green red blue",
     "12:00C800@100,0 14:0000C8@800,0 16:C80000@450,0"},
    {"sp3 red green blue  sp2_cf red green", "12:C80000@250,0 14:00C800@650,0"},
    {"sp3 red green blue  posi 1 450 70  sp1_cf green", "16:00C800@450,70"},
    {"bg3 room red green  sp4_ blue  sp_fo", "0:4080C0@0,0 18:0000C8@0,0"},
    {"bg3 room red green  sp -1 blue FADE_SET  fo", ""},
    {"sp1 red  sp1_mode MODE_BEHIND", "10:C80000@450,0"},
    {"bg3 room red green  sp1_mode MODE_BEHIND  sp1_mode MODE_FRONT  sp1_mode MODE_BEHIND",
     "0:4080C0@0,0 10:C80000@250,0 12:00C800@650,0"},
    {"sp2 red green  exchg 2 -1  exchg 3 3", "2:C80000@250,0 14:00C800@650,0"},
    {"sp3 red green blue  slide_left4 red", "12:00C800@100,0 14:C80000@800,0 16:0000C8@450,0"},
    {"sp3 red green blue  slide_right4 blue", "12:0000C8@100,0 14:00C800@800,0 16:C80000@450,0"},
    {"sp1 red  move_xyposi 1 10 20 4  sp4_ blue  move_xyset 4 7 8 4 0 0  move_xywait 4",
     "16:C80000@10,20 18:0000C8@7,8"},
    {"bg2 room red  pan 30  pan_wait  calc_pan", "0:4080C0@10,0 16:C80000@480,0"},
    {"bg2 room red  trans_sp4  back_load park 0  back_disp 0  fade_sp4", "0:20A020@0,0"},
    {"bg3 room red green  ef2 rule park", "0:20A020@0,0"},
    {"bg1 room  set_rgb2 -50 0 0  set_rgb4 0 -100 0  set_rgb_ex1 1 1 1  set_rgb_ex2 2 2 2  set_rgb_ex3 3 3 3  "
     "sp1 red  sp4_ green  sp -1 red FADE_SET",
     "0:4080C0@0,0 2:C80000@450,0 16:640000@450,0 18:000000@0,0"},
    {"set_rgb2 -50 0 0  bg2 room red", "0:4080C0@0,0 16:C80000@450,0"},
    {"set_hsv 120 0 0  sp1 red", "16:00C800@450,0"},
    // The fades take what is shown, and rain as a picture where it falls. With nothing to take they do
    // nothing.
    {"bg_effect_on  rain 0 250 80 1 #ffffff  fo", ""},
    {"rain 1 250 80 1 #ffffff  rain -2 50 80 1 255  pan 30  pan_wait  fo2", ""},
    {"bg1 room  rain 4 100 80 2 #C0D0E0  pan 30  pan_wait  fade FADE_OUT", ""},
    {"bg_effect_on  sp -1 blue FADE_SET  sp4_ red  pan 30  pan_wait  fade_out",
     "2:0000C8@450,0 18:C80000@0,0"},
    {"rain 2 50 80 1 255  sp -3 blue FADE_SET  sp_fo", "6:0000C8@450,0"},
    {"sp2 red green  rain 1 50 80 1 255  sp_fade_out  sp_fade FADE_OUT", ""},
    {"bg1 room  sp -1 red FADE_SET  sp_fade FADE_OUT  fade SCROLL_LEFT_OUT", "2:C80000@450,0"},
    {"rain 3 50 80 1 255  bg1_fi room", "0:4080C0@0,0"},
    {"rain 3 50 80 1 255  pan 30  pan_wait  ev1_fi room", "0:4080C0@0,0"},
    {"rain 2 50 80 1 255  sp1_fi red", "16:C80000@450,0"},
    {"sp -1 blue FADE_SET  fi  fade_in  fi2  sp_fade_in  fade FADE_STOP", "2:0000C8@450,0"},
};

// Copies the records by value, so the list can still be compared when the game it came from is
// gone.
std::vector<LayerRecord> Records()
{
    std::vector<LayerRecord> records;
    for (int layer = 0; layer < LAYER_COUNT; ++layer)
        records.push_back(Record(layer));
    return records;
}

// The parameter is the accelerated argument of StageGame.
class Scenes : public testing::TestWithParam<bool> {};

// The played run supplies the expected records, pan and effect flag, so a row has to spell out
// only its sprites.
TEST_P(Scenes, AJumpEndsWithTheSamePicturesAtTheSamePlacesAsPlaying)
{
    for (const Scene& scene : SCENES) {
        SCOPED_TRACE(scene.script);
        std::vector<LayerRecord> played;
        int playedPan = 0;
        int playedEffect = 0;
        {
            // The inner block destroys this game before the second one is built, as both work
            // through the same globals. What the comparison needs is copied out first.
            StageGame game(scene.script, GetParam());
            game.Play();
            EXPECT_EQ(SceneText(), scene.sprites);
            played = Records();
            playedPan = Dib->GetPan();
            playedEffect = game.Flag(FLAG_BG_EFFECT);
        }
        // The brackets make the whole row the watched part, so the count of 0 below covers all its
        // frames.
        StageGame game(Format("<%s>", scene.script), GetParam());
        Script->JumpMode = true;
        EXPECT_EQ(game.CountFrames(), 0);
        EXPECT_EQ(SceneText(), scene.sprites);
        // Equal sprites are not enough, since a scene that is rebuilt later comes from the
        // records.
        EXPECT_EQ(Records(), played);
        EXPECT_EQ(Dib->GetPan(), playedPan);
        EXPECT_EQ(game.Flag(FLAG_BG_EFFECT), playedEffect);
    }
}

INSTANTIATE_TEST_SUITE_P(BothPaths, Scenes, testing::Bool());

// A def_cg line ties a picture to a flag, which is set when ev1 or sp1 shows that picture. The
// number may stand with or without its F, as in F1103 and 1102.
TEST(Scene, ShowingAListedPictureUnlocksItForGood)
{
    StageGame game("def_cg ROOM F1101  def_cg park 1102  def_cg red F1103  def_cg green F2048\n"
                   "bg1 room  ev1 park  sp1 red  sp1 green  bg1 &F2048");
    game.Play();
    EXPECT_EQ(game.Flag(1101), 0); // Backgrounds unlock nothing.
    EXPECT_EQ(game.Flag(1102), 1);
    // Read from the save file and not from memory, to show that the flag was written out. Flags
    // take one byte each, so number 1103 lies 1103 bytes into the array.
    EXPECT_EQ(game.Folder().Read("Save000.dat").at(offsetof(tagSAVE_DATA, flags) + 1103), 1);
    // Flag 2048 is out of range both as an unlock flag and as the start of a name. The table has a
    // valid name of that kind: &F10 reads 112, 97, 114 and 107, which spell park.
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre("フラグの範囲を超えている F2048", "フラグの範囲を超えている &F2048"));
}

// The old scene goes into the snapshot, and bg1_ then changes the background beneath it. So the
// first watched frame still shows the red character, and the last one the park.
TEST(Scene, ASnapshotCoversTheChangeUntilItFades)
{
    StageGame game("bg2 room red  trans_sp4  bg1_ park <fade_sp4>");
    const std::vector<int> pixels = game.Watch([&] { return game.Pixel({CENTRE, 5}); });
    // A fade in steps of 16 draws 256 / 16 + 1 = 17 frames. The test must stop here on an empty
    // list, as front and back would be undefined.
    ASSERT_EQ(pixels.size(), 17u);
    EXPECT_EQ(pixels.front(), RED);
    EXPECT_EQ(pixels.back(), PARK);
}

TEST(Scene, APendingClickDropsTheSnapshotAtOnce)
{
    StageGame game("bg1 room  trans_sp4 <fade_sp4>");
    // Set while the game still stands before its first statement, so the click is already waiting
    // when fade_sp4 starts.
    SetInput(INPUT_DECIDE);
    EXPECT_EQ(game.CountFrames(), 0);
    EXPECT_EQ(game.Variable('C'), 1);
    // The room left its layer for the snapshot, so dropping the snapshot leaves no scene behind.
    EXPECT_EQ(SceneText(), "");
}

TEST(Scene, RainIsRecordedAndGoesWithItsLayer)
{
    StageGame game(
        "bg1 room  rain 4 100 80 2 #C0D0E0  rain -1 50 80 1 255  rain -2 50 80 1 0  rain -2 0 0 0 0  fo",
        true);
    game.Play();
    // Character 4 keeps its rain through fo, while plane -1 loses it. Fields not named here have
    // their defaults, so the comparison covers the rest of the record too.
    EXPECT_EQ(Record(LAYER_CHARA4),
              (LayerRecord{.rainDrops = 100, .rainAngle = 80, .rainDelay = 2, .rainColour = 0xC0D0E0}));
    EXPECT_EQ(Record(LAYER_PLANE1).rainDrops, 0);
}

TEST(Scene, TheFadesTakeRainAwayAsAPicture)
{
    struct Case {
        const char* script;
        // Layer 0 is the background, 1 to 4 are the characters, and 5 is plane -1.
        int layer;
        bool stays = false;
    };
    const Case cases[] = {
        {"rain 0 250 80 1 #ffffff  fo", 0},
        {"rain 0 250 80 1 #ffffff  fade_out", 0},
        {"rain 0 250 80 1 #ffffff  fo2", 0},
        {"rain 0 250 80 1 #ffffff  fade FADE_OUT", 0},
        {"rain -1 250 80 1 #ffffff  sp 1 red FADE_SET  fo", 5},
        {"rain 1 250 80 1 #ffffff  sp_fo", 1},
        {"rain 2 250 80 1 #ffffff  sp_fade_out", 2},
        {"rain 3 250 80 1 #ffffff  sp_fade FADE_OUT", 3},
        {"rain 0 250 80 1 #ffffff  bg \"\" FADE_OUT", 0},
        {"rain 1 250 80 1 #ffffff  sp 1 red FADE_OUT", 1},
        {"rain 1 250 80 1 #ffffff  bg1_fi room", 1},
        {"rain 2 250 80 1 #ffffff  ev1_fi room", 2},
        {"rain 3 250 80 1 #ffffff  sp1_fi red", 3},
        // What takes no picture takes no rain.
        {"rain 4 250 80 1 #ffffff  fo", 4, true},
        {"rain 1 250 80 1 #ffffff  fi  sp_fade FADE_IN", 1, true},
        {"rain 2 250 80 1 #ffffff  sp1 red", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        StageGame game(c.script, true);
        game.Play();
        // Sprite and record are checked separately: rain that ended must be gone from both, and
        // rain that stays must keep its 250 drops.
        EXPECT_EQ(LayerSprite(c.layer).HoldsRain(), c.stays);
        EXPECT_EQ(Record(c.layer).rainDrops, c.stays ? 250 : 0);
    }
}

// Plays a scene, changes it from outside and rebuilds it for each reason. After a jump the film
// starts over at full alpha and brightness; otherwise it stands at its end with the saved 99 and
// 77.
TEST(Rebuild, EachReasonHasItsOwnIdeaOfFadesAndFinishedAnimations)
{
    using enum CScript::Rebuild;
    for (const auto reason : {AfterLoad, AfterJump, BacklogPreview, BacklogJump}) {
        SCOPED_TRACE(static_cast<int>(reason));
        StageGame game("bg1 room  set_rgb2 -50 0 0  sp1 film  sp_loop 1 200 0 LOOP_NONE  set_alpha 1 99  "
                       "set_fade 1 77  zoom_set 1 2 3 0 OBJECT_CENTER  rotate_set 1 45 0 OBJECT_UNDER",
                       true);
        game.Play();
        // Only the save data changes here, so it is the rebuild that has to move character 1 from
        // slot 16 to 10 and set the pan.
        SaveData.flags[FLAG_SP1_BEHIND] = 1;
        SaveData.pan = 60;
        // These slots have no picture in the records. The boxes are leftovers which the rebuild
        // must clear away.
        for (int stale : {SPR_BACKGROUND + 1, SPR_CHARA2, SPR_SNAPSHOT})
            Sprites[stale]->CreateBox({8, 8});
        const CDIBitmap::Stamp background = LayerSprite(0).GetBitmap()->GetStamp();
        const std::vector<LayerRecord> records = Records();

        Script->RebuildScene(reason);
        // The red of C80000 is 200, and set_rgb2 -50 halves it to 100, hex 64. The colour is that
        // of frame 0 for each reason, as SceneText reads the bitmap's first pixel and not the
        // current frame.
        EXPECT_EQ(SceneText(), "0:4080C0@0,0 10:640000@450,0");
        EXPECT_EQ(Records(), records);
        EXPECT_EQ(Dib->GetPan(), 60);
        // An equal stamp means that the bitmap was kept. Only the backlog preview keeps it; the
        // other reasons replace it.
        EXPECT_EQ(LayerSprite(0).GetBitmap()->GetStamp() == background, reason == BacklogPreview);

        const CDIBSprite& film = LayerSprite(1);
        EXPECT_EQ(film.GetZoomY(), 3);
        EXPECT_EQ(film.GetAngle(), 45);
        EXPECT_EQ(film.GetAlpha(), reason == AfterJump ? 255 : 99);
        EXPECT_EQ(film.GetBrightness(), reason == AfterJump ? 255 : 77);
        // The film has three frames and does not loop, so once finished it rests on frame 2.
        EXPECT_EQ(film.GetFrame(), reason == AfterJump ? 0 : 2);
    }
}

TEST(Scene, AFrameThatCannotBeDecodedIsLostAlone)
{
    // Photoshop's commonest layout: its background has no transparency, and so its frame shows nothing.
    using authoring::Picture;
    for (const bool accelerated : {false, true}) {
        GameSetup setup = StageSetup("bg1 layers", accelerated);
        setup.files["cg/layers.psd"] = authoring::MakeLayeredPsd(
            SCREEN_SIZE, {{Picture::Filled(SCREEN_SIZE, OPAQUE_BLACK | RED), {}, true},
                          {Picture::Filled({100, 100}, OPAQUE_BLACK | GREEN), {10, 20}}});
        StageGame game(setup);
        game.Play();
        const std::string wrongCount = "SCRIPT (886)\nチャネルの数が不正 cg\\layers.psd";
        std::vector boxes(8, wrongCount);
        // Nine boxes in all: four about the count, this one at index 4, and four more about the
        // count.
        boxes.insert(boxes.begin() + 4, "SCRIPT (931)\nチャネルのポインタが不正 cg\\layers.psd");
        EXPECT_EQ(game.TakeBoxes(), boxes);
        game.RunFor(1000);
        // Losing frame 0 does not keep the animation from going on to frame 1.
        EXPECT_EQ(LayerSprite(0).GetFrame(), 1);
        EXPECT_EQ(game.Pixel({10, 20}), GREEN);
        // One pixel left of the green square, the red of the lost frame must not show.
        EXPECT_EQ(game.Pixel({9, 20}), 0u);
    }
}

TEST(Rebuild, AMissingPictureIsReportedOnceAndTheOthersAppear)
{
    StageGame game("bg3 nowhere red green");
    Script->JumpMode = true;
    game.Play();
    // A single expected entry also rejects a second report of the same file.
    EXPECT_THAT(game.TakeErrors(), ElementsAre("ファイルが存在しない cg\\nowhere.psd"));
    EXPECT_EQ(SceneText(), "12:00C800@650,0 16:C80000@250,0");
}

} // namespace
} // namespace velto
