// The gallery of event pictures, and the viewer that shows one group of them full size.
#include "display/sprite.h"
#include "savedata/bonus_screen.h"
#include "script/shell.h"
#include "settings/developer.h"
#include "settings/game_profile.h"

#include <algorithm>

namespace velto {
namespace {

using Group = std::vector<tagCG_ENTRY>;

constexpr SlotRange SPR_CHARACTERS{10, 19};
constexpr int SPR_GALLERY_COUNTERS = 170;

// The viewer borrows the first slots of the scene.
constexpr int SPR_VIEWER_PICTURE = 0;
constexpr int SPR_VIEWER_CAPTION_BOX = 1;
constexpr int SPR_VIEWER_CAPTION = 2;

// The projection hands `counts` the flag of an entry, so one loop serves both measures: IsUnlocked
// for the cells and the percentage, IsFlagSet for the counters.
int CountVariants(const Group& group, bool (*counts)(int flag))
{
    return static_cast<int>(std::ranges::count_if(group, counts, &tagCG_ENTRY::flag));
}

/// A picture larger than the screen moves while the pointer is near an edge.
int Scrolled(int position, int pictureSize, int screenSize, int pointer)
{
    constexpr int EDGE = 100;
    constexpr int STEP = 8;

    // A picture that fits keeps its place. The test also keeps the bounds of the clamp below in
    // order, since the lower one would be above 0 for a smaller picture.
    if (pictureSize <= screenSize)
        return position;
    const int step = pointer < EDGE ? STEP : pointer > screenSize - EDGE ? -STEP : 0;
    // With a picture 1000 wide on a screen 800 wide the position stays within -200 to 0: at -196,
    // a step of -8 gives -204, which is held at -200, so no bare strip shows beside the picture.
    return std::clamp(position + step, screenSize - pictureSize, 0);
}

// Runs a loop of its own on top of the gallery. It keeps a reference to the group, which must
// outlive it; here the group lies in CgGalleryTable.
class CgViewer {
public:
    CgViewer(CScript& script, const Group& group) : script_(script), group_(group) {}

    void Run()
    {
        script_.CmdFadeAll(CScript::FadeAll::Out);
        // The menu's slots are hidden while the screen is dark and restored before the last fade
        // in, so the gallery need not be built again.
        SavedVisibility gallery(SPR_MENU);
        gallery.SaveAndHide();
        ShowNext(+1);
        script_.CmdFadeAll(CScript::FadeAll::In);

        do {
            // This way out skips the fades, the release of the viewer's slots and the restoring of
            // the gallery.
            if (script_.PollFrame())
                return;
        } while (HandleInput());

        script_.CmdFadeAll(CScript::FadeAll::Out);
        ReleaseSprites({SPR_VIEWER_PICTURE, SPR_VIEWER_CAPTION_BOX, SPR_VIEWER_CAPTION});
        gallery.Restore();
        script_.CmdFadeAll(CScript::FadeAll::In);
    }

private:
    /// False to close.
    bool HandleInput()
    {
        // A click past the last unlocked variant closes the viewer, because ShowNext then answers
        // false.
        if (TakeInput(INPUT_DECIDE))
            return ShowNext(+1);
        // For the wheel the answer of ShowNext is dropped, so turning it at either end leaves the
        // current variant on show.
        if (TakeInput(INPUT_WHEEL_DOWN))
            ShowNext(+1);
        else if (TakeInput(INPUT_WHEEL_UP))
            ShowNext(-1);
        else if (TakeInput(INPUT_CANCEL))
            return false;

        CDIBSprite& picture = *Sprites[SPR_VIEWER_PICTURE];
        picture.SetPos(Scrolled(picture.GetX(), picture.GetWidth(), SCREEN_WIDTH, script_.MouseX),
                       Scrolled(picture.GetY(), picture.GetHeight(), SCREEN_HEIGHT, script_.MouseY));
        return true;
    }

