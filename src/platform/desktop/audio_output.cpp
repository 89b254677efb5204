#include "platform/audio_output.h"

#include "platform/encoding.h"
#include "platform/mixer.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdlib>

namespace velto::platform {
namespace {

constexpr int PERIOD_FRAMES = 1024;
constexpr double PERIOD_SECONDS = double{PERIOD_FRAMES} / MIX_FORMAT.rate;

/// Left to SDL, PulseAudio buffers one period and wakes us four times in each. That alone takes a percent of
/// a core, and a busy machine makes gaps. Only this variable overrides it.
constexpr const char* PULSE_LATENCY_VARIABLE = "PULSE_LATENCY_MSEC";
constexpr int PULSE_LATENCY_MILLISECONDS = 80;

SDL_AudioDeviceID Device = 0;
bool ThroughPulse = false;

/// Never destroyed, since a global may close the output at any point of the program's end.
std::stop_source& Closing = *new std::stop_source;

bool StartSdl()
{
    if (SDL_WasInit(SDL_INIT_AUDIO))
        return true;
    // Otherwise SDL would turn SIGINT and SIGTERM into events that nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "VELTO");
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

void PullMix(void* /*context*/, Uint8* stream, int size)
{
    // Unlike the other drivers, PulseAudio lets a stream run dry and takes it up again. It may swallow the
    // first milliseconds then, so those are silence.
    if (ThroughPulse && WaitWhileSilent(Closing.get_token()))
        std::fill_n(stream, size, 0);
    else
        MixSound({reinterpret_cast<int16_t*>(stream), size / sizeof(int16_t)});
}

SDL_AudioDeviceID OpenDevice(const char* name)
{
    const SDL_AudioSpec wanted{.freq = MIX_FORMAT.rate,
                               .format = AUDIO_S16SYS,
                               .channels = MIX_FORMAT.channels,
                               .samples = PERIOD_FRAMES,
                               .callback = PullMix};
    // The player's own value holds, and the programs that we start do not inherit ours.
    const bool setLatency = ThroughPulse && !std::getenv(PULSE_LATENCY_VARIABLE);
    if (setLatency)
        setenv(PULSE_LATENCY_VARIABLE, std::to_string(PULSE_LATENCY_MILLISECONDS).c_str(), 0);
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(name, SDL_FALSE, &wanted, nullptr, 0);
    if (setLatency)
        unsetenv(PULSE_LATENCY_VARIABLE);
    return device;
}

} // namespace

std::vector<AudioOutput> AudioOutputs()
{
    std::vector<AudioOutput> outputs;
    const int count = StartSdl() ? SDL_GetNumAudioDevices(SDL_FALSE) : 0;
    for (int i = 0; i < count; ++i) {
        if (const char* name = SDL_GetAudioDeviceName(i, SDL_FALSE))
            outputs.push_back({name, ToSjis(name)});
    }
    return outputs;
}

bool OpenAudioOutput(const std::string& id)
{
    CloseAudioOutput();
    if (!StartSdl())
        return false;
    ThroughPulse = std::string_view(SDL_GetCurrentAudioDriver()) == "pulseaudio";
    Closing = {};
    Device = OpenDevice(id.empty() ? nullptr : id.c_str());
    if (Device != 0)
        SDL_PauseAudioDevice(Device, SDL_FALSE);
    return Device != 0;
}

void CloseAudioOutput()
{
    if (Device == 0)
        return;
    Closing.request_stop();
    SDL_CloseAudioDevice(Device);
    Device = 0;
}

std::optional<double> AudioOutputDelay()
{
    if (Device == 0)
        return std::nullopt;
    return PERIOD_SECONDS + (ThroughPulse ? PULSE_LATENCY_MILLISECONDS / 1000.0 : PERIOD_SECONDS);
}

} // namespace velto::platform
