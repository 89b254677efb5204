/*
 * Owns the sound channels and starts, stops and releases what plays on them. CreateSoundChannels
 * has to run before the other functions and DeleteSoundChannels after them, because they follow
 * the pointers without a check. Volumes come from Options when a sound starts.
 */
#include "sound/channels.h"

#include "settings/options.h"

#include <algorithm>
#include <span>

namespace velto {
namespace {

constexpr int VOICE_FADE_STEP = -20;

std::span<const std::unique_ptr<CDSB>> Voices()
{
    // Channels 5 to 14.
    return std::span(SoundChannels).subspan(SOUND_CH_VOICE, VOICE_CHANNELS);
}

} // namespace

std::array<std::unique_ptr<CDSB>, SOUND_CHANNELS> SoundChannels;

void CreateSoundChannels()
{
    for (auto& channel : SoundChannels)
        channel = std::make_unique<CDSB>();
}

void DeleteSoundChannels()
{
    SoundChannels = {};
}

void ReleaseSoundChannels()
{
    for (const auto& channel : SoundChannels)
        channel->Release();
}

std::string SoundPath(std::string_view name)
{
    return std::string("wav\\").append(name).append(".wav");
}

bool PlaySound(int channel, std::string_view path, int volume, bool loop)
{
    CDSB& sound = *SoundChannels[channel];
    if (!sound.Load(path))
        return false;
    sound.SetVolume(volume);
    return sound.Play(loop);
}

void PlayMusic(std::string_view path, bool loop, int64_t startOffset)
{
    CDSB& music = *SoundChannels[SOUND_CH_BGM];
    music.LoadStream(path);
    // The music is decoded progressively, so the decoder must first get as far as the offset
    // before the position can move there.
    music.DecodeUpTo(startOffset);
    music.SetPosition(startOffset);
    music.SetVolume(Options.Volume.Bgm);
    if (Options.Volume.BgmOn)
        music.Play(loop);
    else
        music.SetLoop(loop);
}

int EffectVolume(int channel)
{
    // SOUND_CH_SEX has its own switch and volume; any other channel gets those of the ordinary
    // effects.
    const auto& volume = Options.Volume;
    if (channel == SOUND_CH_SEX)
        return volume.SeXOn ? volume.SeX : 0;
    return volume.SeOn ? volume.Se : 0;
}

bool IsVoicePlaying()
{
    return std::ranges::any_of(Voices(), [](const auto& voice) { return voice->IsPlaying(); });
}

void StopVoices(bool fade)
{
    for (const auto& voice : Voices()) {
        // The fade sets out from the volume in the settings. Without a fade, voices that are
        // loaded but silent stay loaded, unlike in ReleaseVoices.
        if (fade)
            voice->StartFade(Options.Volume.Voice, VOICE_FADE_STEP);
        else if (voice->IsPlaying())
            voice->Release();
    }
}

void ReleaseVoices()
{
    for (const auto& voice : Voices())
        voice->Release();
}

} // namespace velto
