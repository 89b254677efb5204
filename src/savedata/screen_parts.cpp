/*
 * Gives the sprite menus their shared steps: buttons, background, music and flag tests. A caller
 * passes the slot that ButtonUnderMouse finds on to LightButton. Both pass over a button whose
 * frame is BUTTON_SELECTED, so that frame alone marks the current choice and no other record of it
 * is needed here.
 */
#include "savedata/screen_parts.h"

#include "display/sprite.h"
#include "settings/developer.h"
#include "settings/options.h"
#include "sound/bgm_loop.h"
#include "sound/channels.h"

namespace velto {

int ButtonUnderMouse(const CScript& script, SlotRange buttons)
{
    for (const int slot : buttons) {
        if (Sprites[slot]->GetFrame() != BUTTON_SELECTED && script.IsMouseOver(slot))
            return slot;
    }
    return NO_SLOT;
}

void LightButton(SlotRange buttons, int litSlot)
{
    for (const int slot : buttons) {
        if (Sprites[slot]->GetFrame() != BUTTON_SELECTED)
            Sprites[slot]->SetFrame(slot == litSlot ? BUTTON_LIT : BUTTON_NORMAL);
    }
}

void LoadScreenBack(int slot, std::string_view path)
{
    LoadPicture(slot, path);
    Sprites[slot]->SetVisible(!BackgroundOff);
}

void PlayMenuBgm()
{
    LookupBgmLoopPoint(false, {});
    if (MenuBgm.empty())
        FadeOutSound(SOUND_CH_BGM, Options.Volume.Bgm);
    else
        PlayMusic(MenuBgm, true);
}

void FadeOutSound(int channel, int fromLevel)
{
    constexpr int FADE_STEP = -5;
    SoundChannels[channel]->StartFade(fromLevel, FADE_STEP);
}

bool IsFlagSet(int flag)
{
    // The range test stands before the read, so a number outside the flags gives false and never
    // indexes the array.
    return flag != 0 && IsFlagNumber(flag) && SaveData.flags[flag] != 0;
}

bool IsUnlocked(int flag)
{
    return ShowAllExtras || IsFlagSet(flag);
}

} // namespace velto
