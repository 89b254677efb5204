/*
 * Drives the title menu, the save and load screens, and the gallery, recollection and music rooms
 * by mouse and keys, then reads pixels, sprites, files and message boxes to see what happened.
 * ScreensGame builds the small game they share out of plainly coloured pictures, so that one pixel
 * tells which picture or button state is on show. Tests that need the extras either play the story
 * through first or set the flags in the script passed as top. Clicks rely on PlaceOf and the fixed
 * points matching where the screens draw.
 */
#include "display/sprite.h"
#include "engine/game.h"
#include "script/script.h"
#include "script/shell.h"
#include "sound/channels.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using testing::ElementsAre;

// The three frames of ButtonPsd, in this order, so the colour at a button's place tells its state.
constexpr uint32_t NORMAL = 0x404040;
constexpr uint32_t LIT = 0x808080;
constexpr uint32_t SELECTED = 0xC0C0C0;
constexpr uint32_t ROOM = 0x204080;
constexpr uint32_t EVENT_A = 0xFF0000;
constexpr uint32_t EVENT_C = 0x00FF00;

/// Every button of the screens is a small square on the top row, at its own place.
constexpr std::string_view BUTTONS[] = {"_MnStart", "_MnLoad", "_MnOmake",    "_MnOption",  "_MnEnd",
                                        "_MLP1",    "_MLP2",   "_MLEraseOff", "_MLEraseOn", "_Om_Cg",
                                        "_Om_Ks",   "_Om_Ms",  "_Om_P1",      "_Om_P2"};

Point PlaceOf(std::string_view button)
{
    // The places are 20 apart: "_MnOmake" has index 2 and so lies at x = 45. The name must be in
    // BUTTONS, since an unknown one gives x = 285, beyond the last button.
    return {static_cast<int>(std::ranges::find(BUTTONS, button) - BUTTONS) * 20 + 5, 5};
}

constexpr Point FIRST_SLOT{470, 40};
constexpr Point FIRST_CELL{100, 250};
constexpr Point SECOND_CELL{280, 250};
constexpr Point FIRST_TRACK{45, 132};
constexpr Point STOP{445, 541};
constexpr Point RETURN{612, 702};

Bytes ButtonPsd(Rect area)
{
    // The canvas ends at the right and bottom edges of the area, so it is just large enough to
    // hold the button at its place.
    return FramesPsd({OPAQUE_BLACK | NORMAL, OPAQUE_BLACK | LIT, OPAQUE_BLACK | SELECTED}, area,
                     {area.right, area.bottom});
}

GameSetup ScreensGame(const std::string& top = "flag_load 0 menu change story")
{
    // Some entries are made to fail: ev_b has no picture and no flag that the story sets, and the
    // second recollection names a script that does not exist. In scene, F5=9 and moji 2 would
    // spoil the running game if a replay leaked. ev_a is 800 high, taller than the screen, so that
    // the gallery has something to scroll.
    GameSetup setup{
        .script = Windows + "def_cg ev_a F1101 def_cg ev_c 1103 " + top,
        .scripts = {{"story", Windows + "bg1_ room X=1 vo \"\" msg2 甲 「一つめa」 ret\n"
                                        "F2000=1 F1901=1 F1902=1 ev1_ ev_a ev1_ ev_c vo \"\" 二 ret title"},
                    {"scene", Windows + "F5=9 bg1_ ev_c moji 2 [K=1&L=2]{ vo \"\" 回想 ret } kaisou_end"}},
        .files = {{"cg/room.bmp", PlainBmp(ROOM)},
                  {"cg/ev_a.bmp", PlainBmp(EVENT_A, {1024, 800})},
                  {"cg/ev_c.psd", PlainPsd(OPAQUE_BLACK | EVENT_C)},
                  {"cg/_Om_No.psd", FramesPsd(std::vector(10, OPAQUE_BLACK), {0, 0, 4, 4}, {4, 4})},
                  {"wav/bgm02.wav", ToneWave(300)},
                  {"wav/piece.wav", ToneWave(3000)}},
        .profile = "[Gallery]\n1=ev_a:1101, ev_b:1102, ev_c:1103\n2=ev_b:99999\n"
                   "[Recollections1]\n1=scene, 1901, 2\n2=missing, 1902, 0\n"
                   "[MusicRoom]\nTabPicture=cg\\_Om_Ms.psd\n1=piece\n"};

    const auto add = [&](std::initializer_list<std::string_view> names, const Bytes& picture) {
        for (const std::string_view name : names)
            setup.files[Format("cg/%s.psd", name)] = picture;
    };
    // A square of 10 by 10 around each place: "_MnStart" at (5, 5) covers 0 to 10 both ways, which
    // leaves a gap of 10 before the next button.
    for (const std::string_view button : BUTTONS)
        add({button}, ButtonPsd(Rect::At(PlaceOf(button) + Point{-5, -5}, {10, 10})));
    add({"_MLLoadSel", "_MLSaveSel", "_Om_Ret", "_OmMu01", "_OmMuStop"}, ButtonPsd({0, 0, 10, 10}));
    add({"_OmCg1", "_OmKs1"}, ButtonPsd({0, 0, 400, 300}));
    add({"_MnBack", "_MLLoadBack", "_MLSaveBack", "_OmCgBack1", "_OmCgBack2", "_OmKsBack1", "_OmKsBack2",
         "_OmMuBack"},
        PlainPsd(0xFF101010));
    return setup;
}

