#include "platform/audio_output.h"

#include "platform/encoding.h"
#include "platform/mixer.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace velto::platform {
namespace {

/// 23 ms: a click is answered at once, and the device wakes us seldom enough to cost next to nothing.
constexpr int PERIOD_FRAMES = 1024;

SDL_AudioDeviceID Device = 0;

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
    MixSound({reinterpret_cast<int16_t*>(stream), size / sizeof(int16_t)});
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
    SDL_AudioSpec wanted{};
    wanted.freq = MIX_FORMAT.rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = MIX_FORMAT.channels;
    wanted.samples = PERIOD_FRAMES;
    wanted.callback = PullMix;
    Device = SDL_OpenAudioDevice(id.empty() ? nullptr : id.c_str(), SDL_FALSE, &wanted, nullptr, 0);
    if (Device != 0)
        SDL_PauseAudioDevice(Device, SDL_FALSE);
    return Device != 0;
}

void CloseAudioOutput()
{
    if (Device != 0)
        SDL_CloseAudioDevice(Device);
    Device = 0;
}

bool IsAudioOutputOpen()
{
    return Device != 0;
}

} // namespace velto::platform
