// The keywords for music, sound effects, movies and MIDI.
#include "engine/game.h"

#include "authoring/movie_writer.h"
#include "headless/audio_output.h"
#include "script/script.h"
#include "sound/channels.h"
#include "support/midi_note.h"
#include "support/tones.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using headless::Speakers;
using testing::ElementsAre;
using testing::HasSubstr;

/// The music "tune" plays 300, 400, 500 and 600 Hz, a second of each. The game has not begun.
GameSetup WithSounds(std::string script, std::string settings = "")
{
    auto tune = PcmChunks(Melody({300, 400, 500, 600}, 1));
    // Four seconds at 44100 samples a second, matching the four notes.
    tune.fact = 4 * 44100;
    return {.script = std::move(script),
            .files = {{"wav/tune.wav", WriteWave(tune)}, {"wav/bell.wav", ToneWave(1000, 880)}},
            .settings = std::move(settings),
            .paused = true};
}

GameSetup WithMovie(std::string script, std::string settings = "")
{
    const auto paint = [](int /*frame*/, std::span<uint32_t> pixels) { std::ranges::fill(pixels, 0xFF0000); };
    GameSetup setup = WithSounds(std::move(script), std::move(settings));
    // One second of plain red with a 1000 Hz tone, which tells the movie's sound from the tune and
    // the 880 Hz bell. The scripts write op or op.mpg, so the lookup must ignore case and supply a
    // missing extension.
    setup.files["OP.MPG"] =
        authoring::WriteMovie({64, 48}, authoring::MOVIE_FRAMES_PER_SECOND, paint, Tone(1000, 1));
    return setup;
}

// Listening moves the game on by 100 ms, which callers have to count in their timings. Old samples
// are cleared first, so the pitch belongs to this stretch alone; silence gives 0.
double HearPitch(Game& game)
{
    Speakers.recorded.clear();
    Speakers.recording = true;
    game.RunFor(100);
    Speakers.recording = false;
    return PitchOf(Speakers.recorded);
}

bool Plays(int channel)
{
    return SoundChannels[channel]->IsPlaying();
}

/// The milliseconds until the script has set A to 1.
uint32_t TimeUntilA(Game& game)
{
    const uint32_t start = game.Now();
    game.RunUntil([&] { return game.Variable('A') == 1; });
    return game.Now() - start;
}

TEST(MusicCommands, WhatIsHeardAndRecorded)
{
    const struct {
        const char* script;
        int pitchAtFirst;
        int pitchAfterFourSeconds;
        const char* recorded;
    } cases[] = {
        {"bgm1 tune", 300, 300, "tune"},
        {"bgm2 tune", 300, 0, ""},
        {"bgm tune LOOP", 300, 300, "tune"},
        {"bgm tune LOOP_NONE", 300, 0, ""},
        {"bgm3 tune", 300, 300, "tune"},
        {"bgm_loop_set 20 TUNE 0x56220\nbgm3 tune", 300, 500, "tune"},
        {"bgm_loop_set 1 tune 529200\nbgm3 tune", 300, 600, "tune"},
        {"bgm_loop_set 1 tune 529200\nbgm1 tune", 300, 300, "tune"},
        {"bgm_loop_set 1 tune 0xFFFFFFFF\nbgm3 tune", 300, 300, "tune"},
        {"bgm1_ex tune 1+2", 600, 600, "tune"},
        {"bgm2_ex tune 1.5", 400, 0, ""},
        {"bgm2_ex tune 2000000000", 0, 0, ""},
        {"bgm1 tune\nbgm1_ex tune 2", 300, 300, "tune"},
        {"bgm3 tune\nbgm_stop", 0, 0, ""},
        {"bgm3 tune\nbgm_fo", 300, 0, ""},
    };
    for (const auto& [script, atFirst, later, recorded] : cases) {
        SCOPED_TRACE(script);
        Game game(WithSounds(script));
        game.Settle();
        EXPECT_NEAR(HearPitch(game), atFirst, 3);
        game.RunFor(4100);
        EXPECT_NEAR(HearPitch(game), later, 3);
        // The save data names music that loops; a tune played once, stopped or faded out leaves
        // the name empty.
        EXPECT_EQ(SaveData.sounds.bgm.View(), recorded);
    }
}

