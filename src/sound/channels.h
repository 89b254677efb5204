// The twenty sound channels, their roles, and what many callers do with them.
#pragma once

#include "sound/sound_channel.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace velto {

enum SOUND_CHANNEL {
    SOUND_CH_BGM = 0,
    SOUND_CH_SE = 1,
    SOUND_CH_SYSTEM = 2, ///< Buttons, guide voices, choices and the option dialog's tests.
    SOUND_CH_SE_BGM = 3, ///< A looping effect under the music.
    SOUND_CH_SEX = 4,
    SOUND_CH_VOICE = 5, ///< The first of VOICE_CHANNELS.
};

inline constexpr int VOICE_CHANNELS = 10;
inline constexpr int SOUND_CHANNELS = 20;

extern std::array<std::unique_ptr<CDSB>, SOUND_CHANNELS> SoundChannels;

/// They exist whether or not there is a device.
void CreateSoundChannels();
void DeleteSoundChannels();

void ReleaseSoundChannels();

/// "wav\%s.wav".
std::string SoundPath(std::string_view name);

/// Loads the whole file, sets and remembers the volume, and plays. False when it could not be loaded.
bool PlaySound(int channel, std::string_view path, int volume, bool loop = false);

/// Loads music progressively on its channel, at `Volume.Bgm`, and plays it from that byte offset. While
/// `Volume.BgmOn` is off it only remembers the loop flag. Music that already plays just goes on.
void PlayMusic(std::string_view path, bool loop, int64_t startOffset = 0);

/// The setting for an effect channel (SOUND_CH_SE, SOUND_CH_SE_BGM, SOUND_CH_SEX), or 0 while it is off.
int EffectVolume(int channel);

bool IsVoicePlaying();

/// Fades out or releases every voice that plays.
void StopVoices(bool fade);

/// Also those that are loaded but silent.
void ReleaseVoices();

} // namespace velto
