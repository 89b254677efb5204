/*
 * Acts on the running game's sprites, view and sound channels on behalf of the option dialog. The
 * two alpha previews write to the sprites first and then draw a frame through PresentPreview. No
 * function here leaves a setting changed, as PresentPreview puts back the one it alters.
 */
#include "settings/dialogs/rules/option_effects.h"

#include "data/data_file.h"
#include "display/display.h"
#include "message/window_parts.h"
#include "settings/options.h"
#include "sound/channels.h"

namespace velto {
namespace {

constexpr int PAN_RETURN_STEP = 10;

/// Gives a slot that holds a window picture a fresh one, in the same place and as visible as before.
void ReplaceSpriteImage(int slot, std::string_view path)
{
    CDIBSprite& sprite = *Sprites[slot];
    // An empty slot stays empty, and a missing file leaves the old picture in place.
    if (!sprite.IsValid() || !DataFileExists(path))
        return;
    // Position, alpha and visibility are read before Release and given to the new picture, so that
    // the reload does not disturb the scene.
    const Point position{sprite.GetX(), sprite.GetY()};
    const int alpha = sprite.GetAlpha();
    const bool visible = sprite.IsVisible();
    sprite.Release();
    LoadWindowPicture(slot, path, position);
    sprite.SetAlpha(alpha);
    sprite.SetVisible(visible);
}

} // namespace

void PresentPreview()
{
    // The key that a key-step frame waits for cannot reach the game past a modal dialog.
    const int pacing = Options.Display.DrawWait;
    if (pacing == PACING_KEY_STEP)
        Options.Display.DrawWait = PACING_60_FPS;
    Dib->PresentFrame();
    Options.Display.DrawWait = pacing;
}

void PreviewWindowAlpha()
{
    for (const int slot : {SPR_WINDOW_PICTURE, SPR_NAME_PICTURE})
        Sprites[slot]->SetAlpha(WindowAlpha());

    // The wait icon is left out of the preview frame and gets its former visibility back
    // afterwards.
    SavedVisibility waitIcon({SPR_WAIT_ICON, SPR_WAIT_ICON});
    waitIcon.SaveAndHide();
    PresentPreview();
    waitIcon.Restore();
}

void PreviewKoukandoAlpha(int alpha)
{
    for (const int slot : {SPR_KOUKANDO_PANEL, SPR_KOUKANDO_CLOSE})
        Sprites[slot]->SetAlpha(alpha);
    PresentPreview();
}

void ReloadWindowPictures()
{
    const tagSAVE_DATA& state = *RunningScript().State;
    ReplaceSpriteImage(SPR_NAME_PICTURE, MakeImagePath(state.WindowDefs[WINDOW_NAME_PLATE].picture));
    ReplaceSpriteImage(SPR_WINDOW_PICTURE, MakeImagePath(state.window.picture));
    ReplaceSpriteImage(SPR_LOG_NAME_PICTURE, PsdPath("_WinLogNam"));
    ReplaceSpriteImage(SPR_LOG_WINDOW, PsdPath("_WinLog"));
}

void CentreView()
{
    Dib->SetPanTarget(0);
    // The step has to point towards 0: a pan of 30 gets -10, a pan of -30 gets +10.
    Dib->SetPanStep(Dib->GetPan() >= 0 ? -PAN_RETURN_STEP : PAN_RETURN_STEP);
}

void SwitchChannel(int channel, bool on)
{
    CDSB& sound = *SoundChannels[channel];
    const bool isEffect = channel == SOUND_CH_SE || channel == SOUND_CH_SE_BGM;
    // When switched on, a looping sound plays again, a sound effect that does not loop is left as
    // it is, and other channels are stopped.
    if (on && sound.GetLoop())
        sound.Play(true);
    else if (!on || !isEffect)
        sound.Stop();
}

void PlayTestVoice(int channel, std::string_view name, int volume)
{
    if (!name.empty())
        PlaySound(channel, SoundPath(name), volume);
}

} // namespace velto
