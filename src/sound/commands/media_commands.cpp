// The keywords movie and midi.
#include "data/file.h"
#include "display/display.h"
#include "platform/clock.h"
#include "platform/media.h"
#include "platform/window.h"
#include "script/arguments.h"
#include "script/shell.h"
#include "settings/developer.h"
#include "settings/options.h"
#include "sound/channels.h"

namespace velto {
namespace {

constexpr int MOVIES_OFF = 0;
constexpr int MOVIE_IN_SCENE = 1; ///< With any other value it fills the client area.
constexpr uint32_t MOVIE_STEP_MILLISECONDS = 16;

/// The numbers that a report shows in place of a line.
struct ReportPlaces {
    int open;
    int play;
};
constexpr ReportPlaces MOVIE_PLACES{11506, 11527};
constexpr ReportPlaces MIDI_PLACES{11631, 11639};

void ReportMediaError(const platform::MediaError& error, ReportPlaces places)
{
    // A movie that fails to open reports 11506, and one that fails later 11527.
    const int place = error.step == platform::MediaError::Step::Open ? places.open : places.play;
    CScript::ScriptError("ＭＣＩエラー"_sj, "", "MCIError", place, error.text);
}

Rect MoviePlacement()
{
    const Size client = platform::ClientSize();
    // In this mode the picture is stretched to the client area, and SceneRect plays no part.
    if (Options.Movie.Play != MOVIE_IN_SCENE)
        return Rect::At({}, client);
    // Half the client less half the screen centres the picture. The offsets turn negative when the
    // client area is smaller than the screen. SceneRect, when it is set, takes precedence.
    const Point centred{client.width / 2 - SCREEN_WIDTH / 2, client.height / 2 - SCREEN_HEIGHT / 2};
    return SceneRect.value_or(Rect::At(centred, SCREEN_SIZE));
}

bool IsMovieClickedAway()
{
    // The second test reads the button's state rather than the input events, and only counts while
    // the mouse is over the screen.
    return IsInputPending(INPUT_DECIDE) ||
           (Options.Movie.Play == MOVIE_IN_SCENE && platform::IsLeftButtonDown() &&
            SCREEN_RECT.Contains({Shell->FMouseX, Shell->FMouseY}));
}

// The two flags change together, so each call with true needs one with false after it.
void SetMovieCovering(bool on)
{
    Shell->FMoviePlaying = on;
    Dib->SetCovered(on);
}

void SilenceForMovie(tagSAVE_DATA& state)
{
    // With the record cleared, restoring the state later does not bring back the music that the
    // movie ended.
    state.sounds.bgm.Clear();
    ReleaseVoices();
    for (const int channel : {SOUND_CH_BGM, SOUND_CH_SE, SOUND_CH_SYSTEM, SOUND_CH_SEX})
        SoundChannels[channel]->Release();
}

void ShowMovie(CScript& script, const std::filesystem::path& file)
{
    platform::Movie movie;
    // A failed start returns before SetMovieCovering, so there is nothing to undo.
    if (const auto error = movie.Start(file)) {
        ReportMediaError(*error, MOVIE_PLACES);
        return;
    }
    SetMovieCovering(true);
    // Every way out of the loop leads to the SetMovieCovering(false) below, so leave it with break
    // and not with return.
    while (script.Update() && movie.Advance()) {
        if (const auto picture = movie.TakePicture())
            platform::PresentPicture(*picture, SCREEN_RECT, MoviePlacement());
        platform::Sleep(MOVIE_STEP_MILLISECONDS);
        if (IsMovieClickedAway() || Shell->IsLeaving())
            break;
    }
    SetMovieCovering(false);
    // Drops the click that ended the movie, which would otherwise act on the script too.
    if (Options.Movie.Play == MOVIE_IN_SCENE || IsInputPending(INPUT_DECIDE))
        DiscardInputEvents();
}

} // namespace

bool CScript::CmdMovie()
{
    std::string name = Arguments(*this).Word();
    if (Options.Movie.Play != MOVIES_OFF)
        PlayMovie(std::move(name));
    return true;
}

void CScript::PlayMovie(std::string name)
{
    // This precedes the search for the file, so even a missing movie ends jump and skip mode.
    if (!IgnoreBranches) {
        EndJumpMode();
        SetSkipMode(false);
    }
    // "opening" becomes "opening.mpg", while a name with a dot anywhere in it is kept as it is.
    if (name.find('.') == std::string::npos)
        name += ".mpg";
    // Tested before SilenceForMovie, so that a missing movie leaves the music playing.
    if (!LooseFileExists(name))
        return;
    SilenceForMovie(*State);
    ShowMovie(*this, platform::FindHostFile(name).value_or(""));
}

bool CScript::CmdMidi()
{
    const std::string path = Arguments(*this).Word() + ".mid";
    if (JumpMode || !FileExists(path))
        return true;
    // A file that cannot be read is handed over as empty data.
    const auto error = platform::PlayMidi(ReadWholeFile(path).value_or(Bytes()));
    if (error)
        ReportMediaError(*error, MIDI_PLACES);
    return !error;
}

} // namespace velto