// se3 holds the script for the bell's one second, so bgm1 runs while the restored tune is already
// playing. At 1.3 s the tune has to be at 400 Hz; a restart by bgm1 would give 300. One round of 4
// s later it is at 400 Hz again.
TEST(MusicCommands, RestoredMusicGoesOnLoopingWhenTheScriptNamesItAgain)
{
    Game game(WithSounds("se3 bell\nbgm1 tune\n"));
    Script->RestoreSoundChannel(SOUND_CH_BGM, "tune", true);
    game.RunFor(1300);
    EXPECT_NEAR(HearPitch(game), 400, 3);
    game.RunFor(4000);
    EXPECT_NEAR(HearPitch(game), 400, 3);
}

TEST(MusicCommands, SwitchedOffMusicOnlyRemembersItsLoop)
{
    Game game(WithSounds("bgm1 tune", "[Volume]\nBgmOn=0\n"));
    game.Settle();
    EXPECT_FALSE(Plays(SOUND_CH_BGM));
    // The loop flag has to be set even though BgmOn=0 keeps the channel silent.
    EXPECT_TRUE(SoundChannels[SOUND_CH_BGM]->GetLoop());
}

TEST(SoundCommands, AMissingFileIsSkippedButABadParameterEndsTheProgram)
{
    // The last two rows lie just outside the slots 1 to 20 of bgm_loop_set. Words are
    // case-sensitive, so loop is a bad parameter although LOOP is a known one.
    for (const auto& [line, ends] : {std::pair{"bgm1 none", false},
                                     {"se3 none", false},
                                     {"se none FADE_OUT", false},
                                     {"midi none", false},
                                     {"bgm tune FADE_OUT", true},
                                     {"se bell loop", true},
                                     {"bgm_loop_set 21 tune 0", true},
                                     {"bgm_loop_set 0 tune 0", true}}) {
        SCOPED_TRACE(line);
        Game game(WithSounds(line));
        game.Settle();
        EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr(ends ? "パラメータ" : "ファイルが存在しない")));
        EXPECT_EQ(game.Exited(), ends);
    }
}

TEST(EffectCommands, EachChannelPlaysAtItsVolumeAndIsRecorded)
{
    // The defined word 鈴 has to be replaced by bell before the file is looked up and before the
    // name is recorded.
    Game game(WithSounds("define 鈴 bell\nse2 鈴\nse_bgm1 tune\nsex bell", "[Volume]\nSe=80\nSeX=60\n"));
    game.Settle();
    const auto& sounds = SaveData.sounds;
    EXPECT_EQ(sounds.se.name.View(), "bell");
    EXPECT_EQ(sounds.seBgm.name.View(), "tune");
    EXPECT_EQ(sounds.sex.name.View(), "bell");
    // Adding 0 turns the fields into int, so that the vector's element type can be deduced.
    EXPECT_THAT((std::vector{sounds.se.loop + 0, sounds.seBgm.loop + 0, sounds.sex.loop + 0}),
                ElementsAre(0, 1, 1));
    EXPECT_EQ(SoundChannels[SOUND_CH_SE]->GetVolume(), 80);
    EXPECT_EQ(SoundChannels[SOUND_CH_SEX]->GetVolume(), 60);
    // Five seconds outlast the one-second bell, so what still plays must be looping.
    game.RunFor(5000);
    EXPECT_FALSE(Plays(SOUND_CH_SE));
    EXPECT_TRUE(Plays(SOUND_CH_SE_BGM));
    EXPECT_TRUE(Plays(SOUND_CH_SEX));
}