/// Plays to the end and back to the title, with everything unlocked.
void PlayThrough(Game& game)
{
    game.Click(PlaceOf("_MnStart"));
    // The first Enter sets the unlock flags, shows both event pictures and stops at the second
    // message. The second Enter runs on to title.
    game.Press(Key::Enter, Key::Enter);
}

TEST(TitleMenu, TheKeysPassOverTheBonusItemUntilItIsUnlocked)
{
    Game game(ScreensGame());
    // Moves the pointer off the buttons, so that only the keys decide which one is lit.
    game.MoveMouse({500, 500});
    // Start, Load, Option: the third press passes over the locked bonus item that lies between the
    // last two.
    game.Press(Key::Down, Key::Down, Key::Down);
    EXPECT_EQ(game.Pixel(PlaceOf("_MnOption")), LIT);
    game.Press(Key::Enter);
    EXPECT_EQ(Dialogs.optionFormShown, 1);
    game.Click(PlaceOf("_MnOmake"));
    EXPECT_FALSE(Script->InExtras);
    EXPECT_FALSE(Script->SaveGame(1));

    PlayThrough(game);
    game.MoveMouse({500, 500});
    // End, Option, and now the bonus item, since the story has unlocked it.
    game.Press(Key::Up, Key::Up, Key::Up);
    EXPECT_EQ(game.Pixel(PlaceOf("_MnOmake")), LIT);
    game.Click(PlaceOf("_MnEnd"));
    EXPECT_THAT(game.TakeBoxes(), ElementsAre("本当に終了してもよろしいですか？"));
}

TEST(TitleMenu, ThePointerThatRestsAwayFromTheButtonsLightsNone)
{
    GameSetup setup = ScreensGame();
    // Sets the pointer before the game starts, so the menu opens with it already there and no
    // mouse movement is seen.
    setup.prepare = [](const GameFolder&) { headless::Desk.pointer = Point{500, 500}; };
    Game game(setup);
    EXPECT_EQ(game.Pixel(PlaceOf("_MnStart")), NORMAL);
    game.Press(Key::Down);
    EXPECT_EQ(game.Pixel(PlaceOf("_MnStart")), LIT);
}

TEST(TitleMenu, ANewGameKeepsOnlyTheLastingFlags)
{
    // Flags 1023 and 1024 lie on either side of the boundary: the first is cleared by a new game,
    // the second lasts. moji 2 sets the text size flag, which must be cleared as well.
    Game game(ScreensGame("A=1 F1023=1 F1024=1 moji 2 menu"));
    EXPECT_TRUE(SoundChannels[SOUND_CH_BGM]->IsPlaying());
    game.Click(PlaceOf("_MnStart"));
    EXPECT_EQ(game.Variable('A') + game.Flag(1023) + game.Flag(FLAG_TEXT_SIZE), 0);
    EXPECT_EQ(game.Flag(1024), 1);
    EXPECT_TRUE(Shell->MnTitle.Enabled);
}

