// The bonus screens: the gallery, the list of recollections and the music room, each behind a tab.
#pragma once

#include "display/bitmap.h"
#include "savedata/screen_parts.h"

namespace velto {

enum ExtrasTab { EXTRAS_TAB_CG, EXTRAS_TAB_RECOLLECTION, EXTRAS_TAB_MUSIC, EXTRAS_TAB_RETURN = 5 };

/// A gallery's cells, or the music room's tracks.
inline constexpr SlotRange SPR_BONUS_ITEMS{150, 169};

// Each runs its screen and answers the tab to go to.
int RunCgGallery(CScript& script);
int RunRecollectionList(CScript& script);
int RunMusicRoom(CScript& script);

/// What the three have in common: fading in and out, the tabs, and the pointer.
class BonusScreen {
public:
    /// Answers the tab to go to.
    int Run();

protected:
    BonusScreen(CScript& script, ExtrasTab tab) : script_(script), tab_(tab) {}
    ~BonusScreen() = default;

    /// Empties the screen's slots, then shows the background, the tabs and whatever Build adds.
    void Show();

    /// The first of the three that is not NO_SLOT.
    static int FirstHit(int a, int b, int c) { return a != NO_SLOT ? a : b != NO_SLOT ? b : c; }
    int TabUnderMouse() const;

    CScript& script_;
    const ExtrasTab tab_;

private:
    virtual std::string BackgroundPath() const = 0;
    virtual void Build() = 0;
    virtual int SlotUnderMouse() const = 0;

    /// On every turn.
    virtual void Highlight(int slot) = 0;

    /// A click on something that is not a tab.
    virtual void Decide(int slot) = 0;
    virtual void TurnPage(int /*step*/) {}

    /// The tab to go to, once the player leaves.
    std::optional<int> HandleInput(int hovered);
};

/// Two pages of sixteen cells, each locked or unlocked, with the share that is unlocked below them.
class CellScreen : public BonusScreen {
protected:
    static constexpr int PAGE_CELLS = 16;

    /// `name` begins the names of the screen's pictures.
    CellScreen(CScript& script, ExtrasTab tab, std::string_view name, Size cellSize)
        : BonusScreen(script, tab), name_(name), cellSize_(cellSize)
    {}
    ~CellScreen() = default;

    static Point CellCorner(int cell);

    /// Cuts the page's cells out of its overlay picture; `unlocked` has one entry for each.
    void ShowCells(const std::vector<bool>& unlocked) const;
    static void ShowPercentage(int unlocked, int total);

    int page_ = 0;

private:
    virtual void BuildPage() = 0;
    virtual void Open(int cell) = 0;

    std::string BackgroundPath() const override;
    void Build() override;
    int SlotUnderMouse() const override;
    void Highlight(int slot) override;
    void Decide(int slot) override;
    void TurnPage(int step) override;

    const std::string_view name_;
    const Size cellSize_;
};

/// Makes the slot a paused picture of that part of the source's first three frames, at `position`.
void CutOutButton(int slot, const CDIBitmap& source, Rect part, Point position);

} // namespace velto