// A fade shows as a channel that still plays with a negative step per tick, whereas se_stop
// silences it at once. An empty name fades the looping effects out. With SeOn=0 the effect keeps
// playing and se_fo starts no fade.
TEST(EffectCommands, Stopping)
{
    const struct {
        const char* script;
        const char* settings;
        int channel;
        bool stillPlays;
        int fadeStep;
    } cases[] = {
        {"se1 bell\nse_stop", "", SOUND_CH_SE, false, 0},
        {"se1 bell\nse_fo", "", SOUND_CH_SE, true, -2},
        {"se1 bell\nse_fo", "[Volume]\nSeOn=0\n", SOUND_CH_SE, true, 0},
        {"se_bgm1 bell\nse_bgm2 \"\"", "", SOUND_CH_SE_BGM, true, -2},
        {"sex bell\nsex \"\"", "", SOUND_CH_SEX, true, -5},
    };
    for (const auto& [script, settings, channel, stillPlays, fadeStep] : cases) {
        SCOPED_TRACE(script);
        Game game(WithSounds(script, settings));
        game.Settle();
        EXPECT_EQ(Plays(channel), stillPlays);
        EXPECT_EQ(SoundChannels[channel]->GetFadeStep(), fadeStep);
    }
}

// se3 waits for its sound by itself, while se2 and bgm2 need the separate wait command. vo_wait
// has no voice to wait for and must return at once.
TEST(SoundWaits, LastAsLongAsTheSound)
{
    for (const auto& [script, milliseconds] : {std::pair{"se3 bell", 1000},
                                               {"se2 bell\nse_wait", 1000},
                                               {"bgm2 tune\nbgm_wait", 4000},
                                               {"vo_wait", 0}}) {
        Game game(WithSounds(script + std::string("\nA=1\n")));
        EXPECT_NEAR(TimeUntilA(game), milliseconds, 120) << script;
    }
}

TEST(SoundWaits, AClickEndsTheMusicsWaitButOnlyCtrlTheEffects)
{
    Game game(WithSounds("bgm3 tune\nbgm_wait\nB=C\nA=1\nse1 bell\nse_wait\nA=2\n"));
    // Nine seconds are more than two rounds of the looping tune, so bgm_wait does not end with the
    // music.
    game.RunFor(9000);
    EXPECT_EQ(game.Variable('A'), 0);
    // The first click ends bgm_wait and brings A to 1; the second falls into se_wait and must
    // leave A there. B holds the C that the first click set.
    for (int click = 0; click < 2; ++click) {
        game.MouseDown();
        game.RunFor(100);
        game.MouseUp();
        EXPECT_EQ(game.Variable('A'), 1);
    }
    EXPECT_EQ(game.Variable('B'), 1);
    // Only some 300 ms of the one-second bell have passed by now, so A can reach 2 through Ctrl
    // but not through the end of the sound.
    game.HoldCtrl();
    game.RunFor(100);
    EXPECT_EQ(game.Variable('A'), 2);
}

TEST(SoundCommands, AJumpOnlyRecordsAndItsEndBringsTheSoundsBack)
{
    Game game(
        WithSounds("bgm_loop_set 1 tune 529200\nbgm1 tune\nse3 bell\nse_bgm1 bell\nmidi none\nbgm_wait\n"));
    // The mode is set while the game is still paused, so the whole script runs as a jump: sounds
    // are recorded but not heard.
    Script->JumpMode = true;
    game.Settle();
    EXPECT_EQ(HearPitch(game), 0);
    Script->RestoreSounds();
    for (const int channel : {SOUND_CH_BGM, SOUND_CH_SE, SOUND_CH_SE_BGM})
        EXPECT_TRUE(Plays(channel)) << channel;
    game.RunFor(4100);
    EXPECT_FALSE(Plays(SOUND_CH_SE));
    // The empty name stops the looping bell, which leaves the music alone to be measured. Restored
    // music goes back to its loop point, here 3 s: after 4.1 s it is at 3.1 s and gives 600 Hz,
    // although bgm1 outside a jump would return to the beginning.
    Script->RestoreSoundChannel(SOUND_CH_SE_BGM, "", false);
    EXPECT_NEAR(HearPitch(game), 600, 3);
}

