/*
 * Plays generated tones through the real channels and mixer into simulated speakers, and measures
 * what comes out. Listen takes the next milliseconds of the mix, and the level, the pitch and the
 * sharpest bend of the wave are computed from them, a bend being the trace of a click. What a test
 * hears depends on all it has listened to before, so the numbers passed to Listen add up to a
 * position in the sound.
 */
#include "sound/sound_fixture.h"

#include "platform/encoding.h"
#include "platform/mixer.h"
#include "sound/bgm_loop.h"

#include <future>

namespace velto {
namespace {

using headless::Speakers;
using testing::ElementsAre;

using Channel = SoundFixture;
using Device = SoundFixture;

/// Once the gain has glided to its new value.
double SettledLevel()
{
    // The first 10 ms are thrown away, as the gain may still be gliding in them.
    Listen(10);
    return LevelOf(Listen(100));
}

// The level expected at volumes from 1: 255 gives the full tone and 127 gives 128/256, a half.
// Volume 0 does not follow the formula, as it is silent.
double LevelAt(int volume)
{
    return TONE_LEVEL * (volume + 1) / 256;
}

TEST_F(Channel, VolumesFollowTheAttenuationTableAndChangeWithoutAClick)
{
    // Attenuation is in hundredths of a decibel: 127 halves the level, which is -6.02 dB. Zero is
    // set to -10000 instead of the -4816 that 1/256 would give.
    for (const auto& [volume, attenuation] :
         {std::pair{255, 0}, {254, -3}, {127, -602}, {1, -4214}, {0, -10000}})
        EXPECT_EQ(VolumeAttenuation(volume), attenuation);

    // 999 is beyond the range and has to end up as 255.
    PlaySound(SOUND_CH_SE, Add("a", Tone(100, 1)), 999, true);
    EXPECT_EQ(Effect().GetVolume(), 255);
    auto heard = Listen(2); // To the tone's crest.
    Effect().SetVolume(127);
    const auto after = Listen(10);
    // Joined into one piece, so that the bend is also measured where the volume changed. Near the
    // crest a sudden change would make the largest jump.
    heard.insert(heard.end(), after.begin(), after.end());
    EXPECT_LT(SharpestBend(heard), 100);
    EXPECT_NEAR(SettledLevel(), LevelAt(127), 0.001);
    Effect().SetVolume(-5);
    EXPECT_EQ(SettledLevel(), 0);
}

TEST_F(Channel, ChannelsAddUpAndTheSumIsLimited)
{
    const auto path = Add("a", Tone(100, 1));
    for (int channel = 0; channel < 4; ++channel)
        PlaySound(channel, path, 63);
    // Volume 63 is 64/256, so four channels in step add up to one full tone.
    EXPECT_NEAR(LevelOf(Listen(100)), TONE_LEVEL, 0.001);

    for (int channel = 0; channel < 4; ++channel)
        SoundChannels[channel]->SetVolume(255);
    const auto loud = Listen(100);
    EXPECT_EQ(std::ranges::max(loud), 32767);
    // The pitch shows that the peaks are cut off at 32767; samples wrapping round to negative
    // values would break the wave.
    EXPECT_NEAR(PitchOf(loud), 100, 1);
}

TEST_F(Channel, ALoopHasNoClickAtAnyRate)
{
    for (const int rate : {44100, 22050, 48000, 8000}) {
        // A quarter of a wave is moved to the end, so that the seam lies on a crest.
        auto tone = Tone(50, 0.2, rate, 1);
        // At 50 Hz a quarter of a wave is rate / 200 samples, 240 at 48000. A second of listening
        // passes the seam of the 0.2 s loop several times.
        std::rotate(tone.samples.begin(), tone.samples.begin() + rate / 200, tone.samples.end());
        PlaySound(SOUND_CH_SE, Add(std::to_string(rate), tone), 255, true);
        const auto heard = Listen(1000);
        EXPECT_NEAR(LevelOf(heard), TONE_LEVEL, 0.001) << rate;
        EXPECT_LT(SharpestBend(heard), 6) << rate;
    }
}

TEST_F(Channel, AFadeOutLowersTheLevelEachStepAndReleasesTheChannel)
{
    const auto path = Add("a", Tone(440, 1));
    Effect().Load(path);
    // A sound that is loaded but not playing cannot fade.
    EXPECT_FALSE(Effect().StartFade(200, -2));
    PlaySound(SOUND_CH_SE, path, 200, true);
    EXPECT_TRUE(Effect().StartFade(200, -2));
    for (int level = 198; level > 0; level -= 2) {
        Effect().Update(false);
        ASSERT_NEAR(SettledLevel(), LevelAt(level), 0.001);
    }
    // GetVolume still gives the 200 from before the fade, although the level is down to 2. The
    // next step reaches 0 and releases the channel, so Play fails.
    EXPECT_EQ(Effect().GetVolume(), 200);
    Effect().Update(false);
    EXPECT_FALSE(Effect().Play(false));
    EXPECT_EQ(Effect().GetFadeStep(), 0);
}

TEST_F(Channel, AFadeInEndsAtTheRememberedVolume)
{
    PlaySound(SOUND_CH_SE, Add("a", Tone(440, 1)), 0, true);
    Effect().SetFade(100, 0, 30);
    // The last step would lead to 120 and is cut to the target; only then does the fade step
    // return to 0.
    for (const int level : {30, 60, 90, 100}) {
        EXPECT_EQ(Effect().GetFadeStep(), 30);
        Effect().Update(false);
        EXPECT_NEAR(SettledLevel(), LevelAt(level), 0.001);
    }
    EXPECT_EQ(Effect().GetFadeStep(), 0);
}

TEST_F(Channel, RaisingTheVolume)
{
    Effect().Load(Add("a", Tone(440, 0.1)));
    // The rise depends on the target too: with a step of 3, volume 10 goes up by 2 toward 255 but
    // by 1 toward 80. It stops at the target, and a volume above it drops to it at once.
    for (const auto& [from, target, result] :
         {std::tuple{10, 255, 12}, {10, 80, 11}, {254, 255, 255}, {90, 80, 80}}) {
        Effect().SetVolume(from);
        Effect().RaiseVolumeToward(target, 3);
        EXPECT_EQ(Effect().GetVolume(), result);
    }
}

TEST_F(Channel, TheSameFileGoesOnUnlessItFadesOrItsNameIsTooLongToRemember)
{
    const auto melody = Melody({440, 880}, 0.5);
    // Tells by pitch whether the second call started over. After 600 ms the second note is on, so
    // 880 Hz means the sound went on and 440 Hz that it began again.
    const auto pitchAfterPlayingAgain = [](const std::string& first, const std::string& again, bool fade) {
        Effect().Release();
        PlaySound(SOUND_CH_SE, first, 255);
        Listen(600);
        if (fade)
            Effect().StartFade(255, -1);
        PlaySound(SOUND_CH_SE, again, 255);
        return PitchOf(Listen(100));
    };
    const auto path = Add("tune", melody);
    const auto longPath = Add(std::string(24, 'x'), melody);
    // The names differ in case only and still count as the same file.
    EXPECT_NEAR(pitchAfterPlayingAgain(path, "WAV\\Tune.wav", false), 880, 2);
    EXPECT_NEAR(pitchAfterPlayingAgain(path, path, true), 440, 2);
    EXPECT_NEAR(pitchAfterPlayingAgain(longPath, longPath, false), 440, 2);
}

TEST_F(Channel, APositionIsAWholeFrameInsideTheBuffer)
{
    const auto tone = Tone(440, 0.1);
    Effect().Load(Add("a", tone));
    // A frame has 4 bytes: 403 is rounded down to frame 100, -8 becomes 0, and an offset past the
    // end becomes the last of the 4410 frames.
    for (const auto& [offset, frame] : {std::pair{403, 100}, {-8, 0}, {1 << 30, 4409}}) {
        Effect().Stop();
        Effect().SetPosition(offset);
        Effect().Play(false);
        // Must have no effect while the sound plays, or frame 10 would be heard.
        Effect().SetPosition(40);
        EXPECT_EQ(Listen(1)[0], tone.samples[2 * frame]) << offset;
    }
}

TEST_F(Channel, ATinySoundIsPaddedWithSilence)
{
    // 441 samples last 10 ms. With the silence the sound lasts a full second, so it still plays
    // after 999 ms and is over one millisecond later.
    const authoring::WaveChunks tick{.channels = 1, .blockSize = 1, .bits = 8, .data = Bytes(441, 200)};
    PlaySound(SOUND_CH_SE, Add("tick", WriteWave(tick)), 255);
    EXPECT_GT(LevelOf(Listen(10)), 0.5);
    EXPECT_EQ(LevelOf(Listen(989)), 0);
    EXPECT_TRUE(Effect().IsPlaying());
    platform::Sleep(1);
    EXPECT_FALSE(Effect().IsPlaying());
}

TEST_F(Channel, MusicGoesOnAtItsLoopPointWithoutAGap)
{
    // The loop point lies half a second in, where the 100 Hz note begins, so 440 Hz is heard only
    // before the first round.
    BGM_LOOP_TABLE[3] = {"Theme", SOUND_BYTES_PER_SECOND / 2};
    LookupBgmLoopPoint(true, "THEME");
    PlayMusic(Add("theme", Melody({440, 100}, 0.5)), false);
    KeepMusicLooping();
    Listen(600);
    const auto heard = Listen(2000);
    EXPECT_NEAR(PitchOf(heard), 100, 0.1);
    EXPECT_LT(SharpestBend(heard), 6);

    // Music that has stopped is started again at the loop point, not at the beginning.
    Music().Stop();
    KeepMusicLooping();
    EXPECT_NEAR(PitchOf(Listen(100)), 100, 1);

    // A loop point beyond the end leads back to the beginning. The 400 ms finish the round under
    // way, and then the first note is heard.
    BgmLoopOffset = 0xFFFFFFFF;
    KeepMusicLooping();
    Listen(400);
    EXPECT_NEAR(PitchOf(Listen(400)), 440, 1);

    // Turns looping off. 600 ms of the round are left, so 700 ms reach past its end.
    LookupBgmLoopPoint(false, "theme");
    KeepMusicLooping();
    Listen(700);
    EXPECT_FALSE(Music().IsPlaying());

    // This entry comes before the one for the theme and ends the search: looping stays on, from
    // offset 0.
    BGM_LOOP_TABLE[1].name = "NULL";
    LookupBgmLoopPoint(true, "theme");
    EXPECT_TRUE(BgmLoopEnabled);
    EXPECT_EQ(BgmLoopOffset, 0);
    // The table is global, so it is emptied for the tests that follow.
    BGM_LOOP_TABLE = {};
}

TEST_F(Channel, VoicesStopAtOnceOrFade)
{
    const auto path = Add("a", Tone(440, 1));
    const int lastVoice = SOUND_CH_VOICE + VOICE_CHANNELS - 1;
    // The channel just behind the voices must not count as a voice.
    PlaySound(lastVoice + 1, path, 100);
    EXPECT_FALSE(IsVoicePlaying());
    PlaySound(lastVoice, path, 100);
    StopVoices(true);
    EXPECT_TRUE(IsVoicePlaying());
    EXPECT_EQ(SoundChannels[lastVoice]->GetFadeStep(), -20);
    StopVoices(false);
    EXPECT_FALSE(IsVoicePlaying());
}

TEST_F(Device, TheMasterVolumeScalesTheMixAndReadsBackAsItWasSet)
{
    EXPECT_EQ(Sound->GetMasterVolume(), 255);
    // Goes beyond both ends of the range, where the value read back has to be the nearest limit.
    for (int volume = -25; volume <= 280; ++volume) {
        Sound->SetMasterVolume(volume);
        ASSERT_EQ(Sound->GetMasterVolume(), std::clamp(volume, 0, 255));
    }
    PlaySound(SOUND_CH_SE, Add("a", Tone(440, 1)), 127);
    Sound->SetMasterVolume(127);
    // Half the channel volume times half the master volume leaves a quarter.
    EXPECT_NEAR(SettledLevel(), TONE_LEVEL / 4, 0.001);
}

TEST_F(Device, AfterASecondOfSilenceTheOutputSleepsUntilSomethingPlays)
{
    const auto path = Add("a", Tone(440, 0.1));
    std::stop_source stopped;
    // With a stop already requested, WaitWhileSilent returns at once and only tells whether it
    // would have slept. After 1000 ms there are 900 ms of silence, too few; 200 ms more are
    // enough.
    stopped.request_stop();
    PlaySound(SOUND_CH_SE, path, 100);
    Listen(1000);
    EXPECT_FALSE(platform::WaitWhileSilent(stopped.get_token()));
    Listen(200);
    EXPECT_TRUE(platform::WaitWhileSilent(stopped.get_token()));

    auto output = std::async(std::launch::async, platform::WaitWhileSilent, std::stop_token());
    EXPECT_EQ(output.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    Effect().Play(false);
    // Returns only if Play has woken the waiting thread, since no stop is ever requested for it.
    output.get();
}

TEST_F(Device, TheSettingChoosesAmongTheFirstTenOutputs)
{
    for (int i = 1; i <= 12; ++i)
        Speakers.outputs.push_back({"id" + std::to_string(i), "Output " + std::to_string(i)});
    EnumSoundDevices();
    // The primary driver takes the first of the ten places, so "Output 9" is the last one listed.
    // "Output 10" and the name in the wrong case are not found, and the default is opened.
    ASSERT_EQ(SoundDeviceTable.size(), 10);
    EXPECT_EQ(ToUtf8(SoundDeviceTable[0].description), "プライマリ サウンド ドライバ");
    for (const auto& [setting, id] : {std::pair{"Output 9", "id9"}, {"Output 10", ""}, {"output 1", ""}}) {
        Options.System.Sound = setting;
        Sound->Create();
        EXPECT_EQ(Speakers.opened, id);
    }
}

TEST_F(Device, AnOutputWhoseNameEndsInABlankIsFoundAgainInTheNextRun)
{
    Speakers.outputs.push_back({"id", "sof-hda-dsp, "});
    EnumSoundDevices();
    Options.System.Sound = SoundDeviceTable.back().description;
    // The name goes through the settings file and back, where the blank at its end must not get
    // lost.
    ASSERT_TRUE(WriteSettings(SettingsFile()));
    ReadSettings(SettingsFile());
    Sound->Create();
    EXPECT_EQ(Speakers.opened, "id");
}

TEST_F(Device, WithoutOneTheLossIsReportedOnceAndNothingLoads)
{
    Speakers.connected = false;
    EXPECT_FALSE(Sound->Create());
    EXPECT_FALSE(Sound->Create());
    // Create has failed twice by now, but only one message box may have appeared.
    EXPECT_THAT(TakeBoxTexts(), ElementsAre("サウンドバッファーを喪失しました\nゲームを再起動して下さい"));
    EXPECT_FALSE(PlaySound(SOUND_CH_SE, Add("a", Tone(440, 0.1)), 100));
}

} // namespace
} // namespace velto
