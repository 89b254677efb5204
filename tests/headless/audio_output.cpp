/*
 * Stands in for the sound hardware by following a clock: when time advances, PullMixer takes the
 * matching number of frames from the mixer. It keeps them while Listen records and skips them
 * otherwise. An output has to be open, or time passes without pulling anything.
 */
#include "headless/audio_output.h"

#include "headless/headless.h"
#include "platform/mixer.h"

#include <utility>

namespace velto {
namespace {

using headless::Speakers;

/// What the last advance left over, in thousandths of a frame.
uint64_t FrameFraction = 0;

void PullMixer(uint32_t milliseconds)
{
    if (!Speakers.opened)
        return;
    // Carries the remainder, so nothing drifts: at 44100 Hz, say, a millisecond gives 44 frames
    // and every tenth one 45.
    FrameFraction += uint64_t{milliseconds} * platform::MIX_FORMAT.rate;
    const size_t frames = FrameFraction / 1000;
    FrameFraction %= 1000;
    if (Speakers.recording) {
        Speakers.recorded.resize(Speakers.recorded.size() + 2 * frames);
        platform::MixSound(std::span(Speakers.recorded).last(2 * frames));
    } else {
        platform::SkipSound(frames);
    }
}

} // namespace

std::vector<int16_t> headless::Listen(uint32_t milliseconds)
{
    Speakers.recorded.clear();
    Speakers.recording = true;
    platform::Sleep(milliseconds);
    Speakers.recording = false;
    return std::exchange(Speakers.recorded, {});
}

namespace platform {

std::vector<AudioOutput> AudioOutputs()
{
    return Speakers.outputs;
}

bool OpenAudioOutput(const std::string& id)
{
    static std::once_flag following;
    // Registered once, since a second PullMixer would pull the same stretch of time again.
    std::call_once(following, headless::FollowClock, PullMixer);
    FrameFraction = 0;
    Speakers.opened = Speakers.connected ? std::optional(id) : std::nullopt;
    return Speakers.connected;
}

void CloseAudioOutput()
{
    Speakers.opened.reset();
}

std::optional<double> AudioOutputDelay()
{
    return Speakers.opened ? std::optional(0.0) : std::nullopt;
}

} // namespace platform
} // namespace velto