TEST(MovieCommand, ShowsTheMovieInPlaceOfTheMusicAndThenTheSceneAgain)
{
    for (const char* settings : {"[Movie]\nPlay=1\n", "[Movie]\nPlay=2\n"}) {
        Game game(WithMovie("bgm1 tune\nse1 bell\nmovie op\nA=1\nwait 1\n", settings));
        game.RunFor(400);
        EXPECT_NEAR(HearPitch(game), 1000, 5);
        // The far corner of the screen shows that the 64x48 picture is stretched over all of it.
        // The bound leaves room for the loss in video coding.
        EXPECT_GT(game.Pixel({1023, 767}), 0xF00000);
        // 400 ms and the 100 ms of listening are gone, so half of the one-second movie remains.
        EXPECT_NEAR(TimeUntilA(game), 500, 150);
        game.Settle();
        EXPECT_EQ(game.Pixel({1023, 767}), 0);
        EXPECT_TRUE(SaveData.sounds.bgm.Empty());
    }
}

TEST(MovieCommand, AClickEndsItAndIsUsedUp)
{
    Game game(WithMovie("se_bgm1 bell\nmovie op.mpg\nA=1\n"));
    game.RunFor(200);
    game.KeyDown(Key::Enter);
    // Left alone, the movie would run for another 800 ms, so this bound proves that the key ended
    // it.
    EXPECT_LT(TimeUntilA(game), 150);
    // A key still pending here would also click away whatever the script shows next.
    EXPECT_FALSE(IsInputPending(INPUT_DECIDE));
    EXPECT_NEAR(HearPitch(game), 880, 3);
}

// A movie that plays stops the music and clears its record, so the command has to check the
// setting and find the file before it touches the sound.
TEST(MovieCommand, SwitchedOffOrMissingItLeavesTheMusicAlone)
{
    for (const auto& [name, settings] :
         {std::pair{"op", "[Movie]\nPlay=0\n"}, {"none", ""}, {"..\\op.mpg", ""}}) {
        Game game(WithMovie(std::string("bgm1 tune\nmovie ") + name, settings));
        game.Settle();
        EXPECT_TRUE(Plays(SOUND_CH_BGM)) << name;
    }
}

// Both files hold 99 bytes that are neither a movie nor a MIDI piece. A is 1 in the end: the
// script went on after the movie but did not get past the midi command.
TEST(MediaCommands, AnUnplayableMovieIsReportedAndAnUnplayablePieceEndsTheProgram)
{
    Game game(GameSetup{.script = "movie bad\nA=1\nmidi bad\nA=2\n",
                        .files = {{"bad.mpg", Bytes(99, 'x')}, {"bad.mid", Bytes(99, 'x')}}});
    ASSERT_EQ(Dialogs.errors.size(), 2);
    EXPECT_EQ(Dialogs.errors[0].place, "MCIError (11506)");
    EXPECT_EQ(Dialogs.errors[1].place, "MCIError (11631)");
    EXPECT_THAT(game.TakeErrors(), testing::Each("ＭＣＩエラー"));
    EXPECT_EQ(game.Variable('A'), 1);
    EXPECT_TRUE(game.Exited());
}

TEST(MidiCommand, PlaysWithoutBeingWaitedFor)
{
    Game game(GameSetup{.script = "midi \"a b\"\n", .files = {{"a b.mid", MidiNote(69)}}});
    game.RunFor(200);
    // Note 69 is the A at 440 Hz by the MIDI standard.
    EXPECT_NEAR(HearPitch(game), 440, 10);
    game.RunFor(10'000);
}

} // namespace
} // namespace velto
