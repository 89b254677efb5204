#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace velto {

namespace platform {
class SoundBuffer;
}
class CACM;

/// Positions count bytes of decoded sound, and a second is taken as this many whatever the format.
inline constexpr int SOUND_BYTES_PER_SECOND = 176400;

/// One sound channel, which holds one sound at a time. While it is empty, every operation but the loads does
/// nothing and answers false or 0. Volumes run from 0 to 255.
class CDSB {
public:
    CDSB();
    ~CDSB();

    /// Decodes the whole file. When it is the one already loaded nothing changes, even while it plays.
    bool Load(std::string_view path);

    /// For music: decodes the first second, and leaves the rest to Update.
    bool LoadStream(std::string_view path);

    /// Hurries such a decode on, until the sound at that byte offset is there.
    void DecodeUpTo(int64_t offset);

    /// Ignored while the channel plays.
    bool SetPosition(int64_t offset);

    /// Ignored while the channel plays, except that a loop takes the place of RepeatFrom: restored music
    /// repeats that way, and must not run out because the script names it again.
    bool Play(bool loop);

    /// Lets a sound that has stopped, or when it ends, go on at that byte offset; an offset beyond the sound
    /// means its beginning. It holds until PlayOut, Play or Release.
    void RepeatFrom(uint32_t offset);
    void PlayOut();

    /// Also rewinds.
    void Stop();
    bool IsPlaying() const;

    void SetVolume(int volume, bool remember = true);
    int GetVolume() const { return volume_; }

    /// One step of target × speed / 256, at least 1. A target below the volume is reached at once.
    void RaiseVolumeToward(int target, int speed);

    void SetLoop(bool loop);
    bool GetLoop() const { return loop_; }

    /// Only while playing. Each Update adds `step` to the level; at 0 the channel is released.
    bool StartFade(int level, int step);
    void SetFade(int volume, int level, int step);
    int GetFadeStep() const { return fadeStep_; }

    /// The step of each frame: the fade and, with `streamed`, one more second of the decode.
    void Update(bool streamed)
    {
        if (fadeLevel_ != NO_FADE)
            StepFade();
        if (streamed && decoder_)
            DecodeChunk();
    }

    void Release();

private:
    static constexpr int NO_FADE = -1;

    bool LoadFile(std::string_view path, bool progressively);
    bool ConvertWhole(CACM& converter);
    bool StartDecode(std::unique_ptr<CACM> converter);
    void SetName(std::string_view path);
    void StepFade();
    void DecodeChunk();

    std::unique_ptr<platform::SoundBuffer> buffer_;
    std::unique_ptr<CACM> decoder_; ///< Until all of the music is decoded.
    std::string name_;
    int volume_ = 0;
    int fadeLevel_ = NO_FADE;
    int fadeStep_ = 0;
    bool loop_ = false;
    bool repeating_ = false;
};

} // namespace velto
