/*
 * Gives each sound test a fresh engine: the globals are reset, then the Vorbis decoder, the device
 * and the channels are set up in that order. Tests write files with Add, play the returned path on
 * Music or Effect, and check what Listen gives. Teardown deletes the channels before the device.
 */
#pragma once

#include "headless/audio_output.h"
#include "headless/headless.h"
#include "settings/options.h"
#include "sound/channels.h"
#include "sound/sound_device.h"
#include "sound/vorbis.h"
#include "support/game_folder.h"
#include "support/tones.h"

#include <gmock/gmock.h>

namespace velto {

using headless::Listen;
using headless::TakeBoxTexts;

/// The device and the channels as the start-up leaves them, in an empty game folder.
class SoundFixture : public testing::Test {
protected:
    SoundFixture()
    {
        headless::Reset();
        headless::Speakers = {};
        Options = {};
        DSoundErrorPending = true;
        Vorbis = std::make_unique<CVorbis>();
        Vorbis->Open();
        Sound = std::make_unique<CDS>();
        Sound->Create();
        CreateSoundChannels();
    }

    ~SoundFixture() override
    {
        // A report that a test did not expect and take fails it here, so tests need no check of
        // their own for silence.
        EXPECT_THAT(TakeBoxTexts(), testing::IsEmpty());
        DeleteSoundChannels();
        Sound.reset();
    }

    /// Gives the engine's path for it.
    std::string Add(const std::string& name, const Bytes& file) const
    {
        folder.Write("wav/" + name + ".wav", file);
        return SoundPath(name);
    }

    std::string Add(const std::string& name, const authoring::Pcm& sound) const
    {
        return Add(name, authoring::WriteWave(sound));
    }

    static CDSB& Music() { return *SoundChannels[SOUND_CH_BGM]; }
    static CDSB& Effect() { return *SoundChannels[SOUND_CH_SE]; }

    GameFolder folder;
};

} // namespace velto
