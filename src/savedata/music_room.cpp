// The music room: a button for each piece, and one to stop it.
#include "data/data_file.h"
#include "display/sprite.h"
#include "savedata/bonus_screen.h"
#include "settings/game_profile.h"
#include "settings/options.h"
#include "sound/channels.h"

namespace velto {
namespace {

// A range of one slot, because ButtonUnderMouse and LightButton take ranges.
constexpr SlotRange SPR_STOP_BUTTON{220, 220};
constexpr Point STOP_BUTTON_CORNER{443, 539};

/// Where the tracks' pictures lie on the screen.
constexpr Point TRACKS_CORNER{42, 129};

/// What is not transparent in any of the frames; the whole picture when nothing is.
Rect GetOpaqueBounds(const CDIBitmap& picture)
{
    std::optional<Rect> bounds;
    for (int frame = 0; frame < picture.GetFrameCount(); ++frame) {
        // The union gives all frames one common cut, so no state of the button is cropped: columns
        // 10 to 50 in one frame and 5 to 40 in another give 5 to 50.
        if (!picture.IsBlank(frame))
            bounds = bounds ? Union(*bounds, picture.GetOpaqueBounds(frame)) : picture.GetOpaqueBounds(frame);
    }
    return bounds.value_or(Rect::At({}, picture.GetSize()));
}

void FadeOutMusic()
{
    FadeOutSound(SOUND_CH_BGM, Options.Volume.Bgm);
}

class MusicRoom final : public BonusScreen {
public:
    explicit MusicRoom(CScript& script) : BonusScreen(script, EXTRAS_TAB_MUSIC) {}

private:
    std::string BackgroundPath() const override
    {
        const std::string psd = PsdPath("_OmMuBack");
        return DataFileExists(psd) ? psd : MakeImagePath("_OmMuBack");
    }

    void Build() override
    {
        for (int track = 0; track < std::ssize(MusicRoomTable); ++track) {
            CDIBitmap picture;
            // A track without a picture gets no button, but the later ones keep their slots: track
            // index 4 loads "_OmMu05" into slot 154 either way. Decide relies on this to turn a
            // slot back into a table index.
            if (!picture.Load(PsdPath(Format("_OmMu%02d", track + 1))))
                continue;
            const Rect part = GetOpaqueBounds(picture);
            // The pictures share one corner on the screen, so the cut part is moved by its own
            // offset: a part at 30, 60 lands at 72, 189.
            CutOutButton(SPR_BONUS_ITEMS[track], picture, part, TRACKS_CORNER + Point{part.left, part.top});
        }
        LoadButton(SPR_STOP_BUTTON.first, PsdPath("_OmMuStop"), STOP_BUTTON_CORNER);
    }

    int SlotUnderMouse() const override
    {
        // The track that plays is selected, yet a click on it stops it.
        const bool onPlaying = playing_ != NO_SLOT && script_.IsMouseOver(playing_);
        return FirstHit(onPlaying ? playing_ : ButtonUnderMouse(script_, SPR_BONUS_ITEMS), TabUnderMouse(),
                        ButtonUnderMouse(script_, SPR_STOP_BUTTON));
    }

    void Highlight(int slot) override
    {
        // A piece that is no longer playing gives up its selection here, before the buttons are
        // lit for this turn.
        if (!SoundChannels[SOUND_CH_BGM]->IsPlaying())
            SetPlaying(NO_SLOT);
        LightButton(SPR_BONUS_ITEMS, slot);
        LightButton(SPR_STOP_BUTTON, slot);
    }

    void Decide(int slot) override
    {
        // A track that is not playing starts, slot 153 being MusicRoomTable[3]. The playing track
        // and the stop button both lead to the other branch, which fades the music out.
        if (SPR_BONUS_ITEMS.Contains(slot) && slot != playing_) {
            script_.RestoreSoundChannel(SOUND_CH_BGM, MusicRoomTable[slot - SPR_BONUS_ITEMS.first].name,
                                        false);
            SetPlaying(slot);
        } else {
            FadeOutMusic();
            SetPlaying(NO_SLOT);
        }
    }

    // The old button goes back to normal before the new one is selected, so at most one is
    // selected. Going from NO_SLOT to NO_SLOT touches no sprite, which lets Highlight call this on
    // every silent turn.
    void SetPlaying(int slot)
    {
        if (playing_ != NO_SLOT)
            Sprites[playing_]->SetFrame(BUTTON_NORMAL);
        if (slot != NO_SLOT)
            Sprites[slot]->SetFrame(BUTTON_SELECTED);
        playing_ = slot;
    }

    int playing_ = NO_SLOT;
};

} // namespace

int RunMusicRoom(CScript& script)
{
    // The menu's music gives way before the room opens, in keeping with playing_ starting as
    // NO_SLOT. It comes back afterwards whichever tab was chosen.
    FadeOutMusic();
    const int next = MusicRoom(script).Run();
    PlayMenuBgm();
    return next;
}

} // namespace velto
