// Whichever way the game comes back to a message, the player must see and hear what was there the first time.
#include "engine/game.h"
#include "headless/screen.h"
#include "script/script.h"
#include "settings/options.h"
#include "sound/channels.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

// Nine messages that between them cover a line that wraps, text that goes on after key, colour
// changes, sprites, novel mode, the text size set by moji 2, and music and effects that start and
// stop.
const std::string STORY = Windows + R"(
def_sp_left 100 def_sp_center 300 def_sp_right 500
bg1_fi room  bgm1 music  se1 rain
vo "" msg2 甲
「一つめの、窓の幅よりも長くて二行めにまで続いてしまうような、とても長い台詞です」
ret
set_rgb2 -50 0 20  set_hsv 40 0 0  sp2_cf left right  se_bgm1 hum
vo "" 二つめは key
vo "" 同じ行に続き、
key
vo "" 次の行に来る。
ret
set_alpha 2 128  set_rgb4 0 -80 0  sp4_ left  posi 4 700 100  se_stop
vo "" 三つめ。 ret
cls novel_on  bg1_fi sky  sp1_fi right
vo "" 小説の一行め。
key
vo "" 小説の二行め。
ret
cls novel_off  moji 2  bgm_stop  sex rain  sp_fo
vo "" 大きな
key
vo "" 文字。 ret_noskip
)";
// One for every key, ret and ret_noskip in STORY. Save slots 1 to 9 and the expected backlog
// counts follow from it, so a message added to the script must be counted here too.
constexpr int MESSAGES = 9;

GameSetup Story(bool accelerated)
{
    // Unread=0 lets the jump ahead run over text not yet read, and JumpYesNo=0 drops the question
    // before it. Without them the jump would not reach the last message in one key press.
    return {.script = STORY,
            .files = {{"cg/room.bmp", PlainBmp(0x806040)},
                      {"cg/sky.bmp", PlainBmp(0x4080C0)},
                      {"cg/left.psd", PlainPsd(0xFFC08080, {150, 500})},
                      {"cg/right.psd", PlainPsd(0xC080C080, {150, 500})},
                      {"wav/music.wav", ToneWave(300)},
                      {"wav/rain.wav", ToneWave(200)},
                      {"wav/hum.wav", ToneWave(200)}},
            .settings = "[Message]\nReaded=0\n[Select]\nUnread=0\nJumpYesNo=0\n",
            .accelerated = accelerated};
}

struct Moment {
    std::string page;
    size_t picture;
    std::string sounds;
    bool operator==(const Moment&) const = default;
};

void PrintTo(const Moment& moment, std::ostream* out)
{
    *out << moment.page << ", picture " << moment.picture << ", sounds " << moment.sounds;
}

Moment Look(Game& game)
{
    game.RunFrames(2);
    const std::vector<uint32_t>& pixels = headless::ShownPicture().pixels;
    size_t picture = 0;
    // Folds the pixels in order, so that swapped pixels change the result: 1 then 2 gives 33, 2
    // then 1 gives 63. The top byte is masked off because it holds no colour, and overflow simply
    // wraps.
    for (const uint32_t pixel : pixels)
        picture = picture * 31 + (pixel & 0xFFFFFF);

    std::string sounds;
    const auto& state = SaveData.sounds;
    // Names come from the save block but the playing state from the live channel, so a load that
    // restores a name without starting its sound gives "music:0 " instead of "music:1 ".
    for (const auto& [channel, name] : {std::pair{SOUND_CH_BGM, state.bgm.View()},
                                        {SOUND_CH_SE, state.se.name.View()},
                                        {SOUND_CH_SE_BGM, state.seBgm.name.View()},
                                        {SOUND_CH_SEX, state.sex.name.View()}})
        sounds += Format("%s:%d ", name, SoundChannels[channel]->IsPlaying());
    return {game.Page(), picture, sounds};
}

/// Saves message i in slot i + 1, and stops at the last.
std::vector<Moment> ReadThrough(Game& game)
{
    std::vector<Moment> moments;
    for (int i = 0; i < MESSAGES; ++i) {
        // The first message is on show before any key, so nine messages take eight presses.
        if (i > 0)
            game.Press(Key::Enter);
        moments.push_back(Look(game));
        EXPECT_TRUE(Script->SaveGame(i + 1));
    }
    return moments;
}

class RoundTrip : public testing::TestWithParam<bool> {};

TEST_P(RoundTrip, ALoadInAFreshEngineShowsEveryMessageAsItWas)
{
    Game game(Story(GetParam()));
    const std::vector<Moment> moments = ReadThrough(game);
    for (int i = 0; i < MESSAGES; ++i) {
        // Shift+F1 loads Save800.dat, so each numbered save takes its place in turn. The restart
        // drops what the engine held in memory and leaves the file as the source.
        game.Folder().Write("Save800.dat", game.Folder().Read(Format("Save%03d.dat", i + 1)));
        game.Restart();
        game.Press(Shift(Key::F1));
        EXPECT_EQ(Look(game), moments[i]);
        EXPECT_EQ(+SaveData.backlog.count, i + 1);
    }
}

TEST_P(RoundTrip, SoDoesAJumpBack)
{
    Game game(Story(GetParam()));
    const std::vector<Moment> moments = ReadThrough(game);
    // Opening the backlog and leaving it with Esc must change nothing.
    game.Press(Key::PageUp, Key::Esc);
    EXPECT_EQ(Look(game), moments.back());

    Options.Log.Wheel = 0;
    for (int i = MESSAGES - 2; i >= 0; --i) {
        // Each round goes one message back from where the round before it landed, so an error in
        // one restore also shows in later comparisons.
        game.Press(Key::PageUp, Key::PageUp, Key::End);
        EXPECT_EQ(Look(game), moments[i]);
    }
}

TEST_P(RoundTrip, AJumpAheadEndsWhereReadingDoes)
{
    Game game(Story(GetParam()));
    const std::vector<Moment> moments = ReadThrough(game);
    game.Restart();
    game.Press(Shift(Key::Down));
    EXPECT_EQ(Look(game), moments.back());
}

INSTANTIATE_TEST_SUITE_P(Paths, RoundTrip, testing::Bool(),
                         [](const auto& path) { return path.param ? "Accelerated" : "Software"; });

} // namespace
} // namespace velto
