// The affection meter: four portraits with their gauges, which the scenario drives through flags.
#include "script/arguments.h"
#include "settings/options.h"
#include "sound/channels.h"
#include "stage/layers.h"

namespace velto {
namespace {

constexpr int METER_UNUSED = 0;
// Neither this state nor METER_UNUSED draws the meter, but this one also removes what is on the
// screen.
constexpr int METER_HIDDEN = 2;

constexpr Size PANEL_SIZE{800, 40};
constexpr int GAUGE_Y = 16;
constexpr int GAUGE_MAX = 5;

struct MeterPlace {
    std::string_view portrait;
    int gaugeX;
};
constexpr MeterPlace PLACES[] = {{"_KoPe", 98}, {"_KoLo", 298}, {"_KoRi", 488}, {"_KoBo", 683}};

enum PortraitFrame { PORTRAIT_DIM = 0, PORTRAIT_LIT = 2, PORTRAIT_RISEN = 3 };

void AddToPanel(std::string_view picture, int frame, Point position = {})
{
    // This slot holds a picture just long enough to copy it into the panel's bitmap, and is
    // emptied even when loading fails.
    CDIBSprite& piece = *Sprites[SPR_KOUKANDO_PIECE];
    const CDIBSprite& panel = *Sprites[SPR_KOUKANDO_PANEL];
    if (piece.LoadImage(PsdPath(picture)) && panel.IsValid()) {
        piece.SetPos(position.x, position.y);
        piece.SetFrame(frame);
        piece.ApplyBitmap(*panel.GetBitmap());
    }
    piece.Release();
}

/// Characters count from 1.
void AddCharacter(const tagSAVE_DATA& state, int character, int risen)
{
    const MeterPlace& place = PLACES[character - 1];
    const int focus = state.flags[FLAG_KOUKANDO_FOCUS];
    // A 0 singles nobody out. With focus 2 and nobody risen, character 2 alone is lit; with focus
    // 2 and character 3 risen nobody is, since both conditions must hold.
    const bool lit = (focus == 0 || focus == character) && (risen == 0 || risen == character);
    AddToPanel(place.portrait, !lit ? PORTRAIT_DIM : risen == 0 ? PORTRAIT_LIT : PORTRAIT_RISEN);

    // A gauge has two frames for each value: just risen, and at rest.
    const int value = std::min<int>(state.flags[FLAG_KOUKANDO_VALUES + character - 1], GAUGE_MAX);
    // A value of 0 has no gauge, as its frame number would be negative. A value of 3 takes frame 4
    // for the character that has just risen and frame 5 otherwise; the cap of 5 makes 9 the
    // highest frame.
    if (value > 0)
        AddToPanel(lit ? "_KoPara" : "_KoPara2", 2 * (value - 1) + (risen != character),
                   {place.gaugeX, GAUGE_Y});
}

} // namespace

bool CScript::CmdKoukandoDisp()
{
    ShowKoukando(Arguments(*this).Number());
    return true;
}

void CScript::ShowKoukando(int risen)
{
    const int meter = State->flags[FLAG_KOUKANDO_STATE];
    if (meter == METER_HIDDEN)
        ReleaseSprites(SPR_KOUKANDO);
    if (meter == METER_HIDDEN || meter == METER_UNUSED)
        return;
    if (risen != 0)
        PlaySound(SOUND_CH_SYSTEM, SoundPath("se1000"), Options.Volume.Se);

    // A rise is shown at full strength, whatever the player chose for the meter at rest.
    const int alpha = risen != 0 ? FULL_LEVEL : Options.Koukando.Alpha;
    LoadButton(SPR_KOUKANDO_CLOSE, PsdPath("_KoClose"));
    Sprites[SPR_KOUKANDO_CLOSE]->SetAlpha(alpha);

    CDIBSprite& panel = *Sprites[SPR_KOUKANDO_PANEL];
    // The box has to exist before the loop below, because AddToPanel draws nothing without a valid
    // panel.
    panel.CreateBox(PANEL_SIZE);
    panel.SetBitmapHasAlpha(true);
    panel.SetAlpha(alpha);
    for (int character = 1; character <= std::ssize(PLACES); ++character)
        AddCharacter(*State, character, risen);
}

} // namespace velto
