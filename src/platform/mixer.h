// The mixer: adds up whatever plays into the one stream that the audio output pulls, on a thread of its own.
#pragma once

#include "platform/sound_format.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <span>
#include <stop_token>

namespace velto::platform {

/// For the audio output: the next stretch of the mix, left and right in turn.
void MixSound(std::span<int16_t> samples);

/// For the audio output, so that silence costs nothing: once the mix has been silent for a second, blocks
/// until something plays or `stop` is requested. True when it had to wait.
bool WaitWhileSilent(const std::stop_token& stop);

/// For an output that nobody hears: lets that much time pass for everything that plays.
void SkipSound(size_t frames);

/// In hundredths of a decibel, from ATTENUATION_SILENT to 0.
void SetMasterAttenuation(int attenuation);
int MasterAttenuation();
inline constexpr int ATTENUATION_SILENT = -10000;

/// A source plays from StartSource until it ends or is stopped. It must be stopped before it is destroyed.
void StartSource(SoundSource& source);
void StopSource(const SoundSource& source);
bool IsSourcePlaying(const SoundSource& source);

/// Keeps the mixer away from all sources while one of them is changed.
[[nodiscard]] std::unique_lock<std::mutex> LockMixer();

/// A level that glides to a new value within a few milliseconds, since a jump would click.
class Gain {
public:
    void SetAttenuation(int attenuation);
    void Settle() { heard_ = wanted_; }
    bool Silent() const { return heard_ == 0 && wanted_ == 0; }

    /// The factor for the next frame.
    float Next()
    {
        if (heard_ != wanted_)
            heard_ = std::clamp(wanted_, heard_ - GLIDE, heard_ + GLIDE);
        return heard_;
    }

private:
    static constexpr float GLIDE = 1.0F / 256;

    float wanted_ = 1;
    float heard_ = 1;
};

} // namespace velto::platform
