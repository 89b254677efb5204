// The heartbeat. There is one thread, so every command that animates or waits runs a loop of its own, and
// each pass of it keeps the window, the sound and the input alive through the steps here.
#include "data/numbers.h"
#include "display/display.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "script/script.h"
#include "script/shell.h"
#include "settings/developer.h"
#include "settings/options.h"
#include "sound/bgm_loop.h"
#include "sound/channels.h"

#include <utility>

namespace velto {
namespace {

void StepSoundChannels()
{
    for (int channel = 0; channel < SOUND_CH_VOICE + VOICE_CHANNELS; ++channel) {
        if (channel != SOUND_CH_SYSTEM)
            SoundChannels[channel]->Update(channel == SOUND_CH_BGM);
    }
    KeepMusicLooping();
}

// Voices are released and so do not resume. The other channels keep their place at volume 0, which
// UnmuteEffects and MakeWayForVoices later raise again.
void MuteSound()
{
    for (int channel = 0; channel < SOUND_CH_VOICE; ++channel)
        SoundChannels[channel]->SetVolume(0);
    ReleaseVoices();
}

void UnmuteEffects()
{
    // Volume 0 on a playing channel is the mark that MuteSound left. Other volumes stay as they
    // are, since this runs on each active step.
    const auto unmute = [](int channel, bool on, int volume) {
        CDSB& sound = *SoundChannels[channel];
        if (on && sound.GetVolume() == 0 && sound.IsPlaying())
            sound.SetVolume(volume);
    };
    const auto& volume = Options.Volume;
    unmute(SOUND_CH_SE, volume.SeOn, volume.Se);
    unmute(SOUND_CH_SYSTEM, volume.Se2On, volume.Se2);
    unmute(SOUND_CH_SE_BGM, volume.SeOn, volume.Se);
}

/// The music and the effects under it make way for a voice at once, and come back gradually.
void MakeWayForVoices()
{
    constexpr int FULL_RATE = 10;
    constexpr int RAISE_SPEED = 3;

    const bool speaking = IsVoicePlaying();
    const bool lowers = Options.Bgm.BgmDown && Options.Bgm.BgmDownRate != FULL_RATE;
    const auto follow = [&](int channel, bool on, int volume) {
        CDSB& sound = *SoundChannels[channel];
        // A running fade owns the volume; setting it here as well would fight the fade.
        if (!on || sound.GetFadeStep() != 0)
            return;
        if (!speaking)
            sound.RaiseVolumeToward(volume, RAISE_SPEED);
        else if (lowers)
            sound.SetVolume(volume * Options.Bgm.BgmDownRate / FULL_RATE);
    };
    const auto& volume = Options.Volume;
    follow(SOUND_CH_BGM, volume.BgmOn, volume.Bgm);
    follow(SOUND_CH_SE_BGM, volume.SeOn, volume.Se);
    if (!speaking)
        follow(SOUND_CH_SEX, volume.SeXOn && !volume.SexOff, volume.SeX);
    else if (volume.SeXOn)
        SoundChannels[SOUND_CH_SEX]->SetVolume(0);
}

Point MouseInScene()
{
    if (IsGamePaused())
        return {-1, -1};
    if (!SceneRect)
        return {Shell->FMouseX, Shell->FMouseY};
    // Undoes the offset and scale of the drawn scene: at left 100 and scale 1.5, a mouse x of 700
    // becomes 400.
    return {Truncate(static_cast<float>(Shell->FMouseX - SceneRect->left) / SceneScaleX),
            Truncate(static_cast<float>(Shell->FMouseY - SceneRect->top) / SceneScaleY)};
}

void RefreshHeldInput()
{
    // A notch of the wheel counts for one step.
    ClearInput(INPUT_WHEEL_UP | INPUT_WHEEL_DOWN | INPUT_SKIP);
    // Ctrl is read afresh on each step, so a release that happened while another window had the
    // focus cannot leave skipping stuck.
    if (platform::IsControlKeyDown() && platform::IsWindowActive())
        SetInput(INPUT_SKIP);
}

void ShowFrameRate(int tenths)
{
    constexpr int LEFT = 13;
    constexpr int RIGHT = 1011;
    constexpr int BOTTOM = 744;

    const std::string text = Format("%d.%d FPS", tenths / 10, tenths % 10);
    const int width = static_cast<int>(text.size()) * BASE_FONT_SIZE / 2;
    // The corners are 0 top left, 1 bottom left, 2 top right and 3 bottom right. On the right the
    // label is shifted by its own width, at half the font size per character.
    const int corner = Options.Display.TimeTop;
    const bool onRight = corner == 2 || corner == 3;
    const bool atBottom = corner == 1 || corner == 3;
    ShowLabel(SPR_FPS, text, {onRight ? RIGHT - width : LEFT, atBottom ? BOTTOM : 0});
}

void CountFrame()
{
    static uint32_t measuredAt = 0;
    static int64_t frames = 0;

    const int64_t elapsed = platform::MillisecondsSince(measuredAt);
    if (elapsed >= 1000) {
        // The rate is in tenths: 60 frames in 1005 ms give 600000 / 1005 = 597, shown as 59.7.
        if (DebugMode)
            ShowFrameRate(static_cast<int>(frames * 10'000 / elapsed));
        else
            Sprites[SPR_FPS]->Release();
        frames = 0;
        measuredAt = platform::Milliseconds();
    }
    ++frames;
}

} // namespace

bool IsGamePaused()
{
    return !Options.System.NoActive && !platform::IsWindowActive();
}

bool SleepWhilePaused()
{
    constexpr uint32_t PAUSE_MILLISECONDS = 100;
    if (!IsGamePaused())
        return false;
    platform::Sleep(PAUSE_MILLISECONDS);
    return true;
}

bool CScript::Update()
{
    constexpr uint32_t BACKGROUND_MILLISECONDS = 16;

    platform::PumpEvents();
    if (text_.empty())
        return false;

    StepSoundChannels();
    // UnmuteEffects goes first, because it restores full volume and MakeWayForVoices may then have
    // to lower the same channel under a voice.
    if (platform::IsApplicationActive() || Options.System.NoActive) {
        UnmuteEffects();
        MakeWayForVoices();
    } else {
        MuteSound();
        platform::Sleep(BACKGROUND_MILLISECONDS);
    }
    if (Shell->FQuitting)
        return false;

    const Point mouse = MouseInScene();
    MouseX = mouse.x;
    MouseY = mouse.y;
    RefreshHeldInput();
    return true;
}

void CScript::RenderFrame()
{
    if (SleepWhilePaused())
        return;
    CountFrame();
    Dib->PresentFrame();
}

// The result has the opposite sense to that of Update: true tells the waiting loop to stop. Events
// are pumped by Update, so the requests tested after it include those that arrived in this pass.
bool CScript::PollFrame(bool render)
{
    if (Shell->FQuitting)
        return true;
    Update();
    if (render)
        RenderFrame();
    if (Shell->FReturnToTitle)
        ResetForTitle();
    if (std::exchange(Shell->FFontChanged, false))
        Sprites[SPR_MESSAGE_SOURCE]->SetFont(Shell->FMessageFont);
    return Shell->IsLeaving();
}

void CScript::ResetForTitle()
{
    Dib->SetPan(0);
    Dib->EndCaptureLayer();
    EndReportArmed = true;
    VoiceHideActive = false;
    StopAutoAndSkip();
    CmdMoji(1);
    State->flags[FLAG_BG_EFFECT] = 0;
}

// Taking the click drops all pending presses, sets variable C and ends auto and skip even when the
// ClickCancel option is off. The option decides only whether the effect is cut.
bool CScript::CheckClickCancel()
{
    if (!TakeInput(INPUT_DECIDE))
        return false;
    State->SetVariable('C', 1);
    StopAutoAndSkip();
    return Options.Effect.ClickCancel;
}

bool CScript::IsCutShort()
{
    // The order matters, as CheckClickCancel consumes input. Held Ctrl leaves the click pending,
    // while a click in skip or auto mode is still seen before those modes are tested.
    return IsInputHeld(INPUT_SKIP) || CheckClickCancel() || SkipMode || (AutoMode && Options.Skip.Effect);
}

} // namespace velto
