// The sound device, and the list of outputs that the player can choose from.
#pragma once

#include "platform/audio_output.h"

#include <memory>
#include <vector>

namespace velto {

inline constexpr int VOLUME_MAX = 255;

/// VOLUME_ATTENUATION of a volume, which is first limited to 0..255: hundredths of a decibel, 0 for the
/// loudest.
int VolumeAttenuation(int volume);

class CDS {
public:
    CDS() = default;
    CDS(const CDS&) = delete;
    CDS& operator=(const CDS&) = delete;
    ~CDS() { Release(); }

    /// Opens the output that `System.Sound` names, else the default one, at 44100 Hz, 16 bits, stereo.
    /// A failure is reported through DSoundError.
    bool Create();
    void Release();
    bool IsReady() const { return ready_; }

    /// The volume of our own mix, never the desktop's.
    void SetMasterVolume(int volume);
    int GetMasterVolume() const;

private:
    bool ready_ = false;
};

extern std::unique_ptr<CDS> Sound;

/// The default output, then the real ones: ten in all at most.
extern std::vector<platform::AudioOutput> SoundDeviceTable;
void EnumSoundDevices();

/// Tells the player that sound was lost. Only the first call of a run shows anything.
void DSoundError();
inline bool DSoundErrorPending = true;

} // namespace velto
