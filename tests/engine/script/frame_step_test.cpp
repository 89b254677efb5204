/*
 * Runs a game with tone files of known length and reads channel volumes and the frame count, to
 * check what each frame does to sound while a voice plays and while the game is in the background.
 */
#include "engine/game.h"
#include "sound/channels.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

int VolumeOf(int channel)
{
    return SoundChannels[channel]->GetVolume();
}

TEST(FrameStep, MusicMakesWayForAVoiceAndComesBackGradually)
{
    Game game({.script = Windows + "bgm1 music sex hum vo line あ ret",
               .files = {{"wav/music.wav", ToneWave(500)},
                         {"wav/hum.wav", ToneWave(500)},
                         {"wav/line.wav", ToneWave(1000)}},
               .settings = "[Bgm]\nBgmDownRate=5\n[Voice]\nAutoClick=0\n"});
    game.RunFor(100);
    // BgmDownRate=5 halves the music under the voice, while the sex channel goes down to nothing.
    EXPECT_EQ(VolumeOf(SOUND_CH_BGM), 50);
    EXPECT_EQ(VolumeOf(SOUND_CH_SEX), 0);

    game.RunUntil([] { return !IsVoicePlaying(); });
    // A few frames in, the volume must lie strictly between the two levels, which rules out a jump
    // back to 100.
    game.RunFrames(5);
    EXPECT_GT(VolumeOf(SOUND_CH_BGM), 50);
    EXPECT_LT(VolumeOf(SOUND_CH_BGM), 100);
    game.RunFor(1000);
    EXPECT_EQ(VolumeOf(SOUND_CH_BGM), 100);
    EXPECT_EQ(VolumeOf(SOUND_CH_SEX), 100);
}

TEST(FrameStep, InTheBackgroundTheGameIsSilentAndStandsStill)
{
    Game game({.script = Windows + "se1 rain vo \"\" あ ret",
               .files = {{"wav/rain.wav", ToneWave(500)}},
               .settings = "[Volume]\nSe=90\nSe2=0\n"});
    PlaySound(SOUND_CH_SYSTEM, SoundPath("rain"), 0, true);
    game.SetActive(false);
    // Lets the switch to the background settle before the frames are counted.
    game.RunFor(200);
    const int frames = game.Frames();
    game.RunFor(1000);
    EXPECT_EQ(game.Frames(), frames);
    EXPECT_EQ(VolumeOf(SOUND_CH_SE), 0);

    game.SetActive(true);
    game.RunFrames(2);
    EXPECT_EQ(VolumeOf(SOUND_CH_SE), 90);
    // Its volume is 0 because of Se2=0, while Se=90 brings the other channel back to 90.
    EXPECT_EQ(VolumeOf(SOUND_CH_SYSTEM), 0) << "system sounds have a volume of their own";
}

} // namespace
} // namespace velto
