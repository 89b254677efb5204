/*
 * Opens and closes the audio output, and converts between volumes and attenuations through one
 * table. EnumSoundDevices has to fill SoundDeviceTable before Create can match a configured
 * description to an id; with no match Create passes an empty id. Create and the destructor both go
 * through Release, which acts only on an open device.
 */
#include "sound/sound_device.h"

#include "data/numbers.h"
#include "data/text.h"
#include "platform/mixer.h"
#include "platform/services.h"
#include "settings/options.h"

#include <array>
#include <utility>

namespace velto {
namespace {

constexpr size_t SOUND_DEVICE_MAX = 10;

/// By volume.
const std::array<int16_t, VOLUME_MAX + 1> VOLUME_ATTENUATION = [] {
    std::array<int16_t, VOLUME_MAX + 1> table{platform::ATTENUATION_SILENT};
    // Volume 255 gives 0 and 127 gives -602; entry 0 keeps the silent value, outside the formula.
    for (int volume = 1; volume <= VOLUME_MAX; ++volume)
        table[volume] = static_cast<int16_t>(std::lround(2000 * std::log10((volume + 1) / 256.0)));
    return table;
}();

} // namespace

std::unique_ptr<CDS> Sound;
std::vector<platform::AudioOutput> SoundDeviceTable;

int VolumeAttenuation(int volume)
{
    return VOLUME_ATTENUATION[ClampToByte(volume)];
}

bool CDS::Create()
{
    Release();
    const auto chosen =
        std::ranges::find(SoundDeviceTable, Options.System.Sound, &platform::AudioOutput::description);
    ready_ = platform::OpenAudioOutput(chosen != SoundDeviceTable.end() ? chosen->id : "");
    if (!ready_)
        DSoundError();
    return ready_;
}

void CDS::Release()
{
    if (!std::exchange(ready_, false))
        return;
    platform::CloseAudioOutput();
    platform::SetMasterAttenuation(0);
}

void CDS::SetMasterVolume(int volume)
{
    if (ready_)
        platform::SetMasterAttenuation(VolumeAttenuation(volume));
}

int CDS::GetMasterVolume() const
{
    if (!ready_)
        return 0;
    // The search relies on the table rising with volume and takes the last entry not above the
    // current attenuation, so -602 gives back 127.
    const auto louder = std::ranges::upper_bound(VOLUME_ATTENUATION, platform::MasterAttenuation());
    return static_cast<int>(louder - VOLUME_ATTENUATION.begin()) - 1;
}

void EnumSoundDevices()
{
    SoundDeviceTable = {{.description = "プライマリ サウンド ドライバ"_sj}};
    // Some descriptions end in a blank, which the settings file would not give back.
    for (const auto& [id, description] : platform::AudioOutputs())
        SoundDeviceTable.push_back({id, std::string(Trim(description))});
    SoundDeviceTable.resize(std::min(SoundDeviceTable.size(), SOUND_DEVICE_MAX));
}

void DSoundError()
{
    // The flag is cleared before the box opens, so a call made while it is shown adds no second
    // one.
    if (std::exchange(DSoundErrorPending, false))
        platform::ShowMessage("DirectSound Error",
                              "サウンドバッファーを喪失しました\nゲームを再起動して下さい"_sj);
}

} // namespace velto