TEST(TitleMenu, StaysWhenTheSaveBeforeAJumpCannotBeLoaded)
{
    GameSetup setup = ScreensGame();
    // R loads Save600.dat, the save made before a jump. A hundred bytes are far too few for one,
    // so the load fails and the menu has to remain usable.
    setup.files["Save600.dat"] = Bytes(100, 1);
    Game game(setup);
    game.Press(Key::R);
    EXPECT_THAT(game.TakeBoxes(), ElementsAre(testing::HasSubstr("セーブデータが壊れています")));
    EXPECT_TRUE(Script->InTitleMenu);
}

TEST(SaveScreen, SavesWithACommentLoadsAndErases)
{
    Game game(ScreensGame());
    game.Click(PlaceOf("_MnStart"));
    game.Press(Key::F2);
    // The first click gets no comment, which stands for a cancelled dialog and must leave no file.
    // The second gets one long enough to need several lines.
    Dialogs.comments = {std::nullopt, "aあいうえおかきくけこさしすせそたちつてと"};
    game.Click(FIRST_SLOT);
    EXPECT_THAT(Dialogs.suggestions, ElementsAre("甲「一つめ」"));
    EXPECT_FALSE(game.Folder().Has("Save001.dat"));

    // Leads from page one to page two, whose first slot is number 21.
    game.Wheel(WheelTurn::Up);
    game.Click(FIRST_SLOT);
    EXPECT_TRUE(game.Folder().Has("Save021.dat"));
    EXPECT_EQ(game.Pixel({200, 400}), ROOM) << "the thumbnail";
    // The letter takes one column and each kana two, so 29 columns hold the "a" and 14 kana. A
    // thirtieth column would cut the next kana in half.
    EXPECT_EQ(Sprites[332]->GetWidth(), 29 * 13 + 4)
        << "the comment's first line ends between two characters";

    headless::Desk.answers = {false};
    game.Click(FIRST_SLOT);
    EXPECT_THAT(game.TakeBoxes(), ElementsAre("上書きしてよろしいですか？"));
    game.Press(Key::Esc);
    EXPECT_EQ(game.Pixel({500, 300}), ROOM);

    game.Restart();
    game.Click(PlaceOf("_MnLoad"));
    EXPECT_EQ(game.Pixel(PlaceOf("_MLP2")), SELECTED) << "the page of the newest save";
    game.MoveMouse({100, 700});
    game.Press(Key::Right, Key::Enter, Key::Left, Key::Enter);
    EXPECT_EQ(game.Page(), "「一つめa」");
    EXPECT_EQ(game.Pixel({500, 300}), ROOM);

    game.Press(Key::F1);
    game.Click(PlaceOf("_MLEraseOn"));
    headless::Desk.answers = {true};
    game.Click(FIRST_SLOT);
    // The slot is empty by now, so this click must ask nothing: one box is expected for the two
    // clicks.
    game.Click(FIRST_SLOT);
    EXPECT_THAT(game.TakeBoxes(), ElementsAre("消去してよろしいですか？"));
    EXPECT_FALSE(game.Folder().Has("Save021.dat") || game.Folder().Has("Save021s.bmp"));
}

TEST(SaveScreen, ADamagedSlotShowsFourLinesAtMostAndCannotBeLoaded)
{
    GameSetup setup = ScreensGame("load");
    // The right size but meaningless content, so the file is refused for what it holds and not for
    // its length.
    setup.files["Save001.dat"] = Bytes(sizeof(tagSAVE_DATA), 0x88);
    Game game(setup);
    game.Click(FIRST_SLOT);
    EXPECT_THAT(game.TakeBoxes(), ElementsAre(testing::HasSubstr("セーブデータが壊れています")));
    EXPECT_TRUE(SaveLoadOpen);
    // Sprites 332 to 335 carry the comment lines. The fourth is as wide as the first, and no fifth
    // is made however long the damaged comment runs.
    EXPECT_EQ(Sprites[335]->GetWidth(), Sprites[332]->GetWidth());
    EXPECT_FALSE(Sprites[336]->IsValid());
}

