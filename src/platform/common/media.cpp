#include "platform/media.h"

#include "platform/audio_output.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/media/module.h"
#include "platform/mixer.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <utility>

namespace velto::platform {
namespace {

// In seconds.
constexpr double SOUND_AHEAD = 0.5;
constexpr double LONGEST_STEP = 0.25;
constexpr double DRIFT_ALLOWED = 0.06; ///< The device takes the sound in bursts of less than this.

const MediaModule* LoadModule()
{
    std::error_code error;
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (error)
        return nullptr;
    // Beside the real executable, or where it is installed. Never in the game's folder.
    for (const auto& place : {folder, folder / VELTO_MODULE_FOLDER}) {
        if (void* library = dlopen((place / VELTO_MEDIA_MODULE).c_str(), RTLD_NOW | RTLD_LOCAL))
            return static_cast<const MediaModule*>(dlsym(library, MEDIA_MODULE_SYMBOL));
    }
    return nullptr;
}

/// Calls one of the module's functions, and moves what it opened into `opened`.
template <typename T, typename File>
std::optional<MediaError> OpenInModule(MediaResult<T> (*MediaModule::*open)(File), File file,
                                       std::unique_ptr<T>& opened)
{
    static const MediaModule* const module = LoadModule();
    if (!module)
        return MediaError{MediaError::Step::Open, VELTO_MEDIA_MODULE + " を読み込めません"_sj};
    MediaResult<T> result = (module->*open)(file);
    if (const auto* error = std::get_if<MediaError>(&result))
        return MediaError{error->step, ToSjis(error->text)};
    opened = std::move(std::get<std::unique_ptr<T>>(result));
    return std::nullopt;
}

/// A movie's sound on its way to the mixer.
class SoundQueue final : SoundSource {
public:
    ~SoundQueue() override { StopSource(*this); }

    void Push(std::span<const float> samples)
    {
        {
            const auto lock = LockMixer();
            samples_.insert(samples_.end(), samples.begin(), samples.end());
        }
        StartSource(*this);
    }

    /// The seconds played so far, or nothing while the queue is empty.
    std::optional<double> Time() const
    {
        const auto lock = LockMixer();
        return samples_.empty() ? std::nullopt
                                : std::optional(static_cast<double>(played_) / MIX_FORMAT.rate);
    }

private:
    bool Mix(std::span<float> samples) override
    {
        for (size_t i = 0; i < std::min(samples.size(), samples_.size()); ++i)
            samples[i] += samples_[i];
        return Skip(samples.size() / 2);
    }

    bool Skip(size_t frames) override
    {
        frames = std::min(frames, samples_.size() / 2);
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<ptrdiff_t>(2 * frames));
        played_ += frames;
        return !samples_.empty();
    }

    std::deque<float> samples_;
    size_t played_ = 0;
};

std::unique_ptr<SoundSource> MidiPiece;

void DropMidiPiece()
{
    if (MidiPiece)
        StopSource(*MidiPiece);
    MidiPiece.reset();
}

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

struct Movie::Playback {
    std::unique_ptr<std::FILE, CloseFile> file;
    std::unique_ptr<MovieDecoder> decoder;
    SoundQueue sound;
    double time = 0;
    uint32_t lastAdvance = 0;
};

Movie::Movie() : playback_(std::make_unique<Playback>()) {}
Movie::~Movie() = default;

std::optional<MediaError> Movie::Start(const std::filesystem::path& file)
{
    playback_->file.reset(std::fopen(file.c_str(), "rbe"));
    if (!playback_->file)
        return MediaError{MediaError::Step::Open, "ファイルを開けません"_sj};
    auto error = OpenInModule(&MediaModule::openMovie, playback_->file.get(), playback_->decoder);
    playback_->lastAdvance = Milliseconds();
    return error;
}

bool Movie::Advance()
{
    Playback& movie = *playback_;
    const uint32_t now = Milliseconds();
    movie.time += std::min((now - std::exchange(movie.lastAdvance, now)) / 1000.0, LONGEST_STEP);
    // The clock runs more smoothly than the sound's position, but where they part the sound is right.
    const auto delay = AudioOutputDelay();
    if (const auto mixed = movie.sound.Time();
        mixed && delay && std::abs(*mixed - *delay - movie.time) > DRIFT_ALLOWED)
        movie.time = *mixed - *delay;

    std::vector<float> samples;
    const bool moreSound = movie.decoder->ReadSound(movie.time + SOUND_AHEAD, samples);
    if (!samples.empty() && delay)
        movie.sound.Push(samples);
    return movie.decoder->AdvancePicture(movie.time) || moreSound || movie.sound.Time();
}

std::optional<PictureView> Movie::TakePicture()
{
    return playback_->decoder->TakePicture();
}

std::optional<MediaError> PlayMidi(std::span<const uint8_t> file)
{
    DropMidiPiece();
    if (auto error = OpenInModule(&MediaModule::openMidi, file, MidiPiece))
        return error;
    // Registered after the synthesiser was made, so it runs before that is destroyed.
    [[maybe_unused]] static const int registered = std::atexit(DropMidiPiece);
    StartSource(*MidiPiece);
    return std::nullopt;
}

} // namespace velto::platform