    /// False when the group has no further unlocked variant in that direction.
    bool ShowNext(int step)
    {
        // Locked variants are stepped over. With 0 and 2 unlocked out of three, a step of +1 from
        // 0 shows 2; another runs out of the group and leaves variant_ at 2.
        for (int variant = variant_ + step; variant >= 0 && variant < std::ssize(group_); variant += step) {
            if (IsUnlocked(group_[variant].flag)) {
                Show(variant);
                return true;
            }
        }
        return false;
    }

    void Show(int variant)
    {
        variant_ = variant;
        const tagCG_ENTRY& entry = group_[variant];
        LoadPicture(SPR_VIEWER_PICTURE, MakeImagePath(entry.name));

        // Locked variants count in the numbering too: if the first and third of three are
        // unlocked, the captions read 1/3 and 3/3.
        std::string caption = Format("%d/%d", variant + 1, static_cast<int>(group_.size()));
        if (DebugMode)
            caption += Format(" %s F%04d", entry.name, entry.flag);
        ShowLabel(SPR_VIEWER_CAPTION, caption, {});
        if (BackgroundOff) {
            CDIBSprite& box = *Sprites[SPR_VIEWER_CAPTION_BOX];
            // The width takes a byte of the caption as half a font size, so "2/5" gets three
            // halves.
            box.CreateMessageBox(0, 0,
                                 {static_cast<int>(caption.size()) * (BASE_FONT_SIZE / 2), BASE_FONT_SIZE});
            box.SetAlpha(255);
        }
    }

    CScript& script_;
    const Group& group_;
    // One before the first, so that the ShowNext(+1) in Run begins its search at variant 0.
    int variant_ = -1;
};

class CgGallery final : public CellScreen {
public:
    explicit CgGallery(CScript& script) : CellScreen(script, EXTRAS_TAB_CG, "_OmCg", {160, 120}) {}

private:
    // Both ends are clamped to the table. With 20 groups, page 1 starts at 16 and holds 4; with 10
    // groups it starts at 10 and is empty.
    std::span<const Group> PageGroups() const
    {
        const size_t first = std::min<size_t>(page_ * size_t{PAGE_CELLS}, CgGalleryTable.size());
        return std::span(CgGalleryTable)
            .subspan(first, std::min<size_t>(PAGE_CELLS, CgGalleryTable.size() - first));
    }

    void BuildPage() override
    {
        ReleaseSprites(SPR_CHARACTERS);
        std::vector<bool> unlocked;
        for (const Group& group : PageGroups()) {
            // The size before the push_back is the index of this group's cell, so the counter must
            // be shown first.
            ShowCounter(static_cast<int>(unlocked.size()), group);
            unlocked.push_back(CountVariants(group, IsUnlocked) > 0);
        }
        ShowCells(unlocked);

        int seen = 0;
        int total = 0;
        // This runs over the whole table and counts pictures, not cells, so the share is the same
        // on both pages.
        for (const Group& group : CgGalleryTable) {
            seen += CountVariants(group, IsUnlocked);
            total += static_cast<int>(group.size());
        }
        ShowPercentage(seen, total);
    }

    static void ShowCounter(int cell, const Group& group)
    {
        const int seen = CountVariants(group, IsFlagSet);
        const int total = static_cast<int>(group.size());
        // A complete group shows just its total, "5", and others "3/5". The two developer settings
        // force the long form.
        const bool complete = seen == total && !DebugMode && !ShowAllExtras;
        ShowLabel(SPR_GALLERY_COUNTERS + cell, complete ? Format("%d", total) : Format("%d/%d", seen, total),
                  CellCorner(cell));
    }

    void Open(int cell) override { CgViewer(script_, PageGroups()[cell]).Run(); }
};

} // namespace

int RunCgGallery(CScript& script)
{
    return CgGallery(script).Run();
}

} // namespace velto