TEST(SaveScreen, ALoadEndsTheJumpThatRanIntoTheScreen)
{
    GameSetup setup = ScreensGame("vo \"\" 一 ret vo \"\" 二 ret load");
    setup.settings = "[Select]\nUnread=0\nJumpYesNo=0\n";
    Game game(setup);
    ASSERT_TRUE(Script->SaveGame(1));
    // Nothing stops this jump before load opens the screen. If it were still on after the slot is
    // loaded, it would run past the first message again.
    game.Press(Shift(Key::Down));
    game.Click(FIRST_SLOT);
    EXPECT_FALSE(SaveLoadOpen);
    EXPECT_EQ(game.Page(), "一");
}

TEST(SaveScreen, AScriptsOwnSaveResumesAtTheMessageItBelongsTo)
{
    // In the first case save stands inside the second message, so the load returns to that one. In
    // the second it runs at the top of a new script before any message there, so the save belongs
    // to the message of the script before.
    const struct {
        std::string top;
        std::string page;
    } cases[] = {
        {"vo \"\" 一 ret vo \"\" bg1_ ev_c save 二 ret", "二"},
        {"vo \"\" bg1_ room vo \"\" 一 ret change next", "一"},
    };
    for (const auto& [top, page] : cases) {
        SCOPED_TRACE(top);
        GameSetup setup = ScreensGame(top);
        setup.scripts["next"] = "save vo \"\" 三 ret vo \"\" 四 ret";
        Game game(setup);
        // Enter reads on into the save screen, Down and Enter save in a slot, and Esc leaves. F1,
        // Down and Enter then load the same slot.
        game.Press(Key::Enter, Key::Down, Key::Enter, Key::Esc, Key::F1, Key::Down, Key::Enter);
        // In the first case the load starts the message over, which runs its save command and
        // opens the screen once more.
        if (SaveLoadOpen)
            game.Press(Key::Esc);
        EXPECT_EQ(game.Page(), page);
        EXPECT_EQ(+SaveData.backlog.count, page == "二" ? 2 : 1);
    }
}

TEST(SaveScreen, AFailedSaveKeepsTheOldThumbnail)
{
    Game game(ScreensGame("save load"));
    // A directory with something in it takes the name of the save file, so the file can neither be
    // written nor moved into place.
    std::filesystem::create_directories(game.Folder().Path() / "Save001.dat/in the way");
    game.Folder().Write("Save001s.bmp", PlainBmp(EVENT_A, {4, 4}));
    game.Click(FIRST_SLOT);
    EXPECT_THAT(game.TakeBoxes(), ElementsAre(testing::HasSubstr("セーブできませんでした")));
    EXPECT_EQ(game.Folder().Read("Save001s.bmp").size(), PlainBmp(EVENT_A, {4, 4}).size());
    // One Esc for the save screen and one for the load screen after it, which brings the script to
    // its end.
    game.Press(Key::Esc, Key::Esc);
    EXPECT_TRUE(game.Ended());
}

TEST(SaveScreen, ThumbnailsAndScreenshotsShowTheSceneWhereverItIsPlaced)
{
    const auto pixel = [](const std::string& bmp, Size size, Point at) {
        uint32_t rgb = 0;
        // Rows are stored bottom up after a header of 54 bytes, three bytes a pixel: (0, 0) of a
        // 400 by 300 picture is at 54 + 3 * 299 * 400 = 358,854. Neither width used here needs
        // padding, as 1200 and 3072 bytes divide by four.
        std::memcpy(&rgb, &bmp.at(54 + 3 * ((size.height - 1 - at.y) * size.width + at.x)), 3);
        return rgb;
    };
    for (const bool accelerated : {false, true}) {
        for (const std::string view : {"Window=1\n", "Window=0\nRefresh=3\nFullType=2\n"}) {
            SCOPED_TRACE(view + (accelerated ? "accelerated" : "software"));
            GameSetup setup = ScreensGame("bg1_ room sp1_ ev_c posi 1 900 450 あ ret");
            setup.accelerated = accelerated;
            setup.settings = "[Display]\n" + view;
            Game game(setup);
            // H takes the screenshot, F2 opens the save screen, and Down and Enter save in the
            // first slot.
            game.Press(Key::H, Key::F2, Key::Down, Key::Enter);

            const std::string thumbnail = game.Folder().Read("Save001s.bmp");
            ASSERT_EQ(thumbnail.size(), 54U + 360'000);
            // The sprite's left edge at 900 of 1024 comes to about 351 of 400, so 340 lies just
            // outside it and 360 just inside. Its top at 450 of 768 comes to about 176 of 300,
            // above row 190.
            EXPECT_EQ(pixel(thumbnail, {400, 300}, {340, 190}), ROOM);
            EXPECT_EQ(pixel(thumbnail, {400, 300}, {360, 190}), EVENT_C);

            std::string screenshot;
            for (const auto& entry : std::filesystem::directory_iterator(game.Folder().Path())) {
                if (entry.path().filename().string().starts_with("2004"))
                    screenshot = game.Folder().Read(entry.path().filename());
            }
            // 1024 * 768 * 3 + 54 bytes: the screenshot has the full screen size, whatever the
            // window or display mode.
            ASSERT_EQ(screenshot.size(), 2'359'350U);
            EXPECT_EQ(pixel(screenshot, SCREEN_SIZE, {899, 450}), ROOM);
            EXPECT_EQ(pixel(screenshot, SCREEN_SIZE, {900, 450}), EVENT_C);
        }
    }
}

TEST(Gallery, AnEventPictureUnlocksItsCellAcrossARestart)
{
    Game game(ScreensGame());
    game.Click(PlaceOf("_MnStart"));
    // Shows both event pictures without going on to the title, so the unlocks must be on disk
    // before the restart.
    game.Press(Key::Enter);
    game.Restart();
    game.Click(PlaceOf("_MnOmake"));
    EXPECT_EQ(game.Pixel(FIRST_CELL), LIT);
    EXPECT_EQ(game.Pixel(SECOND_CELL), NORMAL);
    // The two sprites show the tens and the units as frames. Two of the four pictures listed in
    // the profile have been seen, which makes 5 * 10 + 0.
    EXPECT_EQ(Sprites[191]->GetFrame() * 10 + Sprites[192]->GetFrame(), 50) << "percent";

    game.Click(SECOND_CELL);
    EXPECT_EQ(game.Pixel(SECOND_CELL), NORMAL);
    game.Click(FIRST_CELL);
    EXPECT_EQ(game.Pixel({500, 400}), EVENT_A);
    game.MoveMouse({500, 760});
    game.RunFrames(10);
    // With the pointer near the bottom the picture scrolls until its lower edge meets the
    // screen's, at -32.
    EXPECT_EQ(Sprites[0]->GetY(), 768 - 800);

    // ev_b lies between the two in the profile but is still locked, so the gallery goes from ev_a
    // straight to ev_c.
    game.Press(Key::Enter, Key::PageDown);
    EXPECT_EQ(game.Pixel({500, 400}), EVENT_C);
    game.Press(Key::Enter);
    EXPECT_EQ(game.Pixel(FIRST_CELL), LIT);

    game.Wheel(WheelTurn::Up);
    EXPECT_EQ(game.Pixel(PlaceOf("_Om_P2")), SELECTED);
    game.Click(RETURN);
    EXPECT_EQ(game.Pixel(PlaceOf("_MnStart")), NORMAL);
}

TEST(Recollection, AReplayLeavesTheRunningGameAsItWas)
{
    GameSetup setup = ScreensGame("F1901=1 F1902=1 F5=1 flag_update vo \"\" 前 ret cg_mode 後 ret");
    Game game(setup);
    game.Press(Key::Enter);
    game.Click(PlaceOf("_Om_Ks"));
    // Kept on the heap, as the block is over a megabyte.
    const auto before = std::make_unique<tagSAVE_DATA>(SaveData);

    game.Click(SECOND_CELL);
    EXPECT_THAT(game.TakeErrors(), ElementsAre("オープンできません"));
    // A replay can end by reading to kaisou_end or by leaving with Q, and both must lead back to
    // the recollection screen.
    for (const Key leave : {Key::Enter, Key::Q}) {
        game.Click(FIRST_CELL);
        game.RunFrames(2);
        EXPECT_EQ(game.Page(), "回想");
        EXPECT_EQ(game.Pixel({500, 400}), EVENT_C);
        EXPECT_FALSE(Script->SaveGame(1));
        game.Press(leave);
        EXPECT_EQ(game.Pixel(PlaceOf("_Om_Ks")), SELECTED);
    }
    // Compares every byte of the block, so the F5=9 and moji 2 of the scene would show up here if
    // they were not undone.
    EXPECT_EQ(std::memcmp(before.get(), &SaveData, sizeof SaveData), 0);

    game.Press(Key::Esc);
    EXPECT_EQ(game.Page(), "後");
    EXPECT_TRUE(Script->SaveGame(1));
}

TEST(Recollection, AskingTwiceToLeaveDoesNotEndTheRunningGame)
{
    Game game(ScreensGame("F1901=1 flag_update cg_mode 後 ret"));
    game.Click(PlaceOf("_Om_Ks"));
    game.Click(FIRST_CELL);
    game.KeyDown(Key::Q);
    // Leaving is already under way when the second Q arrives. It must not be taken as a wish to
    // quit the game itself.
    game.RunFrames(3);
    game.Press(Key::Q, Key::Esc);
    game.RunFrames(2);
    EXPECT_FALSE(game.Exited());
    EXPECT_EQ(game.Page(), "後");
}

TEST(Recollection, AReplayShowsTheCaptionsThatTheGameSetAndCanBeLeftAtItsEnd)
{
    GameSetup setup = ScreensGame("def_selmes2 誰 F1901=1 flag_update cg_mode");
    // The replayed script sets no caption of its own, so the one on show can only come from the
    // running game.
    setup.scripts["scene"] = Windows + "def_sel 左 select2 1";
    Game game(setup);
    game.Click(PlaceOf("_Om_Ks"));
    game.Click(FIRST_CELL);
    EXPECT_TRUE(Sprites[SPR_NAME_TEXT]->IsVisible());

    game.Press(Key::Down, Key::Enter);
    // This scene has no kaisou_end, so the script simply runs out. Q must still close the replay,
    // which may take some frames.
    ASSERT_TRUE(game.Ended());
    game.Press(Key::Q);
    game.RunUntil([] { return ReplayScript == nullptr; });
}

TEST(Recollection, TheMenuMusicStaysOffWhenMusicIsOff)
{
    GameSetup setup = ScreensGame();
    setup.settings = "[Volume]\nBgmOn=0\n";
    Game game(setup);
    PlayThrough(game);
    game.Click(PlaceOf("_MnOmake"));
    game.Click(PlaceOf("_Om_Ks"));
    game.Click(FIRST_CELL);
    // Leaving the replay goes back to the menu, where its music would start again if the setting
    // were not heeded.
    game.Click(PlaceOf(BarIcon::Exit));
    EXPECT_EQ(ReplayScript, nullptr);
    EXPECT_FALSE(SoundChannels[SOUND_CH_BGM]->IsPlaying());
}

TEST(MusicRoom, ATrackPlaysUntilItEndsOrIsStopped)
{
    Game game(ScreensGame("cg_mode"));
    game.Click(PlaceOf("_Om_Ms"));
    const CDSB& music = *SoundChannels[SOUND_CH_BGM];
    // Three ways for a track to end: a click on the same track, the stop button, and no click at
    // all.
    for (const std::optional<Point> stop :
         {std::optional(FIRST_TRACK), std::optional(STOP), std::optional<Point>()}) {
        game.Click(FIRST_TRACK);
        EXPECT_TRUE(music.IsPlaying());
        EXPECT_EQ(game.Pixel(FIRST_TRACK), SELECTED);
        if (stop)
            game.Click(*stop);
        // The piece lasts 3000 ms, so 3100 lets it run out, while 500 is too short for that and
        // proves that the click stopped it.
        game.RunFor(stop ? 500 : 3100);
        EXPECT_FALSE(music.IsPlaying());
        EXPECT_NE(game.Pixel(FIRST_TRACK), SELECTED);
    }
}

TEST(Extra, ShowsAPictureInTheScreenSlots)
{
    Game game(ScreensGame("extra 280 ev_c extra 3 ev_c あ ret extra -1 none い ret"));
    // Slot 280 is refused with an error, yet the script goes on to the valid slot 3. The -1 none
    // after the first message clears the picture.
    EXPECT_THAT(game.TakeErrors(), ElementsAre("パラメータが不正 280"));
    EXPECT_EQ(game.Pixel({500, 300}), EVENT_C);
    game.Press(Key::Enter);
    EXPECT_EQ(game.Pixel({500, 300}), 0U);
}

} // namespace
} // namespace velto
